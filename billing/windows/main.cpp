// Zovavidevir: imports the hex dumps of the exchange's detailed billing
// records into factura.mdb in the program folder.

#include "application.h"
#include "database/database_error.h"

#include "Module1.h"
#include "program.h"
#include "program_icon.h"
#include "qt_spanish.h"
#include "start.h"

int main(int argc, char** argv) {
    forms::chooseSpanishLocale();  // before the application reads the locale
    forms::Application app(argc, argv);
    forms::installQtSpanish(app);
    app.describeCausesWith(
        [](const std::exception& error) { return QString::fromStdString(db::user_text(error)); });
    app.setWindowIcon(shell::salvientIcon());
    billing::Module1 modulo;
    forms::Program program("Zovavidevir", forms::qtServices());
    billing::startZovavidevir(program, modulo);
    return program.run();
}
