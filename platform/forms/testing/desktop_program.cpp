/*
 * Builds a Program whose message box, modal loop and wait cursor are Qt's own and whose other
 * services are doubles, keeping references to the three doubles a walk scripts.
 */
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

// The lambda runs before the delegated constructor and takes raw pointers while the Services still
// owns the doubles; the references then point into the services handed to Program.
DesktopProgram::DesktopProgram(const QString& title)
    : DesktopProgram(title, [] {
          Doubles d;
          d.services.messageBox = std::make_unique<QtMessageBox>();
          d.services.modalLoop = std::make_unique<QtModalLoop>();
          d.services.waitCursor = std::make_unique<QtWaitCursor>();
          putDouble<BeepDouble>(d.services.beep);
          d.files = putDouble<FileDialogDouble>(d.services.fileDialog);
          d.printer = putDouble<PrinterDouble>(d.services.printer);
          d.settings = putDouble<sys::SettingsDouble>(d.services.settings);
          putDouble<sys::ProgramStarterDouble>(d.services.programStarter);
          putDouble<sys::HelpViewerDouble>(d.services.helpViewer);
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
