// The weekly run: refused reports and weeks, the workbooks' names and
// cells, two weeks in one session, and all or nothing when a step fails.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "GeneraArchivos.h"
#include "database/compaction.h"
#include "held_database.h"
#include "recorded_job_report.h"
#include "runtime/date_serial.h"
#include "runtime/line_reader.h"
#include "weekly_fixture.h"
#include "workbook_reader.h"

namespace {

using namespace weekly_test;
using quality::Barra;
using quality::Etiqueta;

// The tables whose rows tablas() puts in its snapshot; Libros_Pendientes is among them, so a run
// that leaves a pending-workbook row behind changes the snapshot just as a stored ticket would.
const char* const kTablas[] = {"Boletas_Resueltas",         "Rnd_Tickets",   "Historico_Rnd",
                               "Historico_Boletas_Calidad", "Datos_General", "Libros_Pendientes"};

// One run of the weekly generation over a fresh program folder. The progress window and the
// message boxes are recorded instead of shown, and the random source starts from seed 5 so the
// draws repeat from run to run. Members are built in declaration order, so run is made after the
// base's connection and after the three objects it is handed.
struct Corrida : ProgramFolder {
    AvanceGrabado avance;
    testsupport::RecordedJobReport avisos;
    quality::Aleatorio aleatorio{5};
    quality::GeneraArchivos run{conexion, avance, avisos, aleatorio};
    fs::path semana = folder.path() / "semana";
    // Stays closed unless a case opens it; the failure loop closes it after each run, so its lock
    // is gone before the tables are read back.
    db::Database otra;  // another program's connection, when a case needs one

    // Returns what generaarchivos returns: true when the week was stored and its workbooks
    // written, false after a refusal or failure, whose message lands in avisos.
    bool genera(const fs::path& reporte) { return run.generaarchivos(reporte); }

