#pragma once
// Errors of the database engine: an exception that carries the number the
// old engine gave the error, where the programs test it, and a text.

#include <stdexcept>
#include <string>
#include <utility>

struct sqlite3;

namespace db {

// The old engine's error numbers the programs test; every other failure
// carries kGeneralError.
enum ErrorNumber : int {
    kGeneralError = 3000,
    kDuplicateKey = 3022,           // a value already in a unique index or primary key
    kRelatedRecordRequired = 3201,  // a value missing from the table a column refers to
};

// What failed: a value the engine refused in a row it was given (a
// constraint), or the database itself (full disk, lock held by another
// program, read-only file, I/O error, damaged file, missing table ...).
enum class Failure { Database, RowRefused };

class Error : public std::runtime_error {
public:
    Error(int number, const std::string& text, Failure failure = Failure::Database,
          std::string reason = {}, std::string cause = {})
        : std::runtime_error(text),
          number_(number),
          failure_(failure),
          reason_(reason.empty() ? text : std::move(reason)),
          cause_(std::move(cause)) {}
    int number() const noexcept { return number_; }
    // Whether the engine refused the row rather than failed itself.
    bool row_refused() const noexcept { return failure_ == Failure::RowRefused; }
    // What a user can be shown, in Spanish and without the statement that
    // met it ("La base de datos está bloqueada por otro programa."); the
    // engine's own words only where no better text is known. what() keeps
    // the engine's words and the statement, for the logs.
    const std::string& reason() const noexcept { return reason_; }
    // The cause alone, for a message that already names the file: reason()
    // less what failed ("No se pudo abrir la base de datos '…'").
    const std::string& cause() const noexcept { return cause_.empty() ? reason_ : cause_; }

private:
    int number_;
    Failure failure_;
    std::string reason_;
    std::string cause_;
};

// What a user is shown of any failure: a database error's reason(), any
// other exception's what().
std::string user_text(const std::exception& failure);

// The user's words for a failure of the database itself, from SQLite's
// extended result code and, for a failing file, the system's error number
// (errno) behind it: a lock held by another program, a read-only file or
// folder, a full disk, a missing or unopenable file, a permission refused,
// an input/output error, a damaged file. Empty when the code names none of
// these.
std::string failure_reason(int extended_code, int system_errno);

// Throws the Error for a failed SQLite call on `handle` with result `rc`,
// its number chosen from SQLite's extended result code; `context` (the
// statement or the operation) is added to the text.
[[noreturn]] void throw_sqlite_error(sqlite3* handle, int rc, const std::string& context);

}  // namespace db
