// The priority window: the level recognised from the stored limits, the
// levels' values, saving them into the rows in `num` order, and an empty
// table refused.

#include "FrmPrioridades.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "qt_printers.h"
#include "ternova_fixture.h"
#include "test_program.h"

namespace {

using quality::FrmPrioridades;

// Each test gets its own installation folder and state. The database is opened in SetUp, but the
// window only opens when open() is called, so a test can first rewrite the stored limits with
// store() and the window reads them as it loads.
struct Priorities : ::testing::Test {
    TernovaFolder folder;  // the installation holds the limits of "Nivel 1"
    quality::MdlTtlQuality state;
    forms::TestProgram app{"Ternova"};
    FrmPrioridades* window = nullptr;

    void SetUp() override { state.abrebase(); }
    void open() {
        window = app.show<FrmPrioridades>(forms::Modeless, state);
        ASSERT_NE(window, nullptr);
    }
    // Writes tiempos[i] into the row whose num is i + 1, so index 0 goes to num 1. A shorter list
    // leaves the later rows as they were, and an index past the table's rows changes nothing
    // because the UPDATE matches no row.
    void store(const std::vector<runtime::Value>& tiempos) {
        for (std::size_t i = 0; i < tiempos.size(); ++i)
            state.conexion.execute("UPDATE Prioridades SET tiempo = ? WHERE num = ?",
                                   {tiempos[i], static_cast<int>(i + 1)});
    }
    // Boxes Text1(0) to Text1(5) and options Option1(0) to Option1(2) are found by object name, so
    // the index in the name is the control's place in the window.
    QLineEdit* box(int i) { return window->findChild<QLineEdit*>(QString("Text1(%1)").arg(i)); }
    QRadioButton* option(int i) {
        return window->findChild<QRadioButton*>(QString("Option1(%1)").arg(i));
    }
    QPushButton* aceptar() { return window->findChild<QPushButton*>("cmdaceptar"); }
    // The six box texts in index order, compared as one list so a value in the wrong box fails.
    QStringList boxes() {
        QStringList out;
        for (int i = 0; i < 6; ++i)
            out << box(i)->text();
        return out;
    }
    // Returns the first checked option's index, or -1 when none is checked, which the cases use
    // for "no level recognised".
    int selected() {
        for (int i = 0; i < 3; ++i)
            if (option(i)->isChecked())
                return i;
        return -1;
    }
    // Reads through the same connection the window uses, ordered by num, so saved values come back
    // in the order the window was meant to write them.
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        auto rs = state.conexion.open_recordset("SELECT tiempo FROM Prioridades ORDER BY num",
                                                db::Cursor::Static);
        for (; !rs.eof(); rs.move_next())
            out.push_back(rs[0].to_text());
        return out;
    }
};

// Labels are gathered from every QLabel child whatever its name, so this checks only that each
// text is present somewhere. The six boxes are read-only, so their values can change only by
// choosing a level.
TEST_F(Priorities, LooksAsDesigned) {
    open();
    EXPECT_EQ(window->windowTitle(), "Prioridades");
    QStringList labels;
    for (QLabel* label : window->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Tiempo de Reconocimiento (min.):", "Tiempo de Resolución (min.):",
                             "Crítica:", "Mayor:", "Menor:", "Seleccione el nivel:"})
        EXPECT_TRUE(labels.contains(text)) << text;
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(box(i)->isReadOnly()) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(option(i)->text(), QString("Nivel %1").arg(i + 1));
    EXPECT_EQ(aceptar()->text(), "&Aceptar");
    EXPECT_EQ(window->findChild<QPushButton*>("cmdsalir")->text(), "&Salir");
}

