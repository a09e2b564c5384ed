// riruzoz-newdb FOLDER --centrales FILE.csv | --sin-centrales
//
// Makes FOLDER a program folder of riruzoz: creates the folder when needed,
// then FOLDER/riruzozs.mdb from the schema, with the centrals of the CSV file,
// and beside it the totals' report file that riruzoz reads there (one the
// folder already holds is kept). A database without centrals refuses every
// sample record, so it is made only when asked for with --sin-centrales (the
// centrals then added by hand). An existing database is never replaced; a
// failure leaves none behind.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "riruzozs_database.h"
#include "runtime/program_files.h"

namespace {

constexpr const char* kUsage =
    "usage: riruzoz-newdb FOLDER --centrales FILE.csv | --sin-centrales\n";
constexpr const char* kSinCentrales =
    "riruzoz-newdb: no centrals given: riruzoz refuses every sample record whose central is not "
    "in Centrales (\"Error en CLLI:\").\nGive them with --centrales FILE.csv, or make the "
    "database without them with --sin-centrales and add them later.\n";

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder;
    std::filesystem::path centrales;
    bool sin_centrales = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--centrales" && i + 1 < argc && centrales.empty()) {
            centrales = argv[++i];
        } else if (argument == "--sin-centrales") {
            sin_centrales = true;
        } else if (!argument.starts_with("-") && folder.empty()) {
            folder = argument;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (folder.empty() || (sin_centrales && !centrales.empty())) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!sin_centrales && centrales.empty()) {
        std::fputs(kSinCentrales, stderr);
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
                if (loaded == 0)
                    throw rejections::CentralesError("the centrals file " + centrales.string() +
                                                     " holds no central");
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
