/*
 * Builds a Program whose every service is a double and keeps a reference to each for the test,
 * with helpers to run pending deletes and to check that a fixed-size window resists a resize and
 * maximising.
 */
#include "test_program.h"

#include <QtCore/qtestsupport_core.h>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <string>

namespace forms {

struct TestProgram::Doubles {
    Services services;
    MessageBoxDouble* messages;
    BeepDouble* beeps;
    WaitCursorDouble* cursor;
    FileDialogDouble* files;
    PrinterDouble* printer;
    ModalLoopDouble* modal;
    sys::SettingsDouble* settings;
    sys::ProgramStarterDouble* programs;
    sys::HelpViewerDouble* help;
};

// The lambda fills every slot and keeps raw pointers, the delegated constructor moves the Services
// into Program, and the references bind to those pointers.
TestProgram::TestProgram(const QString& title)
    : TestProgram(title, [] {
          Doubles d;
          d.messages = putDouble<MessageBoxDouble>(d.services.messageBox);
          d.beeps = putDouble<BeepDouble>(d.services.beep);
          d.cursor = putDouble<WaitCursorDouble>(d.services.waitCursor);
          d.files = putDouble<FileDialogDouble>(d.services.fileDialog);
          d.printer = putDouble<PrinterDouble>(d.services.printer);
          d.modal = putDouble<ModalLoopDouble>(d.services.modalLoop);
          d.settings = putDouble<sys::SettingsDouble>(d.services.settings);
          d.programs = putDouble<sys::ProgramStarterDouble>(d.services.programStarter);
          d.help = putDouble<sys::HelpViewerDouble>(d.services.helpViewer);
          return d;
      }()) {}

TestProgram::TestProgram(const QString& title, Doubles d)
    : Program(title, std::move(d.services)),
      messages(*d.messages),
      beeps(*d.beeps),
      cursor(*d.cursor),
      files(*d.files),
      printer(*d.printer),
      modal(*d.modal),
      settings(*d.settings),
      programs(*d.programs),
      help(*d.help) {}

TestProgram::~TestProgram() = default;

void deleteUnloadedWindows() {
    // Only DeferredDelete events are sent, for every object, so deleteLater() takes effect without
    // running other posted events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string sizeFaults(QWidget& window) {
    const QSize given = window.size();
    WindowNews news(&window);
    std::string faults;
    // The window system's resize is undone a moment after it arrives.
    window.windowHandle()->resize(41, 43);
    // A resize must have arrived and the size be back to the given one within two seconds; a
    // window that never saw the resize also counts as shrunk.
    if (!QTest::qWaitFor([&] { return news.resizes > 0 && window.size() == given; }, 2000))
        faults += "shrunk; ";
    window.showMaximized();
    if (!QTest::qWaitFor(
            [&] {
                return news.stateChanges > 0 && !window.isMaximized() && window.size() == given;
            },
            2000))
        faults += "maximised; ";
    if (window.windowFlags() & Qt::WindowMaximizeButtonHint)
        faults += "has a maximise box; ";
    window.showNormal();
    return faults;
}

}  // namespace forms
