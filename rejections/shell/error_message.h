#pragma once
// What riruzoz's and Zovavidevir's error handlers show of a failure: "Error: "
// with its number (no blank for the sign), a blank and its description.

#include <QString>

#include <exception>

namespace db {
class Error;
}

namespace shell {

// The spreadsheet's own number for a workbook it could not make or save.
inline constexpr int kErrorLibro = 1004;

// "Error: 3022 " and the description.
QString errorMessage(int number, const QString& description);

// A database's failure: the engine's number and the user's words for it.
QString errorMessage(const db::Error& error);

// A failure met writing a report: a database's as above; any other is the
// workbook's (kErrorLibro), in its own words.
QString reportErrorMessage(const std::exception& error);

}  // namespace shell
