// The main window through the services: the file pick, the import into
// factura.mdb in a program folder of the test's own, the delete command,
// the menus and their shortcuts, and a missing database at start.

#include "Importadat.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "FacturaDatabase.h"
#include "Filtra.h"
#include "Module1.h"
#include "billing_dump.h"
#include "database/database.h"
#include "frmAbout.h"
#include "frmSplash.h"
#include "held_database.h"
#include "qt_printers.h"
#include "runtime/program_folder.h"
#include "start.h"
#include "temp_dir.h"
#include "test_program.h"
#include "zovavidevir_fixture.h"

namespace {

using billing::Importadat;
using billingtest::dumpLines;
using billingtest::numberedRecord;
using billingtest::RecordType;

using billingtest::ProgramFolder;

// Each test gets a fresh folder, program and window. Members are initialised in declaration order,
// so `folder` exists before `window` is shown, and showing it runs Form_Load, which opens
// factura.mdb in that folder.
class MainWindow : public testing::Test {
protected:
    ProgramFolder folder;
    forms::TestProgram app{"Zovavidevir"};
    billing::Module1 modulo;
    // Null when Form_Load ends the program, as at 799; the tests that use this fixture expect a
    // window.
    Importadat* window = app.show<Importadat>(forms::Modeless, modulo);

