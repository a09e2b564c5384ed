/*
 * Implements the old dialect's functions and the CASEBLIND collation as SQLite callbacks,
 * registers them on a connection and takes them off again. It also rebuilds indexes built under an
 * earlier CASEBLIND order. Each callback converts its arguments with text_of, value_of or
 * date_argument and calls the runtime. Any exception is reported to SQLite as the statement's
 * error, because nothing may unwind through SQLite's frames. Adding and removing both walk
 * kFunctions, so an entry added there is registered and taken off alike.
 * rebuild_indexes_of_an_older_order runs its one-row queries through integer_of and records the
 * order in the low byte of user_version.
 */
#include "dialect_functions.h"

// Built into the programs with SQLITE_CORE (plain calls to the engine), into
// the extension without it (calls through the routines the loader hands over).
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary_order.h"
#include "runtime/conversions.h"
#include "runtime/format.h"
#include "sql_dialect.h"
#include "wildcard_pattern.h"

namespace db {

namespace {

std::string_view text_of(sqlite3_value* v) {
    // sqlite3_value_text must come before sqlite3_value_bytes, so the length is that of the UTF-8
    // text; a null pointer (SQL NULL) gives an empty view.
    const unsigned char* t = sqlite3_value_text(v);
    return t ? std::string_view(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v))
             : std::string_view();
}

// The argument as the runtime's value: numbers as numbers, the rest as text.
runtime::Value value_of(sqlite3_value* v) {
    // Blobs fall to the default and are read as text.
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return runtime::Value(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return runtime::Value(sqlite3_value_double(v));
        default:
            return runtime::Value(text_of(v));
    }
}

// Numbers are taken as date serials as they are; only text goes through parse_date, and anything
// it throws is caught by the callers.
std::optional<runtime::DateSerial> date_argument(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        default:
            return runtime::parse_date(text_of(v));
    }
}

// The pattern of a statement is read once and kept with it.
void like_function(sqlite3_context* context, int, sqlite3_value** argv) {
    // argv[0] is the pattern and argv[1] the text, as SQLite passes them for "X LIKE P"; NULL on
    // either side gives NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    try {
        // Auxdata slot 0 holds the compiled pattern of argument 0, so later rows of the same
        // statement reuse it.
        auto* pattern = static_cast<WildcardPattern*>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {
            sqlite3_set_auxdata(context, 0, new WildcardPattern(text_of(argv[0])),
                                [](void* p) { delete static_cast<WildcardPattern*>(p); });
            // SQLite may have dropped it at once (a pattern that is no constant).
            pattern = static_cast<WildcardPattern*>(sqlite3_get_auxdata(context, 0));
            if (!pattern) {
                // Without a cached pattern, each row matches through like_matches.
                sqlite3_result_int(context, like_matches(text_of(argv[0]), text_of(argv[1])));
                return;
            }
        }
        sqlite3_result_int(context, pattern->matches(text_of(argv[1])) ? 1 : 0);
    } catch (const std::bad_alloc&) {
        // An allocation failure becomes SQLite's out-of-memory error.
        sqlite3_result_error_nomem(context);
    }
}

// A date out of the runtime's range is the statement's error: no exception
// may cross the engine's own frames.
template <int (*Part)(runtime::DateSerial)>
void date_part_function(sqlite3_context* context, int, sqlite3_value** argv) {
    try {
        auto date = date_argument(argv[0]);
        if (!date)
            return sqlite3_result_null(context);
        sqlite3_result_int(context, Part(*date));
    } catch (const std::exception& e) {
        // A length of -1 makes SQLite read the message up to its terminating zero.
        sqlite3_result_error(context, e.what(), -1);
    }
}

