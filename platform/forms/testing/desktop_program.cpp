#include "desktop_program.h"

#include <QCoreApplication>

#include "qt_spanish.h"

namespace forms {

struct DesktopProgram::Doubles {
    Services services;
    FileDialogDouble* files;
    PrinterDouble* printer;
    sys::SettingsDouble* settings;
};

namespace {

template <class T, class Slot>
T* put(Slot& slot) {
    auto made = std::make_unique<T>();
    T* kept = made.get();
    slot = std::move(made);
    return kept;
}

}  // namespace

DesktopProgram::DesktopProgram(const QString& title)
    : DesktopProgram(title, [] {
          Doubles d;
          d.services.messageBox = std::make_unique<QtMessageBox>();
          d.services.modalLoop = std::make_unique<QtModalLoop>();
          d.services.waitCursor = std::make_unique<QtWaitCursor>();
          put<BeepDouble>(d.services.beep);
          d.files = put<FileDialogDouble>(d.services.fileDialog);
          d.printer = put<PrinterDouble>(d.services.printer);
          d.settings = put<sys::SettingsDouble>(d.services.settings);
          put<sys::ProgramStarterDouble>(d.services.programStarter);
          put<sys::HelpViewerDouble>(d.services.helpViewer);
          return d;
      }()) {}

DesktopProgram::DesktopProgram(const QString& title, Doubles d)
    : Program(title, std::move(d.services)),
      files(*d.files),
      printer(*d.printer),
      settings(*d.settings) {
    // The stock buttons in Spanish, as the programs' main() gives them.
    static const bool spanish = installQtSpanish(*QCoreApplication::instance()) != nullptr;
    (void)spanish;
}

DesktopProgram::~DesktopProgram() = default;

}  // namespace forms
