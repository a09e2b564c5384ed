#pragma once
// A program's database made by its tool, and Debian's sqlite3 shell on a
// database file with the dialect's extension loaded, as the README tells an
// administrator to open the programs' files:
//
//     sqlite3 -cmd '.load build/bin/mdbdialect' Ternova.mdb
//
// the statements typed on its standard input.

#include <filesystem>
#include <string>
#include <vector>

#include "process.h"

namespace testsupport {

// A program's tool that makes its program folder and database there
// ("ternova-newdb", ...), run from build/bin on `args` as an administrator
// would run it.
ProcessResult run_newdb(const std::string& tool, std::vector<std::string> args);

ProcessResult sqlite_shell(const std::filesystem::path& file, const std::string& statements);

}  // namespace testsupport
