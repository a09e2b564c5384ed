// The technicians' windows: adding a technician with its location, the
// refusal of existing initials, browsing with the data control, the
// location options and saving the shown technician.

#include "FrmTecnicos.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "data_combo.h"
#include "data_control.h"
#include "qt_printers.h"
#include "ternova_fixture.h"
#include "test_program.h"

namespace {

using quality::FrmTecnico;
using quality::FrmTecnicoModi;

// The folder's UBICACION table holds ids "0" and "1", as noted. tecnico() inserts a row directly,
// so a location can be stored as Null, an empty string or an id not in that list.
struct Technicians : ::testing::Test {
    TernovaFolder folder;  // UBICACION: "0" CAR, "1" Centro de Mantenimiento
    quality::MdlTtlQuality state;
    forms::TestProgram app{"Ternova"};

    void SetUp() override { state.abrebase(); }
    void tecnico(const char* iniciales, const char* nombre, runtime::Value ubicacion) {
        state.conexion.execute(
            "INSERT INTO TECNICOS (Iniciales, Nombre, ubicacion) VALUES (?, ?, ?)",
            {iniciales, nombre, ubicacion});
    }
    // The rows of TECNICOS as "iniciales|nombre|ubicacion", in the order stored.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        auto rs = state.conexion.open_recordset(
            "SELECT Iniciales, Nombre, ubicacion FROM TECNICOS ORDER BY rowid", db::Cursor::Static);
        for (; !rs.eof(); rs.move_next())
            out.push_back(rs[0].to_text() + "|" + rs[1].to_text() + "|" +
                          (rs[2].is_null() ? "Null" : rs[2].to_text()));
        return out;
    }
    // Both helpers search every descendant by object name.
    static QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
    static QPushButton* button(QWidget* w, const char* name) {
        return w->findChild<QPushButton*>(name);
    }
};

// The final rows show that adding stores the initials in small letters, the name in capitals and
// the location's id, not its text. For example, "JPM", "Juan O'Neil" and "Centro de Mantenimiento"
// become "jpm|JUAN O'NEIL|1".
TEST_F(Technicians, AddingStoresSmallInitialsACapitalNameAndTheLocationsId) {
    auto* w = app.show<FrmTecnico>(forms::Modeless, state);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Nuevo Técnico");
    EXPECT_EQ(w->findChild<QLabel*>("Label5")->text(), "Iniciales:");
    EXPECT_EQ(w->findChild<QLabel*>("Label6")->text(), "Nombre del Técnico:");
    EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), "Ubicación del Técnico:");
    EXPECT_EQ(box(w, "txtiniciales")->maxLength(), 3);
    EXPECT_EQ(button(w, "cmdbut3")->text(), "&Cancelar");
    QPushButton* agregar = button(w, "cmdbut4");
    EXPECT_EQ(agregar->text(), "&Agregar");
    auto* combo = w->findChild<forms::DataCombo*>("cmbubic");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "Centro de Mantenimiento");

    // "&Agregar" waits for both boxes and a location.
    EXPECT_EQ(combo->text(), "");
    EXPECT_FALSE(agregar->isEnabled());
    box(w, "txtiniciales")->setText("JPM");
    EXPECT_FALSE(agregar->isEnabled());
    box(w, "txtnombre")->setText("Juan O'Neil");
    EXPECT_FALSE(agregar->isEnabled());
    combo->setBoundText("1");
    EXPECT_TRUE(agregar->isEnabled());
    // The answer is queued before the click because the click shows the question box at once and
    // takes the queued reply.
    app.messages.answer({forms::msg::Yes});
    agregar->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text,
              "El técnico jpm fue guardado exitosamente.\n¿Desea agregar otro técnico?");
    EXPECT_EQ(app.messages.shown[0].style, 36);
    EXPECT_EQ(app.messages.shown[0].title, "Ternova");
    // Yes: the boxes emptied for the next one, the location kept.
    EXPECT_TRUE(app.isLoaded(w));
    EXPECT_EQ(box(w, "txtiniciales")->text(), "");
    EXPECT_EQ(box(w, "txtnombre")->text(), "");
    EXPECT_EQ(combo->boundText(), "1");
    EXPECT_FALSE(agregar->isEnabled());

    // Existing initials, in other letter case: refused as typed, the initials emptied.
    app.messages.shown.clear();
    // Only the last text is checked on the click. "jPm" matches the stored "jpm" regardless of
    // letter case, and is refused. The message quotes the initials as typed; only the initials box
    // is emptied, and the name stays.
    box(w, "txtiniciales")->setText("Jp'");
    box(w, "txtiniciales")->setText("jPm");
    box(w, "txtnombre")->setText("Otro");
    agregar->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "El técnico jPm ya está registrado.");
    EXPECT_EQ(app.messages.shown[0].style, 48);
    EXPECT_EQ(box(w, "txtiniciales")->text(), "");
    EXPECT_EQ(box(w, "txtnombre")->text(), "Otro");

    // No: the window goes; a quote in the initials is stored as typed.
    app.messages.shown.clear();
    // Location "0" is chosen and the initials contain a quote. Answering No closes the window, and
    // the row is stored as "o'n|OTRO|0".
    combo->setBoundText("0");
    box(w, "txtiniciales")->setText("O'N");
    app.messages.answer({forms::msg::No});
    agregar->click();
    EXPECT_FALSE(app.isLoaded(w));
    EXPECT_EQ(rows(), (std::vector<std::string>{"jpm|JUAN O'NEIL|1", "o'n|OTRO|0"}));
}

