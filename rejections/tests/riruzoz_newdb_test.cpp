// riruzoz-newdb run as an administrator would run it.

#include <gtest/gtest.h>

#include <filesystem>

#include "database/database.h"
#include "process.h"
#include "temp_dir.h"

namespace {

using testsupport::run_process;
using testsupport::TempDir;

// Runs the built riruzoz-newdb, or the tool given, with the arguments and PATH set to the system
// directories; it returns the status and the captured output.
testsupport::ProcessResult newdb(
    std::vector<std::string> args,
    const std::string& tool = testsupport::program_path("riruzoz-newdb")) {
    return run_process({tool, std::move(args), {{"PATH", "/usr/bin:/bin"}}, "", ""});
}

TEST(RiruzozNewdb, CreatesTheDatabaseWithTheCentralsOfTheCsvFile) {
    TempDir dir;
    // The file uses CRLF line ends, a blank line, a quoted field holding a comma and an empty
    // Tipo. Only two centrals must be counted, so the blank line is skipped.
    const auto csv = dir.write("centrales.csv",
                               "codigo_clli,Central,Tipo,División\r\n"
                               "MEXCCO01,Mexico Centro,5ESS,Metro\r\n"
                               "\r\n"
                               "GDLJAL02,\"Guadalajara, Jal.\",,Occidente\r\n");
    const auto result = newdb({(dir.path() / "demo").string(), "--centrales", csv.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("2 centrales"), std::string::npos) << result.out;

    db::Database database(dir.path() / "demo" / "riruzozs.mdb");
    for (const char* name : {"Archivos Alta", "Riruzozs alta", "Centrales"})
        EXPECT_TRUE(database.has_table(name)) << name;
    for (const char* name : {"prueba", "Totales"})
        EXPECT_TRUE(database.has_view(name)) << name;
    EXPECT_EQ(database.scalar("SELECT count(*) FROM Centrales").to_text(), "2");
    // The query uses lowercase and must still find the central written as GDLJAL02.
    EXPECT_EQ(
        database.scalar("SELECT Central FROM Centrales WHERE codigo_clli = 'gdljal02'").to_text(),
        "Guadalajara, Jal.");
    // An empty field is stored as NULL, not as empty text.
    EXPECT_TRUE(
        database.scalar("SELECT Tipo FROM Centrales WHERE codigo_clli = 'GDLJAL02'").is_null());
    // The new database runs "Borra Riruzozs" and reports 0, since it has nothing to delete yet.
    EXPECT_EQ(database.execute("Borra Riruzozs"), 0);
}

// Missing parent folders are created, and totales.rpt is copied byte for byte from the installed
// program's.
TEST(RiruzozNewdb, MakesAMissingFolderWithTheTotalsReportFile) {
    TempDir dir;
    const auto folder = dir.path() / "riruzoz" / "sitio";
    const auto result = newdb({folder.string(), "--sin-centrales"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "riruzozs.mdb"));
    EXPECT_EQ(testsupport::read_file(folder / "totales.rpt"),
              testsupport::read_file(testsupport::program_path("totales.rpt")));
}

// A copy of the tool with no totales.rpt beside it fails with status 1, names the file and creates
// no folder.
TEST(RiruzozNewdb, MakesNothingWhereTheReportFileWasNotInstalled) {
    TempDir dir;
    const auto tool = dir.path() / "bin" / "riruzoz-newdb";
    std::filesystem::create_directories(tool.parent_path());
    std::filesystem::copy_file(testsupport::program_path("riruzoz-newdb"), tool);
    const auto folder = dir.path() / "sitio";
    const auto result = newdb({folder.string(), "--sin-centrales"}, tool.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("totales.rpt"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// Every sample record of a database without centrals would be refused: it
// is made only when asked for.
TEST(RiruzozNewdb, MakesADatabaseWithoutCentralsOnlyWhenAskedFor) {
    TempDir dir;
    // With neither option, the tool ends with status 2 and explains both the option and the CLLI
    // error the samples would meet.
    const auto refused = newdb({dir.path().string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--sin-centrales"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("Error en CLLI:"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "riruzozs.mdb"));

    // A header-only CSV holds no central, so the tool ends with status 1 and creates no database.
    const auto heading_only = dir.write("c.csv", "codigo_clli,Central,Tipo,División\n");
    const auto empty = newdb({dir.path().string(), "--centrales", heading_only.string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("holds no central"), std::string::npos) << empty.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "riruzozs.mdb"));

    const auto asked = newdb({dir.path().string(), "--sin-centrales"});
    ASSERT_EQ(asked.status, 0) << asked.err;
    EXPECT_NE(asked.out.find("0 centrales"), std::string::npos) << asked.out;
    db::Database database(dir.path() / "riruzozs.mdb");
    EXPECT_EQ(database.scalar("SELECT count(*) FROM Centrales").to_text(), "0");
}

TEST(RiruzozNewdb, RefusesAnExistingDatabaseABadCentralsFileAndWrongArguments) {
    TempDir dir;
    // A second run must not touch the existing database; its unchanged size shows this.
    ASSERT_EQ(newdb({dir.path().string(), "--sin-centrales"}).status, 0);
    const auto size = std::filesystem::file_size(dir.path() / "riruzozs.mdb");
    const auto again = newdb({dir.path().string(), "--sin-centrales"});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("riruzozs.mdb"), std::string::npos) << again.err;
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "riruzozs.mdb"), size);

    // A central twice, a line of too many fields, a file that is not there:
    // each names its trouble and leaves no database behind.
    struct Case {
        std::string csv;
        std::string named;
    };
    for (const Case& c : {Case{"A1,Uno\nA1,Otra\n", "line 2"}, Case{"A1,Uno,T,D,extra\n", "line 1"},
                          Case{"", "no-such.csv"}}) {
        TempDir other;
        const auto csv = c.csv.empty() ? other.path() / "no-such.csv" : other.write("c.csv", c.csv);
        const auto bad = newdb({other.path().string(), "--centrales", csv.string()});
        EXPECT_EQ(bad.status, 1) << c.named;
        EXPECT_NE(bad.err.find(c.named), std::string::npos) << bad.err;
        EXPECT_FALSE(std::filesystem::exists(other.path() / "riruzozs.mdb")) << c.named;
    }

    // Misuse ends with status 2: no arguments, --centrales with no file, an unknown option, or
    // both options together.
    EXPECT_EQ(newdb({}).status, 2);
    EXPECT_EQ(newdb({dir.path().string(), "--centrales"}).status, 2);
    EXPECT_EQ(newdb({dir.path().string(), "--other"}).status, 2);
    EXPECT_EQ(newdb({dir.path().string(), "--sin-centrales", "--centrales", "c.csv"}).status, 2);
}

}  // namespace
