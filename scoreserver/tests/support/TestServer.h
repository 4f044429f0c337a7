// A score server running inside the test on a loopback port of its own, and a plain client.
#pragma once

#include <asio.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "AddressLimits.h"
#include "Metrics.h"
#include "RequestHandler.h"
#include "ScoreKeeper.h"
#include "ScoreReader.h"
#include "Server.h"

namespace scores::testing {

// A fresh folder under the system's temporary folder, removed again with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return scratchFolder; }

private:
    std::filesystem::path scratchFolder;
};

struct TestSetup {
    ServerLimits limits;
    // Off unless a case sets them: most cases talk from one address faster than any player.
    AddressLimitSettings addressLimits{0, 0};
    HandlerSettings handler;
    ReaderSettings reader;
    // The clock of the address limits.
    Now now = steadyNow();
};

class TestServer {
public:
    // The writer goes to the keeper; the factory makes the reader's store.
    TestServer(std::unique_ptr<ScoreStore> writer, const ScoreReader::Factory& readers, TestSetup setup = {});
    // Keeper and reader each on a connection of their own to one SQLite file.
    explicit TestServer(const std::filesystem::path& sqliteFile, TestSetup setup = {});
    ~TestServer();

    unsigned short port() const { return boundPort; }
    ScoreKeeper& keeper() { return *scoreKeeper; }
    Metrics& metrics() { return serverMetrics; }

private:
    asio::io_context ioContext{1};
    Metrics serverMetrics;
    std::unique_ptr<AddressLimits> limitsByAddress;
    std::unique_ptr<ScoreReader> scoreReader;
    std::unique_ptr<ScoreKeeper> scoreKeeper;
    std::unique_ptr<RequestHandler> requestHandler;
    std::unique_ptr<Server> serverConnection;
    unsigned short boundPort = 0;
    std::thread serverThread;
};

// Connects to 127.0.0.1:port, from the given loopback address when one is given, sends the
// bytes and reads until the server closes (or the time is up); whatever arrived is returned.
std::string talk(unsigned short port, const std::string& bytes,
                 std::chrono::milliseconds limit = std::chrono::milliseconds(5000), const char* from = nullptr);

// The SQLite file's stores, one new connection per call.
ScoreReader::Factory sqliteStores(const std::filesystem::path& file);

// A raw connection the test holds open, sending what it likes when it likes.
class HeldConnection {
public:
    explicit HeldConnection(unsigned short port, const char* from = nullptr);
    ~HeldConnection();
    HeldConnection(const HeldConnection&) = delete;
    HeldConnection& operator=(const HeldConnection&) = delete;
    bool connected() const { return connectSucceeded; }
    void send(const std::string& bytes);
    // Reads until the server closes.
    std::string readAll();

private:
    int socketFd;
    bool connectSucceeded = false;
};

}  // namespace scores::testing
