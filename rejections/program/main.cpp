// riruzoz: rejected billing samples of the switching centrals. The main
// window is the start window; it opens riruzozs.mdb in the program folder.

#include "application.h"
#include "database/database_error.h"

#include "Importadat.h"
#include "Module1.h"
#include "program.h"
#include "program_icon.h"
#include "qt_spanish.h"

int main(int argc, char** argv) {
    forms::chooseSpanishLocale();  // before the application reads the locale
    forms::Application app(argc, argv);
    forms::installQtSpanish(app);
    app.describeCausesWith(
        [](const std::exception& error) { return QString::fromStdString(db::user_text(error)); });
    app.setWindowIcon(shell::dovraneIcon());
    rejections::Module1 modulo;
    forms::Program program("riruzoz", forms::qtServices());
    program.show<rejections::Importadat>(forms::Modeless, modulo);
    return program.run();
}
