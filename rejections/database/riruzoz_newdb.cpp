// riruzoz-newdb FOLDER [--centrales FILE.csv]
//
// Makes FOLDER a program folder of riruzoz: creates the folder when needed,
// then FOLDER/riruzozs.mdb from the schema, with the centrals of the CSV file
// when one is given, and beside it the totals' report file that riruzoz reads
// there (one the folder already holds is kept). An existing database is never
// replaced; a failure leaves none behind.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "riruzozs_database.h"
#include "runtime/program_files.h"

namespace {

constexpr const char* kUsage = "usage: riruzoz-newdb FOLDER [--centrales FILE.csv]\n";

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder;
    std::filesystem::path centrales;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--centrales" && i + 1 < argc && centrales.empty()) {
            centrales = argv[++i];
        } else if (!argument.starts_with("-") && folder.empty()) {
            folder = argument;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (folder.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    const std::filesystem::path file = folder / rejections::kRiruzozsFile;
    try {
        const auto files = runtime::find_program_files("riruzoz", {"totales.rpt"});
        std::filesystem::create_directories(folder);
        if (!centrales.empty() && !std::filesystem::is_regular_file(centrales))
            throw rejections::CentralesError("can't read the centrals file " + centrales.string());
        rejections::create_riruzozs_file(file);
        std::size_t loaded = 0;
        std::vector<std::filesystem::path> copied;
        try {
            if (!centrales.empty()) {
                db::Database database(file);
                loaded = rejections::load_centrales(database, centrales);
            }
            copied = runtime::copy_program_files(files, folder);
        } catch (...) {
            std::filesystem::remove(file);
            throw;
        }
        std::printf("%s: created, %zu centrales\n", file.string().c_str(), loaded);
        for (const auto& path : copied)
            std::printf("%s\n", path.string().c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "riruzoz-newdb: %s\n", error.what());
        return 1;
    }
}
