#pragma once
// The files a desktop program reads from its program folder besides its
// database (workbook templates, help document, report files), as the build
// or an installation keeps them for the tools that make program folders.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// Where the running tool finds the files of the program named: the folder
// share/<program> beside the tool's bin folder in an installation, else the
// tool's own folder (build/bin, where the build puts them).
std::filesystem::path program_files_source(std::string_view program);

// The named files of program_files_source(program); throws a
// std::runtime_error naming the first that is not there.
std::vector<std::filesystem::path> find_program_files(std::string_view program,
                                                      const std::vector<std::string>& names);

// Copies each file into folder; a file of that name already there is the
// site's own and is kept. Returns the files copied.
std::vector<std::filesystem::path> copy_program_files(
    const std::vector<std::filesystem::path>& files, const std::filesystem::path& folder);

}  // namespace runtime
