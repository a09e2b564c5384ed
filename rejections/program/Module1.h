#pragma once
// The program-wide database of riruzoz: riruzozs.mdb in the program folder,
// opened when the main window loads and closed when it unloads, and the
// delete command's work on the same file.

#include <filesystem>
#include <string>

#include "database/database.h"
#include "posicion.h"

namespace rejections {

// Opening and closing the database.

struct Module1 {
    // The old workspace, opened as the user "admin", and the database opened
    // on it are one connection here.
    db::Database base_datos;

    // riruzozs.mdb in the program folder.
    static std::filesystem::path archivo_base();

    // Opens archivo_base() into base_datos. Throws db::Error, whose text
    // names the file, when the file is missing, unreadable, no database or
    // not riruzoz's (a zero-byte file, a file without its tables); a missing
    // file is never made in its place.
    void abre_base();
    // Closes base_datos (the old database, then the workspace); closing twice
    // does nothing.
    void cierra_base();
};

// Deleting the stored samples.

// Runs the saved action query "Borra Riruzozs" on riruzozs.mdb, opened a
// second time for it, in one transaction, and returns how many rows it
// affected: the count of sample files whose rows went. Throws db::Error.
long borra_riruzozs();

// The message that tells the count of a delete: "archivo" for 0 and 1,
// "archivos" above.
std::string mensaje_borrado(long archivos);

}  // namespace rejections
