// Ternova's windows that read the database as they open, while another
// program holds it: a lock let go within the wait is never seen; one held
// past it is told (the file and the cause) and the window does not open,
// the program goes on, and the same step opens the window once the lock
// is gone.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <functional>
#include <ostream>

#include "FrmObserva.h"
#include "FrmPlanBoletas.h"
#include "FrmPrioridades.h"
#include "FrmTecnicos.h"
#include "FrmVerBoletas.h"
#include "controls.h"
#include "data_combo.h"
#include "data_control.h"
#include "database/compaction.h"
#include "frmMain.h"
#include "held_database.h"
#include "qt_printers.h"
#include "ternova_fixture.h"
#include "test_program.h"
#include "week_fixture.h"

namespace {

using namespace std::chrono_literals;

struct Held;

// A window, the user's step in the main window that opens it, and what it
// shows once open. The evaluation window opens empty instead, its message
// first saying what it could not read.
struct Ventana {
    const char* nombre;
    std::function<void(Held&)> abre;
    std::function<forms::Form*(forms::TestProgram&)> abierta;
    std::function<void(forms::Form&)> muestraSusDatos;
    const char* abreVacia = nullptr;
};

void PrintTo(const Ventana& ventana, std::ostream* out) {
    *out << ventana.nombre;
}

struct Held : ::testing::TestWithParam<Ventana> {
    TernovaFolder folder;  // the supervisor SUPERVISOR holds "clave"
    quality::MdlTtlQuality state;
    forms::TestProgram app{"Ternova"};
    quality::frmMain* main = nullptr;

    void SetUp() override {
        quality::storeWeek(folder.file);
        app.modal.whenShown([](forms::Form& login) {
            login.findChild<QLineEdit*>("txtclave")->setText("clave");
            login.findChild<QPushButton*>("cmdaceptar")->click();
        });
        main = app.show<quality::frmMain>(forms::Modeless, state);
        ASSERT_NE(main, nullptr);
    }

    void accept(int option) {
        main->findChild<QRadioButton*>(forms::arrayName("Option1", option))->setChecked(true);
        main->findChild<QPushButton*>("cmdacep")->click();
    }
    void menu(const char* name) { main->findChild<QAction*>(name)->trigger(); }

