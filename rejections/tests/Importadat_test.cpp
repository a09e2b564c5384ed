// The main window of riruzoz through the program's services: the database
// at start, the file pick with its guard, the delete command, the menus.

#include "Importadat.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/mount.h>

#include "Module1.h"
#include "database/database.h"
#include "frmAbout.h"
#include "held_database.h"
#include "program_folder.h"
#include "qt_printers.h"
#include "riruzozs_database.h"
#include "runtime/clock.h"
#include "runtime/date_serial.h"
#include "sample_file_text.h"
#include "temp_dir.h"
#include "test_program.h"

namespace rejections::testing {
namespace {

using testsupport::TempDir;

// Fixture: a new riruzozs.mdb in a temporary folder with one central, the program folder pointed
// there, a clock fixed at 1 July 2008, and a test program for riruzoz; the window opens only in
// start().
class ImportadatWindow : public ::testing::Test {
protected:
    ImportadatWindow() {
        create_riruzozs_file(file);
        // This connection is local to the constructor and closes when it returns, so the window
        // later opens the file alone.
        db::Database database(file);
        database.execute(
            "INSERT INTO Centrales VALUES ('MEXCCO01', 'Mexico Centro', '5ESS', 'Metro')");
    }

    // Returns null when the window fails to open, and also stores the pointer the other helpers
    // use.
    Importadat* start() { return window = app.show<Importadat>(forms::Modeless, modulo); }

    // A sample file of one block with `records` records of central MEXCCO01.
    std::string sample_file(const std::string& name, int records = 1) {
        // The block is a header with the central and a date line, the COLLECTION and LA lines, one
        // sample line per record, then RE and the detail lines of the same records in the same
        // order.
        std::vector<std::string> lines = {"CI MEXCCO01", linea_fecha("Jun", "15", "10:45"),
                                          "COLLECTION", "LA"};
        std::vector<std::string> details;
        for (int i = 1; i <= records; ++i) {
            const Registro r = registro("MEXCCO01", i);
            lines.push_back(linea_muestra(r, false, "TRcd 00012"));
            details.push_back(linea_detalle(r));
        }
        lines.push_back("RE");
        lines.insert(lines.end(), details.begin(), details.end());
        // The file goes in the muestras subfolder of the test folder, and its full path is
        // returned for pick.
        return dir.write("muestras/" + name, texto(lines)).string();
    }

    long long count(const std::string& table) {
        db::Database database(file);
        // Opens a separate connection for every count, and brackets the table name, since names
        // such as Riruzozs alta contain a space.
        return database.scalar("SELECT count(*) FROM [" + table + "]").to_number();
    }

    void click(const char* name) { window->findChild<QPushButton*>(name)->click(); }
    void trigger(const char* name) { window->findChild<QAction*>(name)->trigger(); }

    void pick(const std::string& path) {
        // A queued path answers the next file request; with none queued, as in the cancelled-pick
        // test, the request comes back empty.
        app.files.paths.push_back(QString::fromStdString(path));
        click("conv");
    }

