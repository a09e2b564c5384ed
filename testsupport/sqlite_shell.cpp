#include "sqlite_shell.h"

namespace testsupport {

ProcessResult sqlite_shell(const std::filesystem::path& file, const std::string& statements) {
    return run_process({"sqlite3",
                        {"-cmd", ".load " + program_path("mdbdialect"), file.string()},
                        {{"PATH", "/usr/bin:/bin"}},
                        statements,
                        ""});
}

}  // namespace testsupport
