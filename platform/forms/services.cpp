/*
 * Builds the set of services a program runs on with Qt, and checks that a set has every slot
 * filled.
 */
#include "services.h"

#include "program.h"

namespace forms {

// True only when all nine slots hold something; one empty slot makes the whole set incomplete.
bool Services::complete() const {
    return messageBox && beep && waitCursor && fileDialog && printer && modalLoop && settings &&
           programStarter && helpViewer;
}

Services qtServices() {
    Services services;
    services.messageBox = std::make_unique<QtMessageBox>();
    services.beep = std::make_unique<QtBeep>();
    services.waitCursor = std::make_unique<QtWaitCursor>();
    services.fileDialog = std::make_unique<QtFileDialog>();
    services.printer = std::make_unique<QtPrinter>();
    services.modalLoop = std::make_unique<QtModalLoop>();
    services.settings = sys::FileSettings::atStandardPlaces();
    services.programStarter = std::make_unique<sys::DetachedProgramStarter>();
    // The help window gets a placer that asks the current Program, if there is one, to place the
    // window apart; with no program nothing places it.
    services.helpViewer = std::make_unique<sys::HelpWindow>([](QWidget& window) {
        if (const Program* program = Program::current())
            program->placeWindowApart(window);
    });
    return services;
}

}  // namespace forms
