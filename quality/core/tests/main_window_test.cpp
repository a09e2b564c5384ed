// The main window: start-up with the login, the tasks of "A&ceptar", the
// ticket browser's check, the help, compaction, and closing.

#include "frmMain.h"

#include "FrmGraficas.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "FrmAvance.h"
#include "FrmContrasena.h"
#include "FrmGraficas.h"
#include "LibrosSemana.h"
#include "controls.h"
#include "frmacerca.h"
#include "held_database.h"
#include "large_report.h"
#include "qt_printers.h"
#include "status_bar.h"
#include "ternova_fixture.h"
#include "test_program.h"

namespace {

using quality::frmMain;

// The file's raw bytes, so a refused or failed compaction can be checked to leave the database
// byte for byte as it was.
std::string bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The user's answer to the login window when it shows.
void answerLogin(forms::TestProgram& app, const QString& clave) {
    // The handler runs when the next modal window shows: it types the password and clicks
    // "cmdaceptar", so the login never waits on a user. It must be set before the main window is
    // shown, since the login opens during that call. clave is captured by value because the
    // handler runs after this function returns.
    app.modal.whenShown([clave](forms::Form& login) {
        login.findChild<QLineEdit*>("txtclave")->setText(clave);
        login.findChild<QPushButton*>("cmdaceptar")->click();
    });
}

// A window that shows data of the database, as the ticket browser does.
class DataWindow : public forms::Form {
public:
    // Built under the ticket browser's form name. That is enough for the main window to refuse
    // compaction while it is open, as the compaction tests show.
    explicit DataWindow(forms::Program& program) : Form(program, "FrmPlanBoletas") {}
};

struct MainWindow : ::testing::Test {
    TernovaFolder folder;  // the supervisor SUPERVISOR holds "clave"
    quality::MdlTtlQuality state;
    forms::TestProgram app{"Ternova"};
    frmMain* window = nullptr;

