// The operators' commands: set up the schema, list, remove and export scores.
#pragma once

#include <cstdint>
#include <ostream>

#include "CommandOptions.h"
#include "ScoreExport.h"
#include "ScoreStore.h"

namespace scores {

// Each returns the program's exit status: 0 done, 1 failed or (remove) nothing matched.
// Store errors are thrown as StoreError; runCommand turns them into a message and status 1.

// Feeds the best `limit` scores (every score when negative) to the writer, ranked from 1.
void writeRanked(ScoreStore& store, std::int64_t limit, ScoreWriter& writer);

int listScores(ScoreStore& store, std::int64_t limit, std::ostream& out);
// By id or by name, as the options say; prints "removed N scores".
int removeScores(ScoreStore& store, const CommandOptions& options, std::ostream& out, std::ostream& err);
int exportScores(ScoreStore& store, ExportFormat format, std::ostream& out);
// Opens (SQLite) or connects as the owner (PostgreSQL) and sets the schema up.
int initStore(const StoreOptions& store, const std::string& grantRole, std::ostream& out);

// The whole command as the program runs it: opens the store, runs, reports on `err`.
int runCommand(const CommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace scores
