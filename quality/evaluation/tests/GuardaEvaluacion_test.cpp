// The save of the evaluation: the complete weeks written and read back,
// the weeks left out and why, a week rated again when its acknowledgement
// changed, and all weeks or none (a failing write, a killed program).

#include "GuardaEvaluacion.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>

#include "runtime/clock.h"
#include "runtime/date_serial.h"
#include "ternova_fixture.h"

namespace {

using namespace quality;
using Estado = ResultadoGuardado::Estado;

// Four reception limits, then four resolution limits, in minutes. The re-rating test holds these
// priority-5 tickets to 15 and 120, the first of each.
const Limites kLimites{{15, 30, 60, 0}, {120, 720, 2160, 0}};

struct Guardado : ::testing::Test {
    // This is declared first so that it creates the database and sets the program-folder variable
    // before SetUp opens state.
    TernovaFolder folder;
    MdlTtlQuality state;
    // This sits at noon of a fixed day, and every save writes that day into fecha_actualiza. It
    // must be declared before usa_reloj, which installs it.
    runtime::FixedClock reloj{runtime::date_serial(2002, 3, 20) + 0.5};
    runtime::ScopedClock usa_reloj{reloj};

    void SetUp() override {
        // Four history rows of one technician, each created at 10:00, resolved at 14:00 with
        // priority 5, and with every evaluation column Null. The ticket is bound as a parameter,
        // so o'neil's quote is stored as is.
        state.abrebase();
        for (const char* boleta : {"a1", "a2", "o'neil", "a4"})
            state.conexion.execute(
                "INSERT INTO Historico_Boletas_Calidad (Tecnico, Boleta, Fecha_creada, "
                "Fecha_resuelta, prioridad) VALUES ('JPG', ?, '05/03/02 10:00', "
                "'05/03/02 14:00', '5')",
                {boleta});
    }

    // A week rated whole from its acknowledgement 05/03/02 10:05.
    static SemanaEvaluada semana(const std::string& boleta) {
        SemanaEvaluada s;
        s.boleta = boleta;
        s.fecharec = "05/03/02";
        s.horarec = "10:05";
        // Creation to resolution is 240 minutes. The 10:05 acknowledgement comes 5 minutes after
        // creation.
        s.creada = "05/03/02 10:00";
        s.resuelta = "05/03/02 14:00";
        s.prioridad = "5";
        // Three satisfactory and two not. The first test's rows show these written back as 2 for
        // kBien and 3 for kMal.
        s.articulos = {kBien, kBien, kMal, kMal, kBien};
        // This matches fecharec plus horarec, so a save keeps the ratings. If either of those
        // changes without this one, the week is rated again.
        s.reconocimiento_calificado = "05/03/02 10:05";
        return s;
    }

    // The evaluation columns of a ticket's row, as text ("" for Null).
    std::vector<std::string> fila(const std::string& boleta) {
        // A static cursor with the ticket bound. Where a ticket has two rows, only the first
        // fetched is read, which is why the duplicate test queries by rowid instead.
        auto rs = state.conexion.open_recordset(
            "SELECT articulo1, articulo2, articulo3, articulo4, articulo5, fecha_reconoce, "
            "supervisor, fecha_actualiza, comentarios, semana FROM Historico_Boletas_Calidad "
            "WHERE boleta = ?",
            db::Cursor::Static, {boleta});
        std::vector<std::string> valores;
        // The ten columns come in SELECT order, so index 0 is articulo1 and index 5 is
        // fecha_reconoce.
        for (int i = 0; i < rs.field_count(); ++i)
            valores.push_back(rs[i].is_null() ? "" : rs[i].to_text());
        return valores;
    }
    // This is what fila returns for a row no save has touched: all ten evaluation columns still
    // Null.
    static std::vector<std::string> sin_evaluar() { return std::vector<std::string>(10, ""); }