    TempDir dir;
    std::filesystem::path file = dir.path() / "riruzozs.mdb";
    ProgramFolder folder{dir.path()};
    // The fixed clock supplies the year of a file's date: under 2008, AB80615b.txt gives 08/06/15.
    runtime::FixedClock clock{runtime::date_serial(2008, 7, 1)};
    // Declared after the clock it installs, so the clock outlives the scope that uses it.
    runtime::ScopedClock scoped{clock};
    // Declared before the test program, so the module and its database outlive the windows that
    // use them.
    Module1 modulo;
    forms::TestProgram app{"riruzoz"};
    Importadat* window = nullptr;
};

TEST_F(ImportadatWindow, KeepsItsSize) {
    ASSERT_NE(start(), nullptr);
    // An empty string means no size fault was found.
    EXPECT_EQ(forms::sizeFaults(*window), "");
}

TEST_F(ImportadatWindow, ShowsItsCaptionButtonsAndMenus) {
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(window->windowTitle(), "Datos de Riruzozs");
    const std::pair<const char*, const char*> buttons[] = {{"conv", "&Importa Archivo"},
                                                           {"Command2", "&Regs. Muestra"},
                                                           {"Command3", "&Borra Datos"},
                                                           {"Command4", "&Ver Totales"},
                                                           {"Command1", "F&in"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(window->findChild<QPushButton*>(name)->text(), caption) << name;
    const std::pair<const char*, const char*> items[] = {{"Menu_Archivo", "&Archivo"},
                                                         {"Menu_Importa", "&Importa Archivo"},
                                                         {"Menu_regfac", "&Registros Muestra"},
                                                         {"vertot", "&Ver Totales"},
                                                         {"menu_borra", "&Borra Datos"},
                                                         {"menu_fin", "&Salir"},
                                                         {"menu_ver", "&Ver"},
                                                         {"menu_acerca", "&Acerca de"}};
    for (const auto& [name, caption] : items)
        EXPECT_EQ(window->findChild<QAction*>(name)->text(), caption) << name;
    // Opening the window opens the module's database.
    EXPECT_TRUE(modulo.base_datos.is_open());
}

TEST(ImportadatStart, AMissingBrokenOrForeignDatabaseIsNamedAndTheProgramEnds) {
    enum class File { Missing, Text, Empty, OtherTables };
    // Four kinds of bad store: none at all, a text file, an empty file, and a real database
    // without the program's tables; each must end the program with code 1 and one message naming
    // the file.
    for (const File kind : {File::Missing, File::Text, File::Empty, File::OtherTables}) {
        TempDir dir;
        const auto file = dir.path() / "riruzozs.mdb";
        if (kind == File::Text)
            dir.write("riruzozs.mdb", "not a database at all, just text");
        if (kind == File::Empty)
            dir.write("riruzozs.mdb", "");
        if (kind == File::OtherTables)
            db::Database::create_file(file, "CREATE TABLE otra (x);");
        ProgramFolder folder{dir.path()};
        Module1 modulo;
        forms::TestProgram app{"riruzoz"};
        EXPECT_EQ(app.show<Importadat>(forms::Modeless, modulo), nullptr);
        EXPECT_TRUE(app.ended());
        EXPECT_EQ(app.exitCode(), 1);
        ASSERT_EQ(app.messages.shown.size(), 1u);
        EXPECT_TRUE(app.messages.shown[0].text.contains(file.c_str()))
            << app.messages.shown[0].text.toStdString();
        if (kind == File::Empty || kind == File::OtherTables) {
            EXPECT_EQ(app.messages.shown[0].text.toStdString(),
                      "El archivo '" + file.string() + "' no es la base de datos de riruzoz.");
        }
        EXPECT_EQ(app.messages.shown[0].title, "riruzoz");
        // The start must not create a missing file or write into an empty one, which the size
        // staying zero confirms.
        EXPECT_EQ(std::filesystem::exists(file), kind != File::Missing);
        if (kind == File::Empty) {
            EXPECT_EQ(std::filesystem::file_size(file), 0u);
        }
        // After the failure the module's database stays closed.
        EXPECT_FALSE(modulo.base_datos.is_open());
    }
}

TEST_F(ImportadatWindow, ACancelledPickImportsNothingAndRestoresThePointer) {
    start();
    click("conv");
    ASSERT_EQ(app.files.requests.size(), 1u);
    EXPECT_EQ(app.files.requests[0].title, "Archivo de Facturación");
    EXPECT_EQ(app.files.requests[0].filter, "Archivos de Riruzozs");
    // A first pick opens at the root folder with no name proposed.
    EXPECT_EQ(app.files.requests[0].initialDir, "/");
    EXPECT_EQ(app.files.requests[0].fileName, "");
    EXPECT_TRUE(app.messages.shown.empty());
    EXPECT_EQ(count("Archivos Alta"), 0);
    EXPECT_EQ(window->fecha_de_archivo, "");
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(app.cursor.waiting);
}

TEST_F(ImportadatWindow, ImportsThePickedFileOnceAndOpensTheNextPickInItsFolder) {
    start();
    const std::string ruta = sample_file("AB80615b.txt", 2);
    pick(ruta);
    EXPECT_EQ(window->fecha_de_archivo, "08/06/15");
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "Se capturaron  2 registros muestra");
    EXPECT_EQ(app.messages.shown[0].title, "Fin de importación");
    EXPECT_EQ(count("Riruzozs alta"), 2);
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(app.cursor.waiting);
    // The wait pointer is turned on once and off once during the import.
    EXPECT_EQ(app.cursor.changes, (std::vector<bool>{true, false}));

    // A second pick of the same file is refused and nothing is added: there are still two records
    // and one file row.
    pick(ruta);
    ASSERT_EQ(app.messages.shown.size(), 2u);
    EXPECT_EQ(app.messages.shown[1].text, "Archivo ya capturado");
    EXPECT_EQ(app.messages.shown[1].title, "Error en Archivo");
    EXPECT_EQ(count("Riruzozs alta"), 2);
    EXPECT_EQ(count("Archivos Alta"), 1);
    // After an import, the next request opens in the picked file's folder, with its trailing
    // separator.
    EXPECT_EQ(app.files.requests[1].initialDir,
              QString::fromStdString((dir.path() / "muestras/").string()));

    // A cancelled pick after them still opens in that folder, and forgets it.
    click("conv");
    EXPECT_EQ(app.files.requests[2].initialDir,
              QString::fromStdString((dir.path() / "muestras/").string()));
    click("conv");
    // The second cancelled pick goes back to the root, so the folder is kept for one cancel only.
    EXPECT_EQ(app.files.requests[3].initialDir, "/");
}

// Another program reading the database past the wait holds off the import's
// COMMIT: the import is rolled back at once and told, nothing of the file is
// stored, nothing of riruzoz holds the file once the reader lets go, and the
// file picked again is imported.
TEST_F(ImportadatWindow, AnImportAReaderHoldsOffIsToldStoresNothingAndImportsWhenPickedAgain) {
    start();
    const std::string ruta = sample_file("AB80615.txt", 2);
    {
        // The reader keeps its read hold for the whole scope, so the import cannot commit while it
        // lives.
        testsupport::HeldDatabase reader(file, testsupport::HeldDatabase::Hold::Reading);
        pick(ruta);
        ASSERT_EQ(app.messages.shown.size(), 1u);
        EXPECT_EQ(app.messages.shown[0].text.toStdString(),
                  "No se pudo capturar el archivo " + ruta +
                      ".\nLa base de datos respondió: La base de datos está bloqueada por otro "
                      "programa.\nNo se guardó ningún registro del archivo.");
        // No transaction is left open after the rollback.
        EXPECT_FALSE(modulo.base_datos.in_transaction());
    }
    EXPECT_EQ(count("Riruzozs alta"), 0);
    EXPECT_EQ(count("Archivos Alta"), 0);
    {
        // With no busy wait, these writes need the file free at once; they show riruzoz no longer
        // holds it once the reader has gone.
        db::Database other(file, db::OpenOptions{.busy_timeout_ms = 0});
        other.execute("DELETE FROM [Archivos Alta]");
        other.execute("INSERT INTO [Archivos Alta] VALUES ('otro.txt', '08/06/15')");
        other.execute("DELETE FROM [Archivos Alta]");
    }
    pick(ruta);
    ASSERT_EQ(app.messages.shown.size(), 2u);
    EXPECT_EQ(app.messages.shown[1].text, "Se capturaron  2 registros muestra");
    EXPECT_EQ(count("Riruzozs alta"), 2);
}

TEST_F(ImportadatWindow, TheFilesDateTakesTheYearFromTheClock) {
    // Set before start so the window reads 2011 as the year.
    clock.set(runtime::date_serial(2011, 1, 3));
    start();
    struct Case {
        std::string name;
        std::string fecha;
    };
    // The year comes from the clock, and a trailing b leaves the date as it is without it. A
    // trailing E shifts the month and day to 61 and 5E, which are stored as they are.
    for (const Case& c : {Case{"AB10615.txt", "11/06/15"}, Case{"AB10615b.txt", "11/06/15"},
                          Case{"AB10615E.txt", "11/61/5E"}}) {
        pick(sample_file(c.name));
        EXPECT_EQ(window->fecha_de_archivo, c.fecha) << c.name;
    }
    db::Database database(file);
    EXPECT_EQ(database.scalar("SELECT fecha FROM [Archivos Alta] WHERE archivo = 'AB10615E.txt'")
                  .to_text(),
              "11/61/5E");
}

TEST_F(ImportadatWindow, DeletingCountsTheFilesInTheSingularOrPlural) {
    start();
    struct Case {
        int files;
        std::string text;
    };
    int picked = 0;
    // Zero and one file take the singular archivo, two the plural.
    for (const Case& c : {Case{0, "Se borraron registros de facturación de 0 archivo muestra."},
                          Case{1, "Se borraron registros de facturación de 1 archivo muestra."},
                          Case{2, "Se borraron registros de facturación de 2 archivos muestra."}}) {
        // Names run AB80610.txt, AB80611.txt and AB80612.txt across the cases, so no pick is
        // refused as already captured.
        for (int i = 0; i < c.files; ++i)
            pick(sample_file("AB8061" + std::to_string(picked++) + ".txt"));
        app.messages.shown.clear();
        click("Command3");
        ASSERT_EQ(app.messages.shown.size(), 1u) << c.files;
        EXPECT_EQ(app.messages.shown[0].text, QString::fromStdString(c.text));
        EXPECT_EQ(app.messages.shown[0].title, "Riruzozs de Facturación");
        EXPECT_EQ(count("Riruzozs alta"), 0);
        EXPECT_EQ(count("Archivos Alta"), 0);
    }
    // The files deleted may be imported again.
    app.messages.shown.clear();
    pick(sample_file("AB80610.txt"));
    EXPECT_EQ(app.messages.shown.back().text, "Se capturaron  1 registros muestra");
}

TEST_F(ImportadatWindow, AFailingDeleteShowsTheErrorAndNoCount) {
    {
        db::Database database(file);
        // Replacing every saved action's statement with one on a missing table makes the delete
        // command fail.
        database.execute("UPDATE saved_actions SET sql = 'DELETE FROM [No such table]'");
    }
    start();
    trigger("menu_borra");
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_TRUE(app.messages.shown[0].text.startsWith("Error: 3000 "))
        << app.messages.shown[0].text.toStdString();
    // The count sentence is not shown after a failure.
    EXPECT_FALSE(app.messages.shown[0].text.contains("archivo"));
}

// A store on a disk that can only be read: the user is told so in Spanish,
// in the message's form, without the statement that met it.
TEST(ImportadatDelete, ADatabaseThatCanOnlyBeReadIsNamedSoWithoutItsStatement) {
    TempDir dir;
    const auto disk = dir.path() / "disco";
    std::filesystem::create_directory(disk);
    // Mounting needs privileges; where it fails the test is skipped.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "a disk of its own can't be mounted here";
    create_riruzozs_file(disk / "riruzozs.mdb");
    ::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m");
    QString shown;
    {
        ProgramFolder folder{disk};
        Module1 modulo;
        forms::TestProgram app{"riruzoz"};
        Importadat* window = app.show<Importadat>(forms::Modeless, modulo);
        if (window) {
            window->findChild<QPushButton*>("Command3")->click();
            if (!app.messages.shown.empty())
                shown = app.messages.shown.back().text;
        }
    }
    ::umount2(disk.c_str(), MNT_DETACH);
    EXPECT_EQ(shown.toStdString(),
              "Error: 3000 La base de datos es de solo lectura: no se puede escribir en su "
              "archivo o en su carpeta.");
}

TEST_F(ImportadatWindow, TheMenusDoWhatTheirButtonsDo) {
    start();
    trigger("Menu_Importa");
    EXPECT_EQ(app.files.requests.size(), 1u);
    trigger("menu_acerca");
    auto* about = app.find<shell::frmAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "Acerca de Dovrane");
    EXPECT_TRUE(window->isVisible());
    // Centred over it.
    const QPoint offset = about->frameGeometry().center() - window->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
}

TEST_F(ImportadatWindow, FinClosesTheDatabaseAndEndsTheProgram) {
    for (const char* way : {"Command1", "menu_fin"}) {
        forms::TestProgram program{"riruzoz"};
        window = program.show<Importadat>(forms::Modeless, modulo);
        ASSERT_NE(window, nullptr);
        // An about window is also open, so ending must close more than the main window.
        program.show<shell::frmAbout>(forms::Modeless, shell::dovraneTexts());
        if (std::string(way) == "Command1")
            click(way);
        else
            trigger(way);
        // Each pass has its own test program but shares one Module1, so the database is opened and
        // closed twice over.
        EXPECT_TRUE(program.ended()) << way;
        EXPECT_FALSE(modulo.base_datos.is_open()) << way;
    }
}

// The demo's own sample file and centrals: every block kind, a skipped
// block and the listing's furniture, imported without a complaint.
TEST(ImportadatDemo, TheDemoSampleFileImportsWhole) {
    TempDir dir;
    const std::filesystem::path demo = RIRUZOZ_DEMO_DIR;
    create_riruzozs_file(dir.path() / "riruzozs.mdb");
    {
        db::Database database(dir.path() / "riruzozs.mdb");
        // The centrals go in before the window opens, so the demo samples' centrals are known at
        // import.
        EXPECT_EQ(load_centrales(database, demo / "centrales.csv"), 3u);
    }
    ProgramFolder folder{dir.path()};
    Module1 modulo;
    forms::TestProgram app{"riruzoz"};
    auto* window = app.show<Importadat>(forms::Modeless, modulo);
    ASSERT_NE(window, nullptr);
    app.files.paths.push_back(QString::fromStdString((demo / "CO80615.txt").string()));
    // Called directly rather than through the button, with the demo file queued as the pick.
    window->conv_Click();
    // Streams the first message on failure so that an unexpected complaint can be read.
    ASSERT_EQ(app.messages.shown.size(), 1u) << app.messages.shown[0].text.toStdString();
    EXPECT_EQ(app.messages.shown[0].text, "Se capturaron  6 registros muestra");
    db::Database database(dir.path() / "riruzozs.mdb");
    EXPECT_EQ(database.scalar("SELECT count(*) FROM prueba WHERE [T Error] = 'RATING'").to_text(),
              "3");
    EXPECT_EQ(database.scalar("SELECT sum(trcd) FROM [Riruzozs alta]").to_text(),
              "111");  // 12 + 22 + 32 + 45
    EXPECT_EQ(database.scalar("SELECT sum(trsd) FROM [Riruzozs alta]").to_text(), "7");
}

}  // namespace
}  // namespace rejections::testing