    void SetUp() override {
        // A second supervisor, ANA LOPEZ with "luna", written through a connection of its own that
        // closes when SetUp returns, before the program opens the file.
        db::Database setup(folder.file);
        setup.execute("INSERT INTO SUPERVISORES (nombre, contraseña) VALUES ('ANA LOPEZ', 'luna')");
    }
    // Starts the program, the login answered with `clave`.
    void start(const QString& clave = "clave") {
        answerLogin(app, clave);
        // A null window here means the program ended during start-up.
        window = app.show<frmMain>(forms::Modeless, state);
        ASSERT_NE(window, nullptr);
    }
    template <class T>
    T* find(const char* name) {
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void accept(int option) {
        // arrayName gives the control-array name, such as "Option1(2)".
        find<QRadioButton>(forms::arrayName("Option1", option).toUtf8())->setChecked(true);
        find<QPushButton>("cmdacep")->click();
    }
    // Panel 1 of the status bar, which each task here is expected to leave empty when it ends.
    QString panel1() { return find<forms::StatusBar>("sbStatusBar")->panelText(1); }
    const forms::ShownMessage& lastMessage() {
        EXPECT_FALSE(app.messages.shown.empty());
        return app.messages.shown.back();
    }
};

// The four administration entries, enabled only for the supervisor's login.
const char* const kAdministracion[] = {"mnutecnico", "mnusuper", "mnuprior", "mnucompac"};

TEST_F(MainWindow, StartsAfterTheLoginWithItsControls) {
    // "luna" is ANA LOPEZ's password, so this is an ordinary user's login and the administration
    // entries stay off.
    start("luna");
    EXPECT_EQ(app.modal.shown, QStringList{"FrmContraseña"});
    EXPECT_EQ(state.usuario, "ANA LOPEZ");
    // The month names and the response times are filled during start-up.
    EXPECT_EQ(state.meses[0], "Enero");
    EXPECT_EQ(state.tiemposres[2], 720);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Ternova");
    EXPECT_EQ(find<QGroupBox>("Frame1")->title(), "Opciones");
    EXPECT_EQ(find<QRadioButton>("Option1(2)")->text(), "Ver &totales por técnico");
    EXPECT_EQ(find<QPushButton>("cmdacep")->text(), "A&ceptar");
    EXPECT_EQ(find<QPushButton>("cmdpass")->toolTip(), "Cambiar Contraseña");
    EXPECT_FALSE(find<QPushButton>("cmdgraf")->icon().isNull());
    auto* status = find<forms::StatusBar>("sbStatusBar");
    EXPECT_EQ(status->panelCount(), 3);
    for (int panel = 1; panel <= 3; ++panel)
        EXPECT_TRUE(status->panel(panel)->alignment() & Qt::AlignHCenter) << panel;
    EXPECT_EQ(find<QAction>("mnucontraseña")->text(), "&Cambiar contraseña...");
    EXPECT_EQ(find<QAction>("mnuplan")->text(), "Ayuda &Ternova");
    for (const char* name : kAdministracion)
        EXPECT_FALSE(find<QAction>(name)->isEnabled()) << name;
    EXPECT_TRUE(find<QAction>("mnugraf")->isEnabled());
}

TEST_F(MainWindow, TheSupervisorsLoginEnablesTheAdministrationEntries) {
    // The password in capitals still finds the supervisor.
    start("CLAVE");
    EXPECT_EQ(state.usuario, "SUPERVISOR");
    for (const char* name : kAdministracion)
        EXPECT_TRUE(find<QAction>(name)->isEnabled()) << name;
}

TEST_F(MainWindow, LeavingTheLoginEndsTheProgramBeforeTheWindowShows) {
    // The login is closed instead of accepted.
    app.modal.whenShown([](forms::Form& login) { login.close(); });
    EXPECT_EQ(app.show<frmMain>(forms::Modeless, state), nullptr);
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(app.settings.saveCount(), 0);
}

TEST_F(MainWindow, AMissingDatabaseIsNamedAndEndsTheProgram) {
    // Without the database file the error comes before any login, and the file is not created.
    std::filesystem::remove(folder.file);
    EXPECT_EQ(app.show<frmMain>(forms::Modeless, state), nullptr);
    EXPECT_TRUE(app.ended());
    EXPECT_NE(app.exitCode(), 0);
    EXPECT_TRUE(app.modal.shown.isEmpty());
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_TRUE(app.messages.shown[0].text.contains("Ternova.mdb"));
    EXPECT_EQ(app.messages.shown[0].style, 16);
    EXPECT_FALSE(std::filesystem::exists(folder.file));
}

TEST_F(MainWindow, AZeroByteDatabaseIsNamedAsNotTheProgramsAndEndsTheProgram) {
    // A file that exists but is empty is refused as not Ternova's database, and it is left at zero
    // bytes rather than given a new schema.
    std::filesystem::resize_file(folder.file, 0);
    EXPECT_EQ(app.show<frmMain>(forms::Modeless, state), nullptr);
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(app.exitCode(), 1);
    EXPECT_TRUE(app.modal.shown.isEmpty());
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text.toStdString(),
              "El archivo '" + folder.file.string() + "' no es la base de datos de Ternova.");
    EXPECT_EQ(std::filesystem::file_size(folder.file), 0u);
}

// What the start could not do is said before the login, and the program goes on.
TEST_F(MainWindow, WorkbooksOfAnUnfinishedRunThatCantBeCompletedAreToldAtTheStart) {
    {
        db::Database setup(folder.file);
        // A pending workbook row whose paths do not exist.
        setup.execute(quality::kLibrosPendientesSql);
        setup.execute(
            "INSERT INTO Libros_Pendientes (temporal, final, listo) VALUES ('/no/t.tmp', "
            "'/no/t.xls', 0)");
    }
    // The reading hold keeps the database locked while the program starts, so completing the
    // pending row fails on the lock. The message joins the fixed text and the lock's cause with a
    // newline.
    testsupport::HeldDatabase reader(folder.file, testsupport::HeldDatabase::Hold::Reading);
    // The login still follows, with the fixture's password "clave".
    start();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text.toStdString(),
              std::string(quality::kLibrosSinCompletar) +
                  "\nLa base de datos está bloqueada por otro programa.");
    EXPECT_EQ(app.messages.shown[0].style, forms::msg::Exclamation);
    EXPECT_EQ(app.modal.shown, QStringList{"FrmContraseña"});
    EXPECT_EQ(state.usuario, "SUPERVISOR");
}

