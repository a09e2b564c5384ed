// Ternova's weekly run and compaction as processes, under what breaks
// writes: killed at moments spread over their runs and right after each
// workbook or database file takes its name, a full file system, the database
// locked by another program or read-only, a file that is not the program's
// database. Once the program has started again the week is wholly there or
// wholly absent, no leftover stays, and a retry completes the job.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <optional>

#include "TernovaDatabase.h"
#include "database/database.h"
#include "kill_run.h"
#include "table_digest.h"
#include "temp_dir.h"
#include "weekly_fixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProcessSpec;
using weekly_test::detalle;

// The report of the week ending 5 March: `listas` work lists of `por_lista`
// tickets, ten technicians in each.
std::vector<std::string> reporte(int listas, int por_lista) {
    // Ticket numbers are 4500000 + l·por_lista + i, unique across lists. Technicians cycle T0–T9
    // and priorities cycle 1–99. For example, reporte(60, 1000) holds 60000 tickets.
    std::vector<std::string> lineas;
    for (int l = 0; l < listas; ++l) {
        std::vector<std::string> detalles;
        for (int i = 0; i < por_lista; ++i)
            detalles.push_back(detalle(std::to_string(4500000 + l * por_lista + i),
                                       "27/02/26 08:15", "28/02/2026 10:40:00",
                                       "T" + std::to_string(i % 10), std::to_string(1 + i % 99),
                                       i + 1));
        const auto bloque = weekly_test::bloque("LISTA " + std::to_string(l), detalles);
        lineas.insert(lineas.end(), bloque.begin(), bloque.end());
    }
    return lineas;
}

// A run's folders: the program folder (Ternova.mdb, the templates) and the
// report's folder, where the workbooks go.
struct Carpetas {
    fs::path programa, semana;
    // The program folder and the report folder sit side by side under one root, so copying the
    // root copies both.
    explicit Carpetas(const fs::path& raiz)
        : programa(raiz / "programa"), semana(raiz / "semana") {}
    fs::path base() const { return programa / "Ternova.mdb"; }
    fs::path reporte() const { return semana / "boletas.txt"; }
};

// Builds the database with supervisor password "clave", copies the templates and writes the report
// with CRLF line ends.
Carpetas prepara(const fs::path& raiz, const std::vector<std::string>& lineas) {
    Carpetas c(raiz);
    fs::create_directories(c.programa);
    quality::create_ternova_database(c.programa, "clave");
    copyWorkbookTemplates(c.programa);
    weekly_test::escribe(c.reporte(), lineas);
    return c;
}

// The week's tables and the report folder's files.
std::uint64_t estado(const Carpetas& c) {
    // Covers the six tables the weekly run writes, plus the names of the files in the report
    // folder. Names only, not contents.
    testsupport::Digest digest;
    digest.add(std::to_string(testsupport::table_digest(
        c.base(), {"Boletas_Resueltas", "Rnd_Tickets", "Historico_Rnd", "Historico_Boletas_Calidad",
                   "Datos_General", "Libros_Pendientes"})));
    // The `std::set` sorts the names, so the directory's order cannot change the digest.
    std::set<std::string> archivos;
    for (const auto& e : fs::directory_iterator(c.semana))
        archivos.insert(e.path().filename());
    for (const std::string& nombre : archivos)
        digest.add(nombre);
    return digest.value();
}

ProcessSpec ternova(const Carpetas& c, std::vector<std::string> args,
                    std::map<std::string, std::string> env = {}) {
    // The driver finds Ternova.mdb through PROGRAM_FOLDER. Every other variable of the child comes
    // from `child_environment`.
    env["PROGRAM_FOLDER"] = c.programa.string();
    ProcessSpec command;
    command.program = WEEKLY_RUN_DRIVER;
    command.args = std::move(args);
    command.env = testsupport::child_environment(env);
    return command;
}

ProcessSpec corrida(const Carpetas& c, std::map<std::string, std::string> env = {}) {
    return ternova(c, {"run", c.reporte().string()}, std::move(env));
}

// Loads the hook library, which kills the process after a rename to the given name. The name
// includes its leading "/".
std::map<std::string, std::string> mata_tras_renombrar(const std::string& nombre) {
    return {{"LD_PRELOAD", testsupport::kill_after_rename_library()},
            {"KILL_AFTER_RENAME_TO", nombre}};
}

