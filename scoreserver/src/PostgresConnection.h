// Opening a libpq connection the way a server must: never waiting without limit, never with a
// password taken from the command line.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>

namespace scores {

// Seconds a connection attempt may take when neither the connection string, its service nor
// PGCONNECT_TIMEOUT says otherwise.
constexpr int defaultConnectTimeoutSeconds = 5;

// Throws std::invalid_argument when the connection string cannot be read or holds a password
// (a command line is visible to every user of the machine); the message names `option`.
// An empty string is sound: libpq then takes everything from its environment.
void checkConnectionString(const std::string& option, const std::string& conninfo);

// Connects with the connect timeout above and, over TCP, keepalives and a limit on unanswered
// sends, each unless the string, its service or libpq's environment sets it; throws StoreError
// with libpq's message. The caller owns the connection (PQfinish).
pg_conn* connectToPostgres(const std::string& conninfo);

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Runs one statement without parameters; unless it ends with `expected`, throws StoreError
// "PostgreSQL score database: <what>: <the server's message>".
Result runStatement(PGconn* connection, const char* sql, const char* what, ExecStatusType expected = PGRES_COMMAND_OK);
// libpq's messages run over several lines; a log wants one line per event.
std::string oneLine(std::string message);

// The same message for a result already in hand.
std::string resultError(PGconn* connection, const PGresult* result, const char* what);
[[noreturn]] void throwResultError(PGconn* connection, const PGresult* result, const char* what);

}  // namespace scores
