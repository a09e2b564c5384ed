/*
 * Gives tests direct SQLite access to a riruzozs database, beside the program's own layer.
 * SqliteDb opens a file with extended result codes, the program's SQL dialect and foreign keys on.
 * It runs SQL through exec, query, column_names and scalar, each throwing std::runtime_error with
 * the message and the SQL. Statement owns one prepared statement for the life of a call.
 * create_riruzozs_db builds a new file from the schema text through db::Database::create_file and
 * returns a SqliteDb open on it.
 */
#include "sqlite_db.h"

#include "database/database.h"
#include "database/sql_dialect.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace rejections::testing {

Statement::Statement(sqlite3* db, const std::string& sql) {
    // Only the first statement in sql is compiled. Because the tail pointer is nullptr, anything
    // after it is ignored.
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error("prepare failed: " + std::string(sqlite3_errmsg(db)) + ": " + sql);
    }
}

Statement::~Statement() {
    // A moved-from Statement holds nullptr, and finalizing nullptr does nothing.
    sqlite3_finalize(statement_);
}

Statement::Statement(Statement&& other) noexcept : statement_(other.statement_) {
    other.statement_ = nullptr;
}

SqliteDb::SqliteDb(const std::filesystem::path& file) {
    // sqlite3_open can hand back a handle even when it fails, so the message is read from it
    // before it is closed.
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw std::runtime_error("can't open " + file.string() + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    db::register_dialect(db_);  // the schema's CASEBLIND collation
    // SQLite leaves foreign keys off on each new connection; this turns on their checking for the
    // schema's references.
    exec("PRAGMA foreign_keys = ON");
}

SqliteDb::~SqliteDb() {
    sqlite3_close(db_);
}

void SqliteDb::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message + ": " + sql);
    }
}

std::vector<ResultRow> SqliteDb::query(const std::string& sql) {
    Statement statement(db_, sql);
    std::vector<ResultRow> rows;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        ResultRow row;
        // Every value is read as text, so the integer 1 becomes "1", and SQL NULL becomes
        // std::nullopt.
        for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
            const auto* text = sqlite3_column_text(statement.get(), i);
            if (text) {
                row.emplace_back(reinterpret_cast<const char*>(text));
            } else {
                row.emplace_back(std::nullopt);
            }
        }
        rows.push_back(std::move(row));
    }
    // A step error after some rows throws, and the rows already read are dropped.
    if (rc != SQLITE_DONE) {
        throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + ": " + sql);
    }
    return rows;
}

std::vector<std::string> SqliteDb::column_names(const std::string& sql) {
    Statement statement(db_, sql);
    std::vector<std::string> names;
    // The names come from the prepared statement without stepping it, so a query that returns no
    // rows still gives its columns.
    for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
        names.emplace_back(sqlite3_column_name(statement.get(), i));
    }
    return names;
}

long long SqliteDb::scalar(const std::string& sql) {
    Statement statement(db_, sql);
    // A query with no row throws. A NULL in the first column reads as 0.
    if (sqlite3_step(statement.get()) != SQLITE_ROW) {
        throw std::runtime_error("no value: " + sql);
    }
    return sqlite3_column_int64(statement.get(), 0);
}

std::string riruzozs_schema_sql() {
    std::ifstream in(RIRUZOZS_SCHEMA_SQL, std::ios::binary);
    if (!in) {
        throw std::runtime_error("can't read the schema " RIRUZOZS_SCHEMA_SQL);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<SqliteDb> create_riruzozs_db(const std::filesystem::path& file) {
    // An existing file is refused rather than reused, so every test starts from the bare schema.
    if (std::filesystem::exists(file)) {
        throw std::runtime_error("database already exists: " + file.string());
    }
    // Made as the tools make it, so that it is a file of today's collation order.
    db::Database::create_file(file, riruzozs_schema_sql());
    return std::make_unique<SqliteDb>(file);
}

}  // namespace rejections::testing
