// Creating, migrating and checking the PostgreSQL scores schema.
#include "SchemaSetup.h"

#include <cstdlib>
#include <cstring>

#include "PostgresConnection.h"
#include "ScoreStore.h"

namespace scores {

namespace {

const char* const initAdvice =
    "run \"wtrq-scores init --postgres CONNINFO --grant SERVING_ROLE\" as the database's owner first";

// The escaped copy comes from libpq and must go back through PQfreemem, so it is copied into a
// std::string first. A null result is reported with the connection's error message.
std::string quotedIdentifier(PGconn* connection, const std::string& name)
{
    char* quoted = PQescapeIdentifier(connection, name.data(), name.size());
    if (!quoted) throw StoreError(std::string("PostgreSQL score database: role name: ") + PQerrorMessage(connection));
    std::string out = quoted;
    PQfreemem(quoted);
    return out;
}

// The recorded version, or 0 when the record has no row yet.
int recordedVersion(PGconn* connection)
{
    // max() over an empty table still yields one row, holding NULL, which is why the null check
    // gives 0.
    Result result = runStatement(connection, "SELECT max(version) FROM scores_schema", "reading the schema version",
                                 PGRES_TUPLES_OK);
    if (PQgetisnull(result.get(), 0, 0)) return 0;
    return std::atoi(PQgetvalue(result.get(), 0, 0));
}

bool tableExists(PGconn* connection, const char* table)
{
    // to_regclass gives NULL for a missing relation rather than an error, so the query returns a
    // single boolean, which libpq shows as the text "t" or "f".
    std::string sql = std::string("SELECT to_regclass('") + table + "') IS NOT NULL";
    Result result = runStatement(connection, sql.c_str(), "looking for the tables", PGRES_TUPLES_OK);
    return std::strcmp(PQgetvalue(result.get(), 0, 0), "t") == 0;
}

void grantServing(PGconn* connection, const std::string& role)
{
    std::string who = quotedIdentifier(connection, role);
    // NULL here means the id column has no owned sequence, and nothing can be granted for the
    // inserts.
    Result sequence = runStatement(connection, "SELECT pg_get_serial_sequence('scores', 'id')",
                                   "finding the id sequence", PGRES_TUPLES_OK);
    if (PQgetisnull(sequence.get(), 0, 0)) {
        throw StoreError("PostgreSQL score database: the scores table has no id sequence");
    }
    std::string sequenceName = PQgetvalue(sequence.get(), 0, 0);  // already quoted where needed
    // Revoking first makes the grant exact, whatever the role held before.
    std::string sql = "REVOKE ALL ON scores, scores_schema FROM " + who + ";" + "REVOKE ALL ON SEQUENCE " +
                      sequenceName + " FROM " + who + ";" + "GRANT SELECT, INSERT ON scores TO " + who + ";" +
                      "GRANT USAGE ON SEQUENCE " + sequenceName + " TO " + who + ";" +
                      "GRANT SELECT ON scores_schema TO " + who;
    runStatement(connection, sql.c_str(), ("granting to " + role).c_str());
}

}  // namespace

SchemaSetupResult setUpPostgresSchema(PGconn* connection, const std::string& grantRole)
{
    SchemaSetupResult outcome;
    runStatement(connection, "BEGIN", "begin");
    try {
        // SET LOCAL lasts only until COMMIT or ROLLBACK; it hides the notices that CREATE ... IF
        // NOT EXISTS gives for objects that are already there.
        runStatement(connection, "SET LOCAL client_min_messages = warning", "settings");
        // Two owners running init at once wait for each other here instead of failing half-way.
        runStatement(connection, "SELECT pg_advisory_xact_lock(8642)", "locking for the set-up", PGRES_TUPLES_OK);
        bool hadScores = tableExists(connection, "scores");
        bool hadRecord = tableExists(connection, "scores_schema");
        int version = hadRecord ? recordedVersion(connection) : 0;
        // Checked before any CREATE runs, so a database set up by a newer program is left
        // untouched and the transaction is rolled back.
        if (version > scoresSchemaVersion) {
            throw StoreError("PostgreSQL score database: its schema is version " + std::to_string(version) +
                             ", made by a newer wtrq-scores; this one knows version " +
                             std::to_string(scoresSchemaVersion) + " and changes nothing");
        }
        // current wins even over an existing table; otherwise a scores table without a record
        // gives unrecorded, and an empty database gives nothing. For example, version 0 with a
        // scores table is unrecorded.
        outcome.before = version == scoresSchemaVersion ? SchemaSetupResult::Before::current
                         : hadScores                    ? SchemaSetupResult::Before::unrecorded
                                                        : SchemaSetupResult::Before::nothing;
        // Version 1 is the layout servers made before the record existed, so a database of theirs
        // only needs the record.
        runStatement(connection,
                     "CREATE TABLE IF NOT EXISTS scores ("
                     " id BIGSERIAL PRIMARY KEY,"
                     " name TEXT NOT NULL,"
                     " score BIGINT NOT NULL,"
                     " submitted TIMESTAMPTZ NOT NULL DEFAULT now());"
                     "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (score DESC, id);"
                     "CREATE TABLE IF NOT EXISTS scores_schema (version INTEGER NOT NULL)",
                     "creating the tables");
        if (version < scoresSchemaVersion) {
            // Deleting first keeps the record at one row, whatever rows an earlier run left there.
            std::string record = "DELETE FROM scores_schema; INSERT INTO scores_schema (version) VALUES (" +
                                 std::to_string(scoresSchemaVersion) + ")";
            runStatement(connection, record.c_str(), "recording the schema version");
        }
        // An empty role skips the grants, so set-up alone changes no privileges.
        if (!grantRole.empty()) grantServing(connection, grantRole);
        runStatement(connection, "COMMIT", "commit");
    } catch (...) {
        // The ROLLBACK's own result and any error from it are dropped, so that the original
        // exception is the one rethrown.
        PQclear(PQexec(connection, "ROLLBACK"));
        throw;
    }
    return outcome;
}

void checkPostgresSchema(PGconn* connection)
{
    // PQexec is called directly rather than runStatement, so the SQLSTATE can be read before an
    // error is thrown. The two states checked below are the ones the messages report as a missing
    // schema and as a role without the right to read it.
    Result result(PQexec(connection, "SELECT max(version) FROM scores_schema"));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        if (state && std::strcmp(state, "42P01") == 0) {
            throw StoreError(std::string("PostgreSQL score database: it has no scores schema yet; ") + initAdvice);
        }
        if (state && std::strcmp(state, "42501") == 0) {
            throw StoreError(std::string("PostgreSQL score database: this role may not read the scores schema; ") +
                             initAdvice);
        }
        throwResultError(connection, result.get(), "checking the schema");
    }
    // A record with no row reads as 0 and so falls through to the older-version error, which
    // points to init.
    int version = PQgetisnull(result.get(), 0, 0) ? 0 : std::atoi(PQgetvalue(result.get(), 0, 0));
    if (version == scoresSchemaVersion) return;
    if (version > scoresSchemaVersion) {
        throw StoreError("PostgreSQL score database: its schema is version " + std::to_string(version) +
                         ", made by a newer wtrq-scores; this one serves version " +
                         std::to_string(scoresSchemaVersion));
    }
    throw StoreError("PostgreSQL score database: its schema is version " + std::to_string(version) +
                     ", older than this program's " + std::to_string(scoresSchemaVersion) + "; " + initAdvice);
}

}  // namespace scores