TEST_F(MainWindow, GenerarBoletasRunsTheWeekOnTheChosenReport) {
    start();
    copyWorkbookTemplates(folder.folder.path());
    const auto semana = folder.folder.path() / "semana";
    std::filesystem::create_directories(semana);
    const auto reporte = semana / "boletas_resv_car0305.txt";
    std::filesystem::copy_file(std::filesystem::path(QUALITY_TEST_DATA) / reporte.filename(),
                               reporte);

    // No path is queued for the file dialog, so it answers as cancelled: nothing is generated or
    // said.
    accept(0);  // cancelled
    ASSERT_EQ(app.files.requests.size(), 1u);
    EXPECT_EQ(app.files.requests[0].filter, "Archivos de Texto (*.txt)|*.txt");
    // The dialog starts in the program's folder, where the test database lies.
    EXPECT_EQ(app.files.requests[0].initialDir,
              QString::fromStdString(folder.folder.path().string()));
    EXPECT_TRUE(app.messages.shown.empty());
    EXPECT_FALSE(app.cursor.waiting);

    // "A&ceptar" with the first option:
    app.files.paths.push_back(QString::fromStdString(reporte.string()));
    accept(0);
    EXPECT_EQ(lastMessage().text, "Los archivos fueron generados con éxito.");
    EXPECT_EQ(lastMessage().style, 64);
    EXPECT_EQ(panel1(), "");
    EXPECT_FALSE(app.cursor.waiting);
    EXPECT_TRUE(std::filesystem::exists(semana / "rand_boltec_wklist0305.xls"));
    EXPECT_TRUE(std::filesystem::exists(semana / "bol_resv_tec_car0305.xls"));
    // The week's report puts 8 rows in Boletas_Resueltas and 5 in Historico_Boletas_Calidad.
    EXPECT_EQ(state.conexion.scalar("SELECT count(*) FROM Boletas_Resueltas").to_number(), 8);
    EXPECT_EQ(state.conexion.scalar("SELECT count(*) FROM Historico_Boletas_Calidad").to_number(),
              5);

    // The picture button, on the same week: refused, with nothing said of success.
    app.messages.shown.clear();
    app.files.paths.push_back(QString::fromStdString(reporte.string()));
    find<QPushButton>("cmdgenerar")->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].style, 64);
    EXPECT_TRUE(app.messages.shown[0].text.startsWith("No es necesario volver a generar"));
    EXPECT_EQ(state.conexion.scalar("SELECT count(*) FROM Historico_Boletas_Calidad").to_number(),
              5);
}

// How far a bar's drawing is filled: the share of its middle row that looks
// like its filled end rather than its empty end.
double drawnShare(const QImage& bar) {
    // On the middle row, pixel 3 gives the filled end's colour and pixel width-4 the empty end's,
    // both kept away from the bar's edges.
    const int y = bar.height() / 2;
    const QColor full = bar.pixelColor(3, y);
    const QColor empty = bar.pixelColor(bar.width() - 4, y);
    auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    int filled = 0;
    // Counts the pixels from x 2 to width-3 that are closer to the filled colour, then divides by
    // the width-4 pixels looked at. For a 104-pixel bar, 60 such pixels give 60/100 = 0.6.
    for (int x = 2; x < bar.width() - 2; ++x)
        filled += distance(bar.pixelColor(x, y), full) < distance(bar.pixelColor(x, y), empty);
    return double(filled) / (bar.width() - 4);
}

