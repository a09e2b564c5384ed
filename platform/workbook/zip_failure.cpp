/*
 * Turns a libzip error into text: the file's failure reason for system errors, else libzip's
 * message.
 */
#include "zip_failure.h"

#include "file_failure.h"

namespace workbook {

std::string zipFailure(zip_error_t* error, const std::filesystem::path& place) {
    if (zip_error_system_type(error) == ZIP_ET_SYS)
        return fileFailureReason(zip_error_code_system(error), place);
    return zip_error_strerror(error);
}

}  // namespace workbook
