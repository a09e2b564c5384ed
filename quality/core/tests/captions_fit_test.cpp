// Every caption of every window of Ternova shows whole at our font.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <iterator>

#include "FrmAvance.h"
#include "FrmAyuda.h"
#include "FrmCambioArticulo.h"
#include "FrmContrasena.h"
#include "FrmGraficas.h"
#include "FrmObserva.h"
#include "FrmPlanBoletas.h"
#include "FrmPrioridades.h"
#include "FrmSupervisores.h"
#include "FrmTecnicos.h"
#include "FrmVerBoletas.h"
#include "caption_fit.h"
#include "frmMain.h"
#include "frmacerca.h"
#include "qt_printers.h"
#include "report_window.h"
#include "test_program.h"
#include "week_fixture.h"

namespace {

using namespace quality;

using App = forms::TestProgram;
using Opens = std::function<forms::Form*(App&, Week&)>;

// Every window of the program, one line each: a new window adds its line.
// clang-format off
const Opens kWindows[] = {
    [](App& a, Week& w) { return a.show<frmMain>(forms::Modeless, w.state); },
    [](App& a, Week& w) { return a.show<FrmContraseña>(forms::Modeless, w.state, [] {}); },
    [](App& a, Week& w) { return a.show<FrmPlanBoletas>(forms::Modeless, w.state, w.ultimaFecha()); },
    [](App& a, Week&) { return a.show<FrmVerBoletas>(forms::Modeless); },
    [](App& a, Week&) { return a.show<FrmAyuda>(forms::Modeless); },
    [](App& a, Week&) { return a.show<FrmAvance>(forms::Modeless); },
    [](App& a, Week& w) { return a.show<FrmPrioridades>(forms::Modeless, w.state); },
    [](App& a, Week& w) { return a.show<FrmCambiar>(forms::Modeless, w.state); },
    [](App& a, Week& w) { return a.show<FrmSuper>(forms::Modeless, w.state); },
    [](App& a, Week& w) { return a.show<FrmTecnico>(forms::Modeless, w.state); },
    [](App& a, Week& w) { return a.show<FrmTecnicoModi>(forms::Modeless, w.state); },
    [](App& a, Week&) { return a.show<frmacerca>(forms::Modeless); },
    [](App& a, Week& w) { return a.show<FrmObserva>(forms::Modeless, w.state); },
    [](App& a, Week& w) { return a.show<FrmCambioArticulo>(forms::Modeless, w.cambio); },
    [](App& a, Week& w) { return a.show<FrmGraficas>(forms::Modeless, w.state); },
    [](App& a, Week&) { return a.show<report::ReportWindow>(forms::Modeless); },
};
// clang-format on

TEST(Captions, EveryCaptionOfEveryWindowFits) {
    // Each window is opened in a fresh Week and TestProgram, so no form, data or modal handler
    // left by one window can change how the next one opens or lays out its captions.
    for (std::size_t i = 0; i < std::size(kWindows); ++i) {
        Week week;
        // The program is named "Ternova" like the real one, so any caption built from the
        // program's title has the same length as in use.
        forms::TestProgram app{"Ternova"};
        // The main window opens behind its login.
        app.modal.whenShown([](forms::Form& login) {
            if (auto* clave = login.findChild<QLineEdit*>("txtclave")) {
                clave->setText("clave");
                login.findChild<QPushButton*>("cmdaceptar")->click();
            }
        });
        // The lambda at index i passes the arguments that window needs (the state, the last
        // resolution date, the rating change) and returns the form it opened.
        forms::Form* window = kWindows[i](app, week);
        // The index in the message points to the line of kWindows whose window did not open.
        ASSERT_NE(window, nullptr) << "window " << i << " of the list";
        // captionsCut lists the captions that do not show whole. An empty list passes, and a
        // failure prints the cut captions.
        EXPECT_EQ(forms::captionsCut(*window), QStringList());
    }
}

}  // namespace
