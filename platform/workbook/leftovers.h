#pragma once
// What a report killed while it wrote leaves behind: its draft workbook in
// the temporary folder and the partial copy beside its report file. Each
// name carries the number of the process that made it, so that the next
// report removes only those whose process is gone, never the work of a
// report that another copy of a program is writing at that moment.

#include <filesystem>
#include <string>

#include <sys/types.h>

namespace workbook {

// Where new workbooks are written before they are saved: the temporary
// folder (TMPDIR, else /tmp).
std::filesystem::path draftFolder();

// The name pattern of a draft, for mkstemp: "libro-nuevo-<pid>-XXXXXX".
std::string draftPattern();

// The partial copy of `target` that process `pid` writes before it takes the
// target's name: ".<name>.partial-<pid>-<n>" beside it.
std::filesystem::path partialCopy(const std::filesystem::path& target, pid_t pid, unsigned n);

// Whether a file that process `pid` made, last written at `written`, may
// still be that process's work: the process lives and had started by then
// (a number given again to a later process does not keep the file).
bool madeByLiveProcess(pid_t pid, std::filesystem::file_time_type written);

// Removes from `folder` the drafts of processes that are gone, and those of
// the draft name used before drafts carried their process ("new-workbook-
// XXXXXX") last written before this program started. Never throws.
void removeDeadDrafts(const std::filesystem::path& folder) noexcept;

// Removes the partial copies of `target` whose process is gone. Never throws.
void removeDeadPartials(const std::filesystem::path& target) noexcept;

}  // namespace workbook
