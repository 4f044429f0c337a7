// The operators' commands as the real program runs them, once each, on both stores.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <cstdlib>
#include <map>

#include "PostgresTestDatabase.h"
#include "ProgramRun.h"
#include "StoreOptions.h"
#include "TestServer.h"

namespace scores {
namespace {

using testing::PostgresDatabase;
using testing::ProgramOutput;
using testing::TempFolder;

// The arguments are taken by value, so the program path can be put in front of them without
// touching the caller's vector; the path becomes the first element handed to runProgram.
ProgramOutput wtrqScores(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), WTRQ_SCORES_PROGRAM);
    return testing::runProgram(arguments);
}

// Store options go after the command and its own options, so with({"list", "--limit", "2"},
// {"--db", f}) gives {"list", "--limit", "2", "--db", f}.
std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& store)
{
    arguments.insert(arguments.end(), store.begin(), store.end());
    return arguments;
}

// init, then scores stored by the server's own code, then list, remove and export.
void runEveryCommand(const std::vector<std::string>& store, const StoreOptions& options, const char* initSays)
{
    ProgramOutput init = wtrqScores(with({"init"}, store));
    EXPECT_EQ(init.status, 0) << init.err;
    EXPECT_NE(init.out.find(initSays), std::string::npos) << init.out;

    // The rows go in through the store code rather than the program, in this order, so anna 500
    // gets id 1, bo 300 id 2 and anna 100 id 3, as the list lines below expect.
    openStore(options)->addAll({{"anna", 500}, {"bo", 300}, {"anna", 100}});

    // With --limit 2 only ranks 1 and 2 are printed, so anna's third-ranked 100 must not appear
    // anywhere in the output.
    ProgramOutput list = wtrqScores(with({"list", "--limit", "2"}, store));
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out.substr(0, list.out.find('\n')), "  rank          id  name                    score  time");
    EXPECT_NE(list.out.find("     1           1  anna                      500  "), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("     2           2  bo                        300  "), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find("100"), std::string::npos) << list.out;

    // Removing by name takes both of anna's rows, 500 and 100, which leaves bo alone in the store.
    ProgramOutput removed = wtrqScores(with({"remove", "--name", "anna"}, store));
    EXPECT_EQ(removed.status, 0) << removed.err;
    EXPECT_EQ(removed.out, "removed 2 scores\n");
    // An id that matches nothing still prints the count on standard output, but the exit status is
    // 1 and the reason goes to standard error.
    ProgramOutput none = wtrqScores(with({"remove", "--id", "999"}, store));
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "removed 0 scores\n");
    EXPECT_EQ(none.err, "wtrq-scores: remove: no score has the id 999\n");

    // bo is now rank 1 but keeps id 2, so ids are not renumbered after a removal; rfind(..., 0) ==
    // 0 checks only the start of the output, before the time, and the CSV lines end in CRLF.
    ProgramOutput csv = wtrqScores(with({"export", "--csv"}, store));
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.rfind("rank,id,name,score,submitted\r\n1,2,bo,300,", 0), 0u) << csv.out;
    ProgramOutput json = wtrqScores(with({"export", "--json"}, store));
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("[\n{\"rank\":1,\"id\":2,\"name\":\"bo\",\"score\":300,\"submitted\":\"", 0), 0u)
        << json.out;
    // The last five characters are the closing quote of the submitted time, the brace, a newline,
    // the bracket and a final newline.
    EXPECT_EQ(json.out.substr(json.out.size() - 5), "\"}\n]\n") << json.out;
}

TEST(StoreProgram, EveryCommandOnSqlite)
{
    TempFolder folder;
    // A folder that does not exist yet is made, as the server makes it.
    std::string file = (folder.path() / "new" / "scores.db").string();
    // The program gets the path through --db, and openStore gets options that carry the same path,
    // so both write to one file.
    runEveryCommand({"--db", file}, StoreOptions{file, false, "", true}, ": schema version 1");
}

TEST(StoreProgram, EveryCommandOnPostgres)
{
    if (!testing::postgresServer()) GTEST_SKIP() << "WTRQ_TEST_POSTGRES names no PostgreSQL server";
    PostgresDatabase database(testing::postgresServer(), false);
    runEveryCommand({"--postgres", database.conninfo()}, StoreOptions{"", true, database.conninfo(), true},
                    "created the scores table, schema version 1");
}

// An empty connection string leaves everything to libpq's environment, as a unit's
// EnvironmentFile would set it.
TEST(StoreProgram, PostgresFromTheEnvironmentAlone)
{
    if (!testing::postgresServer()) GTEST_SKIP() << "WTRQ_TEST_POSTGRES names no PostgreSQL server";
    PostgresDatabase database(testing::postgresServer());
    // The test server's connection string is parsed only to copy its host and user into PGHOST and
    // PGUSER; options with no value are skipped, and PGDATABASE names the test's own database.
    PQconninfoOption* given = PQconninfoParse(testing::postgresServer(), nullptr);
    ASSERT_NE(given, nullptr);
    std::map<std::string, std::string> variables = {{"PGDATABASE", database.name()}};
    for (PQconninfoOption* at = given; at->keyword; ++at) {
        if (at->val && std::string(at->keyword) == "host") variables["PGHOST"] = at->val;
        if (at->val && std::string(at->keyword) == "user") variables["PGUSER"] = at->val;
    }
    PQconninfoFree(given);
    // The variables are set in this process just before the run, and the program is given an empty
    // --postgres.
    for (const auto& [name, value] : variables) ::setenv(name.c_str(), value.c_str(), 1);
    openStore(StoreOptions{"", true, database.conninfo(), true})->addAll({{"from env", 9}});
    ProgramOutput list = wtrqScores({"list", "--postgres", ""});
    // They are removed straight after the run, so later tests in this process do not pick them up.
    for (const auto& [name, value] : variables) ::unsetenv(name.c_str());
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("from env"), std::string::npos) << list.out;
}

// Help exits 0 and writes to standard output, and a mistake exits 2 and writes to standard error;
// the expected text is looked up in whichever stream fits the status. Both the URI and the
// key=value form of a connection string with a password are refused.
TEST(StoreProgram, HelpAndMistakes)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* said;  // on standard output for help, on standard error for mistakes
    };
    const Case cases[] = {
        {{"--help"}, 0, "remove --id N | --name NAME"},
        {{"export", "--help"}, 0, "usage: wtrq-scores export"},
        {{"list", "--limit", "many"}, 2, "wtrq-scores: list --limit: expected a whole number from 1, got \"many\"\n"},
        {{"remove"}, 2, "wtrq-scores: remove: say which scores: --id N or --name NAME\n"},
        {{"export", "--xml"}, 2, "wtrq-scores: export: unknown option \"--xml\"; see export --help\n"},
        {{"list", "--postgres", "postgresql://web:secret@db/wtrq"},
         2,
         "wtrq-scores: --postgres: the connection string holds a password"},
        {{"--postgres", "host=db password=secret"},
         2,
         "wtrq-scores: --postgres: the connection string holds a password"},
    };
    for (const Case& c : cases) {
        ProgramOutput run = wtrqScores(c.arguments);
        // The expected text is printed with a failure, so it shows which case failed.
        EXPECT_EQ(run.status, c.status) << c.said;
        const std::string& text = c.status == 0 ? run.out : run.err;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace scores
