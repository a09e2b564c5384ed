/*
 * Tests FormJobReport, which reports a job through a form. A message takes the title passed with
 * it, or else the program's title. working sets the form's own wait cursor and hourglass the
 * program-wide one, and each is switched on and off without touching the other.
 */
#include "form_job_report.h"

#include <gtest/gtest.h>

#include "logging_form.h"
#include "test_program.h"

namespace {

using formstest::Log;
using formstest::WindowA;

TEST(FormJobReport, MessagesCarryTheProgramsTitleUnlessTheJobNamesOne) {
    forms::TestProgram app("Zovavidevir");
    Log log;
    forms::FormJobReport report(*app.show<WindowA>(forms::Modeless, log));

    report.message("Se capturaron  3 registros ", 0, "Fin de importación");
    // std::nullopt means no title of its own, so the program's title is used.
    report.message("Error:  6", 0, std::nullopt);
    report.message("Los archivos fueron generados con éxito.", 64, std::nullopt);

    ASSERT_EQ(app.messages.shown.size(), 3u);
    EXPECT_EQ(app.messages.shown[0].title, "Fin de importación");
    EXPECT_EQ(app.messages.shown[0].text, "Se capturaron  3 registros ");
    EXPECT_EQ(app.messages.shown[1].title, "Zovavidevir");
    EXPECT_EQ(app.messages.shown[2].title, "Zovavidevir");
    // The style number passes through unchanged.
    EXPECT_EQ(app.messages.shown[2].style, 64);
    EXPECT_EQ(app.messages.shown[2].text, "Los archivos fueron generados con éxito.");
}

TEST(FormJobReport, WorkingIsTheWindowsPointerAndTheHourglassIsEveryWindows) {
    forms::TestProgram app;
    Log log;
    WindowA* window = app.show<WindowA>(forms::Modeless, log);
    forms::FormJobReport report(*window);

    report.working(true);
    EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(app.cursor.waiting);
    report.hourglass(true);
    EXPECT_TRUE(app.cursor.waiting);

    report.hourglass(false);
    EXPECT_FALSE(app.cursor.waiting);
    EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);  // the window keeps its own
    report.working(false);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
