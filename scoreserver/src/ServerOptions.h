// The command line of wtrq-scores, read into plain settings.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StoreOptions.h"

namespace scores {

constexpr unsigned short defaultPort = 8642;

struct ServerOptions {
    std::string address = "127.0.0.1";
    unsigned short port = defaultPort;
    std::string databaseFile;  // SQLite, unless usePostgres
    bool usePostgres = false;
    std::string postgres;  // libpq connection string; empty takes libpq's environment
    bool syncEveryCommit = true;
    std::size_t maxConnections = 1024;
    std::chrono::milliseconds requestTimeout{5000};
    // Per client address (an IPv6 /64 counts as one); 0 turns a limit off.
    std::uint32_t maxSubmissionsPerMinute = 60;
    std::size_t maxConnectionsPerAddress = 64;
    unsigned threads = 0;  // network threads; 0 picks one per two processors, 1 to 4
    bool help = false;

    StoreOptions store() const { return {databaseFile, usePostgres, postgres, syncEveryCommit}; }
};

// Throws std::invalid_argument with a message naming the option at fault.
ServerOptions parseServerOptions(const std::vector<std::string>& arguments, const EnvironmentLookup& environment);

// "ADDR:PORT", "[v6-addr]:PORT"; throws std::invalid_argument.
void parseListenAddress(const std::string& text, std::string& address, unsigned short& port);

// The server's options and, after them, the operators' commands.
const char* serverUsage();

}  // namespace scores
