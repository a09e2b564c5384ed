#include "qt_spanish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <langinfo.h>

namespace forms {

namespace {

// Qt reads the machine's locale from the environment once, as the
// application starts; LC_ALL outweighs every other variable.
constexpr const char* kLocaleVariable = "LC_ALL";
constexpr const char* kSpanish = "es_MX.UTF-8";

// What LC_ALL held before chooseSpanishLocale (nullopt: nothing to undo;
// an empty text: it was not set).
std::optional<std::string>& machineLocale() {
    static std::optional<std::string> saved;
    return saved;
}

// The words qtbase_es lacks, asked for under the contexts Qt uses.
class MissingSpanish : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (std::strcmp(context, "QAbstractFileIconProvider") != 0 &&
            std::strcmp(context, "QFileSystemModel") != 0)
            return {};
        if (std::strcmp(source, "Folder") == 0)
            return "Carpeta";
        if (std::strcmp(source, "Drive") == 0)
            return "Unidad";
        if (std::strcmp(source, "Alias") == 0 || std::strcmp(source, "Shortcut") == 0)
            return "Acceso directo";
        return {};
    }
};

// The environment and the C library as the machine gave them: other
// programs started from here and the C library's number texts are not the
// program's concern. Qt asks the C library for a UTF-8 character set, as
// it did when it started.
void restoreMachineLocale() {
    std::optional<std::string>& saved = machineLocale();
    if (!saved)
        return;
    if (saved->empty())
        ::unsetenv(kLocaleVariable);
    else
        ::setenv(kLocaleVariable, saved->c_str(), 1);
    saved.reset();
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (strcasecmp(codeset, "UTF-8") != 0 && strcasecmp(codeset, "utf8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

// The environment first: Qt reads the machine's locale as soon as any
// locale is asked for, setting the default one included.
void chooseSpanishLocale() {
    if (!machineLocale()) {
        const char* before = std::getenv(kLocaleVariable);
        machineLocale() = before ? before : "";
    }
    ::setenv(kLocaleVariable, kSpanish, 1);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
}

QTranslator* installQtSpanish(QCoreApplication& app) {
    restoreMachineLocale();
    QCoreApplication::installTranslator(new MissingSpanish(&app));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Spanish), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace forms
