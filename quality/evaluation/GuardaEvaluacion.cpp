/*
 * Saves the evaluation window's week columns into their tickets' rows of
 * Historico_Boletas_Calidad. guarda works in two passes. The first touches no database: for each
 * week with a ticket it decides whether the week is written, left out, or first rated again by
 * recalifica because its acknowledgement changed. The second opens one transaction and updates
 * each chosen ticket's row, recording any ticket that has no row. An exception during the writes
 * or the commit turns the result into Fallo, naming the week being written.
 * ResultadoGuardado::mensaje and estilo turn the outcome into the text and box style the window
 * shows.
 */
#include "GuardaEvaluacion.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "ValidaReconocimiento.h"
#include "database/database_error.h"
#include "runtime/clock.h"
#include "runtime/format.h"

namespace quality {

namespace {

// The query returns the ticket's rows in rowid order; guarda updates the first one and never
// inserts.
constexpr const char* kFilaDeLaBoletaSql =
    "SELECT * FROM Historico_Boletas_Calidad WHERE boleta = ? ORDER BY rowid;";

// Only kBien and kMal count as rated; kBlanco and any other value do not.
bool calificado(Valorimagen valor) {
    return valor == kBien || valor == kMal;
}

// A week is complete when neither acknowledgement box holds its empty mask value and all five
// criteria are rated.
bool completa(const SemanaEvaluada& semana) {
    if (semana.fecharec == kFechaVacia || semana.horarec == kHoraVacia)
        return false;
    for (Valorimagen valor : semana.articulos)
        if (!calificado(valor))
            return false;
    return true;
}

// This text is what is compared with reconocimiento_calificado to tell whether the acknowledgement
// changed since the rating.
std::string reconocimiento(const SemanaEvaluada& semana) {
    return texto_reconocimiento(semana.fecharec, semana.horarec);
}

// The final empty string is reached only for a value outside the three enumerators.
const char* motivo(MotivoOmision motivo) {
    switch (motivo) {
        case MotivoOmision::Incompleta:
            return "está incompleta";
        case MotivoOmision::NoEstaEnHistorico:
            return "la boleta no está en el histórico";
        case MotivoOmision::ReconocimientoNoValido:
            return "la fecha u hora de reconocimiento no es válida";
    }
    return "";
}

// Each week left out becomes its own line, for example "\nSemana 2 (boleta 4500123): está
// incompleta.", so the text can be appended straight after a heading.
std::string lineas(const std::vector<SemanaOmitida>& omitidas) {
    std::string texto;
    for (const SemanaOmitida& o : omitidas)
        texto += "\nSemana " + std::to_string(o.semana) + " (boleta " + o.boleta +
                 "): " + motivo(o.motivo) + ".";
    return texto;
}

// Criteria 1 and 4 of a week whose acknowledgement changed since they were
// rated, rated again from the one to be written; nothing when it no longer
// passes the checks of the acknowledgement.
std::optional<SemanaRecalificada> recalifica(const SemanaEvaluada& semana, int numero,
                                             const Limites& limites) {
    // Any truthy result from validatmporec ends here with nothing, which the caller reports as
    // ReconocimientoNoValido.
    if (validatmporec(semana.fecharec, semana.horarec, semana.creada, semana.resuelta, 2))
        return std::nullopt;
    const std::string rec = reconocimiento(semana);
    // The week's current ratings of criteria 2, 3 and 5 (indices 1, 2 and 4) are passed in
    // alongside the new acknowledgement; the result supplies criteria 1 and 4 and the counts.
    const auto r =
        califica_tiempos({rec, semana.creada, semana.resuelta, semana.prioridad}, limites,
                         semana.articulos[1], semana.articulos[2], semana.articulos[4]);
    // Any state other than Calificada is treated like a failed check.
    if (r.estado != CalificacionTiempos::Estado::Calificada)
        return std::nullopt;
    return SemanaRecalificada{numero, r.articulo1, r.articulo4, r.cuentas};
}

}  // namespace

// The braced list follows SemanaEvaluada's field order: boleta, fecharec, horarec, creada,
// resuelta, prioridad, articulos, reconocimiento_calificado.
SemanaEvaluada semana_evaluada(const TextosColumna& textos, const CalificacionesSemana& articulos,
                               std::string reconocimiento_calificado) {
    return {
        textos.boleta,   textos.recFecha,  textos.recHora, textos.creada,
        textos.resuelta, textos.prioridad, articulos,      std::move(reconocimiento_calificado)};
}

std::string ResultadoGuardado::mensaje() const {
    switch (estado) {
        case Estado::SinRegistros:
            return kSinRegistros;
        case Estado::Guardado:
            // The weeks left out beside those written are named too: their
            // columns stay open, and a success alone would hide them.
            if (omitidas.empty())
                return kGuardadoExitoso;
            return std::string(kGuardadoExitoso) + "\nNo se guardó:" + lineas(omitidas);
        case Estado::NadaGuardado:
            // Here omitidas is not empty: weeks with tickets were found, but none was written.
            return "No se guardó ningún registro:" + lineas(omitidas);
        case Estado::Fallo:
            // error already names the week, for example "la semana 2 (boleta X): ...", or "la
            // escritura: ..." when the commit failed.
            return "No se guardó ningún registro. Falló " + error;
    }
    return "";
}

int ResultadoGuardado::estilo() const {
    // SinRegistros and NadaGuardado also take 64; only a database failure is shown as critical.
    return estado == Estado::Fallo ? 16 : 64;
}

GuardaEvaluacion::GuardaEvaluacion(db::Database& conexion, const Limites& limites)
    : conexion_(conexion), limites_(limites) {}

ResultadoGuardado GuardaEvaluacion::guarda(const Evaluacion& evaluacion) {
    ResultadoGuardado resultado;
    // With column 1 empty, nothing is checked, even if later columns hold tickets; the default
    // estado SinRegistros is returned.
    if (evaluacion.semanas[0].boleta.empty())
        return resultado;

    // Which weeks are written, with their ratings as they will be written.
    struct Escritura {
        int numero;
        // Points into evaluacion, which outlives this call.
        const SemanaEvaluada* semana;
        // A copy of the ratings, so that rated-again criteria 1 and 4 can replace the shown ones
        // without altering the input.
        std::array<Valorimagen, 5> articulos;
    };
    std::vector<Escritura> escrituras;
    for (int numero = 1; numero <= 4; ++numero) {
        const SemanaEvaluada& semana = evaluacion.semanas[numero - 1];
        // A column without a ticket is neither written nor reported.
        if (semana.boleta.empty())
            continue;
        if (!completa(semana)) {
            resultado.omitidas.push_back({numero, semana.boleta, MotivoOmision::Incompleta});
            continue;
        }
        Escritura escritura{numero, &semana, semana.articulos};
        // A week is rated again only when its acknowledgement text differs from the one its
        // criteria were rated from.
        if (reconocimiento(semana) != semana.reconocimiento_calificado) {
            const auto nueva = recalifica(semana, numero, limites_);
            if (!nueva) {
                resultado.omitidas.push_back(
                    {numero, semana.boleta, MotivoOmision::ReconocimientoNoValido});
                continue;
            }
            // The new ratings are recorded before the check below, so the window shows them even
            // when the week is then left out as Incompleta.
            resultado.recalificadas.push_back(*nueva);
            escritura.articulos[0] = nueva->articulo1;
            escritura.articulos[3] = nueva->articulo4;
            if (!calificado(nueva->articulo1) || !calificado(nueva->articulo4)) {
                resultado.omitidas.push_back({numero, semana.boleta, MotivoOmision::Incompleta});
                continue;
            }
        }
        escrituras.push_back(escritura);
    }

    // Taken once, so every row of this save gets the same fecha_actualiza.
    const runtime::Value hoy = runtime::Value::date(runtime::today());
    // numero and boleta are declared outside the try so the catch can name the week being written.
    // numero is reset to 0 after the loop, so a failing commit is reported as "la escritura".
    int numero = 0;
    std::string boleta;
    try {
        db::Transaction transaccion(conexion_);
        for (const Escritura& e : escrituras) {
            numero = e.numero;
            boleta = e.semana->boleta;
            db::Recordset fila = conexion_.open_recordset(kFilaDeLaBoletaSql, db::Cursor::Lazy,
                                                          {runtime::Value(boleta)});
            if (fila.eof()) {
                // These omissions come after the first pass's, out of column order; the sort below
                // puts them back.
                resultado.omitidas.push_back({numero, boleta, MotivoOmision::NoEstaEnHistorico});
                continue;
            }
            for (int k = 0; k < 5; ++k)
                fila.set("articulo" + std::to_string(k + 1), static_cast<int>(e.articulos[k]));
            fila.set("fecha_reconoce",
                     runtime::format(runtime::Value(reconocimiento(*e.semana)), "dd/mm/yy hh:mm"));
            fila.set("supervisor", evaluacion.supervisor);
            fila.set("fecha_actualiza", hoy);
            fila.set("comentarios", evaluacion.comentarios);
            // The week is stored as text, "1" to "4".
            fila.set("semana", std::to_string(numero));
            fila.update();
            fila.close();
            resultado.guardadas.push_back(numero);
        }
        numero = 0;
        transaccion.commit();
    } catch (const std::exception& falla) {
        resultado.estado = ResultadoGuardado::Estado::Fallo;
        // The transaction did not commit, so no week is reported written; the weeks left out
        // before the failure stay listed.
        resultado.guardadas.clear();
        resultado.error = numero ? "la semana " + std::to_string(numero) + " (boleta " + boleta +
                                       "): " + db::user_text(falla)
                                 : std::string("la escritura: ") + db::user_text(falla);
        return resultado;
    }

    // The weeks in their column order, whatever made them left out.
    std::stable_sort(
        resultado.omitidas.begin(), resultado.omitidas.end(),
        [](const SemanaOmitida& a, const SemanaOmitida& b) { return a.semana < b.semana; });
    // Weeks left out do not change the outcome: Guardado as soon as one week was written.
    resultado.estado = resultado.guardadas.empty() ? ResultadoGuardado::Estado::NadaGuardado
                                                   : ResultadoGuardado::Estado::Guardado;
    return resultado;
}

}  // namespace quality