    // Every row of the tables the run writes, the database's indexes, and
    // every file of a folder.
    std::string tablas() {
        // Indexes are listed by name, so a run that adds or drops one shows up in a
        // before-and-after comparison even when no row changes.
        db::Recordset indices = conexion.open_recordset(
            "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
        std::string out = "indices:";
        for (; !indices.eof(); indices.move_next())
            out += " " + indices[0].to_text();
        out += "\n";
        for (const char* tabla : kTablas) {
            // There is no ORDER BY, so the comparison rests on the engine giving an unchanged
            // table's rows back in the same order both times.
            db::Recordset rs = conexion.open_recordset(std::string("SELECT * FROM ") + tabla);
            out += tabla;
            for (; !rs.eof(); rs.move_next()) {
                out += "\n ";
                // Each row becomes its fields' text, each followed by "|", on its own indented
                // line, so an added, removed or changed row changes the string.
                for (int i = 0; i < rs.field_count(); ++i)
                    out += rs[i].to_text() + "|";
            }
            out += "\n";
        }
        return out;
    }
    // Only names, not contents, and only the folder's top level. As a set the listing's order
    // doesn't matter, and a folder a case put there counts as one name.
    static std::set<std::string> archivos(const fs::path& carpeta) {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(carpeta))
            out.insert(e.path().filename());
        return out;
    }
};

// Three fixed tickets: JPR resolves two and MLG one. kUno's resolved moment has a four-digit year
// and seconds and kDos's a two-digit year, so both forms pass through a full run.
const std::string kUno = detalle("4500123", "27/02/26 08:15", "27/02/2026 10:40:00", "JPR", "10");
const std::string kDos = detalle("4500131", "27/02/26 09:02", "28/02/26 11:05", "MLG", "50", 2);
const std::string kTres = detalle("4500177", "28/02/26 14:30", "01/03/2026 09:12", "JPR", "5", 3);

// Two blocks, NORTE with two tickets and SUR with one, under the fixture's default dates, which
// the stored week shows to run from 27/02/2026 to 05/03/2026.
std::vector<std::string> semanaDeTres() {
    return bloque("NORTE", {kUno, kDos}) + bloque("SUR", {kTres});
}

TEST(GeneraArchivos, AnEmptyReportIsAFileErrorThatTouchesNothing) {
    Corrida t;
    t.conexion.execute("INSERT INTO Boletas_Resueltas (boleta) VALUES ('anterior')");
    // No lines and an empty line end give a file of zero bytes.
    const fs::path vacio = escribe(t.semana / "vacio.txt", {}, "");
    EXPECT_FALSE(t.genera(vacio));
    ASSERT_EQ(t.avisos.messages.size(), 1u);
    EXPECT_EQ(t.avisos.messages[0].text,
              "Error en el archivo. No se pudo completar la acción.\n"
              "El reporte " +
                  vacio.string() + " está vacío.");
    EXPECT_EQ(t.avisos.messages[0].style, 16);
    EXPECT_EQ(t.avisos.messages[0].title, std::nullopt);  // the program's
    // The progress window was never touched: the report is refused before it is shown.
    EXPECT_TRUE(t.avance.cambios.empty());
    // The row inserted before the run is still the only one, so a refused report deletes nothing.
    EXPECT_EQ(t.count("Boletas_Resueltas"), 1);
    EXPECT_EQ(Corrida::archivos(t.semana), (std::set<std::string>{"vacio.txt"}));
}

// The names end in the month and day of the week's last day, 05/03 giving 0305; the part before
// the date comes from the CAR table, as the test without a location code shows.
TEST(GeneraArchivos, AWeekEndingOnFiveMarchWritesBothWorkbooksEndingIn0305) {
    Corrida t;
    const fs::path reporte = escribe(t.semana / "boletas.txt", semanaDeTres());
    EXPECT_TRUE(t.genera(reporte));
    EXPECT_TRUE(t.run.generado);
    EXPECT_TRUE(t.avisos.messages.empty());
    // The busy cursor is set once and cleared once.
    EXPECT_EQ(t.avisos.events, (std::vector<std::string>{"hourglass", "no hourglass"}));
    EXPECT_EQ(Corrida::archivos(t.semana),
              (std::set<std::string>{"boletas.txt", "rand_boltec_wklist0305.xls",
                                     "bol_resv_tec_car0305.xls"}));
    EXPECT_EQ(t.count("Boletas_Resueltas"), 3);
    EXPECT_EQ(t.count("Rnd_Tickets"), 3);  // JPR NORTE, MLG NORTE, JPR SUR
    EXPECT_EQ(t.count("Historico_Rnd"), 3);
    EXPECT_EQ(t.count("Historico_Boletas_Calidad"), 3);
    // Opening the table by name positions on its first row, the only one the run leaves.
    db::Recordset datos = t.conexion.open_recordset("Datos_General");
    EXPECT_EQ(datos["fechaini"].to_date(), runtime::date_serial(2026, 2, 27));
    EXPECT_EQ(datos["fechaend"].to_date(), runtime::date_serial(2026, 3, 5));
    EXPECT_EQ(datos["boletas_totales"].to_number(), 3);
}

TEST(GeneraArchivos, ThePerTechnicianWorkbookHoldsTheWeekTheListsAndTheShares) {
    Corrida t;
    EXPECT_TRUE(t.genera(escribe(t.semana / "boletas.txt", semanaDeTres())));
    workbook_test::WorkbookRead libro(t.semana / "bol_resv_tec_car0305.xls");
    auto celdas = libro.cells();
    auto formato = [&](const char* celda) { return libro.style(celdas[celda].style).numberFormat; };
    // B2 and D2 hold the week's first and last days as numbers shown dd/mm/yy; they are six apart,
    // the days from 27/02 to 05/03.
    EXPECT_EQ(celdas["B2"].value, "46080");
    EXPECT_EQ(formato("B2"), "dd/mm/yy");
    EXPECT_EQ(celdas["D2"].value, "46086");
    EXPECT_EQ(formato("D2"), "dd/mm/yy");
    // E3 is the week's ticket count, the same 3 as boletas_totales.
    EXPECT_EQ(celdas["E3"].value, "3");
    // Technician, tickets and work list per technician and list:
    const std::vector<std::vector<std::string>> listas = {
        {"JPR", "1", "NORTE"}, {"JPR", "1", "SUR"}, {"MLG", "1", "NORTE"}};
    // The list rows start at row 5, ordered by technician and then by list, so JPR's two lists
    // come before MLG's.
    for (std::size_t i = 0; i < listas.size(); ++i) {
        const std::string fila = std::to_string(5 + i);
        EXPECT_EQ(celdas["A" + fila].value, listas[i][0]) << fila;
        EXPECT_EQ(celdas["B" + fila].value, listas[i][1]) << fila;
        EXPECT_EQ(celdas["D" + fila].value, listas[i][2]) << fila;
    }
    // Technician, tickets and share of the week:
    EXPECT_EQ(celdas["G5"].value, "JPR");
    EXPECT_EQ(celdas["H5"].value, "2");
    // JPR has two of the three tickets, so the cell keeps the fraction 2/3 and the cell's format
    // shows it as a percentage.
    EXPECT_NEAR(std::stod(celdas["I5"].value), 2.0 / 3, 1e-12);
    EXPECT_EQ(formato("I5"), "0.00%");
    EXPECT_EQ(celdas["G6"].value, "MLG");
    EXPECT_NEAR(std::stod(celdas["I6"].value), 1.0 / 3, 1e-12);
    // Two technicians fill rows 5 and 6 of the share table and nothing is written below them.
    EXPECT_EQ(celdas.count("G7"), 0u);
    // The template's header row stays as it was.
    EXPECT_EQ(celdas["A4"].value, "Técnico");
}

TEST(GeneraArchivos, TheSameWeekChosenAgainIsRefusedWithNothingWritten) {
    Corrida t;
    const fs::path reporte = escribe(t.semana / "boletas.txt", semanaDeTres());
    ASSERT_TRUE(t.genera(reporte));
    const std::string antes = t.tablas();
    const auto archivos = Corrida::archivos(t.semana);
    // Cleared so that front and back below belong only to the refused second run.
    t.avance.cambios.clear();

    EXPECT_FALSE(t.genera(reporte));
    ASSERT_EQ(t.avisos.messages.size(), 1u);
    EXPECT_EQ(
        t.avisos.messages[0].text,
        "No es necesario volver a generar los archivos,\nsi existen en el directorio orígen.");
    // A style other than the 16 of the error messages.
    EXPECT_EQ(t.avisos.messages[0].style, 64);
    EXPECT_EQ(t.avance.cambios.front().tipo, Cambio::Mostrar);
    EXPECT_EQ(t.avance.cambios.back().tipo, Cambio::Descargar);
    // The refusal leaves every table, every index and the folder exactly as the first run left
    // them.
    EXPECT_EQ(t.tablas(), antes);
    EXPECT_EQ(Corrida::archivos(t.semana), archivos);
}

TEST(GeneraArchivos, TwoWeeksInOneSessionCountOnlyTheirOwnTickets) {
    Corrida t;
    ASSERT_TRUE(t.genera(escribe(t.semana / "boletas.txt", semanaDeTres())));
    const fs::path otra = t.folder.path() / "otra";
    // The second week, 06/03 to 12/03, has only kUno and kDos, one ticket each for JPR and MLG.
    ASSERT_TRUE(t.genera(
        escribe(otra / "boletas.txt", bloque("ESTE", {kUno, kDos}, "06/03/26 A 12/03/26"))));

    // Boletas_Resueltas and Datos_General hold only the latest week (2 tickets, one row), while
    // Historico_Rnd keeps adding: three rows from the first week and two from the second make 5.
    EXPECT_EQ(t.count("Boletas_Resueltas"), 2);
    EXPECT_EQ(t.conexion.scalar("SELECT boletas_totales FROM Datos_General").to_number(), 2);
    EXPECT_EQ(t.count("Datos_General"), 1);
    EXPECT_EQ(t.count("Historico_Rnd"), 5);
    workbook_test::WorkbookRead libro(otra / "bol_resv_tec_car0312.xls");
    auto celdas = libro.cells();
    EXPECT_EQ(celdas["E3"].value, "2");
    EXPECT_EQ(celdas["H5"].value, "1");
    // One of two tickets gives a share of 0.5, with nothing carried over from the first week.
    EXPECT_EQ(celdas["I5"].value, "0.5");
    EXPECT_TRUE(fs::exists(otra / "rand_boltec_wklist0312.xls"));
}

TEST(GeneraArchivos, AFileMadeBeforeTheTechnicianIndexGainsItWithTheWeekAndKeepsItCompacted) {
    Corrida t;
    auto indices = [&t] {
        return t.conexion
            .scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = " +
                    db::quote("Boletas_Resueltas_Tecnico"))
            .to_number();
    };
    // Dropping the index stands for a database made before the index was in the schema.
    t.conexion.execute_script("DROP INDEX Boletas_Resueltas_Tecnico;");
    ASSERT_EQ(indices(), 0);
    ASSERT_TRUE(t.genera(escribe(t.semana / "boletas.txt", semanaDeTres())));
    EXPECT_EQ(indices(), 1);
    t.conexion.close();
    // Compaction works through the name "compactada.mdb" with the connection closed. Once reopened
    // on the same path, the index and the rows must still be there.
    db::compact_database(t.file, "compactada.mdb");
    t.conexion.open(t.file);
    EXPECT_EQ(indices(), 1);
    EXPECT_EQ(t.count("Boletas_Resueltas"), 3);
}

