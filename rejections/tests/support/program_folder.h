#pragma once
// The program folder of a window test: riruzoz looks for its database in a
// folder of the test's own while this lives; on leaving, the program's
// connection is closed and the folder forgotten.

#include <cstdlib>
#include <filesystem>

#include "Module1.h"

namespace rejections::testing {

class ProgramFolder {
public:
    explicit ProgramFolder(const std::filesystem::path& folder) {
        setenv("PROGRAM_FOLDER", folder.c_str(), 1);
    }
    ~ProgramFolder() {
        cierra_base();
        unsetenv("PROGRAM_FOLDER");
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
};

}  // namespace rejections::testing
