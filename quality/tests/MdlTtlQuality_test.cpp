/*
 * Checks MdlTtlQuality's start-up and its lookups. iniciadatos opens Ternova.mdb in the folder
 * named by the program-folder variable, loads the month names and the reception and resolution
 * limits from Prioridades, and completes workbooks a killed run left pending, warning through
 * aviso_de_inicio when it cannot. Each TernovaFolder sets that variable and builds a database from
 * the real schema, so it must exist before iniciadatos runs. obtenmes and rangoprioridad need no
 * database.
 */
#include "MdlTtlQuality.h"

#include <gtest/gtest.h>

#include <fstream>

#include "LibrosSemana.h"
#include "held_database.h"
#include "ternova_fixture.h"

using quality::MdlTtlQuality;

TEST(MdlTtlQuality, IniciadatosLoadsMonthsAndTheInstalledLimits) {
    TernovaFolder f;
    MdlTtlQuality m;
    m.iniciadatos();
    EXPECT_TRUE(m.conexion.is_open());
    EXPECT_EQ(m.meses[0], "Enero");
    EXPECT_EQ(m.meses[11], "Diciembre");
    EXPECT_EQ(m.tiemposrec, (std::array<double, 4>{15, 30, 60, 0}));
    EXPECT_EQ(m.tiemposres, (std::array<double, 4>{120, 360, 720, 0}));
}

TEST(MdlTtlQuality, LimitsFollowMenorAndKeepTheFirstFourOfAKind) {
    TernovaFolder f;
    {
        db::Database d(f.file);
        // All installed rows are removed, so only the eight below count.
        d.execute("DELETE * FROM Prioridades;");
        // REC rows sorted by menor give 10 to 1, 20 to 2, 30 to 3, with the lowercase 'rec' still
        // counted. RES rows sorted by menor give 1 to 10, 2 to Null read as 0, 3 to 30, 4 to 40,
        // and then menor 5.
        d.execute(
            "INSERT INTO Prioridades (num, tipo, menor, tiempo) VALUES (1, 'REC', 10, 1),"
            " (2, 'REC', 30, 3), (3, 'rec', 20, 2), (4, 'RES', 5, 50), (5, 'RES', 1, 10),"
            " (6, 'RES', 2, NULL), (7, 'RES', 3, 30), (8, 'RES', 4, 40)");
    }
    MdlTtlQuality m;
    m.iniciadatos();
    EXPECT_EQ(m.tiemposrec, (std::array<double, 4>{1, 2, 3, 0}));     // a slot never filled is 0
    EXPECT_EQ(m.tiemposres, (std::array<double, 4>{10, 0, 30, 40}));  // fifth row left out
}

// The workbooks of a stored week that a kill left under their temporary
// names, while another program reads the database past the wait: the start
// goes on and says they wait for the next try, holding nothing; the next
// start puts them in place and drops their rows.
TEST(MdlTtlQuality, WorkbooksLeftByAKillThatCantBeCompletedNowAreToldAndCompletedLater) {
    TernovaFolder f;
    // A workbook left under its temporary name, with a Libros_Pendientes row marked listo for it.
    const auto temporal = f.folder.path() / "~rand_boltec_wklist0305.xls.tmp";
    const auto final = f.folder.path() / "rand_boltec_wklist0305.xls";
    std::ofstream(temporal) << "libro";
    {
        db::Database d(f.file);
        d.execute(quality::kLibrosPendientesSql);
        d.execute("INSERT INTO Libros_Pendientes (temporal, final, listo) VALUES (?, ?, 1)",
                  {temporal.string(), final.string()});
    }
    // Each call opens a new connection, so it counts what has been committed.
    auto pendientes = [&] {
        return db::Database(f.file).scalar("SELECT count(*) FROM Libros_Pendientes").to_number();
    };
    {
        // Another connection holds the database for reading while this start runs.
        testsupport::HeldDatabase lector(f.file, testsupport::HeldDatabase::Hold::Reading);
        MdlTtlQuality m;
        m.iniciadatos();
        EXPECT_EQ(m.aviso_de_inicio, std::string(quality::kLibrosSinCompletar) +
                                         "\nLa base de datos está bloqueada por otro programa.");
        // The start gives up on the pending workbook without leaving a transaction open, and it
        // still loads the limits.
        EXPECT_FALSE(m.conexion.in_transaction());
        EXPECT_EQ(m.tiemposrec, (std::array<double, 4>{15, 30, 60, 0}));
    }
    // The pending row survives the blocked start.
    EXPECT_EQ(pendientes(), 1);
    MdlTtlQuality m;
    // With the reader gone, the next start renames the workbook into place, deletes its row and
    // warns of nothing.
    m.iniciadatos();
    EXPECT_EQ(m.aviso_de_inicio, "");
    EXPECT_EQ(pendientes(), 0);
    EXPECT_TRUE(std::filesystem::exists(final));
    EXPECT_FALSE(std::filesystem::exists(temporal));
}

TEST(MdlTtlQuality, AMissingDatabaseIsNamedAndNeverCreated) {
    testsupport::TempDir empty;
    // An empty folder is made the program folder.
    setenv(runtime::kProgramFolderVariable, empty.path().c_str(), 1);
    MdlTtlQuality m;
    try {
        m.iniciadatos();
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Ternova.mdb"), std::string::npos);
    }
    // Opening must not create the database file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(empty.path() / "Ternova.mdb"));
    unsetenv(runtime::kProgramFolderVariable);
}

TEST(MdlTtlQuality, ObtenmesTakesOnlyExactMonthNames) {
    MdlTtlQuality m;
    m.obtenmes("Marzo");
    EXPECT_EQ(m.mesactual, 3);
    // Matching is exact: other case, another spelling, an empty name or a trailing space is
    // ignored and leaves mesactual as it was.
    for (const char* not_a_month : {"marzo", "MARZO", "Setiembre", "", "Marzo "}) {
        m.obtenmes(not_a_month);
        EXPECT_EQ(m.mesactual, 3) << not_a_month;
    }
    m.obtenmes("Diciembre");
    EXPECT_EQ(m.mesactual, 12);
}

TEST(MdlTtlQuality, RangoprioridadBands) {
    struct Case {
        int prioridad;
        std::optional<int> element;
    } cases[] = {{1, 0},
                 {33, 0},
                 {34, 1},
                 {66, 1},
                 {67, 2},
                 {99, 2},
                 {0, std::nullopt},
                 {100, std::nullopt},
                 {-5, std::nullopt}};
    // 1 to 33, 34 to 66 and 67 to 99 map to elements 0, 1 and 2. Zero, 100 and negatives have no
    // element.
    for (const Case& c : cases)
        EXPECT_EQ(MdlTtlQuality::rangoprioridad(c.prioridad), c.element) << c.prioridad;
}
