/*
 * Checks db::Database as the programs use it: opening, creating, executing, transactions, closing,
 * deferred reopening and the error numbers and Spanish reasons it reports. Each case builds a file
 * from kSchema through TestDatabase, which keeps t.database open on t.file inside t.dir.
 * HeldDatabase stands in for another program that holds or reads the file. Error cases check
 * number(), reason() (the user's text), cause() and what(), which also keeps the statement for
 * logs. db::failure_reason is checked apart, straight from result codes and system errno values.
 */
#include "database/database.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include <sqlite3.h>

#include "held_database.h"
#include "test_database.h"

namespace {
// altas.clli references centrales, so an unknown code breaks the relation
// (kRelatedRecordRequired). archivo is UNIQUE under CASEBLIND, so 'A.TXT' duplicates 'a.txt'. The
// saved_actions row lets execute run "Borra Altas" by its name.
const char* kSchema =
    "CREATE TABLE centrales (codigo_clli TEXT COLLATE CASEBLIND PRIMARY KEY, central TEXT);"
    "CREATE TABLE altas (id INTEGER PRIMARY KEY, clli TEXT REFERENCES centrales(codigo_clli),"
    " archivo TEXT COLLATE CASEBLIND UNIQUE);"
    "CREATE VIEW prueba AS SELECT archivo, clli FROM altas ORDER BY id;"
    "CREATE TABLE saved_actions (name TEXT COLLATE CASEBLIND PRIMARY KEY, sql TEXT);"
    "INSERT INTO saved_actions VALUES ('Borra Altas', 'DELETE * FROM altas');"
    "INSERT INTO centrales VALUES ('MXCLLI01', 'Centro'), ('MXCLLI02', 'Norte');";
}

