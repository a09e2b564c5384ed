#include "test_program.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <functional>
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// Handles events for a while, until `done` holds; whether it did.
bool within(const std::function<bool()>& done, int timeoutMs = 2000) {
    QDeadlineTimer deadline(timeoutMs);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (done())
            return true;
    } while (!deadline.hasExpired());
    return done();
}

}  // namespace

std::string sizeFaults(QWidget& window) {
    const QSize given = window.size();
    auto keeps = [&] { return window.size() == given; };
    std::string faults;
    window.windowHandle()->resize(41, 43);
    // The window system's resize is undone a moment after it arrives.
    within([] { return false; }, 20);
    if (!within(keeps))
        faults += "shrunk; ";
    window.showMaximized();
    within([] { return false; }, 20);
    if (!within(keeps))
        faults += "maximised; ";
    if (window.windowFlags() & Qt::WindowMaximizeButtonHint)
        faults += "has a maximise box; ";
    window.showNormal();
    return faults;
}

}  // namespace forms
