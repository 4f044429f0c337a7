// PostgreSQL storage: prepared statements only; a batch goes in as two arrays in one statement.
#include "PostgresScoreStore.h"

#include <libpq-fe.h>

#include <cstdio>
#include <exception>
#include <string>

#include "PostgresConnection.h"
#include "SchemaSetup.h"

namespace scores {

namespace {

// Names hold only letters, digits and spaces, but quoting each element keeps the array
// literal sound for any text: backslash and double quote are escaped.
std::string textArray(const std::vector<ScoreEntry>& entries)
{
    std::string out = "{";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) out.push_back(',');
        out.push_back('"');
        for (char c : entries[i].name) {
            if (c == '"' || c == '\\') out.push_back('\\');
            out.push_back(c);
        }
        out.push_back('"');
    }
    out.push_back('}');
    return out;
}

std::string numberArray(const std::vector<ScoreEntry>& entries)
{
    std::string out = "{";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) out.push_back(',');
        out += std::to_string(entries[i].score);
    }
    out.push_back('}');
    return out;
}

}  // namespace

PostgresScoreStore::PostgresScoreStore(const std::string& conninfo, std::chrono::milliseconds statementTimeout)
    : connectionString(conninfo), timeoutPerStatement(statementTimeout)
{
    connect();
}

PostgresScoreStore::~PostgresScoreStore()
{
    PQfinish(serverConnection);
}

void PostgresScoreStore::connect()
{
    PQfinish(serverConnection);
    serverConnection = nullptr;
    PGconn* connection = connectToPostgres(connectionString);
    serverConnection = connection;
    try {
        setUp();
    } catch (...) {
        PQfinish(serverConnection);
        serverConnection = nullptr;
        throw;
    }
    lastAnswer = Clock::now();
}

void PostgresScoreStore::setUp()
{
    runStatement(serverConnection, "SET client_min_messages = warning", "settings");
    // An answered score must survive a crash of the database server too, whatever the
    // server's, the database's or the role's default says.
    runStatement(serverConnection, "SET synchronous_commit = on", "settings");
    limitStatementTime();
    checkPostgresSchema(serverConnection);
    // unnest keeps the array order, so ids follow the order the scores arrived in.
    prepare("add_all", "INSERT INTO scores (name, score) SELECT * FROM unnest($1::text[], $2::bigint[])", 2);
    prepare("ranked", "SELECT name, score FROM scores ORDER BY score DESC, id LIMIT $1 OFFSET $2", 2);
    prepare("count", "SELECT count(*) FROM scores", 0);
}

void PostgresScoreStore::limitStatementTime()
{
    Result shown = runStatement(serverConnection, "SHOW statement_timeout", "settings", PGRES_TUPLES_OK);
    // "0" is the server's "no limit"; a limit the site chose (in the connection string, the
    // role or the database) is kept.
    if (std::string(PQgetvalue(shown.get(), 0, 0)) != "0") return;
    std::string limit = "SET statement_timeout = " + std::to_string(timeoutPerStatement.count());
    runStatement(serverConnection, limit.c_str(), "settings");
}

void PostgresScoreStore::reconnectIfLost()
{
    if (serverConnection && PQstatus(serverConnection) == CONNECTION_OK) return;
    if (!reportedLoss) {
        reportedLoss = true;
        std::fprintf(stderr, "wtrq-scores: PostgreSQL connection lost; reconnecting\n");
    }
    if (Clock::now() < nextAttempt) {
        throw StoreError("PostgreSQL score database: no connection, next attempt within a second; the last: " +
                         lastFailure);
    }
    try {
        connect();
    } catch (const StoreError& error) {
        // Counted from the end of the attempt, which may itself have taken the connect timeout.
        nextAttempt = Clock::now() + reconnectInterval;
        lastFailure = error.what();
        throw;
    }
    reportedLoss = false;
    std::fprintf(stderr, "wtrq-scores: PostgreSQL connection open again\n");
}

void PostgresScoreStore::idle()
{
    try {
        if (serverConnection && PQstatus(serverConnection) == CONNECTION_OK) {
            // Reading what arrived unasked finds a connection the server closed; a statement now and
            // then finds one that ended without a word (a machine or a network gone).
            if (PQconsumeInput(serverConnection) && PQstatus(serverConnection) == CONNECTION_OK) {
                if (Clock::now() - lastAnswer < idleCheckInterval) return;
                Result result(PQexec(serverConnection, "SELECT 1"));
                if (PQresultStatus(result.get()) == PGRES_TUPLES_OK) {
                    lastAnswer = Clock::now();
                    return;
                }
            }
            PQfinish(serverConnection);
            serverConnection = nullptr;
        }
        reconnectIfLost();
    } catch (const StoreError&) {
        // Still down: the next call tries again, and submissions meanwhile fail at once.
    }
}

