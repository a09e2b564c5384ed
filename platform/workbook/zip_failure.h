#pragma once
// A failure of the archive library, in the user's words.

#include <filesystem>
#include <string>

#include <zip.h>

namespace workbook {

// The system's words where the library met a failing file (`place` names
// it), else the library's own.
std::string zipFailure(zip_error_t* error, const std::filesystem::path& place);

}  // namespace workbook
