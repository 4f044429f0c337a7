// The operators' commands over either store; output goes to the streams the caller gives.
#include "StoreCommands.h"

#include <libpq-fe.h>

#include <stdexcept>

#include "PostgresConnection.h"
#include "SchemaSetup.h"
#include "SqliteScoreStore.h"

namespace scores {

namespace {

// For example, 1 gives "1 score" and 0 or 2 give "0 scores" and "2 scores".
std::string plural(std::int64_t count)
{
    return std::to_string(count) + (count == 1 ? " score" : " scores");
}

}  // namespace

void writeRanked(ScoreStore& store, std::int64_t limit, ScoreWriter& writer)
{
    // Ranks count from 1 in the order eachRanked yields rows; tied scores still get distinct
    // ranks.
    std::int64_t rank = 0;
    writer.begin();
    store.eachRanked(limit, [&](const StoredScore& score) {
        writer.row(++rank, score);
        // Called after every row, so the writer can check the stream as rows go out rather than
        // only at the end.
        writer.checkOutput();
    });
    writer.end();
    // end() closes the writer's output; finish() follows it once every row is written.
    writer.finish();
}

int listScores(ScoreStore& store, std::int64_t limit, std::ostream& out)
{
    TableWriter writer(out);
    writeRanked(store, limit, writer);
    return 0;
}

int removeScores(ScoreStore& store, const CommandOptions& options, std::ostream& out, std::ostream& err)
{
    // Uses the id when one was given, otherwise the name, so one of the two must be set.
    std::int64_t removed = options.removeId ? store.removeId(*options.removeId) : store.removeName(*options.removeName);
    out << "removed " << plural(removed) << '\n';
    // "removed 0 scores" is still printed, but the exit status is 1 and err says what matched
    // nothing.
    if (removed > 0) return 0;
    if (options.removeId) {
        err << "wtrq-scores: remove: no score has the id " << *options.removeId << '\n';
    } else {
        err << "wtrq-scores: remove: no score is under the name \"" << *options.removeName << "\"\n";
    }
    return 1;
}

int exportScores(ScoreStore& store, ExportFormat format, std::ostream& out)
{
    if (format == ExportFormat::csv) {
        CsvWriter writer(out);
        // -1 asks eachRanked for every score.
        writeRanked(store, -1, writer);
    } else {
        JsonWriter writer(out);
        writeRanked(store, -1, writer);
    }
    return 0;
}

int initStore(const StoreOptions& store, const std::string& grantRole, std::ostream& out)
{
    if (!store.usePostgres) {
        // The returned store is discarded at once, closing the file; opening it was enough to
        // create or update the schema.
        openStore(store);  // the SQLite store sets its schema up whenever it opens
        out << "score database " << store.databaseFile << ": schema version " << SqliteScoreStore::sqliteSchemaVersion
            << '\n';
        return 0;
    }
    PGconn* connection = connectToPostgres(store.postgres);
    SchemaSetupResult result;
    try {
        result = setUpPostgresSchema(connection, grantRole);
    } catch (...) {
        // The connection is closed on both paths, the throwing one here and the normal one below.
        PQfinish(connection);
        throw;
    }
    PQfinish(connection);
    switch (result.before) {
    case SchemaSetupResult::Before::nothing:
        out << "created the scores table, schema version " << scoresSchemaVersion << '\n';
        break;
    case SchemaSetupResult::Before::unrecorded:
        out << "recorded schema version " << scoresSchemaVersion << " for the scores table already there\n";
        break;
    case SchemaSetupResult::Before::current:
        out << "the scores table is at schema version " << scoresSchemaVersion << " already\n";
        break;
    }
    if (!grantRole.empty()) out << "role " << grantRole << " may read and add scores, nothing more\n";
    return 0;
}

int runCommand(const CommandOptions& options, std::ostream& out, std::ostream& err)
{
    try {
        // init opens or connects on its own, so it runs before the generic openStore below.
        if (options.command == StoreCommand::init) return initStore(options.store, options.grantRole, out);
        std::unique_ptr<ScoreStore> store = openStore(options.store);
        switch (options.command) {
        case StoreCommand::list: return listScores(*store, options.limit, out);
        case StoreCommand::remove: return removeScores(*store, options, out, err);
        case StoreCommand::exportScores: return exportScores(*store, options.format, out);
        // Listed only so the switch names every command; control falls through to return 1.
        case StoreCommand::init: break;
        }
    } catch (const std::exception& error) {
        err << "wtrq-scores: " << error.what() << '\n';
    }
    return 1;
}

}  // namespace scores
