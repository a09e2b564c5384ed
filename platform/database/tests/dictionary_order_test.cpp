#include "database/dictionary_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/strings.h"

using db::compare_in_dictionary_order;

namespace {

int sign(int n) {
    return (n > 0) - (n < 0);
}

}  // namespace

// An order SQLite can keep indexes in: total, and equal exactly where the
// comparison blind to case says equal, over texts that differ in letters,
// accents, case, length and bytes that are no UTF-8.
TEST(DictionaryOrder, IsATotalOrderEqualOnlyBlindToCase) {
    std::vector<std::string> texts = {
        "",   " ",  "a",  "A",  "á",    "Á",      "à",         "ä",      "b",      "e",
        "é",  "É",  "è",  "f",  "n",    "ñ",      "Ñ",         "o",      "ö",      "z",
        "ab", "áb", "aB", "ña", "nz",   "México", "MEXICO",    "mexico", "Mexicó", "æ",
        "œ",  "Œ",  "ß",  "ø",  "ÿ",    "Ÿ",      "š",         "Š",      "ł",      "1",
        "10", "2",  "-",  "~",  "\xE9", "\xC3",   "e\xCC\x81", "日本"};
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            SCOPED_TRACE(a + " / " + b);
            const int ab = sign(compare_in_dictionary_order(a, b));
            EXPECT_EQ(ab, -sign(compare_in_dictionary_order(b, a)));
            EXPECT_EQ(ab == 0, runtime::equal_case_blind(a, b));
            for (const std::string& c : texts) {
                if (ab <= 0 && sign(compare_in_dictionary_order(b, c)) <= 0) {
                    EXPECT_LE(compare_in_dictionary_order(a, c), 0) << c;
                }
            }
        }
}
