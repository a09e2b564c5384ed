/*
 * Runs a program's database tool from the build folder, and the sqlite3 shell on a file with the
 * mdbdialect extension loaded, each with PATH limited to /usr/bin:/bin.
 */
#include "sqlite_shell.h"

#include <utility>

namespace testsupport {

ProcessResult run_newdb(const std::string& tool, std::vector<std::string> args) {
    return run_process({program_path(tool), std::move(args), {{"PATH", "/usr/bin:/bin"}}, "", ""});
}

ProcessResult sqlite_shell(const std::filesystem::path& file, const std::string& statements) {
    // -cmd runs the .load before the shell reads the statements from standard input, so every
    // statement can already use the dialect.
    return run_process({"sqlite3",
                        {"-cmd", ".load " + program_path("mdbdialect"), file.string()},
                        {{"PATH", "/usr/bin:/bin"}},
                        statements,
                        ""});
}

}  // namespace testsupport