TEST_F(MainWindow, TheProgressWindowIsDrawnAndMovesDuringTheRun) {
    start();
    copyWorkbookTemplates(folder.folder.path());
    const auto semana = folder.folder.path() / "semana";
    std::filesystem::create_directories(semana);
    const auto reporte = semana / "boletas_resv_car0305.txt";
    // A report of 100000 lines, so the run lasts long enough for the timer to fire while it goes.
    writeLargeReport(reporte, 100000);
    app.files.paths.push_back(QString::fromStdString(reporte.string()));

    // Looks at the progress window whenever the run lets the window system in.
    QImage grabbed;
    int value = -1, maximum = -1;
    QTimer look;
    // A 10 ms timer can fire only when the run lets events through, which is what the check on
    // grabbed proves.
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* avance = app.find<quality::FrmAvance>();
        if (!avance)
            return;
        // The look nearest the middle of the run is kept.
        auto* barra = avance->findChild<QProgressBar*>("Barrita");
        // An empty or full bar tells nothing of how far it is drawn, so only values strictly
        // between the ends are looked at.
        if (barra->value() <= 0 || barra->value() >= barra->maximum())
            return;
        auto fromMiddle = [](double share) { return std::abs(share - 0.5); };
        // A new look replaces the kept one only when it is nearer the middle. A look kept at 30 of
        // 100 is 0.2 off; a new one at 45 of 100 is 0.05 off and replaces it.
        if (!grabbed.isNull() && fromMiddle(double(barra->value()) / barra->maximum()) >=
                                     fromMiddle(double(value) / maximum))
            return;
        value = barra->value();
        maximum = barra->maximum();
        grabbed = avance->grab().toImage();
        // The bar's rectangle in the progress window's coordinates, used to cut the bar out of the
        // window's grab.
        const QRect at(barra->mapTo(avance, QPoint(0, 0)), barra->size());
        // The grab's image is in device pixels, so the offset is scaled by its device pixel ratio.
        grabbed = grabbed.copy(at.x() * grabbed.devicePixelRatio(),
                               at.y() * grabbed.devicePixelRatio(), at.width(), at.height());
    });
    look.start();
    find<QPushButton>("cmdgenerar")->click();
    look.stop();

    EXPECT_EQ(lastMessage().text, "Los archivos fueron generados con éxito.");
    ASSERT_FALSE(grabbed.isNull()) << "the run never let the window system in";
    EXPECT_GT(value, 0);
    EXPECT_LT(value, maximum);
    // Drawn as far as its value, wherever the run was when it was looked at.
    EXPECT_NEAR(drawnShare(grabbed), double(value) / maximum, 0.1)
        << "drawn at " << value << " of " << maximum;
}

TEST_F(MainWindow, TheTicketBrowserNeedsTicketsOfRegisteredTechnicians) {
    start();
    // Option 1 opens the ticket browser, which first checks for technicians and resolved tickets;
    // with neither it says so and opens nothing.
    accept(1);
    EXPECT_EQ(lastMessage().text, "No existen técnicos registrados o boletas resueltas.");
    EXPECT_EQ(lastMessage().style, 16);
    EXPECT_FALSE(app.cursor.waiting);

    // A ticket of someone who is no technician does not count.
    state.conexion.execute(
        "INSERT INTO Boletas_Resueltas (listatrabajo, boleta, tecnico, fecha_creada, "
        "fecha_resuelta, prioridad) VALUES ('L1', 'A100', 'jpr', '01/03/05 10:00', "
        "'02/03/05 11:00', '20')");
    app.messages.shown.clear();
    find<QPushButton>("cmdver")->click();
    // Still the same single refusal.
    EXPECT_EQ(app.messages.shown.size(), 1u);

    // Once JPR is a technician, the ticket under lower-case 'jpr' counts, and the browser opens
    // with no message.
    state.conexion.execute(
        "INSERT INTO TECNICOS (Iniciales, Nombre, ubicacion) VALUES ('JPR', 'JUAN PEREZ', '0')");
    app.messages.shown.clear();
    find<QPushButton>("cmdver")->click();
    EXPECT_TRUE(app.messages.shown.empty());
}

TEST_F(MainWindow, AcceptRunsTheChosenTaskUnderTheHourglass) {
    start();
    // Options 2 and 3 each turn the wait cursor on, then off, with no file dialog and no message.
    for (int option : {2, 3}) {
        app.cursor.changes.clear();
        accept(option);
        EXPECT_EQ(app.cursor.changes, (std::vector<bool>{true, false}));
        EXPECT_TRUE(app.files.requests.empty());
        EXPECT_TRUE(app.messages.shown.empty());
    }
    // No option chosen: nothing runs.
    forms::TestProgram another;
    quality::MdlTtlQuality fresh;
    answerLogin(another, "luna");
    auto* other = another.show<frmMain>(forms::Modeless, fresh);
    ASSERT_NE(other, nullptr);
    other->findChild<QPushButton*>("cmdacep")->click();
    EXPECT_TRUE(another.files.requests.empty());
    EXPECT_TRUE(another.messages.shown.empty());
}

