// Escape in Ternova's windows that close with a button of their own: it
// presses that button, as it presses the cancelling one in the dialogs.

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "FrmAyuda.h"
#include "FrmGraficas.h"
#include "FrmPlanBoletas.h"
#include "FrmVerBoletas.h"
#include "qt_printers.h"
#include "report_window.h"
#include "test_program.h"
#include "week_fixture.h"

namespace {

using namespace quality;

using App = forms::TestProgram;

// One row per window: the name used only in failure messages, how to open that window modeless
// from a program and a week, and the object name of the button whose clicked signal Escape must
// fire.
struct Closing {
    const char* window;
    std::function<forms::Form*(App&, Week&)> opens;
    const char* button;
};

const Closing kWindows[] = {
    {"Gráficas", [](App& a, Week& w) { return a.show<FrmGraficas>(forms::Modeless, w.state); },
     "cmdbut3"},
    {"Totales por Técnico", [](App& a, Week&) { return a.show<FrmVerBoletas>(forms::Modeless); },
     "Command1"},
    {"Boletas Ternova",
     [](App& a, Week& w) {
         return a.show<FrmPlanBoletas>(forms::Modeless, w.state, w.ultimaFecha());
     },
     "Command1"},
    {"Ayuda", [](App& a, Week&) { return a.show<FrmAyuda>(forms::Modeless); }, "Command1"},
    {"the graphs' report window",
     [](App& a, Week&) { return a.show<report::ReportWindow>(forms::Modeless); }, "cmdCerrar"},
};

TEST(EscapeKey, PressesTheClosingButtonWhereverTheFocusIs) {
    for (const Closing& c : kWindows) {
        // A fresh week and program for each window, so one window's closing or state cannot carry
        // into the next.
        Week week;
        App app{"Ternova"};
        // A QPointer becomes null once the window object is destroyed, so the last check can still
        // read it after Escape has closed the window.
        QPointer<forms::Form> window = c.opens(app, week);
        ASSERT_NE(window, nullptr) << c.window;
        bool pressed = false;
        QObject::connect(window->findChild<QPushButton*>(c.button), &QPushButton::clicked,
                         [&] { pressed = true; });
        // With no child holding the focus, the key goes to the window itself.
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(pressed) << c.window << ", the focus in " << focus->objectName().toStdString();
        EXPECT_FALSE(window && app.isLoaded(window)) << c.window;
    }
}

}  // namespace