TEST(GeneraArchivos, WithoutALocationCodeTheWorkbookNameHasNone) {
    Corrida t;
    // With no row in CAR the workbook name loses its location part.
    t.conexion.execute("DELETE * FROM CAR");
    ASSERT_TRUE(t.genera(escribe(t.semana / "boletas.txt", semanaDeTres())));
    EXPECT_TRUE(fs::exists(t.semana / "bol_resv_tec_0305.xls"));
}

TEST(GeneraArchivos, AFailureAnywhereLeavesTheTablesAndTheFolderAsTheyWere) {
    struct Caso {
        const char* que;
        std::vector<std::string> lineas;
        std::function<void(Corrida&)> prepara;
        // Only the message's start is compared, because some messages go on with a path or the
        // system's reason.
        std::string detalle;  // the start of the message's second line
    };
    // The three-ticket week with the line at index i replaced. Messages count lines from one, so
    // index 2 appears as "Línea 3".
    auto con = [](std::size_t i, std::string linea) {
        auto lineas = semanaDeTres();
        lineas[i] = std::move(linea);
        return lineas;
    };
    const auto nada = [](Corrida&) {};
    // The week's lines: the first block's in 0..9, the second's header in
    // 11, its dates in 12, its ticket in 16.
    auto sinFechas = [] {
        auto lineas = semanaDeTres();
        lineas[2] = lineas[12] = "SEMANA DEL 27/02/26";
        return lineas;
    };
    const std::vector<Caso> casos = {
        {"no dates line", sinFechas(), nada, "El reporte no tiene línea \"DE FECHA\"."},
        {"a date that can't be read", con(2, "DE FECHA 27/02/26 A 32/03/26 23:59:59"), nada,
         "Línea 3: la fecha final \"32/03/26\" no se puede leer."},
        {"a header of 16 characters", con(11, "LISTA DE TRABAJO"), nada,
         "Línea 12: el encabezado \"LISTA DE TRABAJO\" no tiene nombre de lista."},
        {"a short detail line", con(16, "  3   4500177  JPR"), nada,
         "Línea 17: la línea \"  3   4500177  JPR\" es muy corta para una boleta."},
        {"a week without tickets", bloque("NORTE", {}), nada,
         "La semana no tiene boletas que sortear."},
        {"the sample template missing", semanaDeTres(),
         [](Corrida& t) { fs::remove(t.folder.path() / "numero_boletas.xls"); },
         "No se encontró la plantilla "},
        {"the per-technician template missing", semanaDeTres(),
         [](Corrida& t) { fs::remove(t.folder.path() / "TICKETS_TECNICOS.XLS"); },
         "No se encontró la plantilla "},
        {"a workbook that can't be saved", semanaDeTres(),
         [](Corrida& t) {
             // A folder with a file in it sits at the temporary name the run saves to ("~" plus
             // the final name plus ".tmp"), so saving fails; the message still names the final
             // name.
             fs::create_directories(t.semana / "~bol_resv_tec_car0305.xls.tmp" / "x");
         },
         "No se pudo guardar el libro bol_resv_tec_car0305.xls: una carpeta de ese nombre ocupa "
         "su lugar."},
        {"a workbook that can't take its name", semanaDeTres(),
         [](Corrida& t) { fs::create_directories(t.semana / "bol_resv_tec_car0305.xls" / "x"); },
         "El libro "},
        {"a database another program holds", semanaDeTres(),
         [](Corrida& t) {
             // The other connection holds an exclusive transaction on the program's database file,
             // so the run's writes are refused as locked.
             t.otra.open(t.folder.path() / "Ternova.mdb");
             t.otra.execute_script("BEGIN EXCLUSIVE");
         },
         "La base de datos respondió: La base de datos está bloqueada por otro programa."},
    };
    for (const auto& caso : casos) {
        Corrida t;
        // A week generated before, whose data must stay:
        const fs::path anterior = t.folder.path() / "anterior";
        ASSERT_TRUE(t.genera(
            escribe(anterior / "boletas.txt", bloque("OESTE", {kUno}, "20/02/26 A 26/02/26"))));
        const fs::path reporte = escribe(t.semana / "boletas.txt", caso.lineas);
        // The snapshot is taken before prepara, because while the locked case's exclusive
        // transaction is held the tables could not be read.
        const std::string antes = t.tablas();
        caso.prepara(t);
        // Taken after prepara, so a folder a case placed is part of what must remain.
        const auto archivos = Corrida::archivos(t.semana);
        t.avisos.messages.clear();
        t.avance.cambios.clear();

        EXPECT_FALSE(t.genera(reporte)) << caso.que;
        EXPECT_FALSE(t.run.generado) << caso.que;
        t.otra.close();
        EXPECT_EQ(t.tablas(), antes) << caso.que;
        EXPECT_EQ(Corrida::archivos(t.semana), archivos) << caso.que;
        ASSERT_EQ(t.avisos.messages.size(), 1u) << caso.que;
        // rfind from position 0 returns 0 only when the text starts with the prefix: the error
        // heading, a line break and the case's detail.
        EXPECT_EQ(t.avisos.messages[0].text.rfind(
                      std::string(quality::kErrorEnArchivo) + "\n" + caso.detalle, 0),
                  0u)
            << caso.que << ": " << t.avisos.messages[0].text;
        EXPECT_EQ(t.avisos.messages[0].style, 16) << caso.que;
        // The progress window is unloaded on failure too.
        EXPECT_EQ(t.avance.cambios.back().tipo, Cambio::Descargar) << caso.que;
        // The busy cursor is not left on.
        EXPECT_FALSE(t.avisos.waiting) << caso.que;
    }
}

