// The schema's version record: made on a new store, added to an old one, and a newer one refused.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "PostgresScoreStore.h"
#include "PostgresTestDatabase.h"
#include "SchemaSetup.h"
#include "SqliteScoreStore.h"
#include "TestServer.h"

namespace scores {
namespace {

using testing::PostgresDatabase;
using testing::TempFolder;

// Each call opens the file anew, so it sees only what a store has committed; -1 means the
// statement gave no row or could not be prepared.
std::int64_t sqliteQuery(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

void sqliteExec(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // A failing statement is reported through EXPECT and the test goes on, so the following checks
    // still run.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqliteSchema, ANewFileRecordsItsVersion)
{
    TempFolder folder;
    std::string file = (folder.path() / "scores.db").string();
    {
        // The braces close the store, and with it its connection, before the file is read from
        // outside.
        SqliteScoreStore store(file);
    }
    EXPECT_EQ(sqliteQuery(file, "PRAGMA user_version"), 1);
}

// A file an earlier server made (no version recorded) keeps its scores and is served.
TEST(SqliteSchema, AFileWithoutARecordKeepsItsScores)
{
    TempFolder folder;
    std::string file = (folder.path() / "scores.db").string();
    // The table is made in the earlier layout and no version is set, so the file's user_version is
    // still 0 when the store opens it.
    sqliteExec(file, "CREATE TABLE scores (id INTEGER PRIMARY KEY, name TEXT NOT NULL, score INTEGER NOT NULL,"
                     " submitted INTEGER NOT NULL DEFAULT (strftime('%s','now')));"
                     "INSERT INTO scores (name, score) VALUES ('old', 42)");
    SqliteScoreStore store(file);
    auto rows = store.ranked(0, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "old");
    // Opening the file recorded version 1 while keeping its row.
    EXPECT_EQ(sqliteQuery(file, "PRAGMA user_version"), 1);
}

TEST(SqliteSchema, AFileOfANewerProgramIsLeftAlone)
{
    TempFolder folder;
    std::string file = (folder.path() / "scores.db").string();
    // Only the version is written, so the file has no tables; after the refusal it must still have
    // none, which shows the check runs before anything is created.
    sqliteExec(file, "PRAGMA user_version = 2");
    try {
        SqliteScoreStore store(file);
        ADD_FAILURE() << "opened a version 2 file";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
    EXPECT_EQ(sqliteQuery(file, "SELECT count(*) FROM sqlite_master WHERE name = 'scores'"), 0);
}

class PostgresSchema : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing::postgresServer()) GTEST_SKIP() << "WTRQ_TEST_POSTGRES names no PostgreSQL server";
    }
    // Only `before`, what set-up found in place, is returned; the connection is finished on both
    // the throwing and the normal path.
    static SchemaSetupResult::Before init(const PostgresDatabase& database, const std::string& grant = "")
    {
        PGconn* connection = PQconnectdb(database.conninfo().c_str());
        SchemaSetupResult result;
        try {
            result = setUpPostgresSchema(connection, grant);
        } catch (...) {
            PQfinish(connection);
            throw;
        }
        PQfinish(connection);
        return result.before;
    }
    // "" means the store opened, so tests can compare the result with "" or search it for advice.
    static std::string refusal(const std::string& conninfo)
    {
        try {
            PostgresScoreStore store(conninfo);
        } catch (const StoreError& error) {
            return error.what();
        }
        return "";
    }
};

// Serving creates nothing: without init it names the command to run, and leaves no table.
TEST_F(PostgresSchema, ServingWithoutInitEndsWithAdvice)
{
    // false makes a database without the schema, as it is before "wtrq-scores init".
    PostgresDatabase database(testing::postgresServer(), false);
    EXPECT_NE(refusal(database.conninfo()).find("wtrq-scores init"), std::string::npos) << refusal(database.conninfo());
    EXPECT_EQ(database.run("SELECT to_regclass('scores') IS NULL", PGRES_TUPLES_OK), "t");
    EXPECT_EQ(init(database), SchemaSetupResult::Before::nothing);
    // A second init finds the schema current and succeeds, so init can be run again.
    EXPECT_EQ(init(database), SchemaSetupResult::Before::current);
    EXPECT_EQ(refusal(database.conninfo()), "");
    // Exactly one row with version 1 is kept; running init again added no row.
    EXPECT_EQ(database.run("SELECT string_agg(version::text, ',') FROM scores_schema", PGRES_TUPLES_OK), "1");
}

// A table an earlier server made gets its record and keeps its scores.
TEST_F(PostgresSchema, InitRecordsTheVersionOfAnEarlierTable)
{
    PostgresDatabase database(testing::postgresServer(), false);
    // The table and index are made in the earlier layout with no scores_schema, which is what
    // makes init report unrecorded.
    database.run("CREATE TABLE scores (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL, score BIGINT NOT NULL,"
                 " submitted TIMESTAMPTZ NOT NULL DEFAULT now());"
                 "CREATE INDEX scores_by_rank ON scores (score DESC, id);"
                 "INSERT INTO scores (name, score) VALUES ('old', 42)");
    EXPECT_NE(refusal(database.conninfo()).find("wtrq-scores init"), std::string::npos);
    EXPECT_EQ(init(database), SchemaSetupResult::Before::unrecorded);
    PostgresScoreStore store(database.conninfo());
    auto rows = store.ranked(0, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "old");
}

TEST_F(PostgresSchema, ANewerSchemaIsRefusedByInitAndServer)
{
    PostgresDatabase database(testing::postgresServer());
    // The version is raised by hand, after a full set-up, to play a schema made by a newer
    // program.
    database.run("UPDATE scores_schema SET version = 2");
    EXPECT_NE(refusal(database.conninfo()).find("newer"), std::string::npos);
    try {
        init(database);
        ADD_FAILURE() << "init went over a newer schema";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
    }
    // Version 2 is still recorded, so the refusing init did not write over it.
    EXPECT_EQ(database.run("SELECT max(version) FROM scores_schema", PGRES_TUPLES_OK), "2");
}

// The serving role gets exactly what a server needs, whatever it held before; it can store
// and read, and nothing else.
TEST_F(PostgresSchema, GrantGivesTheServingRoleExactlySelectAndInsert)
{
    PostgresDatabase database(testing::postgresServer());
    // Extra rights are granted first, so the check below shows that init takes them back as well
    // as granting.
    database.run("GRANT DELETE, UPDATE ON scores TO wtrq_serving");
    init(database, "wtrq_serving");
    EXPECT_EQ(database.run("SELECT string_agg(privilege_type, ',' ORDER BY privilege_type)"
                           " FROM information_schema.role_table_grants"
                           " WHERE grantee = 'wtrq_serving' AND table_name = 'scores'",
                           PGRES_TUPLES_OK),
              "INSERT,SELECT");
    PostgresScoreStore store(database.servingConninfo());
    store.addAll({{"served", 7}});
    ASSERT_EQ(store.ranked(0, 10).size(), 1u);
    // DELETE was taken away, so removal fails and the count still shows the stored row.
    EXPECT_THROW(store.removeName("served"), StoreError);
    EXPECT_EQ(store.count(), 1);
    // A role that was never granted anything is told to run init with --grant.
    PostgresDatabase other(testing::postgresServer());
    // The second database was set up without a grant, so the serving role has no rights on its
    // table.
    EXPECT_NE(refusal(other.servingConninfo()).find("--grant"), std::string::npos) << refusal(other.servingConninfo());
}

TEST_F(PostgresSchema, AnUnknownRoleFailsTheGrantAndTheWholeSetUp)
{
    PostgresDatabase database(testing::postgresServer(), false);
    try {
        init(database, "no_such_role");
        ADD_FAILURE() << "granted to a role that does not exist";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("no_such_role"), std::string::npos) << error.what();
    }
    // No table is left after the failed grant, so the grant and the rest of the set-up succeed or
    // fail together.
    EXPECT_EQ(database.run("SELECT to_regclass('scores') IS NULL", PGRES_TUPLES_OK), "t");
}

}  // namespace
}  // namespace scores
