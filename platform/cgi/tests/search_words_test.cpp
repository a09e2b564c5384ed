/*
 * Checks, with tables of cases, that search_words splits a query only at unencoded "+" and decodes
 * each word, and that arguments_are_search_words accepts an argument list only when it is the
 * words, or a leading run of them, in the same order.
 */
#include "search_words.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using cgi::arguments_are_search_words;
using cgi::search_words;

// Each "+" starts a new word, so "a++b+" gives an empty word in the middle and one at the end. A
// "%" without two hex digits stays as it is. "%00" ends the word, so "a%00b" gives only "a".
TEST(SearchWords, AreTheDecodedWordsOfAQueryWithoutEquals) {
    struct Case {
        const char* query;
        std::vector<std::string> words;
    } cases[] = {
        {"@/dev/zero", {"@/dev/zero"}},
        {"-config+/any/path", {"-config", "/any/path"}},
        {"a++b+", {"a", "", "b", ""}},
        {"%2Dx+%41%2f+%3D", {"-x", "A/", "="}},  // an encoded "=" is no pair
        {"50%+%zz+%4", {"50%", "%zz", "%4"}},
        {"a%00b", {"a"}},
        {"dsn=demo&sql=x", {}},
        {"x=", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search_words(c.query), c.words) << c.query;
    // A null query gives no words, as an empty one does.
    EXPECT_TRUE(search_words(nullptr).empty());
}

// An empty query gives no words, so a wrapper's own arguments never match. More arguments than
// words never match either.
TEST(SearchWords, ArgumentsMatchWhenTheyAreTheWordsInOrder) {
    struct Case {
        std::vector<const char*> args;  // after the program name
        const char* query;
        bool match;
    } cases[] = {
        {{"@/dev/zero"}, "@/dev/zero", true},
        {{"-config", "/any/path"}, "-config+/any/path", true},
        {{"-x"}, "%2dx", true},
        {{"a\\*b", "\\(c\\)"}, "a*b+(c)", true},  // a server's shell escapes
        {{"a"}, "a+b+c", true},                   // a cut list
        {{"/any/path", "-config"}, "-config+/any/path", false},
        {{"a", "b", "c"}, "a+b", false},
        {{"-config", "/etc/site/menu.dat"}, "-config+/any/path", false},
        {{"-config", "/any/path"}, "", false},  // a wrapper's own
        {{"-config", "/any/path"}, "-config=/any/path", false},
        {{}, "a", false},
    };
    for (const auto& c : cases) {
        // Each case's arguments go after a program name, because argv[0] is never compared.
        std::vector<const char*> argv{"program"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(arguments_are_search_words(static_cast<int>(argv.size()), argv.data(), c.query),
                  c.match)
            << c.query;
    }
}

}  // namespace