TEST_F(MainWindow, HelpShowsTheDocumentBesideTheProgram) {
    start();
    find<QAction>("mnuplan")->trigger();
    // The document is Ternova.html in the program's folder.
    const QString document =
        QString::fromStdString((folder.folder.path() / "Ternova.html").string());
    EXPECT_EQ(app.help.shown, QStringList{document});
    EXPECT_TRUE(app.messages.shown.empty());

    // When the help cannot be shown, the message names the document's path.
    app.help.succeeds = false;
    find<QAction>("mnuplan")->trigger();
    EXPECT_TRUE(lastMessage().text.contains(document));
}

TEST_F(MainWindow, TheHelpDocumentIsBuiltBesideTheProgram) {
    // A sys::HelpWindow opening the document built with the program, so its title and text are
    // those of the built file.
    sys::HelpWindow help;
    ASSERT_TRUE(help.showHelp(TERNOVA_HELP_DOCUMENT));
    EXPECT_EQ(help.window()->windowTitle(), "Ayuda de Ternova");
    EXPECT_TRUE(help.window()->toPlainText().contains("boletas_resv_(carddmm).txt"));
}

TEST_F(MainWindow, TheAboutWindowOpensModeless) {
    start();
    find<QAction>("mnuacerca")->trigger();
    auto* about = app.find<quality::frmacerca>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowModality(), Qt::NonModal);
}

TEST_F(MainWindow, VerGraficasOpensTheGraphsWindowModelessFromTheButtonAndTheMenu) {
    start();
    // Both openers in turn. Each graphs window is unloaded so the next find returns the one the
    // next opener made.
    for (const char* opener : {"cmdgraf", "mnugraf"}) {
        if (QString(opener) == "cmdgraf")
            find<QPushButton>(opener)->click();
        else
            find<QAction>(opener)->trigger();
        auto* graphs = app.find<quality::FrmGraficas>();
        ASSERT_NE(graphs, nullptr) << opener;
        EXPECT_TRUE(graphs->isVisible());
        EXPECT_EQ(graphs->windowModality(), Qt::NonModal);
        EXPECT_TRUE(window->isVisible());
        app.unload(*graphs);
    }
}

// Compaction.

struct Compaction : MainWindow {
    // The compaction's working copy beside the database, which must not remain after any run.
    std::filesystem::path copy = folder.folder.path() / "Ternova1.mdb";

    void SetUp() override {
        MainWindow::SetUp();
        db::Database setup(folder.file);
        db::Transaction transaction(setup);
        // 2000 rows are written in one transaction, then every boleta above 'B1' as text is
        // deleted. 'B10' to 'B1999' and 'B2' to 'B999' go, leaving B0 and B1.
        for (int i = 0; i < 2000; ++i)
            setup.execute(
                "INSERT INTO Boletas_Resueltas (listatrabajo, boleta, tecnico, fecha_resuelta) "
                "VALUES ('L1', ?, 'JPR', '02/03/05 11:00')",
                {"B" + std::to_string(i)});
        transaction.commit();
        setup.execute("DELETE FROM Boletas_Resueltas WHERE boleta > 'B1'");
        start();
        find<QAction>("mnucompac")->trigger();  // the first one frees the deleted rows' pages
        app.messages.shown.clear();
    }
    long rows() {
        return state.conexion.scalar("SELECT count(*) FROM Boletas_Resueltas").integer();
    }
    // The two lines of a failed compaction, then its cause and what follows.
    void expectFailureMessage(const QString& then) {
        ASSERT_EQ(app.messages.shown.size(), 1u);
        // The lines are joined by "\r\n", with the given cause and its sequel last.
        EXPECT_EQ(app.messages.shown[0].text,
                  "La Base de datos Ternova.mdb está abierta o no existe.\r\nNo se pudo "
                  "compactar.\r\n" +
                      then);
        EXPECT_EQ(app.messages.shown[0].style, 48);
    }
};

