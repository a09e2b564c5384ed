#pragma once
// Debian's sqlite3 shell on a database file with the dialect's extension
// loaded, as the README tells an administrator to open the programs' files:
//
//     sqlite3 -cmd '.load build/bin/mdbdialect' Ternova.mdb
//
// the statements typed on its standard input.

#include <filesystem>
#include <string>

#include "process.h"

namespace testsupport {

ProcessResult sqlite_shell(const std::filesystem::path& file, const std::string& statements);

}  // namespace testsupport
