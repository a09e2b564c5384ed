// ternova-newdb run as an administrator would run it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "database/database.h"

#include "process.h"
#include "temp_dir.h"

using testsupport::run_process;

namespace {
// Runs the tool with only PATH in its environment. tool is the built ternova-newdb unless a copy
// elsewhere is given.
testsupport::ProcessResult newdb(
    std::vector<std::string> args,
    const std::string& tool = testsupport::program_path("ternova-newdb")) {
    return run_process({tool, std::move(args), {{"PATH", "/usr/bin:/bin"}}, "", ""});
}

// What Ternova reads from its program folder besides its database.
const std::vector<std::string> kProgramFiles = {"Ternova.html", "TICKETS_TECNICOS.XLS",
                                                "numero_boletas.xls", "mensual.rpt", "anual.rpt"};
}  // namespace

TEST(TernovaNewdb, CreatesTheDatabaseWhoseObjectsTheShellLists) {
    testsupport::TempDir dir;
    auto result = newdb({dir.path().string(), "--supervisor-password", "x"});
    EXPECT_EQ(result.status, 0) << result.err;
    auto file = dir.path() / "Ternova.mdb";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The sqlite3 shell is able to list the tables, so the file is an ordinary SQLite database.
    auto listed =
        run_process({"sqlite3", {file.string(), ".tables"}, {{"PATH", "/usr/bin:/bin"}}, "", ""});
    for (const char* name :
         {"Boletas_Resueltas", "Historico_Boletas_Calidad", "Tecnico_All_Information",
          "Ultimafecha", "satisfactorios1", "nosatisfactorios5", "CAR"})
        EXPECT_NE(listed.out.find(name), std::string::npos) << name;
    auto supervisor =
        run_process({"sqlite3",
                     {file.string(), "SELECT nombre || '|' || \"contraseña\" FROM SUPERVISORES"},
                     {{"PATH", "/usr/bin:/bin"}},
                     "",
                     ""});
    // Exactly one supervisor, named SUPERVISOR, holding the given password.
    EXPECT_EQ(supervisor.out, "SUPERVISOR|x\n");
}

TEST(TernovaNewdb, RefusesAnExistingDatabaseAndWrongArguments) {
    testsupport::TempDir dir;
    ASSERT_EQ(newdb({dir.path().string(), "--supervisor-password", "x"}).status, 0);
    // The size is taken so the test can show that the second, refused run leaves the file as it
    // was.
    auto size = std::filesystem::file_size(dir.path() / "Ternova.mdb");
    auto again = newdb({dir.path().string(), "--supervisor-password", "y"});
    // Status 1, and the error names the database that already exists.
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("Ternova.mdb"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "Ternova.mdb"), size);
    EXPECT_EQ(newdb({dir.path().string()}).status, 2);  // no password is built in
    // The password consumes "x", so no folder is left, which is a usage error.
    EXPECT_EQ(newdb({"--supervisor-password", "x"}).status, 2);
    // A folder that a file of that name stands in the way of.
    const auto in_the_way = dir.write("archivo", "");
    // create_directories fails on the existing file, and the tool reports that as a failure, not a
    // usage error.
    EXPECT_EQ(newdb({in_the_way.string(), "--supervisor-password", "x"}).status, 1);
}