TEST(DatabaseOpen, AMissingFileIsAnErrorNamingItAndIsNeverCreated) {
    testsupport::TempDir dir;
    std::filesystem::path missing = dir.path() / "Ternova.mdb";
    try {
        db::Database database(missing);
        FAIL();
    } catch (const db::Error& e) {
        // The error carries the general number and the full path of the file it could not find.
        EXPECT_EQ(e.number(), db::kGeneralError);
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(DatabaseOpen, AFileThatIsNoDatabaseIsAnErrorNamingIt) {
    testsupport::TempDir dir;
    // dir.write fills the file with plain text, so it exists but holds no SQLite database.
    std::filesystem::path file = dir.write("Ternova.mdb", "Standard Jet DB, not SQLite at all....");
    try {
        db::Database database(file);
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Ternova.mdb"), std::string::npos);
    }
}

TEST(DatabaseOpen, NoSideFilesStayNextToTheDatabase) {
    TestDatabase t(kSchema);
    {
        db::Transaction transaction(t.database);
        t.database.execute("INSERT INTO altas (clli, archivo) VALUES ('MXCLLI01', 'a.txt')");
        transaction.commit();
    }
    t.database.close();
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(t.dir.path()))
        names.push_back(entry.path().filename());
    // After a committed transaction and a close, the folder holds only the database: no journal or
    // other side file remains.
    EXPECT_EQ(names, std::vector<std::string>{"test.mdb"});
}

TEST(DatabaseCreate, RefusesAnExistingFileAndLeavesNothingOnAFailingScript) {
    testsupport::TempDir dir;
    std::filesystem::path file = dir.path() / "x.mdb";
    // A script that fails partway leaves no file at all. Once a file exists, creating it again is
    // refused.
    EXPECT_THROW(db::Database::create_file(file, "CREATE TABLE a (x); NOT SQL;"), db::Error);
    EXPECT_FALSE(std::filesystem::exists(file));
    db::Database::create_file(file, "CREATE TABLE a (x);");
    EXPECT_THROW(db::Database::create_file(file, "CREATE TABLE b (x);"), db::Error);
}

TEST(DatabaseExecute, ReturnsRecordsAffectedAndRunsSavedActions) {
    TestDatabase t(kSchema);
    // The values bind to the ? marks in order, and the result is the count of rows changed: 1
    // here, and 2 for the UPDATE over both rows.
    EXPECT_EQ(t.database.execute("INSERT INTO altas (clli, archivo) VALUES (?, ?)",
                                 {"MXCLLI01", "a.txt"}),
              1);
    t.database.execute("INSERT INTO altas (clli, archivo) VALUES (?, ?)", {"MXCLLI02", "b.txt"});
    EXPECT_EQ(t.database.execute("UPDATE altas SET clli = 'MXCLLI02'"), 2);
    EXPECT_EQ(t.database.execute("Borra Altas"), 2);
    EXPECT_EQ(t.database.scalar("SELECT count(*) FROM altas").to_number(), 0);
    // scalar over no rows gives a null value rather than throwing.
    EXPECT_TRUE(t.database.scalar("SELECT archivo FROM altas").is_null());
}

TEST(DatabaseErrors, DuplicateKeyAndRelatedRecordCarryTheOldNumbers) {
    TestDatabase t(kSchema);
    t.database.execute("INSERT INTO altas (clli, archivo) VALUES ('MXCLLI01', 'a.txt')");
    EXPECT_EQ(
        error_number([&] {
            t.database.execute("INSERT INTO altas (clli, archivo) VALUES ('MXCLLI01', 'A.TXT')");
        }),
        db::kDuplicateKey);
    EXPECT_EQ(
        error_number([&] {
            t.database.execute("INSERT INTO altas (clli, archivo) VALUES ('NOEXISTE', 'b.txt')");
        }),
        db::kRelatedRecordRequired);
    EXPECT_EQ(error_number([&] { t.database.execute("SELECT * FROM no_such_table"); }),
              db::kGeneralError);
    // Through a recordset as well.
    db::Recordset rs = t.database.open_recordset("altas");
    rs.add_new();
    rs.set("clli", "NOEXISTE");
    rs.set("archivo", "c.txt");
    EXPECT_EQ(error_number([&] { rs.update(); }), db::kRelatedRecordRequired);
    rs.add_new();
    // 'mxclli02' matches the stored 'MXCLLI02' because codigo_clli is CASEBLIND, so the relation
    // holds and no error number is expected.
    rs.set("clli", "mxclli02");  // the key compares blind to case
    rs.set("archivo", "c.txt");
    EXPECT_EQ(error_number([&] { rs.update(); }), 0);
}

TEST(DatabaseTransactions, AnUncommittedTransactionRollsBackWholly) {
    TestDatabase t(kSchema);
    try {
        db::Transaction transaction(t.database);
        t.database.execute("INSERT INTO altas (clli, archivo) VALUES ('MXCLLI01', 'a.txt')");
        // This insert breaks the relation, so commit is never reached. Leaving the scope rolls
        // back the first insert too, which leaves 0 rows and no open transaction.
        t.database.execute("INSERT INTO altas (clli, archivo) VALUES ('NOEXISTE', 'b.txt')");
        transaction.commit();
    } catch (const db::Error&) {
    }
    EXPECT_FALSE(t.database.in_transaction());
    EXPECT_EQ(t.database.scalar("SELECT count(*) FROM altas").to_number(), 0);

    db::Transaction outer(t.database);
    t.database.execute("INSERT INTO altas (clli, archivo) VALUES ('MXCLLI01', 'a.txt')");
    {
        // An inner Transaction that is never committed undoes only its own insert, so the outer
        // commit keeps one row.
        db::Transaction inner(t.database);
        t.database.execute("INSERT INTO altas (clli, archivo) VALUES ('MXCLLI01', 'b.txt')");
    }  // the inner one rolls back alone
    outer.commit();
    EXPECT_EQ(t.database.scalar("SELECT count(*) FROM altas").to_number(), 1);
}

// Another program reading the file in a transaction past the busy wait: the
// COMMIT fails, and the transaction is rolled back at once and told, alone
// or with savepoints inside it. Nothing of it stays: no transaction (the
// next one is a real one), no lock (another program writes at once once the
// reader lets go), and the same work commits when tried again.
TEST(DatabaseTransactions, ACommitAReaderHoldsOffIsRolledBackAtOnceAndTold) {
    TestDatabase t(kSchema);
    // A second connection with a 50 ms busy wait, so its commit gives up quickly against the
    // reader.
    db::Database own(t.file, db::OpenOptions{.busy_timeout_ms = 50});
    auto count = [&] { return t.database.scalar("SELECT count(*) FROM altas").to_number(); };
    // The same write runs twice, once plain and once with a committed inner transaction, so both
    // commit paths are checked for the rollback.
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "with a savepoint inside" : "alone");
        auto write = [&] {
            db::Transaction transaction(own);
            own.execute("INSERT INTO altas (clli, archivo) VALUES ('MXCLLI01', 'a.txt')");
            if (nested) {
                db::Transaction inner(own);
                own.execute("INSERT INTO altas (clli, archivo) VALUES ('MXCLLI02', 'b.txt')");
                inner.commit();
            }
            transaction.commit();
        };
        {
            // The reader holds its read on the file until this block ends.
            testsupport::HeldDatabase reader(t.file, testsupport::HeldDatabase::Hold::Reading);
            try {
                write();
                ADD_FAILURE() << "the commit went through";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.reason(), "La base de datos está bloqueada por otro programa.");
            }
            EXPECT_FALSE(own.in_transaction());
            // A nonzero autocommit means the engine itself has left the transaction, agreeing with
            // in_transaction().
            EXPECT_TRUE(sqlite3_get_autocommit(own.handle()));
        }
        EXPECT_EQ(count(), 0);
        // Another program writes at once, without waiting.
        db::Database other(t.file, db::OpenOptions{.busy_timeout_ms = 0});
        other.execute("INSERT INTO altas (clli, archivo) VALUES ('MXCLLI02', 'otro.txt')");
        other.execute("DELETE FROM altas");
        write();
        // The nested write inserts two rows, the plain one a single row.
        EXPECT_EQ(count(), nested ? 2 : 1);
        // Empties altas so the next pass starts from 0 rows.
        t.database.execute("DELETE FROM altas");
    }
}

