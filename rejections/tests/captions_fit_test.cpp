// Every caption of every window of riruzoz shows whole at our font.

#include <gtest/gtest.h>

#include <QPushButton>

#include <functional>
#include <iterator>

#include "B_Avance.h"
#include "Filtra.h"
#include "Importadat.h"
#include "Module1.h"
#include "Totales.h"
#include "caption_fit.h"
#include "database/database.h"
#include "frmAbout.h"
#include "frmSplash.h"
#include "product_texts.h"
#include "program_folder.h"
#include "prueba.h"
#include "qt_printers.h"
#include "riruzozs_database.h"
#include "temp_dir.h"
#include "test_program.h"

namespace rejections::testing {
namespace {

// A riruzozs.mdb with one stored sample, so that the grids open on data.
struct Store {
    testsupport::TempDir dir;
    // The store holds one central, one captured file and one sample record of that central with
    // the file's date, so the grids opened from it show a row.
    Store() {
        const auto file = dir.path() / "riruzozs.mdb";
        create_riruzozs_file(file);
        db::Database database(file);
        database.execute(
            "INSERT INTO Centrales VALUES ('MEXCCO01', 'Mexico Centro', '5ESS', "
            "'Metro')");
        database.execute("INSERT INTO [Archivos Alta] VALUES ('CO80615.txt', '08/06/15')");
        database.execute(
            "INSERT INTO [Riruzozs alta] (tr, rd, numero_a, numero_b, t, hora, fecha, "
            "duracion, clli, irs, ire, err, lr, cs, pa, carrier, cf_ni, x_subscriber, "
            "red_inteligente, id_trafico, trcd, trsd, collection, f_recoleccion, fech_arch, "
            "archivo) VALUES ('1', '16', '5512345678', '5550001', 'T', '10:45:00', '08/06/15', "
            "'00:01:30', 'MEXCCO01', '101', '202', 'E7', 'LR1', 'CS2', '01', 'TEL', 'N', 'X', "
            "'RI', 'ID9', 1, 0, 1, '08/06/15 10:45', '08/06/15', 'CO80615.txt')");
    }
    // Members are built before the constructor body, so this points at dir before the file is made
    // there, and it is torn down before dir is removed.
    ProgramFolder folder{dir.path()};
};

using App = forms::TestProgram;
using Opens = std::function<forms::Form*(App&, Module1&)>;

// The main window, then the button that opens the window wanted.
template <class T>
forms::Form* through(App& a, Module1& m, const char* button) {
    // Opens the main window and clicks the button; the window wanted is then found by type, or
    // null if the click opened none.
    a.show<Importadat>(forms::Modeless, m)->findChild<QPushButton*>(button)->click();
    return a.find<T>();
}

// Every window of the program, one line each: a new window adds its line.
// clang-format off
const Opens kWindows[] = {
    [](App& a, Module1& m) { return a.show<Importadat>(forms::Modeless, m); },
    [](App& a, Module1& m) { return through<Filtra>(a, m, "Command2"); },
    [](App& a, Module1& m) { through<Filtra>(a, m, "Command2")->findChild<QPushButton*>("Datos")->click(); return a.find<prueba>(); },
    [](App& a, Module1& m) { return through<Totales>(a, m, "Command4"); },
    [](App& a, Module1&) { auto* w = a.show<B_Avance>(forms::Modeless); w->avance(4, 4, " 100% de avance"); return w; },
    [](App& a, Module1&) { return a.show<shell::frmAbout>(forms::Modeless, shell::dovraneTexts()); },
    [](App& a, Module1&) { return a.show<shell::frmSplash>(forms::Modeless, shell::dovraneTexts(), [] {}); },
};
// clang-format on

TEST(Captions, EveryCaptionOfEveryWindowFits) {
    // Each window gets its own store, module and test program, so one window's state can't reach
    // the next.
    for (std::size_t i = 0; i < std::size(kWindows); ++i) {
        Store store;
        Module1 modulo;
        App app{"riruzoz"};
        forms::Form* window = kWindows[i](app, modulo);
        // The index names which entry of kWindows failed to open.
        ASSERT_NE(window, nullptr) << "window " << i << " of the list";
        // captionsCut lists the captions that don't fit, so an empty list passes.
        EXPECT_EQ(forms::captionsCut(*window), QStringList());
    }
}

}  // namespace
}  // namespace rejections::testing
