// A database of its own on the test's PostgreSQL cluster (see with-postgres.sh), dropped afterwards.
#pragma once

#include <libpq-fe.h>

#include <string>

namespace scores::testing {

// The superuser's connection string from WTRQ_TEST_POSTGRES, or nullptr when the test runs
// without a cluster.
const char* postgresServer();
// The connection string of the role with no rights of its own (WTRQ_TEST_POSTGRES_SERVING).
std::string servingServer();

class PostgresDatabase {
public:
    // A fresh database; `setUp` runs the schema set-up as its owner, as "wtrq-scores init" does.
    explicit PostgresDatabase(const std::string& server, bool setUp = true);
    ~PostgresDatabase();
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    const std::string& name() const { return databaseName; }
    // As the superuser; and as the serving role.
    std::string conninfo() const { return serverConnection + " dbname=" + databaseName; }
    std::string servingConninfo() const { return servingServer() + " dbname=" + databaseName; }
    // Ends every other session on the database, as a server restart would.
    void dropSessions();
    // Runs SQL in the database as the superuser; throws std::runtime_error unless it ends with
    // `expected`. The text of the first field of the first row is returned (or "").
    std::string run(const std::string& sql, ExecStatusType expected = PGRES_COMMAND_OK) const;

private:
    static std::string runOn(const std::string& conninfo, const std::string& sql, ExecStatusType expected);

    std::string serverConnection;
    std::string databaseName;
};

// Stops the whole cluster at once (no shutdown checkpoint, as a crash) and starts it again.
void stopPostgres();
void startPostgres();

}  // namespace scores::testing
