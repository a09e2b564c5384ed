// riruzozs.mdb in Debian's sqlite3 shell, opened as the README says: the
// saved queries read with the program's order and functions.

#include <gtest/gtest.h>

#include "database/database.h"
#include "sqlite_shell.h"
#include "temp_dir.h"

// The numbers in Centrales come from the CSV passed to riruz-newdb; the samples are added
// afterwards through the program's own database layer.
TEST(RiruzozsSqliteShell, ReadsTheSamplesAndTheTotalsInAlphabeticalOrder) {
    testsupport::TempDir dir;
    const auto csv = dir.write("centrales.csv",
                               "codigo_clli,Central,Tipo,División\n"
                               "MTYNL03,Monterrey,DMS,Norte\n"
                               "MEXCCO01,México Centro,5ESS,Metro\n"
                               "GDLJAL02,Guadalajara,DMS,Occidente\n");
    const auto made =
        testsupport::run_newdb("riruzoz-newdb", {dir.path().string(), "--centrales", csv.string()});
    // The assertion stops the test here, because every later step needs the file that riruz-newdb
    // makes.
    ASSERT_EQ(made.status, 0) << made.err;
    const auto file = dir.path() / "riruzozs.mdb";
    {
        // The connection lives only in this block, so it is out of scope before the shell opens
        // the same file.
        db::Database database(file);
        database.execute("INSERT INTO [Archivos Alta] VALUES ('CO80615.txt', '08/06/15')");
        // The second row writes its CLLI in lower case, so the shell's results also show that CLLI
        // values match regardless of case; collection is 1 for two rows and 0 for the other two.
        for (const char* row : {"'5510000001', 'MEXCCO01', 1", "'5510000002', 'mexcco01', 0",
                                "'8110000003', 'MTYNL03', 1", "'3310000004', 'GDLJAL02', 0"})
            database.execute(
                "INSERT INTO [Riruzozs alta] (numero_a, clli, collection, fech_arch, archivo)"
                " VALUES (" +
                std::string(row) + ", '08/06/15', 'CO80615.txt')");
    }
    // The shell gets these four statements on one input; each result row comes out with its
    // columns joined by "|".
    const auto shell = testsupport::sqlite_shell(
        file,
        "SELECT count(*) FROM prueba;\n"
        "SELECT [# de A], Central, [T Error] FROM prueba WHERE CLLI = 'mexcco01';\n"
        "SELECT * FROM Totales;\n"
        "SELECT Central FROM Centrales ORDER BY Central DESC;\n");
    EXPECT_EQ(shell.status, 0) << shell.err;
    // 'mexcco01' matches both México Centro rows, and collection 1 reads COLLECTION and 0 reads
    // RATING. In Totales, MEXCCO01 has one sample with collection 1 and one with 0, giving 1|1|2.
    // Monterrey sorts above México in descending order, so é is ordered as a letter before o, not
    // by its byte value.
    EXPECT_EQ(shell.out,
              "4\n"
              "5510000001|México Centro|COLLECTION\n"
              "5510000002|México Centro|RATING\n"
              "GDLJAL02|Guadalajara|0|1|1\n"
              "MEXCCO01|México Centro|1|1|2\n"
              "MTYNL03|Monterrey|1|0|1\n"
              "Monterrey\n"
              "México Centro\n"
              "Guadalajara\n")
        << shell.err;
}