TEST(DatabaseClose, ClosesTheRecordsetsOpenOnIt) {
    TestDatabase t(kSchema);
    db::Recordset rs = t.database.open_recordset("SELECT * FROM centrales");
    // Closing the database closes its recordsets too; both a move and a new statement then throw.
    t.database.close();
    EXPECT_FALSE(rs.is_open());
    EXPECT_THROW(rs.move_next(), db::Error);
    EXPECT_THROW(t.database.execute("SELECT 1"), db::Error);
}

TEST(DatabaseReopen, AnOpeningLeftForTheNextUseTriesAgainUntilItSucceeds) {
    TestDatabase t(kSchema);
    t.database.close();
    // The default hold keeps the file locked until release() is called.
    testsupport::HeldDatabase otherProgram(t.file);
    int checks = 0;
    // open_at_next_use opens nothing now. The first use opens the file, then runs the check once
    // on the opened database.
    t.database.open_at_next_use(t.file, {.busy_timeout_ms = 50}, [&](db::Database& opened) {
        ++checks;
        EXPECT_TRUE(opened.has_table("centrales"));
    });
    EXPECT_FALSE(t.database.is_open());
    try {
        // This use tries the opening, meets the lock and throws its reason; the database stays
        // closed and the check is not run.
        t.database.scalar("SELECT count(*) FROM centrales");
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("bloqueada por otro programa"), std::string::npos);
    }
    EXPECT_FALSE(t.database.is_open());
    EXPECT_EQ(checks, 0);

    otherProgram.release();
    // After release the next use opens the file; later uses keep that connection, so the check has
    // run exactly once.
    EXPECT_EQ(t.database.scalar("SELECT count(*) FROM centrales").to_number(), 2);
    EXPECT_TRUE(t.database.is_open());
    EXPECT_EQ(t.database.open_recordset("centrales", db::Cursor::Static).record_count(), 2);
    EXPECT_EQ(checks, 1);  // once, at the opening
}

TEST(DatabaseReopen, AFailingCheckLeavesItClosedAndCloseEndsTheWait) {
    TestDatabase t(kSchema);
    bool refuse = true;
    // A check that throws makes the use fail and leaves the database closed. The next use tries
    // again, and succeeds once refuse is false.
    t.database.open_at_next_use(t.file, {}, [&](db::Database&) {
        if (refuse)
            throw db::Error(db::kGeneralError, "no es la base");
    });
    EXPECT_THROW(t.database.has_table("centrales"), db::Error);
    EXPECT_FALSE(t.database.is_open());
    refuse = false;
    EXPECT_TRUE(t.database.has_table("centrales"));

    // Closing cancels the pending opening, so the next use throws instead of opening.
    t.database.open_at_next_use(t.file);
    t.database.close();
    EXPECT_THROW(t.database.execute("SELECT 1"), db::Error);
    EXPECT_FALSE(t.database.is_open());
}

TEST(DatabaseSchema, NamesCompareBlindToCase) {
    TestDatabase t(kSchema);
    // Table and view names match blind to case, and has_view is false for a name that is a table.
    EXPECT_TRUE(t.database.has_table("CENTRALES"));
    EXPECT_TRUE(t.database.has_view("Prueba"));
    EXPECT_FALSE(t.database.has_view("centrales"));
}

namespace {
// Gives the reason() of the db::Error the action throws, or "no error" when it throws none.
std::string reason_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::Error& e) {
        return e.reason();
    }
    return "no error";
}
}  // namespace

