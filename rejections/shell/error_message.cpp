/*
 * Formats failures as "Error: ", then the number, a blank and the description, keeping a database
 * error's own number.
 */
#include "error_message.h"

#include "database/database_error.h"

namespace shell {

QString errorMessage(int number, const QString& description) {
    return "Error: " + QString::number(number) + " " + description;
}

QString errorMessage(const db::Error& error) {
    return errorMessage(error.number(), QString::fromStdString(error.reason()));
}

QString reportErrorMessage(const std::exception& error) {
    // Database errors keep the engine's number; any other failure is reported as kErrorLibro with
    // its what() text.
    if (const auto* database = dynamic_cast<const db::Error*>(&error))
        return errorMessage(*database);
    return errorMessage(kErrorLibro, QString::fromUtf8(error.what()));
}

}  // namespace shell
