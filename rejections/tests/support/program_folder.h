#pragma once
// The program folder of a window test: riruzoz looks for its database in a
// folder of the test's own while this lives; on leaving, the folder is
// forgotten.

#include <cstdlib>
#include <filesystem>

namespace rejections::testing {

class ProgramFolder {
public:
    explicit ProgramFolder(const std::filesystem::path& folder) {
        setenv("PROGRAM_FOLDER", folder.c_str(), 1);
    }
    ~ProgramFolder() { unsetenv("PROGRAM_FOLDER"); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
};

}  // namespace rejections::testing
