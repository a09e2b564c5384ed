/*
 * Finds the folder a program reads its files from. PROGRAM_FOLDER wins when it is set and not
 * empty; otherwise it is the folder of the running executable as the system reports it, or the
 * working folder.
 */
#include "program_folder.h"

#include <cstdlib>
#include <string>

namespace runtime {

std::filesystem::path executable_folder() {
    std::error_code error;
    // /proc/self/exe is the link Linux keeps to the running executable; reading it fails where
    // that file system is absent.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path();
    return executable.parent_path();
}

std::filesystem::path program_folder() {
    const char* folder = std::getenv(kProgramFolderVariable);
    if (folder && *folder)
        return std::filesystem::path(folder);
    return executable_folder();
}

std::filesystem::path program_file(std::string_view name) {
    return program_folder() / std::filesystem::path(std::string(name));
}

}  // namespace runtime
