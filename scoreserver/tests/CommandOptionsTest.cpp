// The operators' command lines and the store options they share with the server.
#include <gtest/gtest.h>

#include "CommandOptions.h"
#include "ServerOptions.h"

namespace scores {
namespace {

std::optional<std::string> noEnvironment(const char*)
{
    return std::nullopt;
}

std::optional<std::string> dataHome(const char* name)
{
    if (std::string(name) == "XDG_DATA_HOME") return std::string("/d");
    return std::nullopt;
}

TEST(CommandOptions, NamesOnlyTheFourCommands)
{
    EXPECT_EQ(storeCommandNamed("init"), StoreCommand::init);
    EXPECT_EQ(storeCommandNamed("export"), StoreCommand::exportScores);
    EXPECT_FALSE(storeCommandNamed("--listen"));
    EXPECT_FALSE(storeCommandNamed("List"));
}

TEST(CommandOptions, DefaultsAndGivenValues)
{
    CommandOptions list = parseCommandOptions(StoreCommand::list, {}, dataHome);
    EXPECT_EQ(list.limit, 50);
    EXPECT_EQ(list.store.databaseFile, "/d/wtrq-scores/scores.db");  // the server's default file
    EXPECT_FALSE(list.store.usePostgres);

    CommandOptions remove =
        parseCommandOptions(StoreCommand::remove, {"--name", "two words", "--db", "x.db"}, dataHome);
    EXPECT_EQ(remove.removeName, "two words");
    EXPECT_FALSE(remove.removeId);
    EXPECT_EQ(remove.store.databaseFile, "x.db");

    CommandOptions init =
        parseCommandOptions(StoreCommand::init, {"--postgres", "service=wtrq", "--grant", "web"}, dataHome);
    EXPECT_TRUE(init.store.usePostgres);
    EXPECT_EQ(init.store.postgres, "service=wtrq");
    EXPECT_EQ(init.grantRole, "web");

    EXPECT_EQ(parseCommandOptions(StoreCommand::exportScores, {"--csv"}, dataHome).format, ExportFormat::csv);
    EXPECT_EQ(parseCommandOptions(StoreCommand::remove, {"--id", "17"}, dataHome).removeId, 17);
    // Help needs nothing else, not even a choice the command would insist on.
    EXPECT_TRUE(parseCommandOptions(StoreCommand::exportScores, {"--help"}, dataHome).help);
}

TEST(CommandOptions, Mistakes)
{
    struct Case {
        StoreCommand command;
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {StoreCommand::list, {"--limit", "0"}, "list --limit: expected a whole number from 1, got \"0\""},
        {StoreCommand::list, {"--limit", "5x"}, "list --limit: expected a whole number from 1, got \"5x\""},
        {StoreCommand::list, {"--limit"}, "list --limit: a value is missing"},
        {StoreCommand::list, {"--id", "3"}, "list --id: not an option of list; see list --help"},
        {StoreCommand::list, {"--verbose"}, "list: unknown option \"--verbose\"; see list --help"},
        {StoreCommand::remove, {}, "remove: say which scores: --id N or --name NAME"},
        {StoreCommand::remove, {"--id", "-1"}, "remove --id: expected a whole number from 1, got \"-1\""},
        {StoreCommand::remove, {"--id", "1", "--name", "a"}, "remove: give one --id or one --name, not more"},
        {StoreCommand::remove, {"--name", ""}, "remove --name: the name is empty"},
        {StoreCommand::exportScores, {}, "export: choose the format: --json or --csv"},
        {StoreCommand::exportScores, {"--json", "--csv"}, "export: give one of --json and --csv, not both"},
        {StoreCommand::init, {"--grant", "web"}, "init --grant: roles are PostgreSQL's; an SQLite file has none"},
        {StoreCommand::init, {"--db", "a", "--postgres", ""}, "--db and --postgres: give one storage, not both"},
    };
    for (const Case& c : cases) {
        try {
            parseCommandOptions(c.command, c.arguments, noEnvironment);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The server and the commands read --postgres alike: libpq's own parser decides what the
// string holds, so a password is found in either form, and the environment may supply it all.
TEST(StoreOptions, PostgresConnectionStrings)
{
    struct Case {
        const char* conninfo;
        const char* refusal;  // the start of the message, or nullptr when accepted
    };
    const Case cases[] = {
        {"", nullptr},
        {"service=wtrq", nullptr},
        {"host=/run/postgresql dbname=wtrq user=web", nullptr},
        {"postgresql://web@db.example/wtrq?connect_timeout=3", nullptr},
        {"host=db password=secret", "--postgres: the connection string holds a password"},
        {"host=db password = 'two words'", "--postgres: the connection string holds a password"},
        {"postgresql://web:secret@db.example/wtrq", "--postgres: the connection string holds a password"},
        {"postgresql://db.example/wtrq?password=secret", "--postgres: the connection string holds a password"},
        {"host=db nonsense", "--postgres: not a PostgreSQL connection string: "},
        {"colour=blue", "--postgres: not a PostgreSQL connection string: "},
    };
    for (const Case& c : cases) {
        try {
            ServerOptions options = parseServerOptions({"--postgres", c.conninfo}, noEnvironment);
            EXPECT_EQ(c.refusal, nullptr) << "accepted " << c.conninfo;
            EXPECT_TRUE(options.usePostgres);
            EXPECT_EQ(options.postgres, c.conninfo);
            EXPECT_TRUE(options.databaseFile.empty());
        } catch (const std::invalid_argument& error) {
            ASSERT_NE(c.refusal, nullptr) << c.conninfo << ": " << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(c.refusal, 0), 0u) << error.what();
        }
    }
    // The refusal tells where the password belongs instead.
    try {
        parseCommandOptions(StoreCommand::list, {"--postgres", "password=x"}, noEnvironment);
        ADD_FAILURE() << "accepted a password";
    } catch (const std::invalid_argument& error) {
        for (const char* way : {"PGPASSFILE", "pg_service.conf", "PGPASSWORD"}) {
            EXPECT_NE(std::string(error.what()).find(way), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace scores
