/*
 * Turns SQLite failures into db::Error exceptions. throw_sqlite_error reads the extended code and
 * message from the handle, or from rc alone when there is no handle, and picks the old engine's
 * number and whether the row or the database failed. It asks failure_reason for the Spanish text a
 * user is shown. When SQLite only says it could not open a file or hit an I/O error,
 * failure_reason asks file_reason for a more precise cause from errno. user_text gives callers
 * that text for any exception.
 */
#include "database_error.h"

#include <cerrno>

#include <sqlite3.h>

namespace db {

namespace {

constexpr const char* kBloqueada = "La base de datos está bloqueada por otro programa.";
constexpr const char* kSoloLectura =
    "La base de datos es de solo lectura: no se puede escribir en su archivo o en su carpeta.";
constexpr const char* kDiscoLleno = "El disco está lleno: no cabe nada más en la base de datos.";
constexpr const char* kSinPermiso = "No tiene permiso para usar el archivo de la base de datos.";
constexpr const char* kFalta = "No se encontró un archivo de la base de datos.";

// A failing file said why through the system's error number.
const char* file_reason(int system_errno) {
    // Null for any other errno, so the caller keeps its own generic sentence.
    switch (system_errno) {
        case ENOSPC:
        case EDQUOT:
            return kDiscoLleno;
        case EACCES:
        case EPERM:
            return kSinPermiso;
        case EROFS:
            return kSoloLectura;
        case ENOENT:
            return kFalta;
        default:
            return nullptr;
    }
}

}  // namespace

std::string user_text(const std::exception& failure) {
    // Only a db::Error has a reason apart from what(), which would also show the statement.
    if (const auto* database = dynamic_cast<const Error*>(&failure))
        return database->reason();
    return failure.what();
}

std::string failure_reason(int extended_code, int system_errno) {
    // The low byte of an extended code is its primary code, so every variant of SQLITE_BUSY or
    // SQLITE_IOERR lands in its case here.
    switch (extended_code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return kBloqueada;
        case SQLITE_READONLY:
            return kSoloLectura;
        case SQLITE_FULL:
            return kDiscoLleno;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return kSinPermiso;
        case SQLITE_CANTOPEN:
            if (const char* reason = file_reason(system_errno))
                return reason;
            return "No se pudo abrir el archivo de la base de datos.";
        case SQLITE_IOERR:
            // This extended code is compared whole and checked before errno, since a memory
            // failure says nothing about the file.
            if (extended_code == SQLITE_IOERR_NOMEM)
                return "No hay memoria suficiente.";
            if (const char* reason = file_reason(system_errno))
                return reason;
            return "Error de lectura o escritura en el archivo de la base de datos.";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "El archivo de la base de datos está dañado o no es una base de datos.";
        case SQLITE_NOMEM:
            return "No hay memoria suficiente.";
        default:
            // Empty makes throw_sqlite_error show the engine's own message instead.
            return {};
    }
}

void throw_sqlite_error(sqlite3* handle, int rc, const std::string& context) {
    // Without a handle, rc is the only code there is and sqlite3_errstr gives its generic text.
    int extended = handle ? sqlite3_extended_errcode(handle) : rc;
    std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    std::string where = context.empty() ? "" : " (" + context + ")";
    switch (extended) {
        // Only these two extended codes get an old engine number of their own; other constraints
        // (NOT NULL, CHECK) fall through to kGeneralError, still marked RowRefused below.
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY: {
            const std::string reason =
                "Los cambios no se realizaron porque crearían valores duplicados en el "
                "índice o la clave principal: " +
                message;
            // The reason leaves out `where`, so the user is never shown the statement; the text
            // keeps it for the logs.
            throw Error(kDuplicateKey, reason + where, Failure::RowRefused, reason);
        }
        case SQLITE_CONSTRAINT_FOREIGNKEY: {
            const std::string reason =
                "No se puede agregar o cambiar el registro porque se necesita un registro "
                "relacionado en otra tabla: " +
                message;
            throw Error(kRelatedRecordRequired, reason + where, Failure::RowRefused, reason);
        }
        default:
            break;
    }
    // A value the row brought (a constraint, a type, a size) is the row's
    // fault; anything else is the database failing.
    const int primary = extended & 0xff;
    const bool refused = primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH ||
                         primary == SQLITE_TOOBIG || primary == SQLITE_RANGE;
    // With no handle there is no errno, and 0 makes file_reason give nothing.
    std::string reason = failure_reason(extended, handle ? sqlite3_system_errno(handle) : 0);
    throw Error(kGeneralError, message + where, refused ? Failure::RowRefused : Failure::Database,
                reason.empty() ? message : reason);
}

}  // namespace db
