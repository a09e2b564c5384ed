// Zovavidevir on a desktop with a window manager (Xvfb and openbox): the
// main window, the filters and the grid take each other's place and come
// back where they were, wholly on the screen, with the focus in a box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <string>

#include "FacturaDatabase.h"
#include "Filtra.h"
#include "Importadat.h"
#include "Module1.h"
#include "desktop_application.h"
#include "desktop_program.h"
#include "prueba.h"
#include "qt_printers.h"
#include "runtime/program_folder.h"
#include "stored_records.h"
#include "temp_dir.h"
#include "window_watch.h"

namespace {

using billing::Filtra;
using billing::Importadat;
using billing::prueba;
using forms::placementFaults;
using forms::pressKey;
using forms::screenshot;
using forms::see;
using forms::settledAndActive;
using forms::waitUntil;

class ZovavidevirDesktop : public ::testing::Test {
protected:
    ZovavidevirDesktop() {
        billing::create_factura_database(dir.path());
        setenv(runtime::kProgramFolderVariable, dir.path().c_str(), 1);
    }
    void TearDown() override {
        EXPECT_EQ(forms::titlesOf(unexpected.seen), "") << "modal windows nobody expected";
    }
    ~ZovavidevirDesktop() override {
        app.end();
        unsetenv(runtime::kProgramFolderVariable);
    }

    void SetUp() override {
        main = app.show<Importadat>(forms::Modeless, modulo);
        ASSERT_NE(main, nullptr);
        ASSERT_EQ(billingtest::storeRecords(modulo.base_datos, dir, billingtest::filterRecords()),
                  4);
        ASSERT_TRUE(waitUntil([&] { return settledAndActive(*main); }))
            << "the main window never settled";
    }

    template <class T>
    T* settledWindow() {
        return forms::settledWindow<T>(app);
    }

    testsupport::TempDir dir;
    forms::DesktopProgram app{"Zovavidevir"};
    forms::ModalAnswers unexpected{{}};
    billing::Module1 modulo;
    Importadat* main = nullptr;
};

TEST_F(ZovavidevirDesktop, FiltersAndGridTakeEachOthersPlaceAndComeBackWhereTheyWere) {
    const QRect mainFrame = main->frameGeometry();

    // The filters open where the main window stood, the focus in the first box.
    main->findChild<QPushButton*>("Command2")->click();
    auto* filtra = settledWindow<Filtra>();
    ASSERT_NE(filtra, nullptr);
    EXPECT_FALSE(main->isVisible());
    forms::SeenWindow filters = see(*filtra);
    filters.ownerFrame = mainFrame;
    EXPECT_EQ(placementFaults(filters), "");
    EXPECT_EQ(filters.focus, "cs1");

    // "Ver &datos": the grid opens where the filters stood, wholly on the screen.
    const QRect filtersFrame = filtra->frameGeometry();
    filtra->findChild<QPushButton*>("Datos")->click();
    auto* grid = settledWindow<prueba>();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(filtra->isVisible());
    forms::SeenWindow gridSeen = see(*grid);
    gridSeen.ownerFrame = filtersFrame;
    EXPECT_EQ(placementFaults(gridSeen), "");
    screenshot("zovavidevir-grid");

    // "Ver &filtros": the filters where they were, the focus in the first box.
    grid->findChild<QPushButton*>("Filtros")->click();
    ASSERT_TRUE(waitUntil([&] { return settledAndActive(*filtra); }));
    EXPECT_EQ(filtra->frameGeometry(), filtersFrame);
    EXPECT_EQ(see(*filtra).focus, "cs1");

    // Escape is "C&errar": the main window comes back where it was.
    pressKey(*filtra, Qt::Key_Escape);
    EXPECT_EQ(app.find<Filtra>(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return settledAndActive(*main); }));
    EXPECT_EQ(main->frameGeometry(), mainFrame);

    // Escape on the main window, which has no closing button, does nothing.
    pressKey(*main, Qt::Key_Escape);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(app.ended());
}

TEST_F(ZovavidevirDesktop, EnterInAFilterBoxShowsTheData) {
    main->findChild<QPushButton*>("Command2")->click();
    auto* filtra = settledWindow<Filtra>();
    ASSERT_NE(filtra, nullptr);
    pressKey(*filtra, Qt::Key_Return);
    EXPECT_NE(settledWindow<prueba>(), nullptr);
}

}  // namespace
