#pragma once
// What a window tells the user when its database fails it: the file and the
// cause, never the statement.

#include <QString>

#include <exception>

namespace forms {

// "No se pudo leer la base de datos FILE." and the cause on a line of its own.
QString databaseFailureText(const QString& file, const QString& cause);

// The text of any failure: a data control's database failure as above, any
// other by its own words.
QString failureText(const std::exception& error);

}  // namespace forms
