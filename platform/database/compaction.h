#pragma once
// Compacting a database file, as the old engine's CompactDatabase did, but
// without a moment in which the database is missing or half written.

#include <filesystem>
#include <string>

namespace db {

// Copies `file` compacted into the file `copy_name` beside it (one left there
// before is replaced), checks the copy (its integrity and the row count of
// every table), then renames it over `file` in one step. A `file` that is a
// symbolic link is followed: the file it names is compacted, with its copy
// beside it, and the link stays, so that the data never splits between the
// two. Every connection to the file, of this program or another, must be
// closed: an open one makes it fail with kGeneralError ("... está
// abierta."), as do a missing file, a folder the copy can't be written in
// (named as the cause) and a failing copy or check. On failure `file` is
// unchanged and no copy is left.
void compact_database(const std::filesystem::path& file, const std::string& copy_name);

// Where compact_database(file, copy_name) writes its copy.
std::filesystem::path compaction_copy(const std::filesystem::path& file,
                                      const std::string& copy_name);

// Removes a compacted copy that a killed compaction left, with the engine's
// side files (journal); call it only while the database is open, which no
// compaction allows. Never throws.
void remove_compaction_copy(const std::filesystem::path& copy) noexcept;

}  // namespace db
