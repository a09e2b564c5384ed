// Zovavidevir's import as a process, under what breaks writes: killed at
// moments spread over its run, a full file system, the database locked by
// another program, a read-only database file. Each time the store holds the
// file wholly or not at all, and a retry imports it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iostream>

#include "FacturaDatabase.h"
#include "billing_dump.h"
#include "database/database.h"
#include "kill_run.h"
#include "table_digest.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using billingtest::RecordType;
using testsupport::ProcessSpec;

// Writes the header, then the records, two of every three of type 01 (i = 0 gives type 02). Digits
// are flushed only in whole lines of 64, so a line can run on from one record into the next. The
// last partial line comes before the trailer.
void write_dump(const fs::path& file, int records) {
    std::ofstream out(file, std::ios::binary);
    out << "FILE 0001\r\n";
    std::string pending;
    for (int i = 0; i < records; ++i) {
        pending += billingtest::numberedRecord(i % 3 ? RecordType::Type01 : RecordType::Type02, i);
        // This is the largest multiple of 64 not above the pending size. For example, 150 pending
        // digits write 128 as two lines and keep 22 for the next record.
        const std::size_t whole = pending.size() / 64 * 64;
        out << billingtest::dumpLines(std::string_view(pending).substr(0, whole), 64);
        pending.erase(0, whole);
    }
    out << billingtest::dumpLines(pending, 64) << "END OF FILE\r\n";
}

// A digest of the store's table in the folder's factura.mdb. It is compared against the digests
// taken before and after a full import.
std::uint64_t state(const fs::path& folder) {
    return testsupport::table_digest(folder / "factura.mdb", {billing::kStoreName});
}

long long stored(const fs::path& folder) {
    db::Database base(folder / "factura.mdb");
    return static_cast<long long>(base.scalar("SELECT count(*) FROM prueba").to_number());
}

// The dump goes last, after any options, because the driver takes exactly one file argument.
// PROGRAM_FOLDER points the driver at this folder's factura.mdb.
ProcessSpec import(const fs::path& folder, const fs::path& dump,
                   std::vector<std::string> options = {}) {
    options.push_back(dump.string());
    ProcessSpec command;
    command.program = BILLING_IMPORT_DRIVER;
    command.args = options;
    command.env = testsupport::child_environment({{"PROGRAM_FOLDER", folder.string()}});
    return command;
}

TEST(ZovavidevirImportKilled, LeavesTheFileWhollyImportedOrNotAtAllAndARetryImportsIt) {
    testsupport::TempDir dir;
    const fs::path dump = dir.path() / "llamadas.txt";
    write_dump(dump, 60000);
    const fs::path inicial = dir.path() / "inicial";
    fs::create_directories(inicial);
    billing::create_factura_database(inicial);
    const std::uint64_t before = state(inicial);

    const fs::path completa = dir.path() / "completa";
    fs::copy(inicial, completa);
    // The timed full run gives both the digest of a complete import and the duration that places
    // each kill.
    const auto full = testsupport::timed_run(import(completa, dump));
    ASSERT_EQ(full.result.status, 0) << full.result.err;
    // The message has two blanks before the count.
    ASSERT_NE(full.result.out.find("[Fin de importación] Se capturaron  60000 registros "),
              std::string::npos)
        << full.result.out;
    const std::uint64_t after = state(completa);

    // Each retry after a kill adds the file once more when the killed run
    // had stored it: the import keeps no list of files (the old program did
    // not either), so that case is told apart by the count.
    int killed_midway = 0;
    // Each kill runs on its own copy of the empty database. A share of 1.1 falls after the
    // measured run time, so that run may finish before the kill arrives.
    for (const double share : {0.05, 0.15, 0.3, 0.45, 0.6, 0.75, 0.9, 1.1}) {
        const fs::path folder = dir.path() / ("corrida" + std::to_string(int(share * 100)));
        fs::copy(inicial, folder);
        const int status = testsupport::killed_after(import(folder, dump), share * full.seconds);
        const std::uint64_t now = state(folder);
        EXPECT_TRUE(now == before || now == after) << "killed at " << share;
        const bool nothing = now == before;
        // Counts only the runs that the signal actually ended and that left nothing stored.
        killed_midway += status == 128 + SIGKILL && nothing;
        if (getenv("SHOW_RUNS"))
            std::cerr << "kill at " << share * full.seconds << " s of " << full.seconds
                      << ": status " << status << (nothing ? ", before" : ", after") << "\n";
        // Only an untouched database is retried, because a run that already stored the file would
        // store it a second time.
        if (nothing) {
            const auto retry = testsupport::run_process(import(folder, dump));
            EXPECT_EQ(retry.status, 0) << share;
            EXPECT_EQ(state(folder), after) << "retried after a kill at " << share;
        }
    }
    // At least three kills must land mid-import, or the test has not exercised an interrupted
    // write.
    EXPECT_GE(killed_midway, 3);
}

