// The scores schema on PostgreSQL: made or brought up to date by its owner, checked by servers.
#pragma once

#include <string>

#include <libpq-fe.h>

namespace scores {

// The layout this program reads and writes; a record of it in the database tells later
// versions where a migration has to start.
constexpr int scoresSchemaVersion = 1;

struct SchemaSetupResult {
    enum class Before { nothing, unrecorded, current } before = Before::nothing;
};

// Creates the scores table, its index and its version record where missing, in one
// transaction, as the role that is to own them. With a grantRole, that role may then do
// exactly what a server does: read and add scores (and take ids from their sequence).
// Throws StoreError; refuses a database that a newer program has set up.
SchemaSetupResult setUpPostgresSchema(PGconn* connection, const std::string& grantRole);

// What a server checks instead of creating anything: the version record is there and names
// this program's layout. Throws StoreError telling the operator to run "wtrq-scores init".
void checkPostgresSchema(PGconn* connection);

}  // namespace scores
