// riruzoz on a desktop with a window manager (Xvfb and openbox): where its
// windows and message boxes appear, where the focus is, what Enter, Escape
// and the access keys do, as a user sees them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "B_Avance.h"
#include "Filtra.h"
#include "Importadat.h"
#include "Module1.h"
#include "desktop_application.h"
#include "desktop_program.h"
#include "frmAbout.h"
#include "program_folder.h"
#include "prueba.h"
#include "qt_printers.h"
#include "riruzozs_database.h"
#include "runtime/clock.h"
#include "runtime/date_serial.h"
#include "sample_file_text.h"
#include "temp_dir.h"
#include "window_watch.h"

namespace rejections::testing {
namespace {

using forms::ModalAnswers;
using forms::placementFaults;
using forms::pressKey;
using forms::screenshot;
using forms::see;
using forms::settledAndActive;
using forms::titleFaults;
using forms::waitUntil;

class RiruzozDesktop : public ::testing::Test {
protected:
    RiruzozDesktop() {
        create_riruzozs_file(dir.path() / "riruzozs.mdb");
        db::Database database(dir.path() / "riruzozs.mdb");
        database.execute(
            "INSERT INTO Centrales VALUES ('MEXCCO01', 'Mexico Centro', '5ESS', 'Metro')");
    }
    ~RiruzozDesktop() override { app.end(); }
    void TearDown() override {
        EXPECT_EQ(forms::titlesOf(unexpected.seen), "") << "modal windows nobody expected";
    }

    Importadat* start() {
        main = app.show<Importadat>(forms::Modeless, modulo);
        EXPECT_TRUE(waitUntil([&] { return settledAndActive(*main); }))
            << "the main window never settled";
        return main;
    }

    std::string sample_file(const std::string& name, int records) {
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
        return dir.write("muestras/" + name, texto(lines)).string();
    }

    // Imports a file; its closing message is answered with Enter.
    std::vector<forms::SeenWindow> import(const std::string& path) {
        app.files.paths.push_back(QString::fromStdString(path));
        ModalAnswers answers({[](QWidget& box) {
            screenshot("riruzoz-mensaje");
            pressKey(box, Qt::Key_Return);
        }});
        main->findChild<QPushButton*>("conv")->click();
        return answers.seen;
    }

    template <class T>
    T* settledWindow() {
        return forms::settledWindow<T>(app);
    }

    testsupport::TempDir dir;
    ProgramFolder folder{dir.path()};
    runtime::FixedClock clock{runtime::date_serial(2008, 7, 1)};
    runtime::ScopedClock scoped{clock};
    Module1 modulo;
    forms::DesktopProgram app{"riruzoz"};
    ModalAnswers unexpected{{}};
    Importadat* main = nullptr;
};

TEST_F(RiruzozDesktop, ImportMessagesStandOverTheMainWindowWithTheirTitlesWhole) {
    start();
    const std::string path = sample_file("AB80615b.txt", 2);

    const auto first = import(path);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].title, "Fin de importación");
    EXPECT_EQ(first[0].ownerFrame, main->frameGeometry());
    EXPECT_EQ(placementFaults(first[0]), "");
    EXPECT_EQ(titleFaults(first[0]), "");

    const auto again = import(path);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].title, "Error en Archivo");
    EXPECT_EQ(placementFaults(again[0]), "");
    EXPECT_EQ(titleFaults(again[0]), "");
}

