#include "ingreso.h"

#include "database/compaction.h"
#include "runtime/program_folder.h"
#include "runtime/strings.h"

namespace quality {

Ingreso busca_supervisor(db::Database& conexion, std::string_view clave) {
    Ingreso ingreso;
    db::Recordset rsgeneral =
        conexion.open_recordset(kLoginSql, db::Cursor::Static, {runtime::Value(clave)});
    if (rsgeneral.eof())
        return ingreso;
    ingreso.usuario = rsgeneral["nombre"].to_text();
    rsgeneral = conexion.open_recordset(kSupervisorSql, db::Cursor::Static);
    ingreso.hay_supervisor = !rsgeneral.eof();
    ingreso.administrador =
        ingreso.hay_supervisor && runtime::ucase(clave) == runtime::ucase(rsgeneral[0].to_text());
    return ingreso;
}

namespace {

// A failure in the user's words: the engine's reason for the database's own
// errors, the text of every other.
std::string causa(const std::exception& e) {
    if (const auto* base = dynamic_cast<const db::Error*>(&e))
        return base->reason();
    return e.what();
}

constexpr const char* kSinReabrir =
    "La base de datos no se pudo abrir de nuevo; se abrirá al usarla.";

}  // namespace

Compactacion compacta_base(MdlTtlQuality& state) {
    Compactacion compactacion;
    try {
        state.conexion.close();
        db::compact_database(MdlTtlQuality::base_de_datos(), kCompactCopyFileName);
    } catch (const std::exception& e) {
        compactacion.fallo = causa(e);
    }
    // Another program may hold the file still: the opening waits for its
    // lock as long as a statement would, and else is left to the next use,
    // so that no window finds the connection closed for good.
    try {
        state.abrebase();
    } catch (const std::exception& e) {
        compactacion.sin_reabrir = causa(e);
        state.abrebase_al_usarla();
    }
    return compactacion;
}

std::string mensaje_de_fallo(const Compactacion& compactacion) {
    std::string mensaje = std::string(kNoSeCompacto) + "\r\n" + compactacion.fallo;
    if (!compactacion.sin_reabrir.empty()) {
        mensaje += std::string("\r\n") + kSinReabrir;
        // A missing file is said once.
        if (compactacion.sin_reabrir != compactacion.fallo)
            mensaje += "\r\n" + compactacion.sin_reabrir;
    }
    return mensaje;
}

std::string aviso_sin_reabrir(const Compactacion& compactacion) {
    if (compactacion.sin_reabrir.empty())
        return {};
    return std::string(kSinReabrir) + "\r\n" + compactacion.sin_reabrir;
}

}  // namespace quality