// Typed combo text counts only if it names a listed location. "CAR" does, and so does "centro de
// mantenimiento" written in other letter case. An empty text or "Oficina" leaves Agregar disabled.
TEST_F(Technicians, AgregarNeedsALocationFromTheList) {
    auto* w = app.show<FrmTecnico>(forms::Modeless, state);
    auto* combo = w->findChild<forms::DataCombo*>("cmbubic");
    QPushButton* agregar = button(w, "cmdbut4");
    box(w, "txtiniciales")->setText("abc");
    box(w, "txtnombre")->setText("Ana");
    struct Caso {
        const char* ubicacion;  // the combo's text
        bool habilitado;
    } casos[] = {{"CAR", true}, {"", false}, {"Oficina", false}, {"centro de mantenimiento", true}};
    for (const Caso& caso : casos) {
        combo->setText(caso.ubicacion);
        EXPECT_EQ(agregar->isEnabled(), caso.habilitado) << caso.ubicacion;
    }
    // Enter, which presses "&Agregar" when it is enabled, stores nothing without a location.
    combo->setText("");
    // Return is sent to the name box while Agregar is disabled, so no handler runs. Neither a
    // message nor a row appears.
    QTest::keyClick(box(w, "txtnombre"), Qt::Key_Return);
    EXPECT_TRUE(app.messages.shown.empty());
    EXPECT_TRUE(rows().empty());
}

TEST_F(Technicians, CancelarAddsNothing) {
    auto* w = app.show<FrmTecnico>(forms::Modeless, state);
    box(w, "txtiniciales")->setText("abc");
    button(w, "cmdbut3")->click();
    EXPECT_FALSE(app.isLoaded(w));
    EXPECT_TRUE(rows().empty());
}

