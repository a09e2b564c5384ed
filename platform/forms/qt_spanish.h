#pragma once
// The desktop programs speak Spanish whatever the machine's language:
//
//   chooseSpanishLocale   before the QApplication: the program's locale is
//                         Mexican Spanish ("1,234.5", "12/12/26 14:33",
//                         "12.5 KiB"), both Qt's default one and the one
//                         Qt takes for the machine's, which the stock file
//                         dialog shows its dates and sizes in;
//   installQtSpanish      after it: Qt's own Spanish for its stock dialogs
//                         and buttons (the file dialog's "Abrir", the
//                         message boxes' "Aceptar", "Sí", "No", "Cancelar"),
//                         Debian's qt6-translations-l10n, with the few words
//                         it lacks ("Carpeta"); and the machine's locale
//                         back for the C library and the programs started.

class QCoreApplication;
class QTranslator;

namespace forms {

// Before the QApplication is made.
void chooseSpanishLocale();

// Installs qtbase_es from Qt's translations folder and our words for what it
// lacks (both owned by `app`); returns qtbase_es's translator, null when it
// is not there: the dialogs then speak English. Undoes what
// chooseSpanishLocale did to the environment and the C library, whose
// numbers stay those of the machine's locale ("C" on the programs' own).
QTranslator* installQtSpanish(QCoreApplication& app);

}  // namespace forms
