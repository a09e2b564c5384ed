#include "application.h"

#include <exception>
#include <utility>

#include "message_box.h"
#include "program.h"
#include "runtime_folder.h"

namespace forms {

namespace {

// Shows the cause through the program's message service; without a program
// (before the first one or after the last) only the log hears of it.
void showUnhandled(const QString& cause) {
    if (Program* program = Program::current()) {
        program->showUnhandled(cause);
        return;
    }
    qCritical("%s", qPrintable(unhandledErrorText(cause)));
}

// The runtime folder is there before Qt first looks for it.
int& withRuntimeFolder(int& argc) {
    providePrivateRuntimeFolder();
    return argc;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(withRuntimeFolder(argc), argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showUnhandled(describe_ ? describe_(error) : QString::fromUtf8(error.what()));
    } catch (...) {
        showUnhandled("Error desconocido.");
    }
    return false;
}

void Application::describeCausesWith(std::function<QString(const std::exception&)> describe) {
    describe_ = std::move(describe);
}

QString unhandledErrorText(const QString& cause) {
    return "Ocurrió un error inesperado; el programa sigue abierto.\n" + cause;
}

}  // namespace forms
