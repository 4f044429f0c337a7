// wtrq-scores' command line: defaults, each option, and the message for each mistake.
#include <gtest/gtest.h>

#include <map>

#include "ServerOptions.h"

namespace scores {
namespace {

// Builds a lookup that answers only from its own copy of the map. A name not in it gives nullopt,
// as an unset variable would, so parseServerOptions sees only what each test puts in.
EnvironmentLookup environmentOf(std::map<std::string, std::string> variables)
{
    // The map is captured by value, so the lookup still works after environmentOf has returned.
    return [variables](const char* name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

TEST(ServerOptions, Defaults)
{
    // XDG_DATA_HOME "/d" gives the file "/d/wtrq-scores/scores.db". HOME does not change the path
    // while XDG_DATA_HOME is set.
    ServerOptions options = parseServerOptions({}, environmentOf({{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}}));
    EXPECT_EQ(options.address, "127.0.0.1");
    EXPECT_EQ(options.port, 8642);
    EXPECT_EQ(options.databaseFile, "/d/wtrq-scores/scores.db");
    EXPECT_TRUE(options.postgres.empty());
    EXPECT_TRUE(options.syncEveryCommit);
    // The abuse limits are on unless turned off.
    EXPECT_EQ(options.maxSubmissionsPerMinute, 60u);
    EXPECT_EQ(options.maxConnectionsPerAddress, 64u);
    // Without XDG_DATA_HOME the file falls back under HOME, so "/h" gives
    // "/h/.local/share/wtrq-scores/scores.db".
    EXPECT_EQ(parseServerOptions({}, environmentOf({{"HOME", "/h"}})).databaseFile,
              "/h/.local/share/wtrq-scores/scores.db");
}

TEST(ServerOptions, Given)
{
    // "[::1]:9000" is split into the address without its brackets and the port. --postgres given
    // alone leaves databaseFile empty.
    ServerOptions options = parseServerOptions(
        {"--listen", "[::1]:9000", "--postgres", "dbname=w", "--max-connections", "10", "--request-timeout-ms", "250"},
        environmentOf({}));
    EXPECT_EQ(options.address, "::1");
    EXPECT_EQ(options.port, 9000);
    EXPECT_EQ(options.postgres, "dbname=w");
    EXPECT_TRUE(options.databaseFile.empty());
    EXPECT_EQ(options.maxConnections, 10u);
    EXPECT_EQ(options.requestTimeout, std::chrono::milliseconds(250));
    // The defaults leave syncEveryCommit on, and --sync normal turns it off.
    EXPECT_FALSE(parseServerOptions({"--db", "x.db", "--sync", "normal"}, environmentOf({})).syncEveryCommit);
    // Both per-address and per-minute limits take 0. --max-connections does not: its range starts
    // at 1, as the Mistakes cases show.
    ServerOptions limits = parseServerOptions(
        {"--max-submissions-per-minute", "600", "--max-connections-per-address", "0"}, environmentOf({}));
    EXPECT_EQ(limits.maxSubmissionsPerMinute, 600u);
    EXPECT_EQ(limits.maxConnectionsPerAddress, 0u);
    EXPECT_EQ(parseServerOptions({"--max-submissions-per-minute", "0"}, environmentOf({})).maxSubmissionsPerMinute, 0u);
}

TEST(ServerOptions, Mistakes)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Each case must throw std::invalid_argument whose what() equals its message exactly, so any
    // change to the parser's wording breaks these.
    const Case cases[] = {
        {{"--listen", "8642"}, "--listen: expected ADDR:PORT, got \"8642\""},
        {{"--listen", "127.0.0.1:70000"}, "--listen: expected a number from 0 to 65535, got \"70000\""},
        {{"--listen", "[::1:80"}, "--listen: broken [IPv6] address in \"[::1:80\""},
        {{"--db"}, "--db: a value is missing"},
        {{"--db", "a", "--postgres", "b"}, "--db and --postgres: give one storage, not both"},
        {{"--sync", "sometimes"}, "--sync: expected full or normal, got \"sometimes\""},
        {{"--max-connections", "0"}, "--max-connections: expected a number from 1 to 1000000, got \"0\""},
        {{"--max-submissions-per-minute", "-1"},
         "--max-submissions-per-minute: expected a number from 0 to 1000000, got \"-1\""},
        {{"--max-connections-per-address", "lots"},
         "--max-connections-per-address: expected a number from 0 to 1000000, got \"lots\""},
        {{"--max-connections-per-address"}, "--max-connections-per-address: a value is missing"},
        {{"--verbose"}, "unknown option \"--verbose\"; see --help"},
    };
    // A case that parses without throwing is reported with its expected message, and the loop goes
    // on to the next case.
    for (const Case& c : cases) {
        try {
            parseServerOptions(c.arguments, environmentOf({}));
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace scores