TEST(ZovavidevirImportFailures, ADatabaseThatCannotTakeTheFileStoresNothingOfIt) {
    testsupport::TempDir dir;
    const fs::path dump = dir.path() / "llamadas.txt";
    write_dump(dump, 20000);
    // The folder must be open to all so that the --as-nobody case can enter it.
    fs::permissions(dir.path(), fs::perms::all);  // for the user nobody

    struct Case {
        const char* name;
        std::vector<std::string> reasons;  // any of these, in the user's words
    };
    // This is a 512 KiB file system. When it cannot be mounted, the full-disk case falls back on a
    // file size limit 64 KiB above the empty database.
    testsupport::SmallFileSystem small(512 * 1024);
    const Case cases[] = {
        {"a full disk",
         {"El disco está lleno: no cabe nada más en la base de datos.",
          "Error de lectura o escritura en el archivo de la base de datos."}},
        {"a database locked by another program",
         {"La base de datos está bloqueada por otro programa."}},
        {"a read-only database file",
         {"La base de datos es de solo lectura: no se puede escribir en su archivo o en su "
          "carpeta."}},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        const bool full = name == "a full disk";
        const fs::path folder = full && small.mounted() ? small.path() : dir.path() / name;
        fs::create_directories(folder);
        billing::create_factura_database(folder);
        fs::permissions(folder, fs::perms::all);
        std::vector<std::string> options;
        if (full && !small.mounted())
            options = {"--file-size-limit",
                       std::to_string(fs::file_size(folder / "factura.mdb") + 64 * 1024)};
        // The other connection's BEGIN IMMEDIATE holds the write lock for the whole run, and
        // reset() releases it.
        std::optional<db::Database> other;
        if (name == "a database locked by another program") {
            other.emplace(folder / "factura.mdb");
            other->execute_script("BEGIN IMMEDIATE");
        }
        if (name == "a read-only database file") {
            chmod((folder / "factura.mdb").c_str(), 0444);
            // The driver runs as another user so that the 0444 mode applies even when the tests
            // run as root.
            options = {"--as-nobody"};
        }

        const auto run = testsupport::run_process(import(folder, dump, options));
        if (getenv("SHOW_RUNS"))
            std::cerr << name << (small.mounted() ? " (tmpfs)" : "") << ": " << run.out;
        // Releasing the lock and restoring the mode before the checks lets stored() open the file
        // and lets it be removed.
        other.reset();
        chmod((folder / "factura.mdb").c_str(), 0644);
        EXPECT_EQ(run.status, 0) << name << run.err;
        // rfind at position 0 checks that the output starts with this message.
        EXPECT_EQ(run.out.rfind("[Error de Importación] No se pudo capturar el ", 0), 0u)
            << name << ": " << run.out;
        bool reason_given = false;
        for (const std::string& reason : c.reasons)
            reason_given |=
                run.out.find("La base de datos respondió: " + reason) != std::string::npos;
        EXPECT_TRUE(reason_given) << name << ": " << run.out;
        EXPECT_EQ(run.out.find("INSERT"), std::string::npos) << name;
        EXPECT_EQ(run.out.find("Se capturaron"), std::string::npos) << name;
        // A single '[' means the driver printed exactly one message, the error.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '['), 1) << name;
        // Nothing of the 20000 records may remain after the failure.
        EXPECT_EQ(stored(folder), 0) << name;
        fs::remove(folder / "factura.mdb");
    }
}

}  // namespace
