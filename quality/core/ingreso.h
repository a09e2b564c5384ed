#pragma once
// The login of Ternova and the compaction of its database: the main
// window's database work, apart from its widgets.

#include <optional>
#include <string>
#include <string_view>

#include "MdlTtlQuality.h"

namespace quality {

// The login's statements; the typed password is bound, never put into the text.
inline constexpr const char* kLoginSql = "SELECT * FROM SUPERVISORES WHERE contraseña = ?;";
inline constexpr const char* kSupervisorSql =
    "SELECT contraseña FROM supervisores WHERE Nombre = 'SUPERVISOR';";

// The login.

// What a typed password finds.
struct Ingreso {
    // The `nombre` of the first supervisor whose password it is, compared as
    // the database compares text (blind to case); nothing when it is nobody's.
    std::optional<std::string> usuario;
    // Whether the supervisor SUPERVISOR exists (asked only when `usuario` was found).
    bool hay_supervisor = false;
    // Whether the password is SUPERVISOR's, both in capitals: the
    // administration entries are enabled then.
    bool administrador = false;
};

// Looks the typed password up. Throws db::Error when a query fails.
Ingreso busca_supervisor(db::Database& conexion, std::string_view clave);

// Compaction.

// The compacted copy's file name in the program folder.
inline constexpr const char* kCompactCopyFileName = kCopiaCompactada;

// The first two lines of every message of a compaction that failed.
inline constexpr const char* kNoSeCompacto =
    "La Base de datos Ternova.mdb está abierta o no existe.\r\nNo se pudo compactar.";

// What a compaction did, each cause in the user's words.
struct Compactacion {
    // Why the database could not be compacted (it stays as it was); empty
    // when it was compacted.
    std::string fallo;
    // Why the connection could not be opened again afterwards (another
    // program holds the file, or it is missing); it opens at its next use
    // then. Empty when the connection is open.
    std::string sin_reabrir;
};

// Closes the connection, copies the database compacted into "Ternova1.mdb",
// checks the copy, puts it in place of "Ternova.mdb" in one step and reopens
// the connection, waiting for another program's lock as every statement
// does. A "Ternova.mdb" that is a symbolic link stays one: the file it names
// is compacted, its copy beside it. On a failure the database stays as it
// was and no copy is left.
// Whatever happened, the connection is open again on what is there, or,
// when even that fails, opens at its next use (a missing file is never
// created). Never throws.
Compactacion compacta_base(MdlTtlQuality& state);

// The message of a failed compaction: its two lines, then the cause, then,
// when the connection is not open again, that it opens at its next use.
std::string mensaje_de_fallo(const Compactacion& compactacion);

// The message when the connection could not be opened again after a
// compaction; empty when it is open.
std::string aviso_sin_reabrir(const Compactacion& compactacion);

}  // namespace quality
