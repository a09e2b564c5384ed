// The dialect as a loadable SQLite extension: sqlite3 and other SQLite tools
// load it to read the programs' files, whose text columns compare by the
// CASEBLIND collation and whose saved queries call cdate(), format() ...
//
//     sqlite3 -cmd '.load /opt/tickets/lib/mdbdialect' riruzozs.mdb
//
// It registers on the tool's connection what the programs register on
// theirs, and brings the file's indexes to the collation's current order
// as the programs do when they open it.

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "dialect_functions.h"

namespace {

int load(sqlite3* handle, char** error, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const char* failed = "no se pudieron registrar el orden y las funciones";
    int rc = db::add_dialect_functions(handle);
    if (rc == SQLITE_OK) {
        failed = "los índices siguen un orden anterior de CASEBLIND y no se pudieron rehacer";
        rc = db::rebuild_indexes_of_an_older_order(handle);
    }
    if (rc != SQLITE_OK) {
        // SQLite unloads the library when loading fails: nothing may point into it.
        db::remove_dialect_functions(handle);
        if (error)
            *error = sqlite3_mprintf("mdbdialect: %s: %s", failed, sqlite3_errstr(rc));
    }
    return rc;
}

}  // namespace

// The entry point SQLite derives from the file's name, and the one it tries
// first, for a copy under another name.
extern "C" __attribute__((visibility("default"))) int sqlite3_mdbdialect_init(
    sqlite3* handle, char** error, const sqlite3_api_routines* api) {
    return load(handle, error, api);
}

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(
    sqlite3* handle, char** error, const sqlite3_api_routines* api) {
    return load(handle, error, api);
}