// Another program reading the database in a transaction past the wait, from
// before the run or from the end of its reading on (so that the week's own
// COMMIT is the one held off): the run says so, stores nothing of the week
// and leaves no workbook; nothing of it holds the file once the reader lets
// go, and the run tried again stores the week.
TEST(GeneraArchivos, AReaderHoldingOffTheCommitStoresNothingAndTheRunTriedAgainStoresTheWeek) {
    // Starts the reader when the report has been read.
    struct LectorAlTerminar : AvanceGrabado {
        fs::path base;
        std::optional<testsupport::HeldDatabase> lector;
        void etiqueta(quality::Etiqueta e, const std::string& texto) override {
            AvanceGrabado::etiqueta(e, texto);
            // An empty base means no reader is started, which lets the retry below run without
            // one.
            if (texto == "Archivos semanales terminados" && !base.empty())
                lector.emplace(base, testsupport::HeldDatabase::Hold::Reading);
        }
    };
    // With true the reader starts before the run; with false it starts at the label, after the
    // report has been read.
    for (const bool desdeElInicio : {true, false}) {
        SCOPED_TRACE(desdeElInicio ? "from the start" : "from the end of the reading");
        ProgramFolder t;
        LectorAlTerminar avance;
        testsupport::RecordedJobReport avisos;
        quality::Aleatorio aleatorio{5};
        quality::GeneraArchivos run{t.conexion, avance, avisos, aleatorio};
        const fs::path semana = t.folder.path() / "semana";
        const fs::path reporte = escribe(semana / "boletas.txt", semanaDeTres());
        std::optional<testsupport::HeldDatabase> lector;
        if (desdeElInicio)
            lector.emplace(t.file, testsupport::HeldDatabase::Hold::Reading);
        else
            avance.base = t.file;

        EXPECT_FALSE(run.generaarchivos(reporte));
        ASSERT_EQ(avisos.messages.size(), 1u);
        EXPECT_EQ(avisos.messages[0].text,
                  std::string(quality::kErrorEnArchivo) +
                      "\nLa base de datos respondió: La base de datos está bloqueada por otro "
                      "programa.");
        // The held-off commit leaves no transaction open on the run's connection.
        EXPECT_FALSE(t.conexion.in_transaction());
        // Neither workbook nor any temporary file remains.
        EXPECT_EQ(Corrida::archivos(semana), (std::set<std::string>{"boletas.txt"}));
        // Both readers are released before the tables are counted and another connection writes.
        lector.reset();
        avance.lector.reset();
        for (const char* tabla :
             {"Boletas_Resueltas", "Rnd_Tickets", "Historico_Rnd", "Datos_General"})
            EXPECT_EQ(t.count(tabla), 0) << tabla;

        // Nothing of the run holds the file: another program writes at once.
        {
            // A busy timeout of zero makes this write fail at once, instead of waiting, if
            // anything of the run still held the file.
            db::Database otra(t.file, db::OpenOptions{.busy_timeout_ms = 0});
            otra.execute("INSERT INTO Boletas_Resueltas (boleta) VALUES ('otra')");
            otra.execute("DELETE FROM Boletas_Resueltas");
        }
        // No reader this time, so the same report is stored.
        avance.base.clear();
        avisos.messages.clear();
        EXPECT_TRUE(run.generaarchivos(reporte));
        EXPECT_TRUE(avisos.messages.empty());
        EXPECT_EQ(t.count("Historico_Boletas_Calidad"), 3);
        // After a stored week no pending-workbook row remains.
        EXPECT_EQ(t.count("Libros_Pendientes"), 0);
        EXPECT_EQ(Corrida::archivos(semana),
                  (std::set<std::string>{"boletas.txt", "rand_boltec_wklist0305.xls",
                                         "bol_resv_tec_car0305.xls"}));
    }
}

