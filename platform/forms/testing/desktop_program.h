#pragma once
// A program for the walks under a real window manager: message boxes,
// modal windows and the hourglass are the real ones, so that they show as
// a user sees them; the file dialog, the printer, settings, other programs
// and the help stay doubles the test scripts. Qt's stock buttons speak
// Spanish, as in the programs.

#include "forms_doubles.h"
#include "program.h"
#include "system_doubles.h"

namespace forms {

class DesktopProgram : public Program {
    struct Doubles;

public:
    explicit DesktopProgram(const QString& title);
    ~DesktopProgram() override;

    FileDialogDouble& files;
    PrinterDouble& printer;
    sys::SettingsDouble& settings;

private:
    DesktopProgram(const QString& title, Doubles doubles);
};

}  // namespace forms
