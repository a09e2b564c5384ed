// Ternova on a desktop with a window manager (Xvfb and openbox): where its
// dialogs, its progress window and its message boxes appear, where the
// focus is when they open, and what Enter and Escape do.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FrmAvance.h"
#include "FrmCambioArticulo.h"
#include "FrmObserva.h"
#include "FrmSupervisores.h"
#include "FrmTecnicos.h"
#include "controls.h"
#include "desktop_application.h"
#include "desktop_program.h"
#include "frmMain.h"
#include "frmacerca.h"
#include "help_viewer.h"
#include "large_report.h"
#include "qt_printers.h"
#include "ternova_fixture.h"
#include "text_box.h"
#include "window_watch.h"

namespace {

using forms::ModalAnswers;
using forms::placementFaults;
using forms::pressKey;
using forms::screenshot;
using forms::see;
using forms::settledAndActive;
using forms::titleFaults;
using forms::typeInto;
using forms::waitUntil;
using quality::frmMain;

struct TernovaDesktop : ::testing::Test {
    TernovaFolder folder;  // the supervisor SUPERVISOR holds "clave"
    quality::MdlTtlQuality state;
    forms::DesktopProgram app{"Ternova"};
    // This handler has no answers. TearDown fails with the title of every modal window it saw, so
    // any message or dialog a test did not answer itself is reported.
    ModalAnswers unexpected{{}};
    frmMain* window = nullptr;
    forms::SeenWindow login;

    // The destructor body runs before the members are destroyed, so the program ends and closes
    // its windows while state and folder still exist.
    ~TernovaDesktop() override { app.end(); }
    void TearDown() override {
        EXPECT_EQ(forms::titlesOf(unexpected.seen), "") << "modal windows nobody expected";
    }

    // Starts the program: the password typed at once into the login, then Enter.
    void start() {
        // The answer records the login before typing into it, so the title and the box that held
        // the focus are those it opened with.
        ModalAnswers answers({[this](QWidget& shown) {
            login = see(shown);
            typeInto(shown, "clave");
            pressKey(shown, Qt::Key_Return);
        }});
        // The answers object lives only until start returns, so the login has to be shown and
        // answered while show loads the main window.
        window = app.show<frmMain>(forms::Modeless, state);
        ASSERT_NE(window, nullptr);
        // waitUntil polls until the window manager has placed and activated the window. The
        // message separates a start that failed from a failing check later in the test.
        ASSERT_TRUE(waitUntil([&] { return settledAndActive(*window); }))
            << "the main window never settled";
    }

