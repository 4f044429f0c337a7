// Choosing the score store on a command line, the same way for the server and the operators'
// commands, and opening it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ScoreStore.h"

namespace scores {

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

struct StoreOptions {
    std::string databaseFile;  // SQLite, unless usePostgres
    bool usePostgres = false;
    std::string postgres;  // libpq connection string; empty takes everything from libpq's environment
    bool syncEveryCommit = true;
};

// Takes --db FILE and --postgres CONNINFO; returns false for any other option. `value` gives
// the option's value (throwing when it is missing). Throws std::invalid_argument naming the
// option at fault (a connection string that holds a password is refused).
bool readStoreOption(const std::string& option, const std::function<const std::string&()>& value,
                     StoreOptions& options);

// After the last option: one store at most, and the default file when none was chosen.
void settleStoreOptions(StoreOptions& options, const EnvironmentLookup& environment);

// $XDG_DATA_HOME/wtrq-scores/scores.db, or under ~/.local/share, or scores.db here.
std::string defaultDatabase(const EnvironmentLookup& environment);

// Opens the chosen store, making the SQLite file's folder when missing; throws StoreError.
std::unique_ptr<ScoreStore> openStore(const StoreOptions& options);

// What log lines and messages call the store.
std::string storeName(const StoreOptions& options);

}  // namespace scores
