// The in-test server runs the real accept loop, connections and keeper on a thread of its own.
#include "TestServer.h"

#include "SqliteScoreStore.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

namespace scores::testing {

TempFolder::TempFolder()
{
    std::random_device random;
    // A random number in the name keeps test processes that run at once apart; create_directories
    // throws if the folder cannot be made.
    scratchFolder = std::filesystem::temp_directory_path() / ("scoreserver-test-" + std::to_string(random()));
    std::filesystem::create_directories(scratchFolder);
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder, ignored);
}

// The objects are built in order of need, and the handler holds references to the keeper, the
// reader, the limits and the metrics. Port 0 lets the system pick a free port, which is read back
// before the loop thread starts.
TestServer::TestServer(std::unique_ptr<ScoreStore> writer, const ScoreReader::Factory& readers, TestSetup setup)
{
    limitsByAddress = std::make_unique<AddressLimits>(setup.addressLimits, setup.now);
    scoreKeeper = std::make_unique<ScoreKeeper>(std::move(writer), &serverMetrics);
    scoreReader = std::make_unique<ScoreReader>(readers, setup.reader);
    requestHandler =
        std::make_unique<RequestHandler>(*scoreKeeper, *scoreReader, *limitsByAddress, serverMetrics, setup.handler);
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    serverConnection = std::make_unique<Server>(ioContext, endpoint, *requestHandler, setup.limits);
    boundPort = serverConnection->port();
    serverThread = std::thread([this] { ioContext.run(); });
}

// The factory is called once to make the keeper's writer and is then handed to the reader, so the
// two stores are separate connections to one file.
TestServer::TestServer(const std::filesystem::path& sqliteFile, TestSetup setup)
    : TestServer(sqliteStores(sqliteFile)(), sqliteStores(sqliteFile), std::move(setup))
{
}

TestServer::~TestServer()
{
    // stop is posted, so it runs on the loop's own thread; join then waits until run() returns for
    // want of work.
    asio::post(ioContext, [this] { serverConnection->stop(); });
    serverThread.join();
    // Keeper and reader drain first; anything they still post is dropped with the loop.
    scoreKeeper.reset();
    scoreReader.reset();
}

ScoreReader::Factory sqliteStores(const std::filesystem::path& file)
{
    // The path is captured by value, so the factory stays usable after the caller's path is gone.
    return [file]() -> std::unique_ptr<ScoreStore> { return std::make_unique<SqliteScoreStore>(file.string()); };
}

namespace {

// Binds the socket to a loopback source address, so a test can speak as several clients.
void bindTo(int fd, const char* from)
{
    // With no source address the system picks one.
    if (!from) return;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    // inet_pton returns 1 only for a valid dotted address; the socket is closed before throwing so
    // it is not leaked.
    if (::inet_pton(AF_INET, from, &source.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
        ::close(fd);
        throw std::runtime_error(std::string("cannot bind a client to ") + from);
    }
}

}  // namespace

std::string talk(unsigned short port, const std::string& bytes, std::chrono::milliseconds limit, const char* from)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    bindTo(fd, from);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("connect to the test server failed");
    }
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server may refuse and close before everything is sent
        sent += static_cast<std::size_t>(n);
    }
    std::string reply;
    // One deadline covers all reads, and each poll waits only for the time that is left.
    auto until = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd waiting{fd, POLLIN, 0};
        // A poll timeout or error ends the read, and whatever came so far is returned.
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) break;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // recv returns 0 when the server closes, which is the normal end of a reply.
        if (n <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return reply;
}

HeldConnection::HeldConnection(unsigned short port, const char* from) : socketFd(::socket(AF_INET, SOCK_STREAM, 0))
{
    bindTo(socketFd, from);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect is recorded rather than thrown, so a test can check connected() when the
    // server is meant to refuse.
    connectSucceeded = ::connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

HeldConnection::~HeldConnection()
{
    ::close(socketFd);
}

void HeldConnection::send(const std::string& bytes)
{
    ::send(socketFd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::string HeldConnection::readAll()
{
    std::string reply;
    char buffer[1024];
    ssize_t n;
    while ((n = ::recv(socketFd, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, static_cast<std::size_t>(n));
    return reply;
}

}  // namespace scores::testing
