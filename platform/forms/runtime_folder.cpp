/*
 * Names a private folder in XDG_RUNTIME_DIR when the session gave none; each failed step returns
 * and leaves the variable as it was.
 */
#include "runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace forms {

void providePrivateRuntimeFolder() {
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    if (set && *set)
        return;
    const char* temporary = std::getenv("TMPDIR");
    const std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") +
                               "/runtime-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat status {};
    // lstat does not follow a symbolic link, so a link of that name fails S_ISDIR and is left
    // alone.
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != getuid())
        return;
    if ((status.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0)
        return;
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

}  // namespace forms