// What a user is shown of a failing database is said in Spanish, never with
// the statement that met it; what() keeps both for the logs.
TEST(DatabaseErrors, TheUserTextOfAFailingDatabaseIsSpanishWithoutTheStatement) {
    TestDatabase t(kSchema);
    struct Case {
        const char* name;
        std::function<void(db::Database&)> prepare;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a lock held by another program", [&](db::Database&) {},  // the other connection below
         "La base de datos está bloqueada por otro programa."},
        {"a database that can only be read",
         [](db::Database& d) { d.execute("PRAGMA query_only = 1"); },
         "La base de datos es de solo lectura: no se puede escribir en su archivo o en su "
         "carpeta."},
        {"a full database",
         [](db::Database& d) {
             // Capping max_page_count at the current count keeps the file from growing, so an
             // insert that needs a new page fails as a full disk.
             const auto pages = d.scalar("PRAGMA page_count").to_number();
             d.execute("PRAGMA max_page_count = " + std::to_string(static_cast<long>(pages)));
         },
         "El disco está lleno: no cabe nada más en la base de datos."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh connections for each case, so one case's prepare or lock cannot carry over to the
        // next.
        db::Database own(t.file, db::OpenOptions{.busy_timeout_ms = 10});
        db::Database other(t.file);
        c.prepare(own);
        // For the lock case, other takes an exclusive lock, and own's 10 ms busy wait runs out.
        const bool locked = std::string(c.name) == "a lock held by another program";
        if (locked)
            other.execute("BEGIN EXCLUSIVE");
        const std::string statement =
            "INSERT INTO centrales VALUES ('MXCLLI09', '" + std::string(5000, 'x') + "')";
        try {
            own.execute(statement);
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.reason(), c.reason);
            EXPECT_EQ(e.number(), db::kGeneralError);
            EXPECT_NE(std::string(e.what()).find("INSERT INTO centrales"), std::string::npos);
        }
        // Ends the exclusive lock so the next case's connections can write.
        if (locked)
            other.execute("ROLLBACK");
    }
    // An error the engine gives no better words for keeps its own.
    EXPECT_EQ(reason_of([&] { t.database.execute("SELECT * FROM no_such_table"); }),
              "no such table: no_such_table");
}

TEST(DatabaseErrors, AFailingFileSaysWhyFromTheSystemsErrorNumber) {
    struct Case {
        int code, system_errno;
        const char* reason;
    };
    // Pairs of a result code and an errno: write errors use ENOSPC and EROFS, and open errors use
    // EACCES and ENOENT. A plain SQLITE_ERROR with ENOSPC gets an empty reason, so errno alone
    // does not choose the text.
    const Case cases[] = {
        {SQLITE_IOERR_WRITE, ENOSPC, "El disco está lleno: no cabe nada más en la base de datos."},
        {SQLITE_IOERR_WRITE, EROFS,
         "La base de datos es de solo lectura: no se puede escribir en su archivo o en su "
         "carpeta."},
        {SQLITE_CANTOPEN, EACCES, "No tiene permiso para usar el archivo de la base de datos."},
        {SQLITE_CANTOPEN, ENOENT, "No se encontró un archivo de la base de datos."},
        {SQLITE_CANTOPEN, 0, "No se pudo abrir el archivo de la base de datos."},
        {SQLITE_IOERR_READ, EIO, "Error de lectura o escritura en el archivo de la base de datos."},
        {SQLITE_BUSY_SNAPSHOT, 0, "La base de datos está bloqueada por otro programa."},
        {SQLITE_LOCKED_SHAREDCACHE, 0, "La base de datos está bloqueada por otro programa."},
        {SQLITE_NOTADB, 0, "El archivo de la base de datos está dañado o no es una base de datos."},
        {SQLITE_ERROR, ENOSPC, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::failure_reason(c.code, c.system_errno), c.reason)
            << c.code << " " << c.system_errno;
}

// A database another program holds when it is opened says so in the user's words.
TEST(DatabaseOpen, ADatabaseHeldByAnotherProgramIsNamedWithItsCause) {
    TestDatabase t(kSchema);
    // With the first connection holding an exclusive lock, a second opening with a 10 ms wait
    // fails. Its reason names the path and adds the cause, and cause() holds the lock text alone.
    t.database.execute("BEGIN EXCLUSIVE");
    try {
        db::Database other(t.file, db::OpenOptions{.busy_timeout_ms = 10});
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.reason(), "No se pudo abrir la base de datos '" + t.file.string() +
                                  "': La base de datos está bloqueada por otro programa.");
        EXPECT_EQ(e.cause(), "La base de datos está bloqueada por otro programa.");
    }
    // Releases the lock taken above.
    t.database.execute("ROLLBACK");
}
