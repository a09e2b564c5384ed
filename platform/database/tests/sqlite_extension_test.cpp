// The dialect's extension in Debian's sqlite3 shell, loaded as the README
// says: the same order and functions as the programs' own connections.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "database/dialect_functions.h"
#include "database/sql_dialect.h"
#include "runtime/strings.h"
#include "sqlite_shell.h"
#include "test_database.h"

using testsupport::sqlite_shell;

namespace {

// nombre is UNIQUE, so an index is built through the CASEBLIND collation. The view calls month,
// year, cdate and format, and sorts through the collation, so every row of its output depends on
// the loaded extension.
const char* kSchema =
    "CREATE TABLE p (nombre TEXT COLLATE CASEBLIND UNIQUE, momento TEXT, n REAL);"
    "INSERT INTO p VALUES ('Monterrey', '05/03/02 14:07', 0.5),"
    " ('México Centro', '31/12/99 23:59', 12.25), ('Guadalajara', 'no date', 3),"
    " ('ñandú', NULL, NULL), ('Nuñez', '01/01/00 00:00', 100);"
    "CREATE VIEW resumen AS SELECT nombre, month(momento) AS mes, year(momento) AS anio,"
    " cdate(substr(momento, 1, 8)) AS dia, format(n, '##.00') AS cifra FROM p ORDER BY nombre;";

}  // namespace

// Each statement runs in the sqlite3 shell on the file TestDatabase made. The output is the
// shell's list mode: fields joined by "|", with Null shown empty. México sorts among the m's, and
// ñandú sorts after Nuñez. cdate's result prints as a real, for example 36525.0.
TEST(SqliteExtension, TheShellOrdersAndComputesAsTheProgramsDo) {
    TestDatabase t(kSchema);
    struct Case {
        const char* sql;
        const char* out;
    } cases[] = {
        {"SELECT * FROM resumen",
         "Guadalajara||||3.00\n"
         "México Centro|12|1999|36525.0|12.25\n"
         "Monterrey|3|2002|37320.0|.50\n"
         "Nuñez|1|2000|36526.0|100.00\n"
         "ñandú||||\n"},
        {"SELECT nombre FROM p WHERE nombre = 'MÉXICO CENTRO' OR nombre = 'ÑANDÚ'",
         "México Centro\nñandú\n"},
        {"SELECT count(*) FROM p WHERE nombre = 'Mexico Centro'", "0\n"},
        {"SELECT nombre FROM p WHERE nombre like 'N*' ORDER BY nombre DESC", "Nuñez\n"},
        {"SELECT day(momento), hour(momento), minute(momento) FROM p WHERE n = 0.5", "5|14|7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // A semicolon and a newline are appended so the shell reads one whole statement.
        const auto shell = sqlite_shell(t.file, std::string(c.sql) + ";\n");
        // A nonzero status puts the shell's error text into the failure message.
        EXPECT_EQ(shell.status, 0) << shell.err;
        EXPECT_EQ(shell.out, c.out);
    }
}

// A file of the collation's earlier order: loading the extension rebuilds
// its indexes as a program's opening does; when it can't, it refuses to
// load, says why, and the shell goes on without it.
TEST(SqliteExtension, LoadingRebuildsTheIndexesOfAnEarlierOrderOrRefuses) {
    // Builds the file by hand and registers CASEBLIND on this connection straight from
    // runtime::compare_case_blind, so the primary key's index is built with that comparison.
    // user_version is never set here.
    testsupport::TempDir dir;
    const auto file = dir.path() / "old.mdb";
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &old), SQLITE_OK);
    // SQLite passes a byte length with each text pointer, and the texts need not end in a zero
    // byte, so each one is viewed with its length.
    sqlite3_create_collation(old, db::kCaseBlindCollation, SQLITE_UTF8, nullptr,
                             [](void*, int n1, const void* s1, int n2, const void* s2) {
                                 return runtime::compare_case_blind(
                                     std::string_view(static_cast<const char*>(s1), n1),
                                     std::string_view(static_cast<const char*>(s2), n2));
                             });
    // The final BEGIN IMMEDIATE leaves a write lock held by this connection. The shell that loads
    // the extension next therefore cannot rewrite the indexes.
    ASSERT_EQ(sqlite3_exec(old,
                           "CREATE TABLE c (central TEXT COLLATE CASEBLIND PRIMARY KEY);"
                           "INSERT INTO c VALUES ('Monterrey'), ('México Centro'), "
                           "('Guadalajara'), ('Ébano'), ('Fresnillo'), ('Ñuñoa'), ('Oaxaca');"
                           "BEGIN IMMEDIATE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    const std::string read =
        "SELECT group_concat(central, '|') FROM (SELECT central FROM c ORDER BY central);\n"
        "PRAGMA integrity_check;\n";
    // While the lock is held, loading fails with the extension's own message. Without the
    // collation, the shell then reports that CASEBLIND does not exist.
    const auto held = sqlite_shell(file, read);
    EXPECT_NE(held.err.find("mdbdialect: los índices siguen un orden anterior"), std::string::npos)
        << held.err;
    EXPECT_NE(held.err.find("no such collation sequence: CASEBLIND"), std::string::npos)
        << held.err;

    // The commit releases the lock, and closing this connection leaves the file to the next shell
    // alone.
    sqlite3_exec(old, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(old);
    const auto rebuilt = sqlite_shell(file, read);
    // After the rebuild, É sorts among the e's and Ñuñoa falls between Monterrey and Oaxaca;
    // integrity_check reports ok.
    EXPECT_EQ(rebuilt.out, "Ébano|Fresnillo|Guadalajara|México Centro|Monterrey|Ñuñoa|Oaxaca\nok\n")
        << rebuilt.err;
    // user_version now holds kCaseBlindOrder, the mark that the file's indexes follow the current
    // order.
    EXPECT_EQ(sqlite_shell(file, "PRAGMA user_version;\n").out,
              std::to_string(db::kCaseBlindOrder) + "\n");
}