// A report saved as UTF-8, with its byte order mark or without, and one with
// a stray byte on a blank line, store the names its Windows-1252 original
// stores.
TEST(GeneraArchivos, AUtf8CopyOfAReportStoresTheSameNamesAsItsOriginal) {
    const std::string ene = "\xD1";  // Ñ in Windows-1252
    // The list name and one technician hold Ñ, so the stored names show whether the bytes were
    // read in the right code page.
    const auto lineas =
        bloque(
            "CENTRAL " + ene + "U" + ene + "OA",
            {detalle("4500123", "27/02/26 08:15", "27/02/26 10:40", "N" + ene + "Z", "10"), kDos}) +
        bloque("SUR", {kTres});
    // The tickets stored from the report, written in Windows-1252 or as a
    // UTF-8 copy after `marca`, perhaps with a stray byte on its first blank line.
    auto guardadas = [&](bool utf8, const std::string& marca, bool perdido = false) {
        Corrida t;
        const fs::path reporte = escribe(t.semana / "boletas.txt", lineas);
        if (utf8) {
            // The report is read and written back as bytes, so no line end or byte changes on the
            // way.
            std::ifstream in(reporte, std::ios::binary);
            const std::string original{std::istreambuf_iterator<char>(in),
                                       std::istreambuf_iterator<char>()};
            in.close();
            std::string copia = runtime::windows1252_to_utf8(original);
            // The first blank line, found as the first "\r\n\r\n", becomes a line holding the
            // single byte 0xFF, which does not start any UTF-8 sequence.
            if (perdido)
                copia.replace(copia.find("\r\n\r\n"), 4, "\r\n\xFF\r\n");
            // marca goes before the converted text; an empty one gives a copy without a byte order
            // mark.
            std::ofstream(reporte, std::ios::binary) << marca << copia;
        }
        EXPECT_TRUE(t.genera(reporte));
        std::vector<std::string> filas;
        db::Recordset rs = t.conexion.open_recordset(
            "SELECT listatrabajo, tecnico, boleta FROM Boletas_Resueltas ORDER BY boleta");
        for (; !rs.eof(); rs.move_next())
            filas.push_back(rs[0].to_text() + "|" + rs[1].to_text() + "|" + rs[2].to_text());
        return filas;
    };
    // The expected rows are UTF-8 literals, so the Windows-1252 report is stored as UTF-8 too;
    // ORDER BY boleta fixes the order.
    const auto original = guardadas(false, "");
    EXPECT_EQ(original, (std::vector<std::string>{"CENTRAL ÑUÑOA|NÑZ|4500123",
                                                  "CENTRAL ÑUÑOA|MLG|4500131", "SUR|JPR|4500177"}));
    EXPECT_EQ(guardadas(true, ""), original);
    // The three bytes of the UTF-8 byte order mark.
    EXPECT_EQ(guardadas(true, "\xEF\xBB\xBF"), original);
    EXPECT_EQ(guardadas(true, "", true), original);
}

