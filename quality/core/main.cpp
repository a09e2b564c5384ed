// Ternova: the quality plan of trouble-ticket technicians. The program is
// its main window; the program-wide state lives as long as the program.

#include "application.h"
#include "database/database_error.h"

#include "MdlTtlQuality.h"
#include "frmMain.h"
#include "pictures.h"
#include "program.h"
#include "qt_spanish.h"
#include "services.h"

int main(int argc, char** argv) {
    forms::chooseSpanishLocale();  // before the application reads the locale
    forms::Application app(argc, argv);
    forms::installQtSpanish(app);
    app.describeCausesWith(
        [](const std::exception& error) { return QString::fromStdString(db::user_text(error)); });
    app.setWindowIcon(quality::picture(quality::Picture::Programa));
    quality::MdlTtlQuality state;
    forms::Program program("Ternova", forms::qtServices());
    program.show<quality::frmMain>(forms::Modeless, state);
    return program.run();
}
