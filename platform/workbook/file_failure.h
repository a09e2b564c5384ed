#pragma once
// Why a workbook file could not be read or written, in the user's words:
// the system's error number (errno) as a short Spanish phrase, and the
// headings of the workbook errors that carry it.

#include <filesystem>
#include <string>

namespace workbook {

// "no tiene permiso para usar "<place>"", "el disco de "<place>" está lleno",
// ""<place>" está en un disco de solo lectura", "no existe "<place>"":
// `place` is the file or folder that failed. A number without such words
// gives the system's own text.
std::string fileFailureReason(int errorNumber, const std::filesystem::path& place);

// "No se pudo guardar el libro "<file>": <reason>."
std::string cannotSave(const std::filesystem::path& file, const std::string& reason);
// "No se pudo abrir el libro "<file>": <reason>."
std::string cannotOpen(const std::filesystem::path& file, const std::string& reason);

}  // namespace workbook
