// The CASEBLIND collation as the programs' connections see it, on files made
// before its order was a dictionary's: reopened, their indexes are rebuilt.

#include "database/dialect_functions.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "database/database.h"
#include "database/sql_dialect.h"
#include "runtime/strings.h"
#include "temp_dir.h"

namespace {

// Centrals whose order by the collation's earlier rule (accents after every
// letter) is not a dictionary's.
const char* kOldFile =
    "CREATE TABLE Centrales (codigo_clli TEXT COLLATE CASEBLIND PRIMARY KEY,"
    "                        Central TEXT COLLATE CASEBLIND UNIQUE);"
    "INSERT INTO Centrales VALUES ('MTY', 'Monterrey'), ('MEX', 'México Centro'),"
    " ('GDL', 'Guadalajara'), ('ALA', 'Álamo'), ('ZAC', 'Zacatecas'), ('NUN', 'Ñuñoa'),"
    " ('NVO', 'nuevo León'), ('MX2', 'MEXICO NORTE'), ('AGS', 'aguascalientes'),"
    " ('ORZ', 'Órizaba'), ('OAX', 'oaxaca'), ('CUN', 'Cancún');"
    "PRAGMA user_version = 256;";  // a bit of someone else's, to be kept
const char* kDictionaryOrder =
    "aguascalientes|Álamo|Cancún|Guadalajara|México Centro|MEXICO NORTE|Monterrey|nuevo León|"
    "Ñuñoa|oaxaca|Órizaba|Zacatecas";

int old_collation(void*, int n1, const void* s1, int n2, const void* s2) {
    return runtime::compare_case_blind(std::string_view(static_cast<const char*>(s1), n1),
                                       std::string_view(static_cast<const char*>(s2), n2));
}

// A raw connection, with the collation under the earlier rule or the current one.
struct RawFile {
    sqlite3* handle = nullptr;
    RawFile(const std::filesystem::path& file, bool earlier_rule) {
        sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (earlier_rule)
            sqlite3_create_collation(handle, db::kCaseBlindCollation, SQLITE_UTF8, nullptr,
                                     old_collation);
        else
            db::register_dialect(handle);
    }
    ~RawFile() { sqlite3_close_v2(handle); }
    std::string text(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
        std::string out;
        while (sqlite3_step(statement) == SQLITE_ROW)
            out += (out.empty() ? "" : "|") +
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return out;
    }
};

class FileOfTheEarlierOrder : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::filesystem::path file = dir.path() / "riruzozs.mdb";

    void SetUp() override {
        RawFile old(file, true);
        ASSERT_EQ(sqlite3_exec(old.handle, kOldFile, nullptr, nullptr, nullptr), SQLITE_OK);
        // The premise: read by today's order, its indexes are out of order.
        RawFile today(file, false);
        ASSERT_NE(today.text("PRAGMA integrity_check"), "ok");
    }
};

}  // namespace

TEST_F(FileOfTheEarlierOrder, OpeningRebuildsItsIndexesAndRecordsTheOrder) {
    db::Database database(file);
    EXPECT_EQ(database.scalar("PRAGMA integrity_check").to_text(), "ok");
    EXPECT_EQ(database.scalar("PRAGMA user_version").integer(), 256 + db::kCaseBlindOrder);
    // Read through the rebuilt index: in its order, and found blind to case.
    EXPECT_EQ(database
                  .scalar("SELECT group_concat(Central, '|') FROM "
                          "(SELECT Central FROM Centrales INDEXED BY sqlite_autoindex_Centrales_2 "
                          " ORDER BY Central)")
                  .to_text(),
              kDictionaryOrder);
    EXPECT_EQ(
        database.scalar("SELECT codigo_clli FROM Centrales WHERE Central = 'ÑUÑOA'").to_text(),
        "NUN");
    EXPECT_EQ(
        database.scalar("SELECT count(*) FROM Centrales WHERE Central = 'Mexico Centro'").integer(),
        0);
    try {
        database.execute("INSERT INTO Centrales VALUES ('MX3', 'MÉXICO CENTRO')");
        ADD_FAILURE() << "a second México Centro was stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::kDuplicateKey);
    }
    database.execute(
        "INSERT INTO Centrales VALUES ('MX3', 'MEXICO CENTRO')");  // no accent: another
    EXPECT_EQ(database.scalar("PRAGMA integrity_check").to_text(), "ok");
}

