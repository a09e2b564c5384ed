// Each administration save while another program reads Ternova.mdb in a
// transaction past the wait (a backup, a viewer, a shell after "begin;
// select ..."): the COMMIT can't go through, so the window says the database
// is locked, stores nothing, keeps what the user typed and stays open; once
// the reader lets go, nothing of Ternova's holds the file, and the same
// button stores it and says so.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <ostream>

#include "FrmPrioridades.h"
#include "FrmSupervisores.h"
#include "FrmTecnicos.h"
#include "data_combo.h"
#include "held_database.h"
#include "qt_printers.h"
#include "ternova_fixture.h"
#include "test_program.h"

namespace {

QLineEdit* box(forms::Form& w, const char* name) {
    return w.findChild<QLineEdit*>(name);
}

// A save: its window, what the user types, its button, the typed boxes'
// texts as they must stay, whether the database holds it, and what it says
// once stored.
struct Guardado {
    const char* nombre;
    std::function<forms::Form*(forms::TestProgram&, quality::MdlTtlQuality&)> abre;
    std::function<void(forms::Form&)> teclea;
    const char* boton;
    std::vector<std::pair<const char*, QString>> tecleado;
    std::function<bool(db::Database&)> guardado;
    const char* exito;
};

void PrintTo(const Guardado& guardado, std::ostream* out) {
    *out << guardado.nombre;
}

template <class T>
forms::Form* abre(forms::TestProgram& app, quality::MdlTtlQuality& state) {
    return app.show<T>(forms::Modeless, state);
}

bool hay(db::Database& base, const char* consulta) {
    return base.scalar(consulta).to_number() > 0;
}

const Guardado kGuardados[] = {
    {"Priorities",
     abre<quality::FrmPrioridades>,
     [](forms::Form& w) { w.findChild<QRadioButton*>("Option1(2)")->setChecked(true); },
     "cmdaceptar",
     {{"Text1(0)", "45"}, {"Text1(5)", "2160"}},
     [](db::Database& b) { return hay(b, "SELECT count(*) FROM Prioridades WHERE tiempo = 2160"); },
     "Los cambios fueron guardados con éxito"},
    {"Password",
     abre<quality::FrmCambiar>,
     [](forms::Form& w) {
         box(w, "txtclave")->setText("clave");
         box(w, "txtnueva")->setText("nueva");
         box(w, "txtconfirma")->setText("nueva");
     },
     "cmdaceptar",
     {{"txtclave", "clave"}, {"txtnueva", "nueva"}, {"txtconfirma", "nueva"}},
     [](db::Database& b) {
         return hay(b, "SELECT count(*) FROM SUPERVISORES WHERE contraseña = 'nueva'");
     },
     "Contraseña cambiada existosamente."},
    {"Supervisor",
     abre<quality::FrmSuper>,
     [](forms::Form& w) {
         box(w, "txtnombre")->setText("Pedro");
         box(w, "txtcontra")->setText("pw");
         box(w, "txtconfir")->setText("pw");
     },
     "cmdbut4",
     {{"txtnombre", "Pedro"}, {"txtcontra", "pw"}, {"txtconfir", "pw"}},
     [](db::Database& b) {
         return hay(b, "SELECT count(*) FROM SUPERVISORES WHERE nombre = 'PEDRO'");
     },
     "El supervisor fue guardado exitosamente."},
    {"TechnicianAdd",
     abre<quality::FrmTecnico>,
     [](forms::Form& w) {
         box(w, "txtiniciales")->setText("zz");
         box(w, "txtnombre")->setText("Zoe");
         w.findChild<forms::DataCombo*>("cmbubic")->setBoundText("1");
     },
     "cmdbut4",
     {{"txtiniciales", "zz"}, {"txtnombre", "Zoe"}},
     [](db::Database& b) { return hay(b, "SELECT count(*) FROM TECNICOS WHERE Iniciales = 'zz'"); },
     "El técnico zz fue guardado exitosamente.\n¿Desea agregar otro técnico?"},
    {"TechnicianChange",
     abre<quality::FrmTecnicoModi>,
     [](forms::Form& w) {
         box(w, "txtnombre")->setText("ANA MARIA");
         w.findChild<QRadioButton*>("Option1(1)")->setChecked(true);
     },
     "cmdbut4",
     {{"txtiniciales", "al"}, {"txtnombre", "ANA MARIA"}},
     [](db::Database& b) {
         return hay(b,
                    "SELECT count(*) FROM TECNICOS WHERE Nombre = 'ANA MARIA' AND "
                    "ubicacion = '1'");
     },
     "El técnico al fue modificado exitosamente."},
};

struct SaveWhileRead : ::testing::TestWithParam<Guardado> {
    TernovaFolder folder;  // the supervisor SUPERVISOR holds "clave"
    quality::MdlTtlQuality state;
    forms::TestProgram app{"Ternova"};

    void SetUp() override {
        state.abrebase();
        state.conexion.execute(
            "INSERT INTO TECNICOS (Iniciales, Nombre, ubicacion) VALUES ('al', 'ANA', '0')");
    }
    bool stored() {
        db::Database other(folder.file);
        return GetParam().guardado(other);
    }
};

TEST_P(SaveWhileRead, IsRefusedAndToldKeepsWhatWasTypedAndStoresWhenPressedAgain) {
    const Guardado& g = GetParam();
    forms::Form* w = g.abre(app, state);
    ASSERT_NE(w, nullptr);
    g.teclea(*w);
    {
        testsupport::HeldDatabase reader(folder.file, testsupport::HeldDatabase::Hold::Reading);
        w->findChild<QPushButton*>(g.boton)->click();
        ASSERT_EQ(app.messages.shown.size(), 1u);
        EXPECT_EQ(app.messages.shown[0].text, "La base de datos está bloqueada por otro programa.");
        EXPECT_EQ(app.messages.shown[0].style, forms::msg::Critical);
        EXPECT_EQ(app.messages.shown[0].title, "Ternova");
        EXPECT_FALSE(state.conexion.in_transaction());
        ASSERT_TRUE(app.isLoaded(w));
        for (const auto& [nombre, texto] : g.tecleado)
            EXPECT_EQ(box(*w, nombre)->text(), texto) << nombre;
    }
    EXPECT_FALSE(stored());

    // Nothing of Ternova's holds the file: another program writes at once.
    {
        db::Database other(folder.file, db::OpenOptions{.busy_timeout_ms = 0});
        other.execute("INSERT INTO Boletas_Resueltas (boleta) VALUES ('otro')");
        other.execute("DELETE FROM Boletas_Resueltas");
    }

    app.messages.answer({forms::msg::No});
    w->findChild<QPushButton*>(g.boton)->click();
    ASSERT_EQ(app.messages.shown.size(), 2u);
    EXPECT_EQ(app.messages.shown[1].text, g.exito);
    EXPECT_TRUE(stored());
}

INSTANTIATE_TEST_SUITE_P(Windows, SaveWhileRead, ::testing::ValuesIn(kGuardados),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
