// The evaluation window before it throws away ratings not saved yet: another
// month, technician or year, "&Salir" and the close box ask first; a No keeps
// the window as it was, a Yes goes on; columns loaded, saved or only placed
// ask nothing.

#include <functional>

#include "ColumnasObserva.h"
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

}  // namespace
