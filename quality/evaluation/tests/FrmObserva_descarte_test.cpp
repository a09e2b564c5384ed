// The evaluation window before it throws away ratings not saved yet: another
// month, technician or year, "&Salir" and the close box ask first; a No keeps
// the window as it was, a Yes goes on; columns loaded, saved or only placed
// ask nothing. The main window's exits ask the same while the evaluation
// window holds ratings not saved.

#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include <functional>

#include "ColumnasObserva.h"
#include "GuardaEvaluacion.h"
#include "frmMain.h"
#include "observa_fixture.h"

namespace {

using namespace observa_test;

// JUAN PEREZ's March: 4500140 placed in week 1, its criterion 2 rated.
struct Descarte : Observa {
    void SetUp() override {
        Observa::SetUp();
        open();
        chooseTechnician("JUAN PEREZ");
        place("4500140");
    }
    void rate() {
        QTest::mouseClick(imagen(1, 2), Qt::LeftButton);
        ASSERT_EQ(calificaciones(1), "-B---");
    }
    void expectQuestion(const std::string& que) {
        ASSERT_EQ(app.messages.shown.size(), 1u) << que;
        EXPECT_EQ(app.messages.shown[0].text, quality::kPreguntaDescartar) << que;
        EXPECT_EQ(app.messages.shown[0].style, 36) << que;
        EXPECT_EQ(app.messages.shown[0].title, "Ternova") << que;
    }
};

struct Discarding {
    const char* que;
    std::function<void(Descarte&)> accion;
};

const Discarding kDiscarding[] = {
    {"a month picked", [](Descarte& t) { t.chooseMonth(0); }},
    {"another technician", [](Descarte& t) { t.chooseTechnician("MARIA GOMEZ"); }},
    {"the year box left", [](Descarte& t) { t.leave("txtaño"); }},
    {"&Salir", [](Descarte& t) { t.press("cmdsalir"); }},
    {"the close box", [](Descarte& t) { t.window->close(); }},
};

TEST_F(Descarte, ANoKeepsTheWindowAsItWas) {
    rate();
    for (const Discarding& d : kDiscarding) {
        app.messages.shown.clear();
        app.messages.answer({forms::msg::No});
        d.accion(*this);
        expectQuestion(d.que);
        ASSERT_TRUE(app.isLoaded(window)) << d.que;
        EXPECT_EQ(find<QComboBox>("cmbmes")->currentText(), "Marzo") << d.que;
        EXPECT_EQ(find<forms::DataCombo>("cmbtecnicos")->text(), "JUAN PEREZ") << d.que;
        EXPECT_EQ(text("txtaño"), "2026") << d.que;
        EXPECT_EQ(text("txtboleta1"), "4500140") << d.que;
        EXPECT_EQ(calificaciones(1), "-B---") << d.que;
        EXPECT_EQ(text("txtsat1"), "1") << d.que;
    }
}

TEST_F(Descarte, AYesToAnotherChoiceLoadsIt) {
    // February and MARIA GOMEZ hold no saved week: nothing stays locked.
    const Discarding choices[] = {
        {"a month picked", [](Descarte& t) { t.chooseMonth(1); }},
        {"another technician", [](Descarte& t) { t.chooseTechnician("MARIA GOMEZ"); }},
        {"the year box left", [](Descarte& t) { t.leave("txtaño"); }},
    };
    for (const Discarding& d : choices) {
        chooseTechnician("JUAN PEREZ");
        chooseMonth(2);
        place("4500140");
        rate();
        app.messages.shown.clear();
        app.messages.answer({forms::msg::Yes});
        d.accion(*this);
        expectQuestion(d.que);
        EXPECT_EQ(text("txtboleta1"), "") << d.que;
        EXPECT_EQ(calificaciones(1), "-----") << d.que;
    }
}

TEST_F(Descarte, AYesToSalirClosesTheWindow) {
    rate();
    app.messages.answer({forms::msg::Yes});
    press("cmdsalir");
    expectQuestion("&Salir");
    EXPECT_FALSE(app.isLoaded(window));
}

TEST_F(Descarte, AYesToTheCloseBoxClosesTheWindow) {
    rate();
    app.messages.answer({forms::msg::Yes});
    window->close();
    expectQuestion("the close box");
    EXPECT_FALSE(app.isLoaded(window));
}

TEST_F(Descarte, ColumnsLoadedSavedOrOnlyPlacedAskNothing) {
    // Only placed: no rating yet.
    chooseMonth(2);
    EXPECT_TRUE(app.messages.shown.empty());
    // Loaded and saved: January's four weeks.
    chooseMonth(0);
    ASSERT_EQ(text("txtboleta4"), "4500004");
    chooseMonth(1);
    chooseMonth(0);
    leave("txtaño");
    EXPECT_TRUE(app.messages.shown.empty());
    press("cmdsalir");
    EXPECT_TRUE(app.messages.shown.empty());
    EXPECT_FALSE(app.isLoaded(window));
}

// The main window, logged in as SUPERVISOR, with the evaluation window it
// opened: JUAN PEREZ's March, 4500140 placed in week 1.
struct Salida : Observa {
    quality::frmMain* main = nullptr;