TEST(GeneraArchivos, DetailLinesThatCannotBeReadAreLeftOutAndNamedInTheSuccessMessage) {
    Corrida t;
    auto lineas = semanaDeTres();
    lineas[16] = detalle("4500177", "28/02/26 14:30", "el 1 de marzo", "JPR", "5");
    ASSERT_TRUE(t.genera(escribe(t.semana / "boletas.txt", lineas)));
    EXPECT_EQ(t.count("Boletas_Resueltas"), 2);
    // total_omitidas counts the lines left out, and omitidas names them by one-based line number.
    EXPECT_EQ(t.run.total_omitidas, 1);
    EXPECT_EQ(t.run.omitidas, std::vector<long>{17});

    const std::string exito = "Los archivos fueron generados con éxito.";
    // mensaje_de_exito builds the success text from a count and a line list. It adds nothing for
    // zero, a singular sentence for one and a plural one for more, and when the count passes the
    // ten lines listed it says these are the first ten.
    const struct {
        long total;
        std::vector<long> lineas;
        std::string mensaje;
    } casos[] = {
        {0, {}, exito},
        {1, {17}, exito + "\nSe dejó fuera 1 línea que no se pudo leer: la línea 17."},
        {3,
         {8, 9, 40},
         exito + "\nSe dejaron fuera 3 líneas que no se pudieron leer: las líneas 8, "
                 "9, 40."},
        {12,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         exito + "\nSe dejaron fuera 12 líneas que no se pudieron leer: las 10 primeras son las "
                 "líneas 1, 2, 3, 4, 5, 6, 7, 8, 9, 10."},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(quality::mensaje_de_exito(caso.total, caso.lineas), caso.mensaje) << caso.total;
}

TEST(GeneraArchivos, TheProgressWindowFollowsTheReadingAndTheSampling) {
    Corrida t;
    // The sample report, with eight tickets in two blocks, is copied into the week's folder so its
    // workbooks are written there.
    const fs::path reporte = fs::path(QUALITY_TEST_DATA) / "boletas_resv_car0305.txt";
    const fs::path copia = t.semana / reporte.filename();
    fs::create_directories(t.semana);
    fs::copy_file(reporte, copia);
    ASSERT_TRUE(t.genera(copia));

    const auto& cambios = t.avance.cambios;
    EXPECT_EQ(cambios.front().tipo, Cambio::Mostrar);
    EXPECT_EQ(cambios.back().tipo, Cambio::Descargar);
    // The upper bar: from 0 to below the report's length, always growing.
    const long largo = static_cast<long>(fs::file_size(copia));
    const auto arriba = t.avance.valores(Barra::Barrita);
    EXPECT_EQ(arriba.front(), 0);
    for (std::size_t i = 1; i < arriba.size(); ++i)
        EXPECT_GT(arriba[i], arriba[i - 1]);
    EXPECT_LE(arriba.back(), largo);
    for (const auto& c : cambios) {
        if (c.tipo == Cambio::Barra && c.cual == int(Barra::Barrita)) {
            EXPECT_EQ(c.maximo, largo);
        }
    }
    // One percentage per ticket, then " 100" when the reading is done.
    const auto porcentajes = t.avance.textos(Etiqueta::lblporc);
    // Eight tickets give eight percentages; the ninth, " 100", has a leading blank.
    EXPECT_EQ(porcentajes.size(), 9u);
    EXPECT_EQ(porcentajes.back(), " 100");
    // The lower bar over the eight tickets, stopping five below its maximum.
    EXPECT_EQ(t.avance.valores(Barra::Barrita2), (std::vector<long>{0, 1, 2, 3}));
    // Each lower-bar value v shows as 100*v/8 cut down by integer division: 1 gives 12, 2 gives
    // 25, 3 gives 37.
    EXPECT_EQ(t.avance.textos(Etiqueta::lblporc1), (std::vector<std::string>{"12", "25", "37"}));
    EXPECT_EQ(t.avance.textos(Etiqueta::lblbole),
              (std::vector<std::string>{"Boletas aleatorias terminadas"}));
}

}  // namespace