    template <class T>
    T* find(const char* name) {
        // findChild searches the whole tree of children by object name, menu actions included.
        T* control = window->findChild<T*>(name);
        // A non-fatal check that names the missing control but still returns the null pointer, so
        // a caller that goes on needs its own ASSERT_NE, as at 716.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // A billing file of `count` type 01 records in 64-digit lines.
    QString dump(int count) {
        // The record types alternate by position: odd numbers are Type01 and even ones Type02, so
        // dump(3) holds Type01, Type02, Type01, numbered 1 to 3.
        std::string stream;
        for (int i = 1; i <= count; ++i) {
            stream += numberedRecord(i % 2 ? RecordType::Type01 : RecordType::Type02, i);
        }
        // The "FILE 01" header line comes first, then the stream cut by dumpLines; the file's full
        // path is what the fake file dialog hands back.
        const auto path = folder.dir.write("llamadas.txt", "FILE 01\r\n" + dumpLines(stream, 64));
        return QString::fromStdString(path.string());
    }
    long long storedRows() {
        // A connection of its own to the file, apart from `modulo.base_datos`, so it counts only
        // what an import or delete has committed.
        db::Database base(folder.dir.path() / "factura.mdb");
        return base.scalar("SELECT count(*) FROM prueba").integer();
    }
};

// The window's title, four buttons and busy label, and the database opened at load; Label1 starts
// hidden until an import runs.
TEST_F(MainWindow, OpensItsDatabaseAndShowsItsControls) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Datos de Facturación");
    EXPECT_TRUE(modulo.base_datos.is_open());
    EXPECT_EQ(find<QPushButton>("conv")->text(), "&Importa Archivo");
    EXPECT_EQ(find<QPushButton>("Command2")->text(), "&Reg.de Facturación");
    EXPECT_EQ(find<QPushButton>("Command3")->text(), "&Borra Datos");
    EXPECT_EQ(find<QPushButton>("Command1")->text(), "F&in");
    EXPECT_EQ(find<QLabel>("Label1")->text(), "Importando...");
    EXPECT_FALSE(find<QLabel>("Label1")->isVisible());
}

TEST_F(MainWindow, KeepsItsSize) {
    EXPECT_EQ(forms::sizeFaults(*window), "");
}

// One queued path answers the one open request; the import's closing message, the stored count and
// the cursor history all come from that single click.
TEST_F(MainWindow, ImportsThePickedFileAndTellsHowManyRecordsItStored) {
    app.files.paths.push_back(dump(3));
    find<QPushButton>("conv")->click();
    ASSERT_EQ(app.files.requests.size(), 1u);
    EXPECT_EQ(app.files.requests[0].filter, "Archivos de Facturación");
    EXPECT_EQ(app.files.requests[0].fileName, "");
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "Se capturaron  3 registros ");
    EXPECT_EQ(app.messages.shown[0].title, "Fin de importación");
    EXPECT_EQ(app.messages.shown[0].style, forms::msg::OkOnly);
    EXPECT_EQ(storedRows(), 3);
    // The click's hourglass around the import's own; the label is gone again.
    EXPECT_EQ(app.cursor.changes, (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(find<QLabel>("Label1")->isVisible());
}

// Another program reading the database past the wait holds off the import's
// COMMIT: the import is rolled back at once and told, nothing of the file is
// stored, nothing of the program holds the file once the reader lets go, and
// the file picked again is imported.
TEST_F(MainWindow, AnImportAReaderHoldsOffIsToldStoresNothingAndImportsWhenPickedAgain) {
    // The same file is used for both attempts, so the second import proves the first left no
    // partial rows behind.
    const QString archivo = dump(3);
    const auto base = folder.dir.path() / "factura.mdb";
    {
        testsupport::HeldDatabase reader(base, testsupport::HeldDatabase::Hold::Reading);
        app.files.paths.push_back(archivo);
        find<QPushButton>("conv")->click();
        ASSERT_EQ(app.messages.shown.size(), 1u);
        EXPECT_EQ(app.messages.shown[0].text,
                  "No se pudo capturar el archivo " + archivo +
                      ".\nLa base de datos respondió: La base de datos está bloqueada por otro "
                      "programa.\nNo se guardó ningún registro del archivo.");
        // A rollback leaves the program's connection outside any transaction, so later work on it
        // starts clean.
        EXPECT_FALSE(modulo.base_datos.in_transaction());
    }
    EXPECT_EQ(storedRows(), 0);
    {
        // With a zero wait, this create-and-drop write fails at once if any lock on the file is
        // still held, so succeeding shows the program released it.
        db::Database other(base, db::OpenOptions{.busy_timeout_ms = 0});
        other.execute_script("CREATE TABLE otra (x); DROP TABLE otra;");
    }
    app.files.paths.push_back(archivo);
    find<QPushButton>("conv")->click();
    ASSERT_EQ(app.messages.shown.size(), 2u);
    EXPECT_EQ(app.messages.shown[1].text, "Se capturaron  3 registros ");
    EXPECT_EQ(storedRows(), 3);
}

// No path is queued, so the dialog answers with an empty name; conv_Click skips the import but
// still turns the hourglass off.
TEST_F(MainWindow, ACancelledDialogImportsNothingAndSaysNothing) {
    find<QPushButton>("conv")->click();
    EXPECT_EQ(app.files.requests.size(), 1u);
    EXPECT_TRUE(app.messages.shown.empty());
    EXPECT_EQ(storedRows(), 0);
    EXPECT_FALSE(app.cursor.waiting);
}

// A path in the folder that was never written: the import reports it under "Error en Archivo", and
// the hourglass ends up off.
TEST_F(MainWindow, AFileThatCantBeOpenedIsNamedUnderItsTitle) {
    const QString missing = QString::fromStdString((folder.dir.path() / "no.txt").string());
    app.files.paths.push_back(missing);
    find<QPushButton>("conv")->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "No se puede abrir el archivo " + missing);
    EXPECT_EQ(app.messages.shown[0].title, "Error en Archivo");
    EXPECT_FALSE(app.cursor.waiting);
}

// The first delete runs on an empty store and must show nothing; the second removes the four
// imported rows within one committed transaction.
TEST_F(MainWindow, BorraDatosEmptiesTheStoreSilentlyEmptyOrNot) {
    find<QPushButton>("Command3")->click();
    EXPECT_TRUE(app.messages.shown.empty());
    EXPECT_EQ(storedRows(), 0);
    app.files.paths.push_back(dump(4));
    find<QPushButton>("conv")->click();
    ASSERT_EQ(storedRows(), 4);
    find<QPushButton>("Command3")->click();
    EXPECT_EQ(storedRows(), 0);
    EXPECT_EQ(app.messages.shown.size(), 1u);  // the import's closing message alone
    // The program's own connection sees the empty store too.
    EXPECT_EQ(modulo.base_datos.scalar("SELECT count(*) FROM prueba").integer(), 0);
}

// With the file gone, Command3_Click's own db::Database cannot open it, and the catch shows the
// engine's text, which names the file, under the program's title.
TEST_F(MainWindow, ADeleteThatFailsShowsTheEnginesError) {
    std::filesystem::remove(folder.dir.path() / "factura.mdb");
    find<QPushButton>("Command3")->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_TRUE(app.messages.shown[0].text.startsWith("Error: 3000 "))
        << app.messages.shown[0].text.toStdString();
    EXPECT_TRUE(app.messages.shown[0].text.contains("factura.mdb"));
    EXPECT_EQ(app.messages.shown[0].title, "Zovavidevir");
}

// Command1_Click unloads the window first, so Form_Unload closes the database before end() quits
// with the default code 0.
TEST_F(MainWindow, FinUnloadsTheWindowClosesTheDatabaseAndEndsTheProgram) {
    find<QPushButton>("Command1")->click();
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_FALSE(modulo.base_datos.is_open());
}

// Each menu entry has its shortcut and does what its button does.
TEST_F(MainWindow, MenuEntriesAndTheirShortcutsDoWhatTheButtonsDo) {
    struct Entry {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    const Entry entries[] = {
        {"Menu_Importa", "&Importa Archivo", QKeySequence("Ctrl+I")},
        {"Menu_regfac", "&Registro de Facturación", QKeySequence("Ctrl+R")},
        {"menu_borra", "&Borra Datos", QKeySequence("Ctrl+B")},
        {"menu_fin", "&Salir", QKeySequence("Ctrl+S")},
        {"menu_acerca", "&Acerca de", QKeySequence("Ctrl+A")},
    };
    // Checks only the caption and shortcut of each entry; what each key does is tested below.
    for (const Entry& entry : entries) {
        auto* action = find<QAction>(entry.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), entry.caption) << entry.name;
        EXPECT_EQ(action->shortcut(), entry.shortcut) << entry.name;
    }

    // The keys themselves, typed into the active window:
    window->activateWindow();
    // Shortcuts reach the window only while it is active, so each key sequence waits for
    // activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    app.files.paths.push_back(dump(2));
    QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(app.files.requests.size(), 1u);
    EXPECT_EQ(storedRows(), 2);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "Se capturaron  2 registros ");
    QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(storedRows(), 0);
    // Command2_Click hides this window and opens Filtra modeless; clicking Cierra unloads Filtra,
    // whose Form_Unload shows this window again.
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
    auto* filtra = app.find<billing::Filtra>();
    ASSERT_NE(filtra, nullptr);
    EXPECT_TRUE(filtra->isVisible());
    EXPECT_FALSE(window->isVisible());
    filtra->findChild<QPushButton*>("Cierra")->click();
    EXPECT_TRUE(window->isVisible());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The about window is modeless and does not hide this one; it is closed through cmdOK before
    // Ctrl+S is typed into this window.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    auto* about = app.find<shell::frmAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(window->isVisible());
    about->findChild<QPushButton*>("cmdOK")->click();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Ctrl+S is "&Salir", wired to Command1_Click, so the program ends and the database closes.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(modulo.base_datos.is_open());
}