void PostgresScoreStore::fail(const PGresult* result, const char* what)
{
    std::string message = resultError(serverConnection, result, what);
    // An error the database server did not send (no SQLSTATE: a broken line, a server gone)
    // leaves the session in a state nobody knows; the next call opens a new one at once.
    bool fromServer = result && PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (!fromServer || PQstatus(serverConnection) != CONNECTION_OK) {
        PQfinish(serverConnection);
        serverConnection = nullptr;
    }
    throw StoreError(message);
}

void PostgresScoreStore::prepare(const char* name, const char* sql, int parameters)
{
    Result result(PQprepare(serverConnection, name, sql, parameters, nullptr));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) fail(result.get(), name);
}

void PostgresScoreStore::addAll(const std::vector<ScoreEntry>& entries)
{
    if (entries.empty()) return;
    reconnectIfLost();
    std::string names = textArray(entries);
    std::string numbers = numberArray(entries);
    const char* values[] = {names.c_str(), numbers.c_str()};
    // One statement is one transaction: it commits (synchronously, as set up) before the result.
    // It is never sent again after a failure: a lost answer may belong to a commit that happened.
    Result result(PQexecPrepared(serverConnection, "add_all", 2, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) fail(result.get(), "insert");
    lastAnswer = Clock::now();
}

std::vector<ScoreEntry> PostgresScoreStore::ranked(std::int64_t offset, std::int64_t limit)
{
    reconnectIfLost();
    std::string limitText = std::to_string(limit);
    std::string offsetText = std::to_string(offset);
    const char* values[] = {limitText.c_str(), offsetText.c_str()};
    Result result(PQexecPrepared(serverConnection, "ranked", 2, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) fail(result.get(), "read");
    lastAnswer = Clock::now();
    std::vector<ScoreEntry> rows;
    int count = PQntuples(result.get());
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows.push_back(ScoreEntry{PQgetvalue(result.get(), i, 0), std::stoll(PQgetvalue(result.get(), i, 1))});
    }
    return rows;
}

std::int64_t PostgresScoreStore::count()
{
    reconnectIfLost();
    Result result(PQexecPrepared(serverConnection, "count", 0, nullptr, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) fail(result.get(), "count");
    lastAnswer = Clock::now();
    return std::stoll(PQgetvalue(result.get(), 0, 0));
}

void PostgresScoreStore::eachRanked(std::int64_t limit, const std::function<void(const StoredScore&)>& row)
{
    reconnectIfLost();
    // A NULL limit is no limit. Rows arrive one at a time, so a large table is never held whole.
    std::string limitText = std::to_string(limit);
    const char* values[] = {limit < 0 ? nullptr : limitText.c_str()};
    if (!PQsendQueryParams(serverConnection,
                           "SELECT id, name, score, floor(extract(epoch FROM submitted))::bigint"
                           " FROM scores ORDER BY score DESC, id LIMIT $1::bigint",
                           1, nullptr, values, nullptr, nullptr, 0) ||
        !PQsetSingleRowMode(serverConnection)) {
        fail(nullptr, "list");
    }
    // Every result is taken, also after a failure, so the connection is ready for the next call.
    Result failure;
    std::exception_ptr rowFailure;
    while (Result result{PQgetResult(serverConnection)}) {
        ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_SINGLE_TUPLE) {
            if (failure || rowFailure) continue;
            try {
                row(StoredScore{std::stoll(PQgetvalue(result.get(), 0, 0)), PQgetvalue(result.get(), 0, 1),
                                std::stoll(PQgetvalue(result.get(), 0, 2)),
                                std::stoll(PQgetvalue(result.get(), 0, 3))});
            } catch (...) {
                // The reader went away (a closed pipe): the rest need not cross the network.
                rowFailure = std::current_exception();
                if (PGcancel* cancel = PQgetCancel(serverConnection)) {
                    char message[256];
                    PQcancel(cancel, message, sizeof message);
                    PQfreeCancel(cancel);
                }
            }
        } else if (status != PGRES_TUPLES_OK && !failure) {
            failure = std::move(result);
        }
    }
    if (rowFailure) std::rethrow_exception(rowFailure);
    if (failure) fail(failure.get(), "list");
    lastAnswer = Clock::now();
}

std::int64_t PostgresScoreStore::remove(const char* sql, const std::string& value)
{
    reconnectIfLost();
    const char* values[] = {value.c_str()};
    Result result(PQexecParams(serverConnection, sql, 1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) fail(result.get(), "remove");
    lastAnswer = Clock::now();
    return std::stoll(PQcmdTuples(result.get()));
}

std::int64_t PostgresScoreStore::removeId(std::int64_t id)
{
    return remove("DELETE FROM scores WHERE id = $1::bigint", std::to_string(id));
}

std::int64_t PostgresScoreStore::removeName(const std::string& name)
{
    return remove("DELETE FROM scores WHERE name = $1", name);
}

}  // namespace scores