// The column headers stand off the window's edges, each whole on its lines.
TEST_F(Priorities, TheHeadersKeepRoomFromTheWindowsEdges) {
    open();
    for (const char* name : {"Label1", "Label2"}) {
        auto* header = window->findChild<QLabel*>(name);
        ASSERT_NE(header, nullptr) << name;
        const QRect place = header->geometry();
        const QRect inside = header->parentWidget()->rect();
        EXPECT_GE(place.top(), 4) << name;
        EXPECT_GE(place.left(), 4) << name;
        EXPECT_LE(place.right(), inside.right() - 4) << name;
        // heightForWidth at the label's own width gives the height its wrapped text needs, so a
        // header whose last line would be cut off fails here.
        EXPECT_LE(header->heightForWidth(place.width()), place.height()) << name;
    }
}

// The first case matches Nivel 3 (index 2) throughout. The second keeps only Nivel 1's first
// limit, 15, yet Nivel 1 is selected and its own 30, 60, ... are shown instead of the stored 31,
// 61, .... The third's 20 matches no level, so the stored values are shown. Salir closes each
// window so the next case opens a fresh one.
TEST_F(Priorities, TheFirstLimitChoosesTheLevelShown) {
    struct Case {
        std::vector<runtime::Value> tiempos;
        int nivel;
        QStringList shown;
    };
    const Case cases[] = {
        {{45, 90, 180, 360, 1080, 2160}, 2, {"45", "90", "180", "360", "1080", "2160"}},
        // Changed outside the program: the level's own values are shown.
        {{15, 31, 61, 121, 361, 721}, 0, {"15", "30", "60", "120", "360", "720"}},
        // No level: the stored values, a limit without value as an empty box.
        {{20, 40, runtime::Value(), 200, 400, 800}, -1, {"20", "40", "", "200", "400", "800"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.join(",").toStdString());
        store(c.tiempos);
        open();
        EXPECT_EQ(selected(), c.nivel);
        EXPECT_EQ(boxes(), c.shown);
        // No option has been clicked yet, so Aceptar stays disabled even when a level is
        // recognised.
        EXPECT_FALSE(aceptar()->isEnabled());
        window->findChild<QPushButton*>("cmdsalir")->click();
        EXPECT_FALSE(app.isLoaded(window));
    }
    EXPECT_TRUE(app.messages.shown.empty());
}

TEST_F(Priorities, SavingStoresTheChosenLevelInNumOrder) {
    store({20, 40, 80, 200, 400, 800});
    open();
    // Nivel 2 (index 1) fills the boxes with 30 to 1440 and enables Aceptar. Saving shows one
    // message, closes the window and writes those values into num 1 to 6.
    option(1)->click();
    EXPECT_EQ(boxes(), (QStringList{"30", "60", "120", "240", "720", "1440"}));
    EXPECT_TRUE(aceptar()->isEnabled());
    aceptar()->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "Los cambios fueron guardados con éxito");
    EXPECT_EQ(app.messages.shown[0].style, 64);
    EXPECT_EQ(app.messages.shown[0].title, "Ternova");
    EXPECT_FALSE(app.isLoaded(window));
    EXPECT_EQ(stored(), (std::vector<std::string>{"30", "60", "120", "240", "720", "1440"}));
    // The running program keeps the limits it read at start.
    EXPECT_EQ(state.tiemposrec[0], 0);
}

// With only rows num 1 and 2 left, Nivel 3's first two values, 45 and 90, are written and the rest
// are dropped. With no rows, the save is refused with one message, the window stays loaded, and
// the table stays empty.
TEST_F(Priorities, AShortTableTakesOnlyAsManyValuesAndAnEmptyOneIsRefused) {
    state.conexion.execute("DELETE FROM Prioridades WHERE num > 2");
    open();
    option(2)->click();
    aceptar()->click();
    EXPECT_EQ(stored(), (std::vector<std::string>{"45", "90"}));

    // Cleared so that the count below holds only the empty table's message.
    app.messages.shown.clear();
    state.conexion.execute("DELETE FROM Prioridades");
    open();
    option(0)->click();
    aceptar()->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text,
              "La tabla Prioridades no tiene registros. Por favor consulte a su administrador");
    EXPECT_EQ(app.messages.shown[0].style, 48);
    EXPECT_TRUE(app.isLoaded(window));
    EXPECT_TRUE(stored().empty());
}

}  // namespace
