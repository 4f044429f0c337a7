// SQLite storage: every statement prepared once, a batch of scores in one IMMEDIATE transaction.
#include "SqliteScoreStore.h"

#include <sqlite3.h>

namespace scores {

namespace {

// Resets a statement on every exit path, so a failed step never leaves it busy.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

// A failed sqlite3_open_v2 can still hand back a handle; the error text is read from it before it
// is closed, and a null handle means not even that could be allocated.
SqliteScoreStore::SqliteScoreStore(const std::string& path, bool syncEveryCommit) : databasePath(path)
{
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        db = nullptr;
        throw StoreError("cannot open score database " + path + ": " + message);
    }
    // A constructor that throws runs no destructor, so this catch calls close() itself to finalize
    // whatever was prepared so far and release the handle.
    try {
        // Waits up to 5000 ms for another connection's lock before a step gives up as busy.
        sqlite3_busy_timeout(db, 5000);
        exec("PRAGMA journal_mode=WAL");
        // FULL syncs the log on every commit; NORMAL leaves the last commits exposed to a power
        // cut but not to a crash of the server.
        exec(syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
        // The schema comes before the statements below, because preparing a statement that names a
        // missing table fails.
        setUpSchema();
        // Each statement is prepared once, with SQLITE_PREPARE_PERSISTENT, and reused for the life
        // of the store; close() finalizes them.
        begin = prepare("BEGIN IMMEDIATE");
        commit = prepare("COMMIT");
        rollback = prepare("ROLLBACK");
        insert = prepare("INSERT INTO scores (name, score) VALUES (?1, ?2)");
        // Ties in score go to the lower id, the earlier insert; the order matches the
        // scores_by_rank index, so the read can walk that index.
        rankedQuery = prepare("SELECT name, score FROM scores ORDER BY score DESC, id LIMIT ?1 OFFSET ?2");
        countQuery = prepare("SELECT count(*) FROM scores");
    } catch (...) {
        close();
        throw;
    }
}

SqliteScoreStore::~SqliteScoreStore()
{
    close();
}

std::int64_t SqliteScoreStore::userVersion()
{
    sqlite3_stmt* statement = prepare("PRAGMA user_version");
    // A step that yields no row leaves -1, which fail() turns into a StoreError.
    std::int64_t version = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    if (version < 0) fail("reading the schema version");
    return version;
}

void SqliteScoreStore::setUpSchema()
{
    // The version lives in the file's header (user_version): 0 is a file made before it was
    // kept, whose layout is version 1.
    std::int64_t version = userVersion();
    // For example, version 0 gets the table and then user_version 1, version 1 gets only the
    // CREATE ... IF NOT EXISTS statements, and version 2 is refused before anything is written.
    if (version > sqliteSchemaVersion) {
        throw StoreError("score database " + databasePath + ": its schema is version " + std::to_string(version) +
                         ", made by a newer wtrq-scores; this one knows version " +
                         std::to_string(sqliteSchemaVersion));
    }
    // A file the server may only read is served as it is: refusing to start would hide the
    // scores, and every submission fails (and says so) anyway.
    if (sqlite3_db_readonly(db, "main") == 1) return;
    // IMMEDIATE takes the write lock at the start, so creating the table, its index and the
    // version all commit together or not at all.
    exec("BEGIN IMMEDIATE");
    try {
        exec("CREATE TABLE IF NOT EXISTS scores ("
             " id INTEGER PRIMARY KEY,"
             " name TEXT NOT NULL,"
             " score INTEGER NOT NULL,"
             " submitted INTEGER NOT NULL DEFAULT (strftime('%s','now')))");
        exec("CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (score DESC, id)");
        if (version < sqliteSchemaVersion) {
            std::string record = "PRAGMA user_version = " + std::to_string(sqliteSchemaVersion);
            exec(record.c_str());
        }
        exec("COMMIT");
    } catch (...) {
        // The rollback's own result is ignored so that the first error is the one rethrown.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteScoreStore::close()
{
    // Statements are finalized before the handle is closed, since sqlite3_close refuses a handle
    // with live statements; nulling each pointer lets close() run twice, once from a failed
    // constructor and again from nowhere else, without harm.
    for (sqlite3_stmt** statement : {&begin, &commit, &rollback, &insert, &rankedQuery, &countQuery}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
}

void SqliteScoreStore::fail(const std::string& what)
{
    // The message names the file, the step that failed and SQLite's own error text for the last
    // call on this handle.
    throw StoreError("score database " + databasePath + ": " + what + ": " + sqlite3_errmsg(db));
}

void SqliteScoreStore::exec(const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

sqlite3_stmt* SqliteScoreStore::prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        fail(sql);
    }
    return statement;
}

template <typename Inside>
void SqliteScoreStore::inTransaction(const std::vector<ScoreEntry>& entries, Inside inside)
{
    {
        StatementUse use{begin};
        // The inner block resets begin as soon as it has run, before any insert steps.
        if (sqlite3_step(begin) != SQLITE_DONE) fail("begin");
    }
    try {
        for (const ScoreEntry& entry : entries) {
            StatementUse use{insert};
            // SQLITE_STATIC binds the name without copying it; this is sound because StatementUse
            // clears the bindings at the end of each iteration, while entry is still alive.
            sqlite3_bind_text(insert, 1, entry.name.data(), static_cast<int>(entry.name.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 2, entry.score);
            if (sqlite3_step(insert) != SQLITE_DONE) fail("insert");
        }
        // Runs after the inserts and before the commit, so anything it reads already sees the new
        // rows.
        inside();
        StatementUse use{commit};
        if (sqlite3_step(commit) != SQLITE_DONE) fail("commit");
    } catch (...) {
        // SQLite rolls some failures back on its own; autocommit back on means no transaction is
        // left, and a second ROLLBACK would only fail.
        if (!sqlite3_get_autocommit(db)) {
            StatementUse use{rollback};
            sqlite3_step(rollback);
        }
        throw;
    }
}

void SqliteScoreStore::addAll(const std::vector<ScoreEntry>& entries)
{
    // An empty batch opens no transaction at all.
    if (entries.empty()) return;
    inTransaction(entries, [] {});
}

std::optional<std::vector<ScoreEntry>> SqliteScoreStore::addAllThenBest(const std::vector<ScoreEntry>& entries,
                                                                        std::int64_t limit)
{
    // With nothing to add the best are read straight away, outside any transaction.
    if (entries.empty()) return readRanked(0, limit);
    std::vector<ScoreEntry> best;
    inTransaction(entries, [&] { best = readRanked(0, limit); });
    return best;
}

std::vector<ScoreEntry> SqliteScoreStore::ranked(std::int64_t offset, std::int64_t limit)
{
    return readRanked(offset, limit);
}

std::vector<ScoreEntry> SqliteScoreStore::readRanked(std::int64_t offset, std::int64_t limit)
{
    StatementUse use{rankedQuery};
    sqlite3_bind_int64(rankedQuery, 1, limit);
    sqlite3_bind_int64(rankedQuery, 2, offset);
    std::vector<ScoreEntry> rows;
    int step;
    while ((step = sqlite3_step(rankedQuery)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(rankedQuery, 0));
        // A null column text becomes an empty name rather than a crash in the string constructor.
        rows.push_back(ScoreEntry{name ? name : "", sqlite3_column_int64(rankedQuery, 1)});
    }
    if (step != SQLITE_DONE) fail("ranked read");
    return rows;
}

void SqliteScoreStore::eachRanked(std::int64_t limit, const std::function<void(const StoredScore&)>& row)
{
    // Prepared per call: operators' commands run once, the server never runs these.
    sqlite3_stmt* statement = prepare("SELECT id, name, score, submitted FROM scores ORDER BY score DESC, id LIMIT ?1");
    struct Finalize {
        sqlite3_stmt* statement;
        ~Finalize() { sqlite3_finalize(statement); }
    } finalize{statement};
    // A negative limit is bound as -1, which SQLite's LIMIT takes as no limit, so export can list
    // every score.
    sqlite3_bind_int64(statement, 1, limit < 0 ? -1 : limit);
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        row(StoredScore{sqlite3_column_int64(statement, 0),
                        name ? std::string(name, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1))) : "",
                        sqlite3_column_int64(statement, 2), sqlite3_column_int64(statement, 3)});
    }
    if (step != SQLITE_DONE) fail("list");
}

std::int64_t SqliteScoreStore::removeWhere(const char* sql, const std::function<void(sqlite3_stmt*)>& bind)
{
    sqlite3_stmt* statement = prepare(sql);
    bind(statement);
    int step = sqlite3_step(statement);
    // The statement is finalized before the step result is checked, so a failed removal leaks
    // nothing; the count of deleted rows comes from the handle afterwards.
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) fail("remove");
    return sqlite3_changes64(db);
}

std::int64_t SqliteScoreStore::removeId(std::int64_t id)
{
    return removeWhere("DELETE FROM scores WHERE id = ?1",
                       [id](sqlite3_stmt* statement) { sqlite3_bind_int64(statement, 1, id); });
}

std::int64_t SqliteScoreStore::removeName(const std::string& name)
{
    return removeWhere("DELETE FROM scores WHERE name = ?1", [&name](sqlite3_stmt* statement) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the name.
        sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    });
}

std::int64_t SqliteScoreStore::count()
{
    StatementUse use{countQuery};
    if (sqlite3_step(countQuery) != SQLITE_ROW) fail("count");
    // The value is read before StatementUse resets the statement, since the return expression runs
    // before locals are destroyed.
    return sqlite3_column_int64(countQuery, 0);
}

}  // namespace scores
