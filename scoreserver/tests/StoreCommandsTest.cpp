// The operators' commands on both stores: what list, remove and export print and change.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <sstream>
#include <streambuf>

#include "PostgresScoreStore.h"
#include "PostgresTestDatabase.h"
#include "SqliteScoreStore.h"
#include "StoreCommands.h"
#include "TestServer.h"

namespace scores {
namespace {

using testing::PostgresDatabase;
using testing::TempFolder;

// A store of either kind, into which the test puts rows with the ids and times it chooses.
class Backend {
public:
    virtual ~Backend() = default;
    // Says which store open() connects to. Each backend points it at a database of its own, made
    // empty for the test.
    virtual StoreOptions options() const = 0;
    // id and submitted are written as given, so a test picks the ids, which break ties between
    // equal scores, and the times, in seconds since the epoch.
    virtual void insert(std::int64_t id, const std::string& name, std::int64_t score, std::int64_t submitted) = 0;
    // Scores 1 to count under the names p1, p2...
    virtual void insertMany(int count, std::int64_t submitted)
    {
        for (int i = 1; i <= count; ++i) insert(i, "p" + std::to_string(i), i, submitted);
    }
    std::unique_ptr<ScoreStore> open() const { return openStore(options()); }
};

class SqliteBackend : public Backend {
public:
    // Building a SqliteScoreStore on the file makes its table, and that store is closed again
    // before this test's own connection opens. Turning off synchronous only makes the test's
    // inserts faster.
    SqliteBackend()
    {
        SqliteScoreStore made(file());
        sqlite3_open(file().c_str(), &db);
        sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    }
    ~SqliteBackend() override { sqlite3_close(db); }
    std::string file() const { return (folder.path() / "scores.db").string(); }
    // The two backends differ in the first three values. Here they are the file and false;
    // PostgresBackend passes an empty file, true and its conninfo.
    StoreOptions options() const override { return StoreOptions{file(), false, "", true}; }
    void insert(std::int64_t id, const std::string& name, std::int64_t score, std::int64_t submitted) override
    {
        sqlite3_stmt* statement = nullptr;
        // A statement is prepared for each row. SQLITE_TRANSIENT makes SQLite copy the name during
        // the bind, so the string need not outlive the step.
        sqlite3_prepare_v2(db, "INSERT INTO scores (id, name, score, submitted) VALUES (?, ?, ?, ?)", -1, &statement,
                           nullptr);
        sqlite3_bind_int64(statement, 1, id);
        sqlite3_bind_text(statement, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(statement, 3, score);
        sqlite3_bind_int64(statement, 4, submitted);
        // A refused insert fails the test through EXPECT, but the test goes on.
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
    }

private:
    TempFolder folder;
    sqlite3* db = nullptr;
};

class PostgresBackend : public Backend {
public:
    explicit PostgresBackend(const std::string& server) : database(server) {}
    StoreOptions options() const override { return StoreOptions{"", true, database.conninfo(), true}; }
    void insert(std::int64_t id, const std::string& name, std::int64_t score, std::int64_t submitted) override
    {
        std::string quoted;
        // Single quotes are doubled so the name can sit inside an SQL string literal. submitted
        // goes through to_timestamp, which reads seconds since the epoch.
        for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        database.run("INSERT INTO scores (id, name, score, submitted) VALUES (" + std::to_string(id) + ", '" + quoted +
                     "', " + std::to_string(score) + ", to_timestamp(" + std::to_string(submitted) + "))");
    }
    void insertMany(int count, std::int64_t submitted) override
    {
        // A single statement makes all the rows in the server through generate_series, instead of
        // one round trip for each row.
        database.run("INSERT INTO scores (id, name, score, submitted) SELECT i, 'p' || i, i, to_timestamp(" +
                     std::to_string(submitted) + ") FROM generate_series(1, " + std::to_string(count) + ") AS i");
    }

private:
    PostgresDatabase database;
};

constexpr std::int64_t t0 = 1700000000;  // 2023-11-14T22:13:20Z

class StoreCommands : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The parameter picks the backend. The PostgreSQL runs are skipped when no server is
        // named, and the SQLite runs still go ahead.
        if (std::string(GetParam()) == "Sqlite") {
            backend = std::make_unique<SqliteBackend>();
        } else {
            if (!testing::postgresServer()) GTEST_SKIP() << "WTRQ_TEST_POSTGRES names no PostgreSQL server";
            backend = std::make_unique<PostgresBackend>(testing::postgresServer());
        }
    }
    // Equal scores rank by id; the third name holds what CSV and JSON must quote.
    void fill()
    {
        // anna and the third name tie at 500, and anna's lower id ranks her first. Each row is 60
        // s after the one before, so every printed time differs.
        backend->insert(1, "anna", 500, t0);
        backend->insert(2, "bo", 300, t0 + 60);
        backend->insert(3, "cy, \"the\" 3rd", 500, t0 + 120);
        backend->insert(4, "anna", 100, t0 + 180);
    }
    std::string exported(ExportFormat format)
    {
        std::ostringstream out;
        // Each export opens its own store and must return status 0.
        EXPECT_EQ(exportScores(*backend->open(), format, out), 0);
        return out.str();
    }