TEST_F(Compaction, KeepsEveryRowAndReopensTheConnection) {
    const long before = rows();
    // A leftover copy must neither stop the compaction nor remain after it.
    std::ofstream(copy) << "left over";
    // One more row is deleted, so the compacted file holds before - 1 rows.
    state.conexion.execute("DELETE FROM Boletas_Resueltas WHERE boleta = 'B0'");
    const auto sizeBefore = std::filesystem::file_size(folder.file);

    find<QAction>("mnucompac")->trigger();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "La Base de Datos fue compactada con éxito.");
    EXPECT_EQ(app.messages.shown[0].style, 64);
    EXPECT_TRUE(state.conexion.is_open());
    EXPECT_EQ(rows(), before - 1);
    // The fixture's SUPERVISOR and ANA LOPEZ.
    EXPECT_EQ(state.conexion.scalar("SELECT count(*) FROM SUPERVISORES").integer(), 2);
    EXPECT_LE(std::filesystem::file_size(folder.file), sizeBefore);
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(panel1(), "");
    EXPECT_EQ(app.cursor.changes.back(), false);
    EXPECT_FALSE(app.cursor.waiting);
}

TEST_F(Compaction, IsRefusedWhileADataWindowIsOpen) {
    const std::string contents = bytes(folder.file);
    // While a DataWindow is open, compaction is refused: the file keeps its bytes and the
    // connection stays open.
    app.show<DataWindow>(forms::Modeless);
    find<QAction>("mnucompac")->trigger();
    expectFailureMessage("Hay otras ventanas de Ternova abiertas; ciérrelas antes de compactar.");
    EXPECT_EQ(bytes(folder.file), contents);
    EXPECT_TRUE(state.conexion.is_open());

    // The about window shows no data.
    app.unload<DataWindow>();
    app.show<quality::frmacerca>(forms::Modeless);
    app.messages.shown.clear();
    find<QAction>("mnucompac")->trigger();
    EXPECT_EQ(lastMessage().style, 64);
}

TEST_F(Compaction, AFailureLeavesTheDatabaseAsItWas) {
    const long before = rows();
    const std::string contents = bytes(folder.file);
    {
        // This connection closes at the end of the block, after the compaction has met it.
        db::Database otherProgram(folder.file);  // another program holds it open
        find<QAction>("mnucompac")->trigger();
    }
    expectFailureMessage("La base de datos '" + QString::fromStdString(folder.file.string()) +
                         "' está abierta.");
    EXPECT_EQ(bytes(folder.file), contents);
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_TRUE(state.conexion.is_open());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(panel1(), "");
    EXPECT_FALSE(app.cursor.waiting);
}

TEST_F(Compaction, AMissingDatabaseIsNotCreated) {
    // The file is removed while the connection is closed; the compaction makes no new file, and
    // the connection stays closed.
    state.conexion.close();
    std::filesystem::remove(folder.file);
    find<QAction>("mnucompac")->trigger();
    expectFailureMessage("No se encontró la base de datos '" +
                         QString::fromStdString(folder.file.string()) +
                         "'.\r\nLa base de datos no se pudo abrir de nuevo; se abrirá al usarla.");
    EXPECT_FALSE(std::filesystem::exists(folder.file));
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_FALSE(state.conexion.is_open());
}

// Another program (a sqlite3 shell after BEGIN EXCLUSIVE) holds the file past
// the connection's wait: the compaction fails, the reopening too, and the
// connection opens at its next use once the other program has let go.
TEST_F(Compaction, ALockHeldByAnotherProgramLeavesTheConnectionToOpenAtItsNextUse) {
    const long before = rows();
    const std::string contents = bytes(folder.file);
    // The hold lasts until release, longer than the connection waits.
    testsupport::HeldDatabase otherProgram(folder.file);
    find<QAction>("mnucompac")->trigger();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    const QStringList lines = app.messages.shown[0].text.split("\r\n");
    ASSERT_GE(lines.size(), 4) << app.messages.shown[0].text.toStdString();
    EXPECT_EQ(lines[0], "La Base de datos Ternova.mdb está abierta o no existe.");
    EXPECT_EQ(lines[1], "No se pudo compactar.");
    EXPECT_NE(lines[2], "");  // what held the file, said once when the reopening met it too
    EXPECT_EQ(lines[3], "La base de datos no se pudo abrir de nuevo; se abrirá al usarla.");
    EXPECT_EQ(app.messages.shown[0].style, 48);
    EXPECT_FALSE(state.conexion.is_open());
    EXPECT_EQ(panel1(), "");
    EXPECT_FALSE(app.cursor.waiting);

    // After release, the next query reopens the connection, and the file is byte for byte what it
    // was before.
    otherProgram.release();
    EXPECT_EQ(rows(), before);  // the next use opens it
    EXPECT_TRUE(state.conexion.is_open());
    EXPECT_TRUE(state.conexion.has_table("Libros_Pendientes"));
    EXPECT_EQ(bytes(folder.file), contents);
}

