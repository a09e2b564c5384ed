#pragma once
// A program for the windows' tests: every service is a double the test can
// script and read.
//
//     forms::TestProgram app("Ternova");
//     app.messages.answer({forms::msg::No});
//     auto* window = app.show<frmMain>(forms::Modeless, ...);
//     EXPECT_EQ(app.messages.shown.back().text, "...");

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <string>

#include "forms_doubles.h"
#include "program.h"
#include "system_doubles.h"

namespace forms {

class TestProgram : public Program {
    struct Doubles;

public:
    explicit TestProgram(const QString& title = "Ternova");
    ~TestProgram() override;

    MessageBoxDouble& messages;
    BeepDouble& beeps;
    WaitCursorDouble& cursor;
    FileDialogDouble& files;
    PrinterDouble& printer;
    ModalLoopDouble& modal;
    sys::SettingsDouble& settings;
    sys::ProgramStarterDouble& programs;
    sys::HelpViewerDouble& help;

private:
    TestProgram(const QString& title, Doubles doubles);
};

// Deletes the windows unloaded so far, as the event loop would once their
// handlers returned (a QPointer to one reads null afterwards).
void deleteUnloadedWindows();

// Counts what reaches a window from the window system or its own code:
// resizes and changes of its state (maximised or not).
struct WindowNews : QObject {
    explicit WindowNews(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        resizes += event->type() == QEvent::Resize;
        stateChanges += event->type() == QEvent::WindowStateChange;
        return false;
    }
    int resizes = 0;
    int stateChanges = 0;
};

// What a shown window of fixed size failed to keep, "" when nothing: its size
// when the window system shrinks it (to 41 x 43, what cut off a main window's
// options) and when it is maximised.
std::string sizeFaults(QWidget& window);

}  // namespace forms
