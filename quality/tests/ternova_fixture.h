#pragma once
// A Ternova.mdb made from the real schema in a temporary program folder.

#include <cstdlib>

#include "MdlTtlQuality.h"
#include "TernovaDatabase.h"
#include "runtime/program_folder.h"
#include "temp_dir.h"

struct TernovaFolder {
    testsupport::TempDir folder;
    std::filesystem::path file;

    TernovaFolder() : file(quality::create_ternova_database(folder.path(), "clave")) {
        setenv(runtime::kProgramFolderVariable, folder.path().c_str(), 1);
    }
    ~TernovaFolder() { unsetenv(runtime::kProgramFolderVariable); }
};

// The weekly run's two workbook templates, copied into a program folder.
inline void copyWorkbookTemplates(const std::filesystem::path& programFolder) {
    for (const char* plantilla : {"TICKETS_TECNICOS.XLS", "numero_boletas.xls"})
        std::filesystem::copy_file(std::filesystem::path(PROGRAM_DIR) / plantilla,
                                   programFolder / plantilla);
}