TEST(TernovaNewdb, AddsTheSitesOwnRowsOrNothingAtAll) {
    testsupport::TempDir dir;
    const auto data = dir.path() / "site.sql";
    std::ofstream(data) << "INSERT INTO TECNICOS VALUES ('JPR', 'JUAN PEREZ', '0');\n"
                           "INSERT INTO SUPERVISORES VALUES ('ANA LOPEZ', 'luna');\n";
    const auto made = dir.path() / "made";
    std::filesystem::create_directory(made);
    auto result =
        newdb({made.string(), "--supervisor-password", "x", "--site-data", data.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    db::Database database(made / "Ternova.mdb");
    // The lookup uses lowercase 'jpr' and finds 'JPR', so Iniciales compares without regard to
    // case.
    EXPECT_EQ(database.scalar("SELECT Nombre FROM TECNICOS WHERE Iniciales = 'jpr'").to_text(),
              "JUAN PEREZ");
    // The built-in SUPERVISOR plus the site's ANA LOPEZ.
    EXPECT_EQ(database.scalar("SELECT count(*) FROM SUPERVISORES").integer(), 2);

    // A failing statement (a second JPR) leaves no database behind.
    std::ofstream(data, std::ios::app) << "INSERT INTO TECNICOS VALUES ('jpr', 'OTRO', '0');\n";
    const auto refused = dir.path() / "refused";
    std::filesystem::create_directory(refused);
    // The appended 'jpr' clashes with 'JPR', so the whole creation is undone and no database file
    // remains.
    result = newdb({refused.string(), "--supervisor-password", "x", "--site-data", data.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(std::filesystem::exists(refused / "Ternova.mdb"));
    // A site-data file that cannot be read is rejected before any database is made.
    EXPECT_EQ(newdb({refused.string(), "--supervisor-password", "x", "--site-data",
                     (dir.path() / "none.sql").string()})
                  .status,
              1);
    EXPECT_FALSE(std::filesystem::exists(refused / "Ternova.mdb"));
}

TEST(TernovaNewdb, MakesAMissingFolderWithTheFilesTernovaReadsThere) {
    testsupport::TempDir dir;
    // Two levels that do not exist yet, both created by the tool.
    const auto folder = dir.path() / "calidad" / "sitio";
    auto result = newdb({folder.string(), "--supervisor-password", "x"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Ternova.mdb"));
    for (const auto& name : kProgramFiles) {
        // Each copy is byte-for-byte the program's own file, and its path is printed on standard
        // output.
        EXPECT_EQ(testsupport::read_file(folder / name),
                  testsupport::read_file(testsupport::program_path(name)))
            << name;
        EXPECT_NE(result.out.find((folder / name).string()), std::string::npos) << result.out;
    }

    // A file the folder already holds is the site's own: kept, not copied.
    const auto kept = dir.path() / "kept";
    // The site's own report is written into a new folder before the tool runs there.
    dir.write("kept/mensual.rpt", "the site's own report\n");
    result = newdb({kept.string(), "--supervisor-password", "x"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(testsupport::read_file(kept / "mensual.rpt"), "the site's own report\n");
    // A kept file is neither overwritten nor listed, while the other files are still copied.
    EXPECT_EQ(result.out.find("mensual.rpt"), std::string::npos) << result.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(kept / "anual.rpt"));
}

TEST(TernovaNewdb, TakesTheFilesOfAnInstallationAndMakesNothingWithoutThem) {
    testsupport::TempDir dir;
    const auto bin = dir.path() / "prefix" / "bin";
    std::filesystem::create_directories(bin);
    const auto tool = bin / "ternova-newdb";
    // The tool is copied into a prefix laid out like an installation, away from the build tree.
    std::filesystem::copy_file(testsupport::program_path("ternova-newdb"), tool);

    // Installed without the program's files: refused before anything is made.
    const auto folder = dir.path() / "sitio";
    auto result = newdb({folder.string(), "--supervisor-password", "x"}, tool.string());
    EXPECT_EQ(result.status, 1);
    // The error names the first file of the list, and the folder is not even created, because the
    // files are looked up first.
    EXPECT_NE(result.err.find("Ternova.html"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder));

    // With them in share/ternova beside bin/.
    for (const auto& name : kProgramFiles)
        dir.write("prefix/share/ternova/" + name, "installed " + name);
    result = newdb({folder.string(), "--supervisor-password", "x"}, tool.string());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Ternova.mdb"));
    // The copies hold the installed contents, so they came from the prefix's share/ternova.
    for (const auto& name : kProgramFiles)
        EXPECT_EQ(testsupport::read_file(folder / name), "installed " + name);
}