    template <class T>
    T* settledWindow() {
        return forms::settledWindow<T>(app);
    }
};

TEST_F(TernovaDesktop, TheLoginTakesThePasswordTypedAtOnce) {
    start();
    EXPECT_EQ(login.title, "Contraseña");
    EXPECT_EQ(login.focus, "txtclave");
    // The typed password found a supervisor, and busca_supervisor stored that row's nombre as the
    // user.
    EXPECT_EQ(state.usuario, "SUPERVISOR");
}

// A second copy: the first one's window stands in the middle of the screen,
// where the window manager would not put the new login. It opens centred on
// the screen all the same, as the first copy's did.
TEST_F(TernovaDesktop, ASecondCopysLoginOpensCentredOnTheScreen) {
    // The first copy is a plain widget with the program's title, half the screen in size.
    QWidget firstCopy;
    firstCopy.setWindowTitle("Ternova");
    const QRect screen = QApplication::primaryScreen()->geometry();
    // The rect is half the screen in size, moved by the screen centre minus (320, 256). On a 1280
    // by 1024 screen it is 640 by 512 at about (320, 256), so it covers the middle.
    firstCopy.setGeometry(
        QRect(QPoint(0, 0), screen.size() / 2).translated(screen.center() - QPoint(320, 256)));
    firstCopy.show();
    // The widget must be placed before the login opens, so the window manager sees the middle of
    // the screen already taken.
    ASSERT_TRUE(waitUntil([&] { return forms::settled(firstCopy); }));
    start();
    // Its frame centred, within the title bar the window manager adds.
    const QPoint offset = login.frame.center() - screen.center();
    EXPECT_LE(std::abs(offset.x()), 4) << offset.x();
    EXPECT_LE(std::abs(offset.y()), login.titleBarHeight / 2 + 4) << offset.y();
}

// "Ayuda Ternova" opens centred over the main window; Escape closes it.
TEST_F(TernovaDesktop, TheHelpOpensCentredOverTheMainWindowAndEscapeClosesIt) {
    start();
    // The help window is placed through app.placeWindowApart, the program's own placement of a
    // separate window.
    sys::HelpWindow help([&](QWidget& window) { app.placeWindowApart(window); });
    ASSERT_TRUE(help.showHelp(TERNOVA_HELP_DOCUMENT));
    QWidget* shown = help.window();
    ASSERT_TRUE(waitUntil([&] { return settledAndActive(*shown); }));
    forms::SeenWindow seen = see(*shown);
    // The owner frame is set to the main window's frame, so placementFaults checks that the help
    // window is centred over the main window.
    seen.ownerFrame = window->frameGeometry();
    EXPECT_EQ(placementFaults(seen), "");
    screenshot("ternova-ayuda");
    pressKey(*shown, Qt::Key_Escape);
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(TernovaDesktop, DialogsOpenOverTheMainWindowWithTheFocusInTheirFirstBox) {
    start();
    // Each entry gives the menu action that opens a dialog, how to find the dialog, the control
    // expected to hold the focus, and the key that should close it.
    struct Dialog {
        const char* opener;
        std::function<QWidget*()> find;
        const char* focus;
        Qt::Key closingKey;
    };
    // "Acerca de.." appears twice because frmacerca makes cmdOK both its default and its cancel
    // button, so Return and Escape must each close it.
    const Dialog dialogs[] = {
        {"mnucontraseña", [&] { return app.find<quality::FrmCambiar>(); }, "txtclave",
         Qt::Key_Escape},
        {"mnusuper", [&] { return app.find<quality::FrmSuper>(); }, "txtnombre", Qt::Key_Escape},
        {"mnutecagr", [&] { return app.find<quality::FrmTecnico>(); }, "txtiniciales",
         Qt::Key_Escape},
        {"mnuacerca", [&] { return app.find<quality::frmacerca>(); }, "cmdOK", Qt::Key_Return},
        {"mnuacerca", [&] { return app.find<quality::frmacerca>(); }, "cmdOK", Qt::Key_Escape},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.opener);
        window->findChild<QAction*>(dialog.opener)->trigger();
        QWidget* shown = nullptr;
        // The dialog is looked up inside the predicate, so shown is null until the dialog exists
        // and then points to the settled one.
        ASSERT_TRUE(waitUntil([&] { return (shown = dialog.find()) && settledAndActive(*shown); }));
        const forms::SeenWindow seen = see(*shown);
        EXPECT_EQ(seen.ownerFrame, window->frameGeometry());
        EXPECT_EQ(placementFaults(seen), "");
        EXPECT_EQ(titleFaults(seen), "");
        EXPECT_EQ(seen.focus, dialog.focus);
        pressKey(*shown, dialog.closingKey);
        // find returns null only once the dialog is unloaded; a window that is just hidden would
        // still be found.
        EXPECT_EQ(dialog.find(), nullptr);
        // The next action is triggered only after the main window is active again, so each dialog
        // opens over a settled owner.
        ASSERT_TRUE(waitUntil([&] { return settledAndActive(*window); }));
    }
}

TEST_F(TernovaDesktop, EnterCompletesThePasswordChangeAndItsMessageStandsOverTheDialog) {
    start();
    window->findChild<QPushButton*>("cmdpass")->click();
    // The old password "clave" goes in the first box; after each Tab, the new password "sol" is
    // typed twice.
    auto* dialog = settledWindow<quality::FrmCambiar>();
    ASSERT_NE(dialog, nullptr);
    typeInto(*dialog, "clave");
    pressKey(*dialog, Qt::Key_Tab);
    typeInto(*dialog, "sol");
    pressKey(*dialog, Qt::Key_Tab);
    typeInto(*dialog, "sol");
    // The frame is taken before Enter, because the dialog is unloaded once its message is
    // answered.
    const QRect dialogFrame = dialog->frameGeometry();
    ModalAnswers answers({[](QWidget& box) { pressKey(box, Qt::Key_Return); }});
    pressKey(*dialog, Qt::Key_Return);
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].title, "Ternova");
    EXPECT_EQ(answers.seen[0].ownerFrame, dialogFrame);
    EXPECT_EQ(placementFaults(answers.seen[0]), "");
    EXPECT_EQ(app.find<quality::FrmCambiar>(), nullptr);
    // Exactly one supervisor now has the password "sol".
    EXPECT_EQ(state.conexion.scalar("SELECT count(*) FROM SUPERVISORES WHERE contraseña = 'sol'")
                  .to_number(),
              1);
}

