#pragma once
// Headers and footers that keep their size on every sheet of a saved
// workbook, set in the file itself, as the workbook library has no setting
// for it.

#include <filesystem>

namespace workbook {

// Rewrites every sheet of the workbook `file` so that its header and footer
// don't scale with the sheet; the other parts are copied as they are. The
// sheets stream through, so memory stays the same for any number of rows.
// Throws std::runtime_error with the reason, in the user's words, when the
// file can't be read or rewritten; the file is then left as it was.
void keepFooterSize(const std::filesystem::path& file);

}  // namespace workbook