// Spanish pairs through the reopened file's collation: -1 when the first
// comes first in a dictionary, 0 when they are the same text blind to case.
TEST_F(FileOfTheEarlierOrder, SpanishPairsInOrderAndEquality) {
    struct Pair {
        const char* a;
        const char* b;
        int order;
    } pairs[] = {
        {"Guadalajara", "México Centro", -1},
        {"México Centro", "Monterrey", -1},
        {"e", "é", -1},  // the accent breaks the tie
        {"é", "f", -1},  // and never weighs more than a letter
        {"éa", "eb", -1},
        {"MEXICO", "México", -1},
        {"mexico", "MÉXICO", -1},
        {"México", "MÉXICO", 0},
        {"MEXICO", "mexico", 0},
        {"ñandú", "ÑANDÚ", 0},
        {"n", "ñ", -1},  // ñ is a letter of its own, after n
        {"nz", "ña", -1},
        {"ñ", "o", -1},
        {"cañon", "canon", 1},
        {"cañón", "cañon", 1},
        {"Núñez", "Nuñez", 1},
        {"Núñez", "nuñez", 1},
        {"árbol", "Arbusto", -1},
        {"pingüino", "pinguino", 1},
        {"pingüino", "pinguinos", -1},
        {"Álvarez", "Alvarado", 1},
        {"Ángel", "ANGEL", 1},
        {"Ángel", "Angela", -1},
        {"CAR", "cára", -1},  // a text that begins the longer one comes first
        {"", "a", -1},
        {"Centro 2", "Centro 10", 1},  // digits as characters
        {"ZACATECAS", "Ñuñoa", 1},
        {"Çelik", "Dávila", -1},
    };
    db::Database database(file);
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " / " + p.b);
        const runtime::Value order = database.scalar(
            "SELECT (?1 COLLATE CASEBLIND > ?2) - (?1 COLLATE CASEBLIND < ?2)", {p.a, p.b});
        EXPECT_EQ(order.integer(), p.order);
        EXPECT_EQ(database.scalar("SELECT ?1 COLLATE CASEBLIND = ?2", {p.b, p.a}).integer(),
                  p.order == 0);
    }
}

// Another program writing the file: it can't be rebuilt now, so it is not
// opened (its indexes would mislead every search), and says why.
TEST_F(FileOfTheEarlierOrder, HeldByAWriterItIsNotOpenedAndStaysAsItWas) {
    RawFile writer(file, true);
    ASSERT_EQ(sqlite3_exec(writer.handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        db::Database database(file, db::OpenOptions{.busy_timeout_ms = 10});
        ADD_FAILURE() << "opened";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.cause(), "La base de datos está bloqueada por otro programa.");
    }
    EXPECT_EQ(writer.text("PRAGMA user_version"), "256");
    sqlite3_exec(writer.handle, "COMMIT", nullptr, nullptr, nullptr);
    db::Database database(file);
    EXPECT_EQ(database.scalar("PRAGMA integrity_check").to_text(), "ok");
}

TEST(CaseBlindOrder, IsRecordedInNewFilesAndNotInFilesThatDontUseIt) {
    testsupport::TempDir dir;
    db::Database::create_file(dir.path() / "new.mdb", "CREATE TABLE t (x TEXT COLLATE CASEBLIND);");
    EXPECT_EQ(RawFile(dir.path() / "new.mdb", false).text("PRAGMA user_version"), "1");
    db::Database::create_file(dir.path() / "plain.db", "CREATE TABLE t (x TEXT);");
    db::Database(dir.path() / "plain.db").close();
    EXPECT_EQ(RawFile(dir.path() / "plain.db", false).text("PRAGMA user_version"), "0");
}