TEST_F(RiruzozDesktop, FiltersAndGridTakeEachOthersPlaceAndComeBackWhereTheyWere) {
    start();
    import(sample_file("AB80615b.txt", 2));
    const QRect mainFrame = main->frameGeometry();

    // The filters open where the main window stood, the focus in the first box.
    main->findChild<QPushButton*>("Command2")->click();
    auto* filtra = settledWindow<Filtra>();
    ASSERT_NE(filtra, nullptr);
    EXPECT_FALSE(main->isVisible());
    forms::SeenWindow filters = see(*filtra);
    filters.ownerFrame = mainFrame;
    EXPECT_EQ(placementFaults(filters), "");
    EXPECT_EQ(filters.focus, "rd1");

    // Enter in a box shows the data: the grid opens where the filters stood.
    const QRect filtersFrame = filtra->frameGeometry();
    pressKey(*filtra, Qt::Key_Return);
    auto* grid = settledWindow<prueba>();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(filtra->isVisible());
    forms::SeenWindow gridSeen = see(*grid);
    gridSeen.ownerFrame = filtersFrame;
    EXPECT_EQ(placementFaults(gridSeen), "");
    screenshot("riruzoz-grid");

    // The report's progress window and its closing message stand over the grid.
    {
        AvanceEnB_Avance avance(app);
        avance.muestra(10);
        auto* progress = settledWindow<B_Avance>();
        ASSERT_NE(progress, nullptr);
        const forms::SeenWindow seen = see(*progress);
        EXPECT_EQ(seen.ownerFrame, grid->frameGeometry());
        EXPECT_EQ(placementFaults(seen), "");
        EXPECT_EQ(titleFaults(seen), "");
    }
    {
        ModalAnswers answers({[](QWidget& box) { pressKey(box, Qt::Key_Escape); }});
        grid->findChild<QPushButton*>("cmdrepor")->click();
        ASSERT_EQ(answers.seen.size(), 1u);
        EXPECT_EQ(answers.seen[0].title, "Fin de Reporte");
        EXPECT_EQ(placementFaults(answers.seen[0]), "");
        EXPECT_EQ(titleFaults(answers.seen[0]), "");
    }

    // Back from the grid: the filters where they were, the focus in the first box.
    ASSERT_TRUE(waitUntil([&] { return settledAndActive(*grid); }));
    grid->findChild<QPushButton*>("Filtros")->click();
    ASSERT_TRUE(waitUntil([&] { return settledAndActive(*filtra); }));
    EXPECT_EQ(filtra->frameGeometry(), filtersFrame);
    EXPECT_EQ(see(*filtra).focus, "rd1");
    screenshot("riruzoz-filtros");

    // Escape is "C&errar": the main window comes back where it was.
    pressKey(*filtra, Qt::Key_Escape);
    EXPECT_EQ(app.find<Filtra>(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return settledAndActive(*main); }));
    EXPECT_EQ(main->frameGeometry(), mainFrame);
}

TEST_F(RiruzozDesktop, ARepeatedAccessKeyMovesTheFocusAndTheMenuBarsKeyOpensItsMenu) {
    start();
    auto* importa = main->findChild<QPushButton*>("conv");
    auto* fin = main->findChild<QPushButton*>("Command1");
    auto* totales = main->findChild<QPushButton*>("Command4");

    // "&Importa Archivo" and "F&in": each Alt+I takes the focus to the next,
    // pressing neither.
    QTest::keyClick(main, Qt::Key_I, Qt::AltModifier);
    QWidget* firstOwner = main->focusWidget();
    EXPECT_TRUE(firstOwner == importa || firstOwner == fin);
    QTest::keyClick(main, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(main->focusWidget(), firstOwner == importa ? fin : importa);
    EXPECT_TRUE(app.files.requests.empty());
    EXPECT_FALSE(app.ended());

    // The menu "&Ver" and "&Ver Totales": Alt+V opens the menu.
    QTest::keyClick(main, Qt::Key_V, Qt::AltModifier);
    QWidget* popup = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (popup = QApplication::activePopupWidget()) != nullptr; }));
    EXPECT_EQ(popup, main->findChild<QMenu*>("menu_ver"));
    EXPECT_NE(main->focusWidget(), totales);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(app.find<Filtra>(), nullptr);
    if (popup)
        popup->close();

    // Escape on the main window, which has no closing button, does nothing.
    ASSERT_TRUE(waitUntil([&] { return settledAndActive(*main); }));
    pressKey(*main, Qt::Key_Escape);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(app.ended());
}

// The main window opens centred on the screen; "Acerca de" centred over it,
// which stays in view; Escape closes it.
TEST_F(RiruzozDesktop, TheAboutWindowOpensCentredOverTheMainWindow) {
    start();
    const QRect screen = QApplication::primaryScreen()->geometry();
    const QPoint offset = main->geometry().center() - screen.center();
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << ", " << offset.y();
    main->findChild<QAction*>("menu_acerca")->trigger();
    auto* about = settledWindow<shell::frmAbout>();
    ASSERT_NE(about, nullptr);
    const forms::SeenWindow seen = see(*about);
    EXPECT_EQ(seen.ownerFrame, main->frameGeometry());
    EXPECT_EQ(placementFaults(seen), "");
    EXPECT_TRUE(main->isVisible());
    screenshot("riruzoz-acerca");
    pressKey(*about, Qt::Key_Escape);
    EXPECT_EQ(app.find<shell::frmAbout>(), nullptr);
}

}  // namespace
}  // namespace rejections::testing