    ResultadoGuardado guarda(const Evaluacion& e) {
        // Each call builds a new saver on the fixture's connection, so only what is in the
        // database carries over between saves.
        return GuardaEvaluacion(state.conexion, kLimites).guarda(e);
    }
};

TEST_F(Guardado, CompleteWeeksAreWrittenAndTheOthersNamed) {
    Evaluacion e;
    e.supervisor = "ANA PÉREZ";
    e.comentarios = "Bien 'atendida'.\n\rOtra línea";
    e.semanas[0] = semana("a1");
    e.semanas[1] = semana("a2");
    e.semanas[1].articulos[2] = kBlanco;  // one criterion not rated
    e.semanas[2] = semana("o'neil");      // a quote in the number
    e.semanas[3] = semana("nunca");       // typed by hand, never sampled
    e.semanas[2].horarec = "14:00";       // acknowledged at the resolution minute
    e.semanas[2].reconocimiento_calificado = "05/03/02 14:00";

    // Weeks 1 and 3 pass. Week 2 is refused for its blank criterion, and week 4 because no history
    // row has that ticket.
    const ResultadoGuardado r = guarda(e);
    EXPECT_EQ(r.estado, Estado::Guardado);
    // Weeks are numbered from 1, so semanas[0] is week 1 and semanas[2] is week 3.
    EXPECT_EQ(r.guardadas, (std::vector<int>{1, 3}));
    ASSERT_EQ(r.omitidas.size(), 2u);
    EXPECT_EQ(r.omitidas[0].semana, 2);
    EXPECT_EQ(r.omitidas[0].motivo, MotivoOmision::Incompleta);
    EXPECT_EQ(r.omitidas[1].semana, 4);
    EXPECT_EQ(r.omitidas[1].motivo, MotivoOmision::NoEstaEnHistorico);
    EXPECT_TRUE(r.recalificadas.empty());
    // A save that wrote some weeks and left others out keeps the success style. Only a failed
    // write changes it, as the failing-write test shows.
    EXPECT_EQ(r.estilo(), 64);
    EXPECT_EQ(r.mensaje(),
              "Los registros fueron guardados exitosamente.\n"
              "No se guardó:\n"
              "Semana 2 (boleta a2): está incompleta.\n"
              "Semana 4 (boleta nunca): la boleta no está en el histórico.");

    // The criteria as 2 and 3, the moment from reconocimiento_calificado, the supervisor and
    // comments exactly as given (accent, quotes, the \n\r pair), the clock's day, and the week
    // number as text.
    EXPECT_EQ(fila("a1"),
              (std::vector<std::string>{"2", "2", "3", "3", "2", "05/03/02 10:05", "ANA PÉREZ",
                                        "20/03/2002", e.comentarios, "1"}));
    // An acknowledgement at the very minute of resolution is still valid. The row takes week 3
    // from its slot.
    EXPECT_EQ(fila("o'neil"),
              (std::vector<std::string>{"2", "2", "3", "3", "2", "05/03/02 14:00", "ANA PÉREZ",
                                        "20/03/2002", e.comentarios, "3"}));
    // Neither the refused week nor the ticket no week named gets any column written.
    EXPECT_EQ(fila("a2"), sin_evaluar());
    EXPECT_EQ(fila("a4"), sin_evaluar());
}

TEST_F(Guardado, NothingWrittenIsSaidSoAndAnEmptyFirstColumnWritesNothing) {
    Evaluacion e;
    e.semanas[0] = semana("a1");
    // The blank input-mask pattern counts as an incomplete week rather than an invalid date, and
    // so does the time mask below.
    e.semanas[0].fecharec = "__/__/__";
    e.semanas[1] = semana("a2");
    e.semanas[1].horarec = "__:__";
    e.semanas[2] = semana("sin-fila");
    // When every filled week is refused, the state is NadaGuardado, and each refused week is
    // listed with its reason instead of the success line.
    ResultadoGuardado r = guarda(e);
    EXPECT_EQ(r.estado, Estado::NadaGuardado);
    EXPECT_TRUE(r.guardadas.empty());
    EXPECT_EQ(r.estilo(), 64);
    EXPECT_EQ(r.mensaje(),
              "No se guardó ningún registro:\n"
              "Semana 1 (boleta a1): está incompleta.\n"
              "Semana 2 (boleta a2): está incompleta.\n"
              "Semana 3 (boleta sin-fila): la boleta no está en el histórico.");

    // Columns 2 to 4 complete, column 1 empty.
    e.semanas[0] = SemanaEvaluada{};
    // With week 1 empty, the save is SinRegistros and writes nothing, even though weeks 2 and 3
    // are complete. The first slot decides whether there is anything to save.
    e.semanas[1] = semana("a2");
    e.semanas[2] = semana("a4");
    r = guarda(e);
    EXPECT_EQ(r.estado, Estado::SinRegistros);
    EXPECT_EQ(r.mensaje(), "No hay registros que actualizar.");
    EXPECT_EQ(r.estilo(), 64);
    // a1 is checked too, to show that no earlier write reached it.
    for (const char* boleta : {"a1", "a2", "a4"})
        EXPECT_EQ(fila(boleta), sin_evaluar()) << boleta;
}

TEST_F(Guardado, AWeekIsRatedAgainWhenItsAcknowledgementChangedAfterItsRating) {
    Evaluacion e;
    // Acknowledged at 10:05 (in time), then changed to 10:16: one minute
    // past the limit of 15.
    e.semanas[0] = semana("a1");
    // This differs from the rated 10:05, so criterion 1 is judged again. 16 minutes after the
    // 10:00 creation exceeds 15.
    e.semanas[0].horarec = "10:16";
    // Overturned by the dialog (criterion 1 satisfactory though late): the
    // acknowledgement did not change, so the choice is kept.
    e.semanas[1] = semana("a2");
    // 60 minutes after creation, far past 15, yet the rating is kept because
    // reconocimiento_calificado matches.
    e.semanas[1].horarec = "11:00";
    e.semanas[1].reconocimiento_calificado = "05/03/02 11:00";
    // Changed to a moment after the resolution: left out.
    e.semanas[2] = semana("o'neil");
    // The rated moment stays 10:05, so this change is checked and found to fall after the 14:00
    // resolution.
    e.semanas[2].horarec = "14:01";

    const ResultadoGuardado r = guarda(e);
    EXPECT_EQ(r.estado, Estado::Guardado);
    EXPECT_EQ(r.guardadas, (std::vector<int>{1, 2}));
    ASSERT_EQ(r.recalificadas.size(), 1u);
    EXPECT_EQ(r.recalificadas[0].semana, 1);
    EXPECT_EQ(r.recalificadas[0].articulo1, kMal);
    EXPECT_EQ(r.recalificadas[0].articulo4, kMal);  // resolved in 240 minutes, limit 120
    // Re-rated, criterion 1 turns to kMal and criteria 3 and 4 stay kMal, leaving two satisfactory
    // and three not.
    EXPECT_EQ(r.recalificadas[0].cuentas, (Cuentas{2, 3}));
    ASSERT_EQ(r.omitidas.size(), 1u);
    EXPECT_EQ(r.omitidas[0].semana, 3);
    EXPECT_EQ(r.omitidas[0].motivo, MotivoOmision::ReconocimientoNoValido);
    EXPECT_EQ(r.mensaje(),
              "Los registros fueron guardados exitosamente.\n"
              "No se guardó:\n"
              "Semana 3 (boleta o'neil): la fecha u hora de reconocimiento no es válida.");
    // The row is written with the new rating and the new acknowledgement moment.
    EXPECT_EQ(fila("a1")[0], "3");
    EXPECT_EQ(fila("a1")[5], "05/03/02 10:16");
    // a2's criterion 1 is still written as satisfactory.
    EXPECT_EQ(fila("a2")[0], "2");
    EXPECT_EQ(fila("o'neil"), sin_evaluar());
}

TEST_F(Guardado, ATicketSampledTwiceHasItsFirstRowWritten) {
    // A second row for the same ticket, with a later rowid, week 4 and no evaluation.
    state.conexion.execute(
        "INSERT INTO Historico_Boletas_Calidad (Boleta, semana) VALUES ('a1', '4')");
    Evaluacion e;
    e.semanas[0] = semana("A1");  // the history compares blind to case
    EXPECT_EQ(guarda(e).guardadas, (std::vector<int>{1}));
    auto rs = state.conexion.open_recordset(
        "SELECT semana, articulo1 FROM Historico_Boletas_Calidad WHERE boleta = 'a1' ORDER BY "
        "rowid",
        db::Cursor::Static);
    // Only the earlier row, from SetUp, receives week 1 and the criteria. The later one keeps week
    // 4 and a Null articulo1.
    ASSERT_EQ(rs.record_count(), 2);
    EXPECT_EQ(rs["semana"].to_text(), "1");
    EXPECT_EQ(rs["articulo1"].to_text(), "2");
    rs.move_next();
    EXPECT_EQ(rs["semana"].to_text(), "4");
    EXPECT_TRUE(rs["articulo1"].is_null());
}

// Makes week 3's write fail inside the database.
constexpr const char* kFallaLaSemanaTres =
    "CREATE TRIGGER falla BEFORE UPDATE ON Historico_Boletas_Calidad WHEN NEW.semana = '3' "
    "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;";

TEST_F(Guardado, AFailingWriteLeavesEveryWeekAsItWas) {
    // The trigger aborts only the update that sets week 3, after the rows of weeks 1 and 2 were
    // already updated in the same save.
    state.conexion.execute_script(kFallaLaSemanaTres);
    Evaluacion e;
    e.semanas[0] = semana("a1");
    e.semanas[1] = semana("a2");
    e.semanas[2] = semana("o'neil");
    e.semanas[3] = semana("a4");
    const ResultadoGuardado r = guarda(e);
    // Fallo means nothing is kept: guardadas is empty, the style is 16, and the message names the
    // failing week and includes the database's own error text.
    EXPECT_EQ(r.estado, Estado::Fallo);
    EXPECT_TRUE(r.guardadas.empty());
    EXPECT_EQ(r.estilo(), 16);
    EXPECT_NE(r.mensaje().find("No se guardó ningún registro. Falló la semana 3 (boleta o'neil)"),
              std::string::npos)
        << r.mensaje();
    EXPECT_NE(r.mensaje().find("disco lleno"), std::string::npos) << r.mensaje();
    // The rows of weeks 1 and 2, written before the failure, are back to all Null.
    for (const char* boleta : {"a1", "a2", "o'neil", "a4"})
        EXPECT_EQ(fila(boleta), sin_evaluar()) << boleta;
    // After the rollback, no transaction is left open on the fixture's connection.
    EXPECT_FALSE(state.conexion.in_transaction());
}

// The program killed after its second week's write, before the end of the save.
void guarda_y_muere(const std::filesystem::path& archivo, const Evaluacion& e) {
    // This runs in the death test's child, on its own connection to the fixture's file.
    db::Database conexion(archivo);
    // The counter is static because the hook must be a captureless lambda, usable as a C function
    // pointer. SQLite calls it once per changed row.
    static int escrituras = 0;
    sqlite3_update_hook(
        conexion.handle(),
        [](void*, int, const char*, const char*, sqlite3_int64) {
            // The process dies during the second row's update, with week 1 written and nothing
            // committed.
            if (++escrituras == 2)
                std::raise(SIGKILL);
        },
        nullptr);
    GuardaEvaluacion(conexion, kLimites).guarda(e);
    // This is reached only if no kill happened. A normal exit then fails the signal check in
    // EXPECT_EXIT.
    std::exit(0);
}

TEST_F(Guardado, AProgramKilledDuringASaveLeavesTheWeeksAsBefore) {
    // The threadsafe style runs the death test in a newly started copy of the test binary rather
    // than a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Evaluacion e;
    e.semanas[0] = semana("a1");
    e.semanas[1] = semana("a2");
    e.semanas[2] = semana("o'neil");
    EXPECT_EXIT(guarda_y_muere(folder.file, e), ::testing::KilledBySignal(SIGKILL), "");
    db::Database despues(folder.file);
    auto rs = despues.open_recordset(
        "SELECT count(*) FROM Historico_Boletas_Calidad WHERE semana IS NOT NULL");
    // A new connection sees no row with a week set, because SetUp's rows have Null semana and the
    // child committed nothing. The same evaluation then saves all three weeks on this connection.
    EXPECT_EQ(rs[0].to_text(), "0");
    // And the save goes through afterwards.
    EXPECT_EQ(GuardaEvaluacion(despues, kLimites).guarda(e).guardadas, (std::vector<int>{1, 2, 3}));
}

}  // namespace