// Stored "0" shows CAR and "1" shows Centros. DORA's "7" also shows Centros, while Null and ""
// check no option. Actualizar is enabled exactly when an option is checked.
TEST_F(Technicians, BrowsingShowsEachTechniciansLocationAndSavingWritesZeroOrOne) {
    tecnico("aaa", "ANA", "0");
    tecnico("bbb", "BETO", "1");
    tecnico("ccc", "CARLA", runtime::Value());
    tecnico("ddd", "DORA", "7");
    tecnico("eee", "ELENA", "");
    auto* w = app.show<FrmTecnicoModi>(forms::Modeless, state);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Modificar Técnico");
    EXPECT_EQ(w->findChild<QGroupBox*>("FameNivel")->title(), "Ubicación del Técnico:");
    auto* car = w->findChild<QRadioButton*>("Option1(0)");
    auto* centros = w->findChild<QRadioButton*>("Option1(1)");
    EXPECT_EQ(car->text(), "&CAR");
    EXPECT_EQ(centros->text(), "&Centros de Mantenimiento");
    EXPECT_TRUE(box(w, "txtiniciales")->isReadOnly());
    EXPECT_EQ(button(w, "cmdbut4")->text(), "&Actualizar");
    auto* data = w->findChild<forms::DataControl*>("Data1");
    ASSERT_NE(data, nullptr);

    // A location stored empty (Null or '') shows no option, and
    // "&Actualizar" waits for one.
    struct Shown {
        QString iniciales;
        bool car;
        bool centros;
        QString caption;
    };
    const Shown shown[] = {{"aaa", true, false, "Registro 1 de 5"},
                           {"bbb", false, true, "Registro 2 de 5"},
                           {"ccc", false, false, "Registro 3 de 5"},
                           {"ddd", false, true, "Registro 4 de 5"},
                           {"eee", false, false, "Registro 5 de 5"}};
    // The recordset visits the last record and returns to the first, so the walk below starts at
    // ANA.
    data->recordset().moveLast();
    data->recordset().moveFirst();
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.iniciales.toStdString());
        EXPECT_EQ(box(w, "txtiniciales")->text(), s.iniciales);
        EXPECT_EQ(car->isChecked(), s.car);
        EXPECT_EQ(centros->isChecked(), s.centros);
        EXPECT_EQ(data->caption(), s.caption);
        EXPECT_EQ(button(w, "cmdbut4")->isEnabled(), s.car || s.centros);
        // No move follows the last record, so the recordset is not pushed past its end.
        if (s.iniciales != "eee")
            data->recordset().moveNext();
    }

    // DORA ("7") saved as CAR with a new name in small letters, kept as edited.
    data->recordset().moveTo(3);
    box(w, "txtnombre")->setText("dora o'hara");
    car->setChecked(true);
    button(w, "cmdbut4")->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "El técnico ddd fue modificado exitosamente.");
    EXPECT_EQ(app.messages.shown[0].style, 64);
    EXPECT_EQ(app.messages.shown[0].title, "Ternova");
    EXPECT_TRUE(app.isLoaded(w));
    // CARLA (empty) saved with the location the user chose.
    data->recordset().moveTo(2);
    EXPECT_FALSE(car->isChecked() || centros->isChecked());
    centros->setChecked(true);
    EXPECT_TRUE(button(w, "cmdbut4")->isEnabled());
    button(w, "cmdbut4")->click();
    EXPECT_EQ(rows(), (std::vector<std::string>{"aaa|ANA|0", "bbb|BETO|1", "ccc|CARLA|1",
                                                "ddd|dora o'hara|0", "eee|ELENA|"}));
}

TEST_F(Technicians, NameEmptiedDisablesActualizarAndAnEmptyTableSavesNothing) {
    tecnico("aaa", "ANA", "0");
    auto* w = app.show<FrmTecnicoModi>(forms::Modeless, state);
    // An emptied name disables Actualizar even though ANA's location checks CAR.
    box(w, "txtnombre")->setText("");
    EXPECT_FALSE(button(w, "cmdbut4")->isEnabled());
    button(w, "cmdbut3")->click();
    EXPECT_FALSE(app.isLoaded(w));

    state.conexion.execute("DELETE FROM TECNICOS");
    w = app.show<FrmTecnicoModi>(forms::Modeless, state);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<forms::DataControl*>("Data1")->caption(), "Registro 0 de 0");
    EXPECT_FALSE(button(w, "cmdbut4")->isEnabled());
    // The handler is called directly, bypassing the disabled button, to show it does nothing when
    // the table has no record.
    w->cmdbut4_Click();  // nothing to save: no message, no failure
    EXPECT_TRUE(app.messages.shown.empty());
    EXPECT_TRUE(rows().empty());
}

}  // namespace
