// The store options shared by the server and the operators' commands.
#include "StoreOptions.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "PostgresConnection.h"
#include "PostgresScoreStore.h"
#include "SqliteScoreStore.h"

namespace scores {

bool readStoreOption(const std::string& option, const std::function<const std::string&()>& value, StoreOptions& options)
{
    if (option == "--db") {
        // The value is fetched first, so a missing value is reported before any conflict between
        // options.
        const std::string& file = value();
        // Giving --db after --postgres, or --postgres after --db, is refused whichever comes
        // first.
        if (options.usePostgres) {
            throw std::invalid_argument("--db and --postgres: give one storage, not both");
        }
        options.databaseFile = file;
        return true;
    }
    if (option == "--postgres") {
        const std::string& conninfo = value();
        if (!options.databaseFile.empty()) {
            throw std::invalid_argument("--db and --postgres: give one storage, not both");
        }
        checkConnectionString(option, conninfo);
        options.usePostgres = true;
        options.postgres = conninfo;
        return true;
    }
    // false lets the caller try its own options on the same argument.
    return false;
}

void settleStoreOptions(StoreOptions& options, const EnvironmentLookup& environment)
{
    // Only fills in a file when neither option chose a store.
    if (!options.usePostgres && options.databaseFile.empty()) options.databaseFile = defaultDatabase(environment);
}

std::string defaultDatabase(const EnvironmentLookup& environment)
{
    auto data = environment("XDG_DATA_HOME");
    // An empty variable counts as unset; for example, XDG_DATA_HOME=/d gives
    // /d/wtrq-scores/scores.db.
    if (data && !data->empty()) return *data + "/wtrq-scores/scores.db";
    auto home = environment("HOME");
    if (home && !home->empty()) return *home + "/.local/share/wtrq-scores/scores.db";
    return "scores.db";
}

std::unique_ptr<ScoreStore> openStore(const StoreOptions& options)
{
    if (options.usePostgres) return std::make_unique<PostgresScoreStore>(options.postgres);
    std::filesystem::path file(options.databaseFile);
    // A bare name such as "scores.db" has no parent, so nothing is created; a folder that already
    // exists is no error.
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            throw StoreError("cannot create the folder " + file.parent_path().string() + ": " + error.message());
        }
    }
    return std::make_unique<SqliteScoreStore>(options.databaseFile, options.syncEveryCommit);
}

std::string storeName(const StoreOptions& options)
{
    return options.usePostgres ? "PostgreSQL" : options.databaseFile;
}

}  // namespace scores