TEST_F(TernovaDesktop, TheWeeklyRunShowsItsProgressAndItsMessageOverTheMainWindow) {
    start();
    copyWorkbookTemplates(folder.folder.path());
    const auto semana = folder.folder.path() / "semana";
    std::filesystem::create_directories(semana);
    const auto reporte = semana / "boletas_resv_car0305.txt";
    writeLargeReport(reporte, 20000);

    // The progress window as the run shows it, first by itself.
    {
        // The progress window is first shown by itself and unloaded at the end of the block, so
        // its placement is checked apart from a run.
        quality::AvanceEnVentana avance(app);
        avance.mostrar();
        auto* progress = settledWindow<quality::FrmAvance>();
        ASSERT_NE(progress, nullptr);
        const forms::SeenWindow seen = see(*progress);
        EXPECT_EQ(seen.title, "Porcentaje de Avance");
        EXPECT_EQ(seen.ownerFrame, window->frameGeometry());
        EXPECT_EQ(placementFaults(seen), "");
        screenshot("ternova-avance");
        avance.descargar();
    }
    ASSERT_TRUE(waitUntil([&] { return settledAndActive(*window); }));

    // The run: the closing message over the main window.
    app.files.paths.push_back(QString::fromStdString(reporte.string()));
    ModalAnswers answers({[](QWidget& box) {
        screenshot("ternova-avance-mensaje");
        pressKey(box, Qt::Key_Return);
    }});
    // The click returns only after the run and its closing message, which the answer dismissed
    // with Enter; exactly one modal window has to have been seen.
    window->findChild<QPushButton*>("cmdgenerar")->click();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].title, "Ternova");
    EXPECT_EQ(answers.seen[0].ownerFrame, window->frameGeometry());
    EXPECT_EQ(placementFaults(answers.seen[0]), "");
    EXPECT_EQ(titleFaults(answers.seen[0]), "");
}

// A week already generated: the notice shows over the progress window, which
// stays above the main window until it is answered.
TEST_F(TernovaDesktop, TheProgressWindowStaysAboveTheMainWindowWhileTheWeekExistsNotice) {
    start();
    copyWorkbookTemplates(folder.folder.path());
    const auto semana = folder.folder.path() / "semana";
    std::filesystem::create_directories(semana);
    const auto reporte = semana / "boletas_resv_car0305.txt";
    writeLargeReport(reporte, 200);
    // The first run generates the week. The second, on the same report, finds it already generated
    // and shows the notice that starts with "No es necesario".
    for (int corrida = 0; corrida < 2; ++corrida) {
        // The path is queued again for each run, since each run is given one.
        app.files.paths.push_back(QString::fromStdString(reporte.string()));
        bool encima = false;
        QString texto;
        // At the moment the notice shows, the answer records whether the progress window is still
        // visible and above the main window. It reads the text from the label that QMessageBox
        // names "qt_msgbox_label".
        ModalAnswers answers({[&](QWidget& box) {
            auto* avance = app.find<quality::FrmAvance>();
            encima = avance && avance->isVisible() && forms::standsAbove(*avance, *window);
            if (auto* label = box.findChild<QLabel*>("qt_msgbox_label"))
                texto = label->text();
            screenshot(corrida == 0 ? "ternova-semana" : "ternova-semana-existe");
            pressKey(box, Qt::Key_Return);
        }});
        window->findChild<QPushButton*>("cmdgenerar")->click();
        ASSERT_EQ(answers.seen.size(), 1u) << corrida;
        if (corrida == 1) {
            EXPECT_TRUE(texto.startsWith("No es necesario")) << texto.toStdString();
            EXPECT_TRUE(encima) << "the progress window under the main window";
        }
        // Each run has to give the focus back to the main window before the next one starts.
        ASSERT_TRUE(waitUntil([&] { return settledAndActive(*window); }));
    }
}

TEST_F(TernovaDesktop, TheRatingChangeOpensOverTheEvaluationWithTheFocusInItsReason) {
    start();
    // Option 3 with "A&ceptar" opens the evaluation window.
    window->findChild<QRadioButton*>(forms::arrayName("Option1", 3))->setChecked(true);
    window->findChild<QPushButton*>("cmdacep")->click();
    auto* evaluation = settledWindow<quality::FrmObserva>();
    ASSERT_NE(evaluation, nullptr);

    // A reason typed at once lands in the reason box; Escape cancels.
    QString comentarios;
    QString typed;
    // The reason is typed without clicking first, so it reaches "txtcausa" only if that box holds
    // the focus when the dialog opens. The box is read before Escape cancels the dialog.
    ModalAnswers answers({[&typed](QWidget& dialog) {
        typeInto(dialog, "llamada");
        typed = dialog.findChild<forms::MultiLineTextBox*>("txtcausa")->text();
        screenshot("ternova-cambio");
        pressKey(dialog, Qt::Key_Escape);
    }});
    // The dialog is opened directly, as a modal window. Escape has to give Cancelada and leave the
    // comments empty.
    const auto eleccion = quality::FrmCambioArticulo::muestra(app, comentarios);
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(eleccion, quality::EleccionCambio::Cancelada);
    EXPECT_EQ(comentarios, "");
    const forms::SeenWindow& seen = answers.seen[0];
    EXPECT_EQ(seen.title, "Cambio de Calificación");
    EXPECT_EQ(seen.focus, "txtcausa");
    EXPECT_EQ(typed, "llamada");
    // The dialog opens over the evaluation window, the window that was active when it was shown.
    EXPECT_EQ(seen.ownerFrame, evaluation->frameGeometry());
    EXPECT_EQ(placementFaults(seen), "");
    EXPECT_EQ(titleFaults(seen), "");
}

}  // namespace
