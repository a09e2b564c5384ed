/*
 * Compacts a SQLite file by writing a VACUUM INTO copy of it, checking that copy, and renaming it
 * over the file. compact_database holds an exclusive lock for the whole run. It follows a symbolic
 * link so the copy sits beside the real file, and it removes the copy on any failure. check_copy
 * opens the copy read-only and compares its integrity and each table's row count with the source.
 * remove_compaction_copy deletes the copy and its side files and ignores errors.
 */
#include "compaction.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "connection_impl.h"
#include "database_error.h"
#include "file_lock.h"

namespace db {

namespace {

// A raw connection closed on every way out.
struct RawConnection {
    sqlite3* handle = nullptr;
    // sqlite3_close_v2 accepts a null handle, so an open that failed leaves nothing to close.
    ~RawConnection() { sqlite3_close_v2(handle); }
};

std::vector<std::pair<std::string, long long>> table_counts(sqlite3* handle) {
    std::vector<std::string> tables;
    {
        // The list is read to its end and closed before any count runs. Ordering by name lets two
        // lists be compared element by element.
        Statement list(handle,
                       "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                       "'sqlite_%' ORDER BY name");
        while (list.step())
            tables.push_back(list.column(0).to_text());
    }
    std::vector<std::pair<std::string, long long>> counts;
    for (const std::string& table : tables) {
        // Each inner double quote is doubled, so the name my"t becomes "my""t".
        std::string quoted = "\"";
        for (char c : table)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        Statement count(handle, "SELECT count(*) FROM " + quoted + "\"");
        count.step();
        counts.emplace_back(table, sqlite3_column_int64(count.get(), 0));
    }
    return counts;
}

void check_copy(sqlite3* source, const std::filesystem::path& copy) {
    RawConnection copied;
    copied.handle = open_sqlite_file(copy, 2000, true);
    Statement integrity(copied.handle, "PRAGMA integrity_check");
    if (!integrity.step() || integrity.column(0).to_text() != "ok")
        throw Error(kGeneralError, "La copia compactada '" + copy.string() + "' está dañada.");
    // The counts are equal only when both files have the same tables, in the same name order, with
    // the same row count each.
    if (table_counts(source) != table_counts(copied.handle))
        throw Error(kGeneralError,
                    "La copia compactada '" + copy.string() + "' no tiene todos los registros.");
}

// The file the database is: a symbolic link's target, followed to the end.
std::filesystem::path database_file(const std::filesystem::path& file) {
    std::error_code error;
    // On any error, such as a missing file, the path is used as given.
    std::filesystem::path target = std::filesystem::canonical(file, error);
    return error ? file : target;
}

// A folder the copy can't be written in is named as the cause: the engine
// would only say that it could not find or open a file.
void require_writable_folder(const std::filesystem::path& folder) {
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return;
    // Any other failure, such as a missing folder, throws nothing here and is left to the open or
    // copy that follows.
    if (errno == EACCES || errno == EPERM || errno == EROFS)
        throw Error(kGeneralError, "La carpeta '" + folder.string() +
                                       "' es de solo lectura: no se puede escribir en ella la "
                                       "copia compactada.");
}

}  // namespace

std::filesystem::path compaction_copy(const std::filesystem::path& file,
                                      const std::string& copy_name) {
    return database_file(file).parent_path() / copy_name;
}

void remove_compaction_copy(const std::filesystem::path& copy) noexcept {
    std::error_code error;
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path file = copy;
        file += side;
        std::filesystem::remove(file, error);
    }
    std::filesystem::remove(copy, error);
}

void compact_database(const std::filesystem::path& file, const std::string& copy_name) {
    // The lock is held until return, across the copy, the check and the rename.
    ExclusiveFileLock lock(file);
    const std::filesystem::path target = database_file(file);
    // The copy is named from the resolved target, so it lies in the folder the rename writes into.
    // Both files then share one file system, where a rename replaces the file in one step.
    const std::filesystem::path copy = compaction_copy(target, copy_name);
    // A journal left beside an earlier copy would be played into the new one.
    remove_compaction_copy(copy);
    require_writable_folder(target.parent_path());
    try {
        {
            RawConnection source;
            source.handle = open_sqlite_file(file, 2000, true);
            Statement vacuum(source.handle, "VACUUM INTO ?");
            vacuum.bind(1, runtime::Value(copy.string()));
            vacuum.step();
            // The block ends, closing the source, before the rename replaces the file under it.
            check_copy(source.handle, copy);
        }
        std::filesystem::rename(copy, target);
    } catch (const std::filesystem::filesystem_error& e) {
        // A filesystem_error, such as one from a failed rename, is reported with the file's name
        // after the copy is removed.
        remove_compaction_copy(copy);
        throw Error(kGeneralError, "No se pudo reemplazar '" + file.string() +
                                       "' por su copia compactada: " + e.what());
    } catch (...) {
        // Any other failure, a failed check included, removes the copy and is passed on unchanged.
        // The file is left as it was.
        remove_compaction_copy(copy);
        throw;
    }
}

}  // namespace db