void cdate_function(sqlite3_context* context, int, sqlite3_value** argv) {
    try {
        auto date = date_argument(argv[0]);
        if (!date)
            return sqlite3_result_null(context);
        // The result is the date serial as a double: text is converted, and a number comes back
        // unchanged.
        sqlite3_result_double(context, *date);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

void format_function(sqlite3_context* context, int, sqlite3_value** argv) {
    try {
        runtime::Value value = value_of(argv[0]);
        // A NULL value gives NULL; a NULL format reads as empty text through text_of.
        if (value.is_null())
            return sqlite3_result_null(context);
        std::string text = runtime::format(value, text_of(argv[1]));
        // SQLITE_TRANSIENT makes SQLite copy the text, since `text` is destroyed on return.
        sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

// SQLite passes byte lengths and no terminating zero, hence the sized views.
int case_blind_collation(void*, int n1, const void* s1, int n2, const void* s2) {
    return compare_in_dictionary_order(std::string_view(static_cast<const char*>(s1), n1),
                                       std::string_view(static_cast<const char*>(s2), n2));
}

struct Function {
    const char* name;
    int arguments;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
};

const Function kFunctions[] = {
    {"like", 2, like_function},
    {"month", 1, date_part_function<runtime::month_of>},
    {"year", 1, date_part_function<runtime::year_of>},
    {"day", 1, date_part_function<runtime::day_of>},
    {"hour", 1, date_part_function<runtime::hour_of>},
    {"minute", 1, date_part_function<runtime::minute_of>},
    {"cdate", 1, cdate_function},
    {"format", 2, format_function},
};

// SQLITE_DETERMINISTIC lets SQLite use these functions in index expressions and reuse constant
// calls.
constexpr int kFunctionFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;

// The first column of a one-row statement, or the failure's code.
int integer_of(sqlite3* handle, const char* sql, int& value) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        // No row counts as success with the value 0, as for count(*) over nothing.
        value = rc == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
        rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    // Finalizing a null statement (a failed prepare) does nothing.
    sqlite3_finalize(statement);
    return rc;
}

}  // namespace

int add_dialect_functions(sqlite3* handle) {
    int rc = sqlite3_create_collation(handle, kCaseBlindCollation, SQLITE_UTF8, nullptr,
                                      case_blind_collation);
    // Registration stops at the first failure, and rc keeps that failure's code.
    for (const Function& f : kFunctions)
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function(handle, f.name, f.arguments, kFunctionFlags, nullptr,
                                         f.call, nullptr, nullptr);
    return rc;
}

void remove_dialect_functions(sqlite3* handle) {
    // Null callbacks delete the collation and the functions.
    sqlite3_create_collation(handle, kCaseBlindCollation, SQLITE_UTF8, nullptr, nullptr);
    for (const Function& f : kFunctions)
        sqlite3_create_function(handle, f.name, f.arguments, kFunctionFlags, nullptr, nullptr,
                                nullptr, nullptr);
}

int rebuild_indexes_of_an_older_order(sqlite3* handle) {
    int version = 0, named = 0;
    int rc = integer_of(handle, "PRAGMA user_version", version);
    // A low byte already equal to kCaseBlindOrder needs nothing: user_version 0x0101 gives 0x0101
    // & 0xFF = 1.
    if (rc != SQLITE_OK || (version & kCaseBlindOrderMask) == kCaseBlindOrder)
        return rc;
    // Any schema text naming CASEBLIND, in any case, counts; zero means no index depends on its
    // order.
    rc = integer_of(handle,
                    "SELECT count(*) FROM sqlite_master WHERE instr(upper(sql), 'CASEBLIND') > 0",
                    named);
    if (rc != SQLITE_OK || named == 0)
        return rc;
    // IMMEDIATE takes the write lock first, so SQLITE_BUSY returns before anything has changed.
    rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // Another program may have rebuilt them while this one waited.
    rc = integer_of(handle, "PRAGMA user_version", version);
    if (rc == SQLITE_OK && (version & kCaseBlindOrderMask) != kCaseBlindOrder) {
        const std::string rebuild =
            std::string("REINDEX ") + kCaseBlindCollation + "; PRAGMA user_version = " +
            std::to_string((version & ~kCaseBlindOrderMask) | kCaseBlindOrder);
        rc = sqlite3_exec(handle, rebuild.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    // Rolls back only while a transaction is still open, after a failing REINDEX or COMMIT, so the
    // file stays unchanged.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(handle))
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace db