TEST(WeeklyRunKilled, TheWeekIsWhollyThereOrAbsentOnceTheProgramStartsAndARetryCompletesIt) {
    testsupport::TempDir dir;
    // A report of 60000 tickets makes the run last long enough for the timed kills to land at
    // distinct moments.
    const auto lineas = reporte(60, 1000);
    const Carpetas inicial = prepara(dir.path() / "inicial", lineas);
    const std::uint64_t antes = estado(inicial);

    const Carpetas completa(dir.path() / "completa");
    fs::copy(dir.path() / "inicial", dir.path() / "completa", fs::copy_options::recursive);
    // An uninterrupted run on a copy gives the full week's digest and the time that the kill
    // moments are fractions of.
    const auto entera = testsupport::timed_run(corrida(completa));
    ASSERT_EQ(entera.result.status, 0) << entera.result.out << entera.result.err;
    const std::uint64_t despues = estado(completa);
    ASSERT_NE(antes, despues);

    struct Muerte {
        std::string que;
        double segundos;
        std::map<std::string, std::string> env;
    };
    // There are eight timed kills plus two that fire right after a workbook's rename. Those two
    // get 60 seconds, so the hook kills first.
    std::vector<Muerte> muertes;
    for (const double parte : {0.05, 0.2, 0.35, 0.5, 0.65, 0.8, 0.9, 0.97})
        muertes.push_back({"at " + std::to_string(parte), parte * entera.seconds, {}});
    muertes.push_back({"after the sample workbook took its name", 60,
                       mata_tras_renombrar("/rand_boltec_wklist0305.xls")});
    muertes.push_back({"after the technicians' workbook took its name", 60,
                       mata_tras_renombrar("/bol_resv_tec_car0305.xls")});

    int sin_semana = 0, con_semana = 0;
    for (std::size_t i = 0; i < muertes.size(); ++i) {
        const Muerte& m = muertes[i];
        const fs::path raiz = dir.path() / ("corrida" + std::to_string(i));
        // Each kill starts from a fresh copy of the untouched folders.
        fs::copy(dir.path() / "inicial", raiz, fs::copy_options::recursive);
        const Carpetas c(raiz);
        const int status = testsupport::killed_after(corrida(c, m.env), m.segundos);
        if (!m.env.empty()) {
            // 128 + SIGKILL is how `killed_after` reports a process ended by SIGKILL.
            EXPECT_EQ(status, 128 + SIGKILL) << m.que;  // the hook's kill
        }

        // The program starts again: it completes or undoes what the kill left.
        ASSERT_EQ(testsupport::run_process(ternova(c, {"start"})).status, 0) << m.que;
        const std::uint64_t ahora = estado(c);
        // After the start, the tables and files must match the state either before or after the
        // week, never a mixture.
        EXPECT_TRUE(ahora == antes || ahora == despues) << m.que;
        // KEEP_RUNS copies any mixed state aside so it can be inspected.
        if (getenv("KEEP_RUNS") && ahora != antes && ahora != despues) {
            fs::copy(raiz, "/tmp/atomic_keep/" + std::to_string(i), fs::copy_options::recursive);
            fs::copy(dir.path() / "completa", "/tmp/atomic_keep/completa",
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        }
        sin_semana += ahora == antes;
        con_semana += ahora == despues;
        if (getenv("SHOW_RUNS"))
            std::cerr << m.que << " (" << m.segundos << " s of " << entera.seconds << "): "
                      << (ahora == antes     ? "before"
                          : ahora == despues ? "after"
                                             : "?")
                      << "\n";

        // A retry generates the week once: never a second sample of it.
        const auto otra = testsupport::run_process(corrida(c));
        // In both cases the retry must end at the uninterrupted run's digest. The driver's fixed
        // seed of 7 makes the retried sample equal.
        EXPECT_EQ(estado(c), despues) << m.que << ": " << otra.out;
        // A week already stored is refused with the "No es necesario volver a generar" message. A
        // week that was undone must run to success.
        if (ahora == despues) {
            EXPECT_NE(otra.out.find("No es necesario volver a generar"), std::string::npos)
                << m.que;
        } else {
            EXPECT_EQ(otra.status, 0) << m.que << ": " << otra.out;
        }
    }
    // At least three kills must land before the week is kept and two after. The two rename kills
    // account for the latter.
    EXPECT_GE(sin_semana, 3);
    EXPECT_GE(con_semana, 2);  // the kills after the names were given
}

TEST(CompactionKilled, TheDatabaseStaysWholeAndTheCopyIsRemovedAtTheNextStart) {
    testsupport::TempDir dir;
    const Carpetas inicial = prepara(dir.path() / "inicial", reporte(1, 3));
    {
        // A database large enough for the compaction to take a while.
        db::Database base(inicial.base());
        base.execute_script(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
            "INSERT INTO Historico_Boletas_Calidad (Tecnico, Boleta, comentarios) "
            "SELECT 'T' || (i % 40), 'B' || i, printf('%.60c', 'x') FROM n;"
            "DELETE FROM Historico_Boletas_Calidad WHERE rowid % 3 = 0;");
    }
    const auto tablas = {"Historico_Boletas_Calidad", "SUPERVISORES", "Prioridades", "TECNICOS"};
    const std::uint64_t antes = testsupport::table_digest(inicial.base(), tablas);

    const Carpetas completa(dir.path() / "completa");
    fs::copy(dir.path() / "inicial", dir.path() / "completa", fs::copy_options::recursive);
    const auto entera = testsupport::timed_run(ternova(completa, {"compact"}));
    ASSERT_EQ(entera.result.status, 0) << entera.result.out;
    ASSERT_LT(fs::file_size(completa.base()), fs::file_size(inicial.base()));

    struct Muerte {
        std::string que;
        double segundos;
        std::map<std::string, std::string> env;
    };
    std::vector<Muerte> muertes;
    for (const double parte : {0.1, 0.3, 0.5, 0.7, 0.9})
        muertes.push_back({"at " + std::to_string(parte), parte * entera.seconds, {}});
    // Kills right after the copy takes the database's name, the last step of the compaction.
    muertes.push_back(
        {"after the copy took the database's name", 60, mata_tras_renombrar("/Ternova.mdb")});
    int con_copia = 0;
    for (std::size_t i = 0; i < muertes.size(); ++i) {
        const Muerte& m = muertes[i];
        const fs::path raiz = dir.path() / ("corrida" + std::to_string(i));
        fs::copy(dir.path() / "inicial", raiz, fs::copy_options::recursive);
        const Carpetas c(raiz);
        const int status = testsupport::killed_after(ternova(c, {"compact"}, m.env), m.segundos);
        if (!m.env.empty()) {
            EXPECT_EQ(status, 128 + SIGKILL) << m.que;  // the hook's kill
        }
        // Ternova1.mdb is the copy being compacted. At least two kills must leave it behind for
        // the removal at start to be exercised.
        con_copia += fs::exists(c.programa / "Ternova1.mdb");
        if (getenv("SHOW_RUNS"))
            std::cerr << m.que << ": status " << status << ", copy left "
                      << fs::exists(c.programa / "Ternova1.mdb") << "\n";

        ASSERT_EQ(testsupport::run_process(ternova(c, {"start"})).status, 0) << m.que;
        // The next start must remove the copy and its journal and leave the tables as they were.
        for (const char* resto : {"Ternova1.mdb", "Ternova1.mdb-journal"})
            EXPECT_FALSE(fs::exists(c.programa / resto)) << m.que << ": " << resto;
        EXPECT_EQ(testsupport::table_digest(c.base(), tablas), antes) << m.que;

        const auto otra = testsupport::run_process(ternova(c, {"compact"}));
        EXPECT_EQ(otra.status, 0) << m.que << ": " << otra.out;
        // A second compaction succeeds and changes no table contents.
        EXPECT_EQ(testsupport::table_digest(c.base(), tablas), antes) << m.que;
    }
    EXPECT_GE(con_copia, 2);  // kills that left a copy behind
}

// What the database refuses for reasons of its own: the file-error message,
// then the engine's reason; nothing of the week stored, no workbook written.
TEST(WeeklyRunFailures, ADatabaseThatCannotTakeTheWeekStoresNothingOfIt) {
    testsupport::TempDir dir;
    // The read-only case runs the driver as the user nobody, who must still reach the temporary
    // folders.
    fs::permissions(dir.path(), fs::perms::all);  // for the user nobody
    struct Caso {
        const char* que;
        std::vector<std::string> razones;  // any of these
    };
    // A 1 MiB file system, when it can be mounted, holds the full-disk case. Otherwise
    // `--file-size-limit` caps the file at its size plus 64 KiB.
    testsupport::SmallFileSystem pequeno(1024 * 1024);
    const Caso casos[] = {
        {"a full disk",
         {"El disco está lleno: no cabe nada más en la base de datos.",
          "Error de lectura o escritura en el archivo de la base de datos."}},
        {"a database locked by another program",
         {"La base de datos está bloqueada por otro programa."}},
        {"a read-only database file",
         {"La base de datos es de solo lectura: no se puede escribir en su archivo o en su "
          "carpeta."}},
    };
    // 20000 tickets, enough to overflow either limit.
    const auto lineas = reporte(20, 1000);
    for (const Caso& caso : casos) {
        const std::string que = caso.que;
        const bool lleno = que == "a full disk";
        const fs::path raiz = dir.path() / que;
        Carpetas c = prepara(raiz, lineas);
        std::vector<std::string> opciones;
        if (lleno && pequeno.mounted()) {
            fs::copy(c.programa, pequeno.path(), fs::copy_options::recursive);
            c.programa = pequeno.path();
        } else if (lleno) {
            opciones = {"--file-size-limit", std::to_string(fs::file_size(c.base()) + 64 * 1024)};
        }
        for (const fs::path& carpeta : {raiz, c.programa, c.semana})
            fs::permissions(carpeta, fs::perms::all);
        const std::uint64_t antes = estado(c);
        std::optional<db::Database> otra;
        if (que == "a database locked by another program") {
            otra.emplace(c.base());
            // The second connection holds a write lock from BEGIN IMMEDIATE for the whole run.
            otra->execute_script("BEGIN IMMEDIATE");
        }
        if (que == "a read-only database file") {
            chmod(c.base().c_str(), 0444);
            opciones = {"--as-nobody"};
        }
        opciones.insert(opciones.end(), {"run", c.reporte().string()});

        const auto run = testsupport::run_process(ternova(c, opciones));
        if (getenv("SHOW_RUNS"))
            std::cerr << que << (pequeno.mounted() ? " (tmpfs)" : "") << ": " << run.out;
        // The lock is released and the file mode restored before the outcome is checked and the
        // state is read.
        otra.reset();
        chmod(c.base().c_str(), 0644);
        EXPECT_EQ(run.status, 1) << que;
        // `rfind` at position 0 tests that the output starts with the file-error message.
        EXPECT_EQ(run.out.rfind("[Ternova] Error en el archivo. No se pudo completar la acción.\n"
                                "La base de datos respondió: ",
                                0),
                  0u)
            << que << ": " << run.out;
        bool razon = false;
        for (const std::string& r : caso.razones)
            razon |= run.out.find("respondió: " + r) != std::string::npos;
        EXPECT_TRUE(razon) << que << ": " << run.out;
        // The tables and the report folder's file names are unchanged, so nothing of the week and
        // no workbook was kept.
        EXPECT_EQ(estado(c), antes) << que;
        // Frees the small file system after the full-disk case.
        if (lleno && pequeno.mounted())
            fs::remove_all(c.programa / "Ternova.mdb");
    }
}

// A compaction that cannot write its copy: the two lines of its message,
// then the cause on a line of its own; the database as it was, no copy left.
TEST(CompactionFailures, TheMessageNamesTheCauseUnderItsTwoLines) {
    testsupport::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);  // for the user nobody
    testsupport::SmallFileSystem pequeno(1024 * 1024);
    const auto tablas = {"Historico_Boletas_Calidad", "SUPERVISORES", "Prioridades", "TECNICOS"};
    for (const std::string que : {"a full disk", "a read-only program folder"}) {
        const bool lleno = que == "a full disk";
        const fs::path raiz = dir.path() / que;
        Carpetas c = prepara(raiz, reporte(1, 3));
        {
            // Enough rows that the copy does not fit in what the disk has left.
            db::Database base(c.base());
            // 3000 rows of 200 characters make the copy larger than the room left on the disk.
            base.execute_script(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                "INSERT INTO Historico_Boletas_Calidad (Tecnico, Boleta, comentarios) "
                "SELECT 'T' || (i % 40), 'B' || i, printf('%.200c', 'x') FROM n;");
        }
        std::vector<std::string> opciones;
        if (lleno && pequeno.mounted()) {
            fs::copy(c.programa, pequeno.path(), fs::copy_options::recursive);
            c.programa = pequeno.path();
            // The disk keeps less room than the copy needs.
            std::ofstream relleno(c.programa / "relleno", std::ios::binary);
            const std::string bloque(4096, 'x');
            while (relleno.write(bloque.data(), bloque.size()))
                ;
        } else if (lleno) {
            // Half the database's size is less than any copy of it can take.
            opciones = {"--file-size-limit", std::to_string(fs::file_size(c.base()) / 2)};
        } else {
            opciones = {"--as-nobody"};
        }
        for (const fs::path& carpeta : {raiz, c.programa, c.semana})
            fs::permissions(carpeta, fs::perms::all);
        // The program folder is left without write permission for others, so the driver running as
        // nobody cannot create the copy there.
        if (!lleno)
            fs::permissions(c.programa, fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
        const std::uint64_t antes = testsupport::table_digest(c.base(), tablas);
        opciones.push_back("compact");

        const auto run = testsupport::run_process(ternova(c, opciones));
        if (getenv("SHOW_RUNS"))
            std::cerr << que << (pequeno.mounted() ? " (tmpfs)" : "") << ": " << run.out;
        fs::permissions(c.programa, fs::perms::all);
        EXPECT_EQ(run.status, 1) << que << ": " << run.out;
        const std::string dos_lineas =
            "[Ternova] La Base de datos Ternova.mdb está abierta o no existe.\r\n"
            "No se pudo compactar.\r\n";
        EXPECT_EQ(run.out.rfind(dos_lineas, 0), 0u) << que << ": " << run.out;
        // `min` keeps `substr` in range when the output is shorter than the two lines; a start
        // past the end would throw.
        const std::string resto = run.out.substr(std::min(dos_lineas.size(), run.out.size()));
        const std::string causa = resto.substr(0, resto.find_first_of("\r\n"));
        EXPECT_NE(causa, "") << que << ": " << run.out;
        if (!lleno) {
            // The folder is named by its canonical path.
            EXPECT_EQ(causa, "La carpeta '" + fs::canonical(c.programa).string() +
                                 "' es de solo lectura: no se puede escribir en ella la copia "
                                 "compactada.")
                << run.out;
        }
        EXPECT_EQ(testsupport::table_digest(c.base(), tablas), antes) << que;
        // The digest is unchanged and no Ternova1.mdb is left.
        EXPECT_FALSE(fs::exists(c.programa / "Ternova1.mdb")) << que;
        if (lleno && pequeno.mounted())
            for (const char* archivo : {"Ternova.mdb", "relleno"})
                fs::remove(c.programa / archivo);
    }
}

// A file of the database's name that holds no database of Ternova's: the
// program names it, says so and ends with status 1.
TEST(TernovaStart, AFileThatIsNotItsDatabaseIsNamedAndRefused) {
    // Both an empty file and a database holding an unrelated table must be named and refused.
    for (const char* contenido : {"", "tables"}) {
        testsupport::TempDir dir;
        const Carpetas c(dir.path());
        fs::create_directories(c.programa);
        if (*contenido) {
            db::Database::create_file(c.base(), "CREATE TABLE otra (x);");
        } else {
            std::ofstream(c.base().string());
        }
        const auto run = testsupport::run_process(ternova(c, {"start"}));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "[Ternova] El archivo '" + c.base().string() +
                               "' no es la base de datos de Ternova.\n");
        // Starting leaves the file as it found it: the empty file stays empty and the other keeps
        // its contents.
        EXPECT_EQ(fs::file_size(c.base()) == 0, !*contenido);
    }
}

}  // namespace
