/*
 * Rewrites statement texts of the old dialect so SQLite runs them, and registers the dialect's
 * functions on a connection. translate() walks the text one character at a time, copying
 * single-quoted literals and bracketed names untouched, turning double-quoted literals into
 * single-quoted ones, separating numbers from words glued after them, and dropping the star of
 * "DELETE * FROM". Its output then passes through with_plain_null_tests(), which works on the
 * token list from sql_tokens() and replaces "x like '*'" tests with a plain Null test.
 * register_dialect() turns a failing SQLite code into a thrown error.
 */
#include "sql_dialect.h"

#include <sqlite3.h>

#include <cctype>
#include <initializer_list>
#include <vector>

#include "database_error.h"
#include "dialect_functions.h"
#include "select_shape.h"

namespace db {

namespace {

// Bytes from 0x80 up count as word characters, so the bytes of a multibyte UTF-8 letter stay
// inside the name they belong to.
bool is_word_char(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || u >= 0x80;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Setting bit 0x20 folds only ASCII letters, and a word character right after the match rejects
// it: "DELETED" does not match "DELETE".
bool word_equals(std::string_view sql, std::size_t pos, std::string_view word) {
    if (pos + word.size() > sql.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((sql[pos + i] | 0x20) != (word[i] | 0x20))
            return false;
    return pos + word.size() == sql.size() || !is_word_char(sql[pos + word.size()]);
}

std::size_t skip_blanks(std::string_view sql, std::size_t pos) {
    while (pos < sql.size() &&
           (sql[pos] == ' ' || sql[pos] == '\t' || sql[pos] == '\n' || sql[pos] == '\r'))
        ++pos;
    return pos;
}

bool any_of_words(const SqlToken& t, std::initializer_list<const char*> words) {
    if (t.quoted || t.string)
        return false;
    for (const char* word : words)
        if (t.word == word)
            return true;
    return false;
}

// "x like '*'" lets every value of x through but Null, and is 1 or Null as
// the function would give: it becomes "(x IS NOT NULL OR NULL)", which is
// the same value without a call a row ("not like '*'" as well). Only where
// x is a name and nothing around binds tighter than LIKE.
std::string with_plain_null_tests(const std::string& sql) {
    if (sql.find('*') == std::string::npos)
        return sql;
    const std::vector<SqlToken> tokens = sql_tokens(sql);
    struct Change {
        std::size_t begin, end;
        std::string text;
    };
    std::vector<Change> changes;
    // k starts at 1 and stops one short of the end so that tokens[k - 1] and tokens[k + 1] both
    // exist.
    for (std::size_t k = 1; k + 1 < tokens.size(); ++k) {
        // The whole literal '*' (or "*"): a text left open is no pattern.
        const SqlToken& pattern = tokens[k + 1];
        if (!any_of_words(tokens[k], {"LIKE"}) || !pattern.string || pattern.word != "*" ||
            pattern.end - pattern.begin != 3)
            continue;
        // Only the end of the text or a token that closes the comparison may follow the pattern;
        // any other token could take the pattern as its operand.
        if (k + 2 < tokens.size() &&
            !any_of_words(tokens[k + 2],
                          {"AND", "OR", "ORDER", "GROUP", "LIMIT", "THEN", "ELSE", "END", "WHEN",
                           "HAVING", "UNION", "EXCEPT", "INTERSECT", "WINDOW", ")", ",", ";"}))
            continue;
        std::size_t name = k - 1;
        const bool negated = any_of_words(tokens[name], {"NOT"});
        if (negated) {
            if (name == 0)
                continue;
            --name;
        }
        const SqlToken& n = tokens[name];
        const bool is_name =
            n.quoted || (!n.string && (std::isalpha(static_cast<unsigned char>(sql[n.begin])) ||
                                       sql[n.begin] == '_'));
        if (!is_name || any_of_words(n, {"NOT", "AND", "OR", "WHERE", "LIKE"}))
            continue;
        std::size_t first = name;
        // Walks back over dotted qualifiers so the operand is the whole name: for "t . x", name is
        // 2, tokens[1] is ".", and first becomes 0.
        while (first >= 2 && tokens[first - 1].word == "." && !tokens[first - 1].quoted)
            first -= 2;
        // The token before the operand must start an expression, otherwise something before it
        // could bind tighter than LIKE.
        if (first > 0 &&
            !any_of_words(tokens[first - 1], {"WHERE", "AND", "OR", "NOT", "ON", "WHEN", "THEN",
                                              "ELSE", "HAVING", "SELECT", "(", ","}))
            continue;
        const std::string operand = sql.substr(tokens[first].begin, n.end - tokens[first].begin);
        changes.push_back(
            {tokens[first].begin, tokens[k + 1].end,
             std::string(negated ? "NOT " : "") + "(" + operand + " IS NOT NULL OR NULL)"});
    }
    std::string out = sql;
    // Changes are applied from the last one back so the offsets of earlier ones stay valid.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        out.replace(it->begin, it->end - it->begin, it->text);
    return out;
}

}  // namespace

std::string translate(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 8);
    std::size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (c == '\'') {  // a literal of the new form: copied, '' included
            std::size_t j = i + 1;
            while (j < sql.size()) {
                // A doubled quote is stepped over as a pair, so 'O''Brien' is copied whole; a
                // literal left open runs to the end of the text.
                if (sql[j] == '\'' && j + 1 < sql.size() && sql[j + 1] == '\'')
                    j += 2;
                else if (sql[j] == '\'')
                    break;
                else
                    ++j;
            }
            out.append(sql.substr(i, j + 1 - i));
            i = j + 1;
        } else if (c == '"') {  // a literal of the old form
            std::string literal = "'";
            std::size_t j = i + 1;
            // Inside, a doubled "" becomes one ", and a single quote is doubled: "it's" becomes
            // 'it''s'.
            for (; j < sql.size(); ++j) {
                if (sql[j] == '"') {
                    if (j + 1 < sql.size() && sql[j + 1] == '"') {
                        literal += '"';
                        ++j;
                        continue;
                    }
                    break;
                }
                literal += sql[j];
                if (sql[j] == '\'')
                    literal += '\'';
            }
            out += literal + "'";
            i = j + 1;
        } else if (c == '[') {  // a bracketed name
            std::size_t j = sql.find(']', i);
            // A bracket left open copies the rest of the text as the name.
            if (j == std::string_view::npos)
                j = sql.size() - 1;
            out.append(sql.substr(i, j + 1 - i));
            i = j + 1;
        } else if (is_digit(c) && (i == 0 || !is_word_char(sql[i - 1]))) {
            std::size_t j = i;
            while (j < sql.size() && is_digit(sql[j]))
                ++j;
            if (j < sql.size() && sql[j] == '.') {
                ++j;
                while (j < sql.size() && is_digit(sql[j]))
                    ++j;
            }
            // The exponent is taken only when a digit follows "e" or the sign; in "1e" the e stays
            // a word and gets a blank before it.
            if (j < sql.size() && (sql[j] == 'e' || sql[j] == 'E')) {
                std::size_t k = j + 1;
                if (k < sql.size() && (sql[k] == '+' || sql[k] == '-'))
                    ++k;
                if (k < sql.size() && is_digit(sql[k])) {
                    while (k < sql.size() && is_digit(sql[k]))
                        ++k;
                    j = k;
                }
            }
            out.append(sql.substr(i, j - i));
            // Example: "1999AND" stops at 'A', so the output is "1999 AND".
            if (j < sql.size() && is_word_char(sql[j]))
                out += ' ';
            i = j;
        } else if (is_word_char(c)) {
            std::size_t j = i;
            while (j < sql.size() && is_word_char(sql[j]))
                ++j;
            out.append(sql.substr(i, j - i));
            // For "DELETE * FROM t" the output gets one blank and the scan resumes at FROM, so the
            // star and the blanks around it are dropped.
            if (word_equals(sql, i, "DELETE")) {
                std::size_t star = skip_blanks(sql, j);
                if (star < sql.size() && sql[star] == '*') {
                    std::size_t from = skip_blanks(sql, star + 1);
                    if (word_equals(sql, from, "FROM")) {
                        out += ' ';
                        j = from;
                    }
                }
            }
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return with_plain_null_tests(out);
}

// The failure names the dialect functions in the error's text.
void register_dialect(sqlite3* handle) {
    if (int rc = add_dialect_functions(handle); rc != SQLITE_OK)
        throw_sqlite_error(handle, rc, "funciones del dialecto");
}

}  // namespace db
