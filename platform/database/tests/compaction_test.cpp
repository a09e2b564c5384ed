/*
 * Checks that compacting a closed database file rewrites it in place, smaller, with every row and
 * its case-blind index intact. It also checks that the named copy never stays behind, and that the
 * same file name is kept even when it is reached through a symbolic link. Compaction is refused
 * while a connection is open. While it runs, it holds an exclusive file lock that makes any other
 * opening fail. Each case builds its file from kSchema and closes the connection first, except the
 * one that expects the refusal.
 */
#include "database/compaction.h"

#include <gtest/gtest.h>

#include <set>

#include "database/file_lock.h"
#include "test_database.h"

namespace {
// Two thousand rows, from 'técnico 1' with n = 1 up to 'técnico 2000' with n = 2000. Because
// nombre is UNIQUE under CASEBLIND, the lookup of 'TÉCNICO 7' after compaction shows the rebuilt
// index still compares blind to case.
const char* kSchema =
    "CREATE TABLE t (nombre TEXT COLLATE CASEBLIND UNIQUE, n INTEGER);"
    "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 2000)"
    " INSERT INTO t SELECT 'técnico ' || i, i FROM c;";
}

TEST(Compaction, KeepsEveryRowAndShrinksTheFile) {
    TestDatabase t(kSchema);
    // Deleting half the rows frees pages, so the compacted file can come out smaller.
    t.database.execute("DELETE FROM t WHERE n > 1000");
    t.database.close();
    auto before = std::filesystem::file_size(t.file);
    db::compact_database(t.file, "test1.mdb");
    // The copy is made in the database's own folder under the given name and is gone once
    // compaction succeeds.
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "test1.mdb"));
    EXPECT_LT(std::filesystem::file_size(t.file), before);
    db::Database reopened(t.file);
    EXPECT_EQ(reopened.scalar("SELECT count(*) FROM t").to_number(), 1000);
    EXPECT_EQ(reopened.scalar("SELECT n FROM t WHERE nombre = 'TÉCNICO 7'").to_number(), 7);
}

TEST(Compaction, AnOpenDatabaseIsRefusedAndLeftUnchanged) {
    TestDatabase t(kSchema);
    EXPECT_THROW(db::compact_database(t.file, "test1.mdb"), db::Error);
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "test1.mdb"));
    EXPECT_EQ(t.database.scalar("SELECT count(*) FROM t").to_number(), 2000);
}

TEST(Compaction, WhileCompactingTheDatabaseCannotBeOpened) {
    TestDatabase t(kSchema);
    t.database.close();
    {
        // Holding only this lock is enough to make another opening fail with the "bloqueada" text;
        // leaving the block releases it.
        db::ExclusiveFileLock compacting(t.file);  // what compaction holds
        try {
            db::Database other(t.file);
            FAIL();
        } catch (const db::Error& e) {
            EXPECT_NE(std::string(e.what()).find("bloqueada"), std::string::npos);
        }
    }
    db::Database a(t.file);
    db::Database b(t.file);  // two connections of one program share the file
    EXPECT_TRUE(b.is_open());
}

// A copy that can't be written (a folder of its name is in the way) leaves
// the database and the folder as they were.
TEST(Compaction, AFailingCopyLeavesNothingBehind) {
    TestDatabase t(kSchema);
    t.database.close();
    auto before = std::filesystem::file_size(t.file);
    // A folder with something inside, named like the copy, keeps the copy from being written.
    std::filesystem::create_directories(t.dir.path() / "test1.mdb" / "en medio");
    EXPECT_THROW(db::compact_database(t.file, "test1.mdb"), db::Error);
    EXPECT_EQ(std::filesystem::file_size(t.file), before);
    // A missing source also throws, and after both failures the folder holds only the database and
    // the blocking folder.
    EXPECT_THROW(db::compact_database(t.dir.path() / "missing.mdb", "test1.mdb"), db::Error);
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(t.dir.path()))
        names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"test.mdb", "test1.mdb"}));
    EXPECT_TRUE(std::filesystem::is_directory(t.dir.path() / "test1.mdb" / "en medio"));
}

// A database reached through a symbolic link: the file it names is
// compacted, its copy beside it, and the link stays a link to it.
TEST(Compaction, ThroughASymbolicLinkTheFileItNamesIsCompactedAndTheLinkStays) {
    TestDatabase t(kSchema);
    t.database.execute("DELETE FROM t WHERE n > 1000");
    t.database.close();
    const auto programa = t.dir.path() / "programa";
    std::filesystem::create_directory(programa);
    const auto link = programa / "Ternova.mdb";
    std::filesystem::create_symlink("../test.mdb", link);
    const auto before = std::filesystem::file_size(t.file);
    // The copy is placed beside the real file in its canonical folder, not beside the link in
    // programa.
    EXPECT_EQ(db::compaction_copy(link, "Ternova1.mdb"),
              std::filesystem::canonical(t.dir.path()) / "Ternova1.mdb");

    db::compact_database(link, "Ternova1.mdb");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "../test.mdb");
    EXPECT_LT(std::filesystem::file_size(t.file), before);
    for (const auto& folder : {programa, t.dir.path()})
        EXPECT_FALSE(std::filesystem::exists(folder / "Ternova1.mdb")) << folder;
    db::Database reopened(link);
    EXPECT_EQ(reopened.scalar("SELECT count(*) FROM t").to_number(), 1000);
}
