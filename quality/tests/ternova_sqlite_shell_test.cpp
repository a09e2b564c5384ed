// Ternova.mdb in Debian's sqlite3 shell, opened as the README says: the
// saved queries read with the program's order and functions.

#include <gtest/gtest.h>

#include <fstream>

#include "database/database.h"
#include "sqlite_shell.h"
#include "temp_dir.h"

TEST(TernovaSqliteShell, ReadsTheSavedQueriesOfAWeek) {
    testsupport::TempDir dir;
    const auto site = dir.path() / "site.sql";
    // Site data with upper-case initials. The tickets below use both cases.
    std::ofstream(site) << "INSERT INTO TECNICOS VALUES ('JPR', 'JUAN PÉREZ', '0'),"
                           " ('ALR', 'ÁLVARO RUIZ', '0'), ('AML', 'ANA MÉNDEZ', '1');\n";
    // Builds the program's database in the temporary folder from the supervisor password and the
    // site data. Status 0 is required before anything is read.
    const auto made = testsupport::run_newdb(
        "ternova-newdb",
        {dir.path().string(), "--supervisor-password", "x", "--site-data", site.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    const auto file = dir.path() / "Ternova.mdb";
    {
        // The database is closed at the end of this block, before the shell opens the file.
        db::Database database(file);
        database.execute(
            "INSERT INTO Boletas_Resueltas VALUES ('CAR1', '101', 'jpr', '03/03/02 08:00', "
            "'04/03/02 09:30', '10'), ('CAR1', '102', 'JPR', '03/03/02 10:00', "
            "'05/03/02 18:00', '50'), ('CAR2', '103', 'alr', '01/03/02 07:00', "
            "'02/03/02 07:30', '80')");
        // AML's history row falls in April, so the history views show a second month. alr is
        // stored in lower case.
        database.execute(
            "INSERT INTO Historico_Boletas_Calidad (Tecnico, Listatrabajo, Boleta, Fecha_creada,"
            " Fecha_resuelta, prioridad, articulo1) VALUES"
            " ('JPR', 'CAR1', '101', '03/03/02 08:00', '04/03/02 09:30', '10', 2),"
            " ('AML', 'CAR3', '104', '06/04/02 08:00', '07/04/02 09:30', '40', 2),"
            " ('alr', 'CAR2', '103', '01/03/02 07:00', '02/03/02 07:30', '80', 3)");
    }
    const auto shell =
        testsupport::sqlite_shell(file,
                                  "SELECT count(*) FROM Boletas_Resueltas;\n"
                                  "SELECT Nombre FROM TECNICOS WHERE Iniciales = 'jpr';\n"
                                  "SELECT * FROM Ultimafecha;\n"
                                  "SELECT * FROM Porcentaje_Tecnicos;\n"
                                  "SELECT MES, Nombre FROM Tecnicos_Semanales;\n"
                                  "SELECT RndBoleta, BolresvCar FROM Tecnico_All_Information;\n"
                                  "SELECT * FROM satisfactorios1 ORDER BY mes;\n");
    EXPECT_EQ(shell.status, 0) << shell.err;
    // Ultimafecha prints the date serial 37320.75. That is 1 March 2002 (37316) plus four days,
    // and .75 of a day is 18:00, JPR's latest resolution. The percentages are 1 and 2 of the 3
    // tickets.
    EXPECT_EQ(shell.out,
              "3\n"
              "JUAN PÉREZ\n"
              "37320.75\n"
              "alr|ÁLVARO RUIZ|1|33.33%\n"
              "jpr|JUAN PÉREZ|2|66.67%\n"
              "3|ÁLVARO RUIZ\n"
              "4|ANA MÉNDEZ\n"
              "3|JUAN PÉREZ\n"
              "103|1\n"
              "104|0\n"
              "101|2\n"
              "3|2002|CAR|1\n"
              "4|2002|Centro de Mantenimiento|1\n")
        << shell.err;
}
