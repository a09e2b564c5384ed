/*
 * Turns an errno value into a short Spanish reason that quotes the failing place. It also wraps a
 * reason in the save or open heading, ending it with a single period.
 */
#include "file_failure.h"

#include <cerrno>
#include <cstring>

namespace workbook {

std::string fileFailureReason(int errorNumber, const std::filesystem::path& place) {
    const std::string where = "\"" + place.string() + "\"";
    // EACCES and EPERM share a phrase, as do ENOSPC and EDQUOT; any other number falls back to
    // strerror, which does not name the place.
    switch (errorNumber) {
        case EACCES:
        case EPERM:
            return "no tiene permiso para usar " + where;
        case EROFS:
            return where + " está en un disco de solo lectura";
        case ENOSPC:
        case EDQUOT:
            return "el disco de " + where + " está lleno";
        case ENOENT:
            return "no existe " + where;
        default:
            return std::strerror(errorNumber);
    }
}

namespace {

std::string withPeriod(const std::string& text) {
    // Adds a period only when missing, so a reason ending in one does not get two.
    return text.ends_with('.') ? text : text + ".";
}

}  // namespace

std::string cannotSave(const std::filesystem::path& file, const std::string& reason) {
    return withPeriod("No se pudo guardar el libro \"" + file.string() + "\": " + reason);
}

std::string cannotOpen(const std::filesystem::path& file, const std::string& reason) {
    return withPeriod("No se pudo abrir el libro \"" + file.string() + "\": " + reason);
}

}  // namespace workbook