// Closing and leaving.

TEST_F(MainWindow, ClosingUnloadsTheOtherWindowsAndSavesThePlacement) {
    start();
    app.show<quality::frmacerca>(forms::Modeless);
    // What gets compared is the placement read back from the window, not the numbers passed in.
    window->setPlacement({1200, 900, 7200, 5400});
    const forms::Placement placed = window->placement();
    window->close();  // the close box
    EXPECT_FALSE(app.isLoaded(window));
    EXPECT_EQ(app.find<quality::frmacerca>(), nullptr);
    const auto saved = [&](const char* key) {
        return app.settings.getSetting("Ternova", "Settings", key);
    };
    EXPECT_EQ(saved("MainLeft"), QString::number(placed.left));
    EXPECT_EQ(saved("MainTop"), QString::number(placed.top));
    EXPECT_EQ(saved("MainWidth"), QString::number(placed.width));
    EXPECT_EQ(saved("MainHeight"), QString::number(placed.height));
    // One save per key, four in all.
    EXPECT_EQ(app.settings.saveCount(), 4);
}

TEST_F(MainWindow, ClosingMinimisedSavesNoPlacement) {
    start();
    // Closed while minimised: nothing is saved.
    window->setWindowState(Qt::WindowMinimized);
    window->close();
    EXPECT_FALSE(app.isLoaded(window));
    EXPECT_EQ(app.settings.saveCount(), 0);
}

TEST_F(MainWindow, SalirEndsAtOnceWithoutSavingThePlacement) {
    for (const char* how : {"cmdsalir", "mnusalir"}) {
        SCOPED_TRACE(how);
        // A program and a state for each way of leaving, since each way ends its own program.
        forms::TestProgram program;
        quality::MdlTtlQuality own;
        answerLogin(program, "luna");
        auto* main = program.show<frmMain>(forms::Modeless, own);
        ASSERT_NE(main, nullptr);
        if (std::string(how) == "cmdsalir")
            main->findChild<QPushButton*>(how)->click();
        else
            main->findChild<QAction*>(how)->trigger();
        // Ending at once also closes the connection, and nothing is saved.
        EXPECT_TRUE(program.ended());
        EXPECT_FALSE(own.conexion.is_open());
        EXPECT_EQ(program.settings.saveCount(), 0);
    }
}

// A form of fixed size, as the old one: shrinking it would cut off its
// options, maximising it would leave them in a corner.
TEST_F(MainWindow, KeepsItsSize) {
    start();
    // An empty string means no size fault was found.
    EXPECT_EQ(forms::sizeFaults(*window), "");
}

// Before the run gives them their lengths the bars are empty: no busy
// animation beside "0.00 %".
TEST_F(MainWindow, TheProgressBarsStartEmpty) {
    auto* avance = app.show<quality::FrmAvance>(forms::Modeless);
    ASSERT_NE(avance, nullptr);
    for (const char* name : {"Barrita", "Barrita2"}) {
        auto* bar = avance->findChild<QProgressBar*>(name);
        ASSERT_NE(bar, nullptr) << name;
        // A bar whose minimum equals its maximum shows Qt's busy animation, so the range must be
        // real. Its value sits at the minimum, which makes it an empty bar.
        EXPECT_LT(bar->minimum(), bar->maximum()) << name << " is busy";
        EXPECT_EQ(bar->value(), bar->minimum()) << name;
    }
}

}  // namespace