TEST_F(MainWindow, TheAboutWindowShowsSalvientCentredOverTheMainWindow) {
    find<QAction>("menu_acerca")->trigger();
    auto* about = app.find<shell::frmAbout>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "Acerca de Salvient");
    EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), " Salvient");
    EXPECT_EQ(about->findChild<QLabel*>("Label1")->text(), "Versión 1.0.0");
    // Centred within two pixels of Manhattan distance, which allows for rounding between the two
    // frames.
    const QPoint offset = about->frameGeometry().center() - window->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
    EXPECT_TRUE(window->isVisible());
}

// startZovavidevir shows the splash first; the database stays closed until the splash's button
// hands over to Importadat and its Form_Load runs.
TEST(ZovavidevirStart, TheSplashShowsSalvientAndHandsOverToTheMainWindow) {
    ProgramFolder folder;
    forms::TestProgram app("Zovavidevir");
    billing::Module1 modulo;
    billing::startZovavidevir(app, modulo);
    auto* splash = app.find<shell::frmSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->windowTitle(), "Salvient");
    EXPECT_EQ(splash->findChild<QLabel*>("lblProductName")->text(), "Salvient");
    EXPECT_EQ(app.find<Importadat>(), nullptr);
    EXPECT_FALSE(modulo.base_datos.is_open());
    splash->findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(app.find<shell::frmSplash>(), nullptr);
    ASSERT_NE(app.find<Importadat>(), nullptr);
    EXPECT_TRUE(app.find<Importadat>()->isVisible());
    EXPECT_TRUE(modulo.base_datos.is_open());
}

// Without factura.mdb, or with a file of its name that is no database of
// Zovavidevir's, the program names the file and ends.
TEST(MainWindowStart, AMissingUnreadableOrForeignDatabaseIsNamedAndTheProgramEnds) {
    // Each kind gets a fresh folder created with `false`; apart from Missing, the loop itself
    // writes the factura.mdb the load will meet.
    enum class File { Missing, Text, Empty, OtherTables };
    for (const File kind : {File::Missing, File::Text, File::Empty, File::OtherTables}) {
        ProgramFolder folder(false);
        const auto file = folder.dir.path() / "factura.mdb";
        if (kind == File::Text)
            folder.dir.write("factura.mdb", "not a database at all, just text");
        if (kind == File::Empty)
            folder.dir.write("factura.mdb", "");
        if (kind == File::OtherTables)
            db::Database::create_file(file, "CREATE TABLE otra (x);");
        forms::TestProgram app("Zovavidevir");
        billing::Module1 modulo;
        // Form_Load fails to open the database, shows the message and ends the program with code
        // 1, so show returns null.
        EXPECT_EQ(app.show<Importadat>(forms::Modeless, modulo), nullptr);
        ASSERT_EQ(app.messages.shown.size(), 1u);
        EXPECT_TRUE(app.messages.shown[0].text.startsWith("No se puede abrir la base de datos " +
                                                          QString::fromStdString(file.string())))
            << app.messages.shown[0].text.toStdString();
        // Only the empty file and the one with other tables are checked for the "not Zovavidevir's
        // database" cause; for Missing and Text only the opening words are checked.
        if (kind == File::Empty || kind == File::OtherTables) {
            EXPECT_TRUE(app.messages.shown[0].text.endsWith(QString::fromStdString(
                "\nEl archivo '" + file.string() + "' no es la base de datos de Zovavidevir.")))
                << app.messages.shown[0].text.toStdString();
        }
        EXPECT_EQ(app.messages.shown[0].title, "Zovavidevir");
        EXPECT_TRUE(app.ended());
        EXPECT_EQ(app.exitCode(), 1);
        // Running after the end returns the exit code already set rather than entering the event
        // loop.
        EXPECT_EQ(app.run(), 1);
        EXPECT_EQ(std::filesystem::exists(file), kind != File::Missing);  // nothing was created
        EXPECT_FALSE(modulo.base_datos.is_open());
    }
}

}  // namespace
