/*
 * Locates and copies the files a program needs besides its database. program_files_source picks
 * the folder to take them from, find_program_files checks that every named file is there, and
 * copy_program_files puts them into a target folder without overwriting any. The source depends
 * only on where the running executable sits and on whether an installed share folder exists beside
 * its folder.
 */
#include "program_files.h"

#include <stdexcept>

#include "program_folder.h"

namespace runtime {

namespace fs = std::filesystem;

fs::path program_files_source(std::string_view program) {
    const fs::path bin = executable_folder();
    // For a tool at /opt/x/bin/tool and the program "demo", this is /opt/x/share/demo.
    const fs::path installed = bin.parent_path() / "share" / fs::path(std::string(program));
    std::error_code error;
    // The error_code overload keeps a failed check from throwing; any error reads as "not a
    // directory", and the tool's own folder is used.
    if (fs::is_directory(installed, error))
        return installed;
    return bin;
}

std::vector<fs::path> find_program_files(std::string_view program,
                                         const std::vector<std::string>& names) {
    const fs::path source = program_files_source(program);
    std::vector<fs::path> files;
    for (const std::string& name : names) {
        const fs::path file = source / name;
        std::error_code error;
        // Every name is checked before anything is returned, so a caller that copies afterwards
        // copies nothing when one file is missing; the result keeps the order of names.
        if (!fs::is_regular_file(file, error))
            throw std::runtime_error("the program's file " + file.string() + " is missing");
        files.push_back(file);
    }
    return files;
}

std::vector<fs::path> copy_program_files(const std::vector<fs::path>& files,
                                         const fs::path& folder) {
    std::vector<fs::path> copied;
    for (const fs::path& file : files) {
        const fs::path target = folder / file.filename();
        // copy_file refuses an existing target by default: that one is kept.
        std::error_code error;
        if (fs::exists(target, error))
            continue;
        // Without an error_code this throws std::filesystem::filesystem_error on failure, and
        // files already copied stay in place. A second file with the same filename finds the first
        // copy there and is skipped.
        fs::copy_file(file, target);
        copied.push_back(target);
    }
    return copied;
}

}  // namespace runtime