    std::unique_ptr<Backend> backend;
};

TEST_P(StoreCommands, ListRanksBestFirstUpToTheLimit)
{
    fill();
    std::ostringstream out;
    EXPECT_EQ(listScores(*backend->open(), 3, out), 0);
    // bo ranks third by its score, though its time is earlier than cy's. The limit of 3 leaves out
    // anna's 100. Numbers are right-aligned and names left-aligned in fixed widths.
    EXPECT_EQ(out.str(), "  rank          id  name                    score  time\n"
                         "     1           1  anna                      500  2023-11-14T22:13:20Z\n"
                         "     2           3  cy, \"the\" 3rd             500  2023-11-14T22:15:20Z\n"
                         "     3           2  bo                        300  2023-11-14T22:14:20Z\n");
}

TEST_P(StoreCommands, ExportWritesEveryScoreRanked)
{
    fill();
    // CSV lines end in CRLF. A field holding a comma or a quote is wrapped in quotes, with its own
    // quotes doubled.
    EXPECT_EQ(exported(ExportFormat::csv), "rank,id,name,score,submitted\r\n"
                                           "1,1,anna,500,2023-11-14T22:13:20Z\r\n"
                                           "2,3,\"cy, \"\"the\"\" 3rd\",500,2023-11-14T22:15:20Z\r\n"
                                           "3,2,bo,300,2023-11-14T22:14:20Z\r\n"
                                           "4,4,anna,100,2023-11-14T22:16:20Z\r\n");
    // JSON holds one object per line, with commas between them and none after the last. Quotes
    // inside a name get a backslash.
    EXPECT_EQ(
        exported(ExportFormat::json),
        "[\n"
        "{\"rank\":1,\"id\":1,\"name\":\"anna\",\"score\":500,\"submitted\":\"2023-11-14T22:13:20Z\"},\n"
        "{\"rank\":2,\"id\":3,\"name\":\"cy, \\\"the\\\" 3rd\",\"score\":500,\"submitted\":\"2023-11-14T22:15:20Z\"},\n"
        "{\"rank\":3,\"id\":2,\"name\":\"bo\",\"score\":300,\"submitted\":\"2023-11-14T22:14:20Z\"},\n"
        "{\"rank\":4,\"id\":4,\"name\":\"anna\",\"score\":100,\"submitted\":\"2023-11-14T22:16:20Z\"}\n"
        "]\n");
}

TEST_P(StoreCommands, ExportOfAnEmptyStoreIsStillWellFormed)
{
    // With no rows, the CSV still has its header line and the JSON is an empty array.
    EXPECT_EQ(exported(ExportFormat::csv), "rank,id,name,score,submitted\r\n");
    EXPECT_EQ(exported(ExportFormat::json), "[]\n");
}

TEST_P(StoreCommands, RemoveSaysHowManyAndFailsWhenNothingMatched)
{
    fill();
    struct Case {
        std::optional<std::int64_t> id;
        std::optional<std::string> name;
        const char* printed;
        int status;
        const char* complaint;
    };
    // In order, on the same store: names match exactly and whole, a removed id is gone.
    const Case cases[] = {
        {std::nullopt, "Anna", "removed 0 scores\n", 1, "wtrq-scores: remove: no score is under the name \"Anna\"\n"},
        {std::nullopt, "ann", "removed 0 scores\n", 1, "wtrq-scores: remove: no score is under the name \"ann\"\n"},
        {std::nullopt, "anna", "removed 2 scores\n", 0, ""},
        {2, std::nullopt, "removed 1 score\n", 0, ""},
        {2, std::nullopt, "removed 0 scores\n", 1, "wtrq-scores: remove: no score has the id 2\n"},
    };
    auto store = backend->open();
    for (const Case& c : cases) {
        CommandOptions options;
        options.command = StoreCommand::remove;
        options.removeId = c.id;
        options.removeName = c.name;
        std::ostringstream out, err;
        // Whether or not anything matched, the count is printed, using "score" for exactly one.
        // When nothing matched, the status is 1 and the complaint goes to err.
        EXPECT_EQ(removeScores(*store, options, out, err), c.status) << c.printed;
        EXPECT_EQ(out.str(), c.printed);
        EXPECT_EQ(err.str(), c.complaint);
    }
    // After the cases, both of anna's rows and id 2 are gone, so only id 3 is left.
    std::vector<std::int64_t> left;
    store->eachRanked(-1, [&](const StoredScore& score) { left.push_back(score.id); });
    EXPECT_EQ(left, (std::vector<std::int64_t>{3}));
}

// An output that takes this many bytes and then fails, as a closed pipe does.
class FailingOutput : public std::streambuf {
public:
    // No put area is ever set, so every character goes through overflow. After room characters it
    // returns eof, which makes the ostream set badbit.
    explicit FailingOutput(std::size_t room) : roomLeft(room) {}

protected:
    int_type overflow(int_type c) override
    {
        if (roomLeft == 0) return traits_type::eof();
        --roomLeft;
        return c;
    }

private:
    std::size_t roomLeft;
};

// The export stops with an error instead of reading on for nobody, and leaves the store's
// connection ready for the next command.
TEST_P(StoreCommands, ExportStopsWhenTheOutputFails)
{
    // A CSV line here is about 30 bytes, so 300 rows pass the 2000 bytes the output takes well
    // before the end.
    backend->insertMany(300, t0);
    auto store = backend->open();
    FailingOutput failing(2000);
    std::ostream out(&failing);
    // The failed write must come out as a throw, not as a status.
    EXPECT_THROW(exportScores(*store, ExportFormat::csv, out), std::runtime_error);
    std::ostringstream listed;
    // The same store then lists p300, the best score, so the export that stopped partway left its
    // connection usable.
    listScores(*store, 1, listed);
    EXPECT_NE(listed.str().find("p300"), std::string::npos) << listed.str();
}

TEST_P(StoreCommands, RunCommandReportsAStoreFailureWithStatusOne)
{
    CommandOptions options;
    options.command = StoreCommand::list;
    options.store = backend->options();
    // Each store is pointed at something that cannot open: an unknown database name added to the
    // conninfo, or a folder under /proc that does not exist.
    if (options.store.usePostgres) {
        options.store.postgres += " dbname=wtrq_no_such_database";
    } else {
        options.store.databaseFile = "/proc/no-such-folder/scores.db";
    }
    std::ostringstream out, err;
    // runCommand opens the store itself. It turns the failure into status 1 and a message on err
    // naming what failed, and prints nothing to out.
    EXPECT_EQ(runCommand(options, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(options.store.usePostgres ? "wtrq_no_such_database" : "/proc/no-such-folder"),
              std::string::npos)
        << err.str();
}

// Each test runs once for each name. The name is both the suffix of the test and what SetUp reads
// to pick the backend.
INSTANTIATE_TEST_SUITE_P(Stores, StoreCommands, ::testing::Values("Sqlite", "Postgres"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace scores
