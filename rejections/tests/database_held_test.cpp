// riruzoz's windows that read the database as they open, while another
// program holds it: a lock let go within the wait is never seen; one held
// past it is told (the file and the cause), the window does not open and
// the window that opened it is back, the program goes on, and the same
// button opens the window once the lock is gone.

#include <gtest/gtest.h>

#include <QPushButton>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>

#include "Filtra.h"
#include "Importadat.h"
#include "Module1.h"
#include "Totales.h"
#include "data_combo.h"
#include "data_control.h"
#include "database/database.h"
#include "held_database.h"
#include "program_folder.h"
#include "prueba.h"
#include "qt_printers.h"
#include "riruzozs_database.h"
#include "temp_dir.h"
#include "test_program.h"

namespace rejections::testing {
namespace {

using namespace std::chrono_literals;

struct Held;

// A window: what the user does before the database is held (nothing, or
// open the filters), the button that opens it and the window that is back
// when it does not open, and what it shows once open.
struct Ventana {
    const char* nombre;
    std::function<void(Held&)> antes;
    std::function<void(Held&)> abre;
    std::function<forms::Form*(Held&)> abierta;
    std::function<forms::Form*(Held&)> vuelve;
    std::function<void(forms::Form&)> muestraSusDatos;
    // The window that opened it stays in view behind the message.
    bool quedaALaVista = false;
};

void PrintTo(const Ventana& ventana, std::ostream* out) {
    *out << ventana.nombre;
}

struct Held : ::testing::TestWithParam<Ventana> {
    testsupport::TempDir dir;
    std::filesystem::path file = dir.path() / "riruzozs.mdb";
    ProgramFolder folder{dir.path()};
    Module1 modulo;
    forms::TestProgram app{"riruzoz"};
    Importadat* main = nullptr;

    void SetUp() override {
        create_riruzozs_file(file);
        {
            db::Database database(file);
            database.execute(
                "INSERT INTO Centrales VALUES ('MEXCCO01', 'Mexico Centro', '5ESS', 'Metro'), "
                "('GDLJAL02', 'Guadalajara Norte', 'AXE', 'Occidente')");
            database.execute("INSERT INTO [Archivos Alta] VALUES ('CO80615.txt', '08/06/15')");
            // Every column the records' filters compare holds a text.
            database.execute(
                "INSERT INTO [Riruzozs alta] (tr, rd, numero_a, numero_b, t, hora, fecha, "
                "duracion, clli, irs, ire, err, lr, cs, pa, carrier, cf_ni, x_subscriber, "
                "red_inteligente, id_trafico, trcd, trsd, collection, f_recoleccion, "
                "fech_arch, archivo) VALUES ('1', '16', '5512345678', '5550001', 'T', "
                "'10:45:00', '08/06/15', '00:01:30', 'MEXCCO01', '101', '202', 'E7', 'LR1', "
                "'CS2', '01', 'TEL', 'N', 'X', 'RI', 'ID9', 1, 0, 1, '08/06/15 10:45', "
                "'08/06/15', 'CO80615.txt')");
        }
        main = app.show<Importadat>(forms::Modeless, modulo);
        ASSERT_NE(main, nullptr);
    }

    void click(forms::Form* window, const char* button) {
        ASSERT_NE(window, nullptr);
        window->findChild<QPushButton*>(button)->click();
    }

    // Opens the window and checks it shows its data; then closes it.
    void opensWithItsData() {
        GetParam().antes(*this);
        const auto messages = app.messages.shown.size();
        GetParam().abre(*this);
        forms::Form* window = GetParam().abierta(*this);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        GetParam().muestraSusDatos(*window);
        EXPECT_EQ(app.messages.shown.size(), messages);
        app.unload(*window);
    }
};

forms::Form* filtros(Held& t) {
    return t.app.find<Filtra>();
}
forms::Form* principal(Held& t) {
    return t.main;
}

QString caption(forms::Form& window) {
    return window.findChild<forms::DataControl*>("Data1")->caption();
}

const Ventana kVentanas[] = {
    {"Filters", [](Held&) {}, [](Held& t) { t.click(t.main, "Command2"); }, filtros, principal,
     [](forms::Form& w) { EXPECT_EQ(w.findChild<forms::DataCombo*>("DBCombo1")->count(), 2); },
     true},
    {"Totals", [](Held&) {}, [](Held& t) { t.click(t.main, "Command4"); },
     [](Held& t) -> forms::Form* { return t.app.find<Totales>(); }, principal,
     [](forms::Form& w) { EXPECT_EQ(caption(w), "Registro: 1 de: 1"); }},
    {"Records", [](Held& t) { t.click(t.main, "Command2"); },
     [](Held& t) { t.click(filtros(t), "Datos"); },
     [](Held& t) -> forms::Form* { return t.app.find<prueba>(); }, filtros,
     [](forms::Form& w) { EXPECT_EQ(caption(w), "Registro: 1 de: 1"); }},
};

TEST_P(Held, ALockLetGoWithinTheWaitIsNeverSeen) {
    testsupport::HeldDatabase held(file);
    held.releaseAfter(300ms);
    opensWithItsData();
}

TEST_P(Held, ALockHeldPastTheWaitIsToldAndTheWindowOpensOnceItIsGone) {
    GetParam().antes(*this);
    bool enVista = false;
    app.messages.whileShown = [&](const forms::ShownMessage&) {
        forms::Form* back = GetParam().vuelve(*this);
        enVista = back && back->isVisible();
    };
    {
        testsupport::HeldDatabase held(file);
        GetParam().abre(*this);
        if (GetParam().quedaALaVista) {
            EXPECT_TRUE(enVista) << "the window behind the message";
        }
        ASSERT_EQ(app.messages.shown.size(), 1u);
        const forms::ShownMessage& shown = app.messages.shown[0];
        const QString first =
            "No se pudo leer la base de datos " + QString::fromStdString(file.string()) + ".\n";
        EXPECT_TRUE(shown.text.startsWith(first)) << shown.text.toStdString();
        EXPECT_GT(shown.text.size(), first.size()) << "the cause";
        EXPECT_EQ(shown.style, forms::msg::OkOnly);
        EXPECT_EQ(shown.title, "riruzoz");
        EXPECT_EQ(GetParam().abierta(*this), nullptr);
        EXPECT_FALSE(app.ended());
        forms::Form* back = GetParam().vuelve(*this);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->isVisible());
    }
    if (forms::Form* window = filtros(*this))
        app.unload(*window);
    app.messages.shown.clear();
    opensWithItsData();
}

INSTANTIATE_TEST_SUITE_P(Windows, Held, ::testing::ValuesIn(kVentanas),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace rejections::testing