    void SetUp() override {
        Observa::SetUp();
        app.modal.whenShown([](forms::Form& login) {
            login.findChild<QLineEdit*>("txtclave")->setText("clave");
            login.findChild<QPushButton*>("cmdaceptar")->click();
        });
        main = app.show<quality::frmMain>(forms::Modeless, state);
        ASSERT_NE(main, nullptr);
        main->findChild<QPushButton*>("cmdevalua")->click();
        window = app.find<quality::FrmObserva>();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        chooseTechnician("JUAN PEREZ");
        place("4500140");
    }
    void rate() {
        QTest::mouseClick(imagen(1, 2), Qt::LeftButton);
        ASSERT_EQ(calificaciones(1), "-B---");
    }
    // Rates the rest of week 1 and saves it.
    void saveWeek() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window; }));
        auto* hora = find<forms::MaskedBox>("txtrec1ho");
        hora->setFocus();
        hora->setText("08:10");
        find<QWidget>("txtcomen")->setFocus();
        QTest::mouseClick(imagen(1, 3), Qt::LeftButton);
        QTest::mouseClick(imagen(1, 5), Qt::LeftButton);
        press("cmdActualiza");
        ASSERT_EQ(lastMessage().text, quality::kGuardadoExitoso);
    }
};

const std::pair<const char*, std::function<void(Salida&)>> kSalidas[] = {
    {"&Salir", [](Salida& t) { t.main->findChild<QPushButton*>("cmdsalir")->click(); }},
    {"the menu's &Salir", [](Salida& t) { t.main->findChild<QAction*>("mnusalir")->trigger(); }},
    {"Alt+S",
     [](Salida& t) {
         t.app.show(*t.main);
         ASSERT_TRUE(QTest::qWaitForWindowActive(t.main));
         QTest::keyClick(t.main, Qt::Key_S, Qt::AltModifier);
         // The button shows itself pressed for a moment, then clicks.
         EXPECT_TRUE(QTest::qWaitFor([&t] { return !t.app.messages.shown.empty(); }));
     }},
    {"the close box", [](Salida& t) { t.main->close(); }},
};

TEST_F(Salida, ANoToAnExitKeepsTheProgramWithTheRatings) {
    rate();
    for (const auto& [que, sale] : kSalidas) {
        SCOPED_TRACE(que);
        app.messages.shown.clear();
        app.messages.answer({forms::msg::No});
        sale(*this);
        ASSERT_EQ(app.messages.shown.size(), 1u);
        EXPECT_EQ(app.messages.shown[0].text, quality::kPreguntaDescartar);
        EXPECT_EQ(app.messages.shown[0].style, 36);
        EXPECT_EQ(app.messages.shown[0].title, "Ternova");
        EXPECT_FALSE(app.ended());
        ASSERT_TRUE(app.isLoaded(main));
        ASSERT_TRUE(app.isLoaded(window));
        EXPECT_TRUE(state.conexion.is_open());
        EXPECT_EQ(text("txtboleta1"), "4500140");
        EXPECT_EQ(calificaciones(1), "-B---");
    }
    // Saved, the ratings hold nothing to lose: the exit asks nothing more.
    saveWeek();
    app.messages.shown.clear();
    main->findChild<QPushButton*>("cmdsalir")->click();
    EXPECT_TRUE(app.messages.shown.empty());
    EXPECT_TRUE(app.ended());
}

TEST_F(Salida, AYesToSalirEndsTheProgram) {
    rate();
    app.messages.answer({forms::msg::Yes});
    main->findChild<QPushButton*>("cmdsalir")->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, quality::kPreguntaDescartar);
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(state.conexion.is_open());
}

TEST_F(Salida, AYesToTheCloseBoxClosesEveryWindowAskingOnce) {
    rate();
    app.messages.answer({forms::msg::Yes});
    main->close();
    EXPECT_EQ(app.messages.shown.size(), 1u);
    EXPECT_FALSE(app.isLoaded(main));
    EXPECT_EQ(app.find<quality::FrmObserva>(), nullptr);
}

TEST_F(Salida, WithNothingUnsavedTheExitsAskNothing) {
    // Only placed, no rating: nothing to lose.
    main->findChild<QPushButton*>("cmdsalir")->click();
    EXPECT_TRUE(app.messages.shown.empty());
    EXPECT_TRUE(app.ended());
}

}  // namespace
