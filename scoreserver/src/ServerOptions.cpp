// Reading wtrq-scores' options; the database defaults to a file under the user's data folder.
#include "ServerOptions.h"

#include <charconv>
#include <stdexcept>

namespace scores {

namespace {

// The whole text must be one number inside [low, high], or std::invalid_argument is thrown naming
// the option and the range. std::from_chars takes a leading '-' but no '+' or spaces, so
// "--threads +2" and "--threads 0" are both rejected.
long long number(const std::string& option, const std::string& text, long long low, long long high)
{
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An overflowing value makes from_chars report an error, so it is rejected here too. A
    // trailing character such as "80x" stops parsing early and fails the end check.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        throw std::invalid_argument(option + ": expected a number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", got \"" + text + "\"");
    }
    return value;
}

}  // namespace

void parseListenAddress(const std::string& text, std::string& address, unsigned short& port)
{
    // The last colon splits host from port, so "[::1]:8642" gives host "[::1]" and port "8642". A
    // leading colon (no host) is refused. A trailing colon leaves empty port text, which number
    // rejects.
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        throw std::invalid_argument("--listen: expected ADDR:PORT, got \"" + text + "\"");
    }
    std::string host = text.substr(0, colon);
    // Brackets are stripped only when both are present around something: "[::1]" becomes "::1",
    // while "[]" and "[::1" are refused.
    if (host.front() == '[') {
        if (host.back() != ']' || host.size() < 3) {
            throw std::invalid_argument("--listen: broken [IPv6] address in \"" + text + "\"");
        }
        host = host.substr(1, host.size() - 2);
    }
    // The address is written before the port is parsed, so a bad port still throws after the
    // address has been set.
    address = host;
    // The range 0 to 65535 keeps the cast to unsigned short exact.
    port = static_cast<unsigned short>(number("--listen", text.substr(colon + 1), 0, 65535));
}

ServerOptions parseServerOptions(const std::vector<std::string>& arguments, const EnvironmentLookup& environment)
{
    ServerOptions options;
    StoreOptions store;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Each call consumes the next argument and moves i past it, so the loop never reads an
        // option's value as an option. An option that comes last with no value throws, naming the
        // option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(option + ": a value is missing");
            return arguments[++i];
        };
        // Store options are tried first, with the same value reader, so --db and --postgres
        // consume their values there.
        if (readStoreOption(option, value, store)) {
            // --db or --postgres
        } else if (option == "--listen") {
            parseListenAddress(value(), options.address, options.port);
        } else if (option == "--sync") {
            const std::string& mode = value();
            if (mode != "full" && mode != "normal") {
                throw std::invalid_argument("--sync: expected full or normal, got \"" + mode + "\"");
            }
            // Only "full" turns on syncing every commit; "normal" turns it off, and anything else
            // is refused.
            options.syncEveryCommit = mode == "full";
        } else if (option == "--max-connections") {
            options.maxConnections = static_cast<std::size_t>(number(option, value(), 1, 1'000'000));
        } else if (option == "--request-timeout-ms") {
            options.requestTimeout = std::chrono::milliseconds(number(option, value(), 1, 3'600'000));
        } else if (option == "--max-submissions-per-minute") {
            // Zero is allowed here and for connections per address, and serverUsage describes 0 as
            // no limit. Zero connections or threads in total are not allowed.
            options.maxSubmissionsPerMinute = static_cast<std::uint32_t>(number(option, value(), 0, 1'000'000));
        } else if (option == "--max-connections-per-address") {
            options.maxConnectionsPerAddress = static_cast<std::size_t>(number(option, value(), 0, 1'000'000));
        } else if (option == "--threads") {
            options.threads = static_cast<unsigned>(number(option, value(), 1, 64));
        } else if (option == "--help" || option == "-h") {
            // Only a flag: parsing goes on, so an unknown option later in the list still throws.
            options.help = true;
        } else {
            throw std::invalid_argument("unknown option \"" + option + "\"; see --help");
        }
    }
    // Settled once, after every argument, so the environment and the default file are consulted
    // whatever order --db and --postgres came in.
    settleStoreOptions(store, environment);
    options.databaseFile = store.databaseFile;
    options.usePostgres = store.usePostgres;
    options.postgres = store.postgres;
    return options;
}

const char* serverUsage()
{
    // Each option named here has a branch above or in readStoreOption; a new option needs both.
    return "usage: wtrq-scores [--listen ADDR:PORT] [--db FILE | --postgres CONNINFO]\n"
           "                   [--sync full|normal] [--max-connections N] [--request-timeout-ms MS]\n"
           "                   [--max-submissions-per-minute N] [--max-connections-per-address N]\n"
           "                   [--threads N]\n"
           "       wtrq-scores init|list|remove|export [OPTIONS]   (see wtrq-scores COMMAND --help)\n"
           "  --listen ADDR:PORT     where to accept clients (default 127.0.0.1:8642)\n"
           "  --db FILE              SQLite database (default $XDG_DATA_HOME/wtrq-scores/scores.db)\n"
           "  --postgres CONNINFO    keep the scores in PostgreSQL instead, e.g. \"dbname=wtrq\" or\n"
           "                         \"service=wtrq\"; \"\" takes PGHOST, PGDATABASE, PGUSER... A password\n"
           "                         goes in ~/.pgpass (PGPASSFILE), pg_service.conf or PGPASSWORD,\n"
           "                         never here. The database needs \"wtrq-scores init\" first.\n"
           "  --sync full|normal     SQLite: sync the log on every commit (full, the default) or leave\n"
           "                         it to the system (normal: safe when the server dies, not on power loss)\n"
           "  --max-connections N    clients served at once; more wait to be accepted (default 1024)\n"
           "  --request-timeout-ms MS  time a client has to send its request (default 5000)\n"
           "  --max-submissions-per-minute N  scores one address may send a minute, in a burst or\n"
           "                         spread out (default 60; 0: no limit); an IPv6 /64 is one address\n"
           "  --max-connections-per-address N  connections one address may hold open; more are\n"
           "                         closed at once (default 64; 0: no limit)\n"
           "  --threads N            network threads (default: one per two processors, 1 to 4)\n"
           "The game's line and the score page are served at /teamweb/wtrq/.\n"
           "Operators' commands, on the store the same --db or --postgres option names:\n"
           "  init [--grant ROLE]    create or update the schema (on PostgreSQL as its owner)\n"
           "  list [--limit N]       the best N scores (default 50) with their ids\n"
           "  remove --id N | --name NAME   remove scores, and say how many\n"
           "  export --json|--csv    every score, ranked, to standard output\n";
}

}  // namespace scores
