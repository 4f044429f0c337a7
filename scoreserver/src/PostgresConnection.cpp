// Connection strings checked with libpq's own parser, and connections with a deadline.
#include "PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ScoreStore.h"

namespace scores {

namespace {

struct OptionsDeleter {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using Options = std::unique_ptr<PQconninfoOption, OptionsDeleter>;

// The options the string itself sets (libpq's environment and service files not applied).
Options parse(const std::string& option, const std::string& conninfo)
{
    char* error = nullptr;
    Options options(PQconninfoParse(conninfo.c_str(), &error));
    if (!options) {
        std::string message = error ? error : "out of memory";
        PQfreemem(error);
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw std::invalid_argument(option + ": not a PostgreSQL connection string: " + message);
    }
    return options;
}

const char* valueOf(const Options& options, const std::string& keyword)
{
    for (PQconninfoOption* at = options.get(); at->keyword; ++at) {
        if (keyword == at->keyword && at->val && *at->val) return at->val;
    }
    return nullptr;
}

bool environmentSets(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// What a service file sets is known only once libpq has read it, which it does when it starts
// a connection; a started (not yet finished) one shows the options in effect.
Options optionsInEffect(const std::string& conninfo)
{
    const char* keywords[] = {"dbname", nullptr};
    const char* values[] = {conninfo.c_str(), nullptr};
    PGconn* probe = PQconnectStartParams(keywords, values, 1);
    Options inEffect(probe ? PQconninfo(probe) : nullptr);
    PQfinish(probe);
    return inEffect;
}

struct Default {
    const char* keyword;
    const char* value;
    const char* environment;  // libpq's variable for it, if it has one
};

// A connection attempt ends after the connect timeout. Over TCP, an idle connection whose
// peer is gone shows within seconds (keepalives) instead of hours, and a statement sent into a
// dead route fails after tcp_user_timeout instead of after the kernel's retries (about 15
// minutes). Unix sockets ignore the last four.
const Default defaults[] = {
    {"connect_timeout", nullptr, "PGCONNECT_TIMEOUT"},  // the value is defaultConnectTimeoutSeconds
    {"keepalives_idle", "5", nullptr},
    {"keepalives_interval", "2", nullptr},
    {"keepalives_count", "3", nullptr},
    {"tcp_user_timeout", "10000", nullptr},
};

}  // namespace

void checkConnectionString(const std::string& option, const std::string& conninfo)
{
    Options options = parse(option, conninfo);
    if (valueOf(options, "password")) {
        throw std::invalid_argument(
            option + ": the connection string holds a password, which any user of this machine can read "
                     "in the process list; keep it in ~/.pgpass (or the file PGPASSFILE names), in a "
                     "service of pg_service.conf (PGSERVICE), or in the PGPASSWORD environment variable");
    }
}

pg_conn* connectToPostgres(const std::string& conninfo)
{
    char* error = nullptr;
    Options given(PQconninfoParse(conninfo.c_str(), &error));
    PQfreemem(error);
    Options fromService;
    if ((given && valueOf(given, "service")) || environmentSets("PGSERVICE")) fromService = optionsInEffect(conninfo);
    // The string is expanded in place of dbname; the defaults go before it, since libpq reads
    // its arrays in order and the string's own values then win.
    std::string timeout = std::to_string(defaultConnectTimeoutSeconds);
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const Default& option : defaults) {
        bool set = (given && valueOf(given, option.keyword)) || (fromService && valueOf(fromService, option.keyword)) ||
                   (option.environment && environmentSets(option.environment));
        if (set) continue;
        keywords.push_back(option.keyword);
        values.push_back(option.value ? option.value : timeout.c_str());
    }
    keywords.push_back("dbname");
    values.push_back(conninfo.c_str());
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* connection = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
        std::string message = connection ? PQerrorMessage(connection) : "out of memory";
        PQfinish(connection);
        throw StoreError("cannot connect to the PostgreSQL score database: " + oneLine(message));
    }
    // The server's warnings (such as the one before it shuts down) go to the log as one line.
    PQsetNoticeProcessor(
        connection,
        [](void*, const char* message) {
            std::fprintf(stderr, "wtrq-scores: PostgreSQL: %s\n", oneLine(message).c_str());
        },
        nullptr);
    return connection;
}

Result runStatement(PGconn* connection, const char* sql, const char* what, ExecStatusType expected)
{
    Result result(PQexec(connection, sql));
    if (PQresultStatus(result.get()) != expected) throwResultError(connection, result.get(), what);
    return result;
}

std::string resultError(PGconn* connection, const PGresult* result, const char* what)
{
    const char* text = result ? PQresultErrorMessage(result) : nullptr;
    std::string message = text && *text ? text : PQerrorMessage(connection);
    return std::string("PostgreSQL score database: ") + what + ": " + oneLine(message);
}

void throwResultError(PGconn* connection, const PGresult* result, const char* what)
{
    throw StoreError(resultError(connection, result, what));
}

std::string oneLine(std::string message)
{
    std::string out;
    bool space = false;
    for (char c : message) {
        if (c == '\n' || c == '\t' || c == '\r' || c == ' ') {
            space = true;
            continue;
        }
        if (space && !out.empty()) out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

}  // namespace scores
