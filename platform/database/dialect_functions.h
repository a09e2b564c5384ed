#pragma once
// Inside the database layer: the dialect's collation and functions as SQLite
// sees them, one definition built twice: into the programs (database.h
// registers them on every connection) and into the loadable extension that
// SQLite tools load (sqlite_extension.cpp). Functions here return SQLite
// result codes and never throw: the extension has no C++ caller.

struct sqlite3;

namespace db {

// Registers the CASEBLIND collation and the functions of sql_dialect.h on a
// connection. SQLITE_OK, or the code of the registration that failed.
int add_dialect_functions(sqlite3* handle);
// Takes them off again (the extension does so before it fails to load, so
// that nothing points into a library SQLite unloads).
void remove_dialect_functions(sqlite3* handle);

// The order of CASEBLIND that a file's indexes follow is kept in the low byte
// of its user_version: 0 for files made before the order was a dictionary's
// (accents counted after every letter), then kCaseBlindOrder.
inline constexpr int kCaseBlindOrder = 1;
inline constexpr int kCaseBlindOrderMask = 0xFF;

// When the file's indexes follow an earlier order of CASEBLIND, rebuilds
// every index that uses it and records the current order, in one immediate
// transaction; a file whose schema never names CASEBLIND is left alone.
// SQLITE_OK, or the code of what failed (SQLITE_BUSY: another program holds
// the file; SQLITE_READONLY), the file then unchanged.
int rebuild_indexes_of_an_older_order(sqlite3* handle);

}  // namespace db