    // Opens the window and checks it shows its data; then closes it.
    void opensWithItsData() {
        const auto messages = app.messages.shown.size();
        GetParam().abre(*this);
        forms::Form* window = GetParam().abierta(app);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        GetParam().muestraSusDatos(*window);
        EXPECT_EQ(app.messages.shown.size(), messages);
        app.unload(*window);
    }
};

template <class T>
forms::Form* loaded(forms::TestProgram& app) {
    return app.find<T>();
}

QString box(forms::Form& window, const char* name) {
    return window.findChild<QLineEdit*>(name)->text();
}

const Ventana kVentanas[] = {
    {"TotalsByTechnician", [](Held& t) { t.accept(2); }, loaded<quality::FrmVerBoletas>,
     [](forms::Form& w) {
         EXPECT_EQ(w.findChild<forms::DataControl*>("Data1")->caption(), "Registro 1 de 1");
         EXPECT_EQ(box(w, "Text3"), "480");
     }},
    {"TicketBrowser", [](Held& t) { t.accept(1); }, loaded<quality::FrmPlanBoletas>,
     [](forms::Form& w) { EXPECT_EQ(box(w, "Text5"), "1001"); }},
    {"TechnicianAdd", [](Held& t) { t.menu("mnutecagr"); }, loaded<quality::FrmTecnico>,
     [](forms::Form& w) { EXPECT_EQ(w.findChild<forms::DataCombo*>("cmbubic")->count(), 2); }},
    {"TechnicianChange", [](Held& t) { t.menu("mnutecmod"); }, loaded<quality::FrmTecnicoModi>,
     [](forms::Form& w) { EXPECT_EQ(box(w, "txtiniciales"), "AL"); }},
    {"Evaluation", [](Held& t) { t.accept(3); }, loaded<quality::FrmObserva>,
     [](forms::Form& w) { EXPECT_EQ(w.findChild<forms::DataCombo*>("cmbtecnicos")->count(), 1); },
     "No se pudo leer la lista de técnicos.\r\n"},
    {"Priorities", [](Held& t) { t.menu("mnuprior"); }, loaded<quality::FrmPrioridades>,
     [](forms::Form& w) { EXPECT_EQ(box(w, "Text1(0)"), "15"); }},
};

TEST_P(Held, ALockLetGoWithinTheWaitIsNeverSeen) {
    testsupport::HeldDatabase held(folder.file);
    held.releaseAfter(300ms);
    opensWithItsData();
}

TEST_P(Held, ALockHeldPastTheWaitIsToldAndTheWindowOpensOnceItIsGone) {
    {
        testsupport::HeldDatabase held(folder.file);
        GetParam().abre(*this);
        ASSERT_EQ(app.messages.shown.size(), 1u);
        const forms::ShownMessage& shown = app.messages.shown[0];
        const char* const vacia = GetParam().abreVacia;
        const QString first = QString(vacia ? vacia : "") + "No se pudo leer la base de datos " +
                              QString::fromStdString(folder.file.string()) + ".\n";
        EXPECT_TRUE(shown.text.startsWith(first)) << shown.text.toStdString();
        EXPECT_GT(shown.text.size(), first.size()) << "the cause";
        EXPECT_EQ(shown.style, forms::msg::Critical);
        EXPECT_EQ(shown.title, "Ternova");
        forms::Form* window = GetParam().abierta(app);
        if (vacia) {
            ASSERT_NE(window, nullptr);
            app.unload(*window);
        } else {
            EXPECT_EQ(window, nullptr);
        }
        EXPECT_FALSE(app.ended());
        EXPECT_TRUE(main->isVisible());
        // The hourglass "A&ceptar" shows is gone again.
        EXPECT_TRUE(app.cursor.changes.empty() || !app.cursor.changes.back());
    }
    opensWithItsData();
}

INSTANTIATE_TEST_SUITE_P(Windows, Held, ::testing::ValuesIn(kVentanas),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The evaluation window left open after its refusal.
struct HeldEvaluation : Held {
    forms::DataCombo* tecnicos(forms::Form& window) {
        return window.findChild<forms::DataCombo*>("cmbtecnicos");
    }
};

TEST_F(HeldEvaluation, OpenedAgainItReadsItsTechniciansOrSaysWhyItCannot) {
    forms::Form* window = nullptr;
    {
        testsupport::HeldDatabase held(folder.file);
        accept(3);
        window = app.find<quality::FrmObserva>();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(app.messages.shown.size(), 1u);
        EXPECT_EQ(tecnicos(*window)->count(), 0);

        // Back to the main window and "Evaluar boletas" again, still held: said again.
        app.show(*main);
        accept(3);
        ASSERT_EQ(app.messages.shown.size(), 2u);
        EXPECT_TRUE(app.messages.shown[1].text.startsWith("No se pudo leer la lista de técnicos."))
            << app.messages.shown[1].text.toStdString();
        EXPECT_EQ(tecnicos(*window)->count(), 0);
    }
    // Once the lock is gone the same window lists them, without a word.
    app.show(*main);
    accept(3);
    EXPECT_EQ(app.find<quality::FrmObserva>(), window);
    EXPECT_EQ(app.messages.shown.size(), 2u);
    EXPECT_EQ(tecnicos(*window)->count(), 1);
    // Coming back to it reads nothing again.
    app.show(*main);
    accept(3);
    EXPECT_EQ(app.messages.shown.size(), 2u);

    // The window holds the file while it shows the list, even while the
    // program's own connection waits for its next use (as after a compaction
    // that could not open the file again): another copy cannot compact it.
    state.abrebase_al_usarla();
    EXPECT_THROW(db::compact_database(folder.file, "Ternova1.mdb"), db::Error);
    app.unload(*window);
    forms::deleteUnloadedWindows();
    EXPECT_NO_THROW(db::compact_database(folder.file, "Ternova1.mdb"));
}

}  // namespace
