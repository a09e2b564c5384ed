// factura.mdb in Debian's sqlite3 shell, opened as the README says: the
// records read through prueba with the program's comparison of text.

#include <gtest/gtest.h>

#include "database/database.h"
#include "sqlite_shell.h"
#include "temp_dir.h"

// Makes factura.mdb with the zovavidevir-newdb program and adds three rows to the table. It then
// reads them back through the prueba view in the shell.
TEST(FacturaSqliteShell, ReadsTheRecordsThroughPrueba) {
    testsupport::TempDir dir;
    const auto made = testsupport::run_newdb("zovavidevir-newdb", {dir.path().string()});
    ASSERT_EQ(made.status, 0) << made.err;
    const auto file = dir.path() / "factura.mdb";
    {
        // The block closes this connection before the shell opens the same file.
        db::Database database(file);
        database.execute(
            "INSERT INTO [Facturación Detallada] ([Tipo servicio], [# cliente A], [Carrier],"
            " [Fecha inicio fact]) VALUES ('01', '5512345678', 'TELMÉX', '080615'),"
            " ('02', '3398765432', 'Axtel', '080616'), ('01', '8187654321', 'telmex', '080617')");
    }
    const auto shell = testsupport::sqlite_shell(
        file,
        "SELECT count(*) FROM prueba;\n"
        "SELECT \"# cliente A\" FROM prueba WHERE Carrier = 'telméx';\n"
        "SELECT Carrier, count(*) FROM prueba GROUP BY Carrier ORDER BY Carrier;\n");
    EXPECT_EQ(shell.status, 0) << shell.err;
    // 'telméx' finds only the row stored as 'TELMÉX', so the comparison ignores case even for É.
    // 'telmex' stays a group of its own and sorts between 'Axtel' and 'TELMÉX'.
    EXPECT_EQ(shell.out,
              "3\n"
              "5512345678\n"
              "Axtel|1\n"
              "telmex|1\n"
              "TELMÉX|1\n")
        << shell.err;
}
