/*
 * Builds the text a user sees for a failure: a DataError that names a file gets the file with its
 * cause on a second line, and any other failure shows its own what() text.
 */
#include "database_failure.h"

#include "record_source.h"

namespace forms {

QString databaseFailureText(const QString& file, const QString& cause) {
    return "No se pudo leer la base de datos " + file + ".\n" + cause;
}

QString failureText(const std::exception& error) {
    if (const auto* data = dynamic_cast<const DataError*>(&error); data && !data->file().empty())
        return databaseFailureText(QString::fromStdString(data->file()),
                                   QString::fromStdString(data->cause()));
    return QString::fromUtf8(error.what());
}

}  // namespace forms
