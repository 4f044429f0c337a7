// Test databases on the throwaway cluster: made, set up, dropped, and the cluster stopped.
#include "PostgresTestDatabase.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "SchemaSetup.h"

namespace scores::testing {

// Callers test the result for null to decide whether to skip, so an unset variable must stay
// nullptr rather than become an empty string.
const char* postgresServer()
{
    return std::getenv("WTRQ_TEST_POSTGRES");
}

std::string servingServer()
{
    const char* serving = std::getenv("WTRQ_TEST_POSTGRES_SERVING");
    // Tests that need the serving role fail with the hint about with-postgres.sh instead of
    // connecting with an empty connection string.
    if (!serving) throw std::runtime_error("WTRQ_TEST_POSTGRES_SERVING is not set (run under with-postgres.sh)");
    return serving;
}

PostgresDatabase::PostgresDatabase(const std::string& server, bool setUp) : serverConnection(server)
{
    // The counter is shared by every instance in the process, so one test can make two databases,
    // as the grant test does.
    static std::atomic<int> made{0};
    // The process id keeps test processes running side by side apart, and the counter keeps
    // databases within one process apart; pid 4100 gives wtrq_test_4100_0, then wtrq_test_4100_1.
    databaseName = "wtrq_test_" + std::to_string(::getpid()) + "_" + std::to_string(made++);
    // A database of the same name left by an earlier process that had the same pid is dropped
    // first, so that CREATE DATABASE does not fail.
    runOn(serverConnection, "DROP DATABASE IF EXISTS " + databaseName, PGRES_COMMAND_OK);
    runOn(serverConnection, "CREATE DATABASE " + databaseName, PGRES_COMMAND_OK);
    if (setUp) {
        // The schema is set up over a connection to the new database itself, as the superuser;
        // that connection is finished on both the throwing and the normal path.
        PGconn* connection = PQconnectdb(conninfo().c_str());
        try {
            setUpPostgresSchema(connection, "");
        } catch (...) {
            PQfinish(connection);
            throw;
        }
        PQfinish(connection);
    }
}

PostgresDatabase::~PostgresDatabase()
{
    try {
        // WITH (FORCE) ends any session still connected to the database, which would otherwise
        // make the drop fail; errors are swallowed because a destructor must not throw.
        runOn(serverConnection, "DROP DATABASE IF EXISTS " + databaseName + " WITH (FORCE)", PGRES_COMMAND_OK);
    } catch (const std::exception&) {
        // A cluster a test left stopped has nothing to drop.
    }
}

void PostgresDatabase::dropSessions()
{
    // pg_backend_pid() is this statement's own session, which is left running so that the query
    // can finish and return its rows.
    run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + databaseName +
            "' AND pid <> pg_backend_pid()",
        PGRES_TUPLES_OK);
}

std::string PostgresDatabase::run(const std::string& sql, ExecStatusType expected) const
{
    // Each call opens and closes its own connection, so nothing is kept between calls, and a
    // session ended by dropSessions cannot break a later call.
    return runOn(conninfo(), sql, expected);
}

std::string PostgresDatabase::runOn(const std::string& conninfo, const std::string& sql, ExecStatusType expected)
{
    // A failed connection is not checked on its own: PQexec then gives no usable result, the
    // status does not match `expected`, and the connection's error message goes into the
    // exception.
    PGconn* connection = PQconnectdb(conninfo.c_str());
    // "does not exist, skipping" and the like are no news to a test.
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);
    PGresult* result = PQexec(connection, sql.c_str());
    bool ok = PQresultStatus(result) == expected;
    std::string message = PQerrorMessage(connection);
    // Only the first field of the first row is kept; commands and queries without rows give "".
    std::string value = ok && PQntuples(result) > 0 && PQnfields(result) > 0 ? PQgetvalue(result, 0, 0) : "";
    PQclear(result);
    PQfinish(connection);
    // The result and the connection are both released before the throw, so a failing statement
    // leaks neither.
    if (!ok) throw std::runtime_error(sql + ": " + message);
    return value;
}

namespace {

void runShell(const char* variable)
{
    const char* command = std::getenv(variable);
    if (!command) throw std::runtime_error(std::string(variable) + " is not set (run under with-postgres.sh)");
    // A nonzero result from std::system, whether the command failed or the shell could not run,
    // counts as failure.
    if (std::system(command) != 0) throw std::runtime_error(std::string(variable) + " failed: " + command);
}

}  // namespace

void stopPostgres()
{
    runShell("WTRQ_TEST_POSTGRES_STOP");
}
void startPostgres()
{
    runShell("WTRQ_TEST_POSTGRES_START");
}

}  // namespace scores::testing
