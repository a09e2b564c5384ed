/*
 * Checks url_decode's in-place text and return code case by case, and that hex_pair_value reads
 * hexadecimal digits in either case.
 */
#include "url_decode.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using cgi::hex_pair_value;
using cgi::url_decode;

// "%2F%zz" returns -1 even though it also decoded a slash, because the bad-escape flag is tested
// first. "%00abc" decodes to an empty text and returns -2.
TEST(UrlDecode, DecodesInPlaceAndReportsOddEscapes) {
    struct Case {
        const char* text;
        const char* decoded;
        int result;
    } cases[] = {
        {"", "", 0},
        {"a+b%20c", "a b c", 0},
        {"%e9%C9", "\xe9\xc9", 0},
        {"%41%2f", "A/", -2},
        {"%00abc", "", -2},
        {"%4", "%4", -1},
        {"%zz", "%zz", -1},
        {"100%", "100%", -1},
        {"%%41", "%A", -1},
        {"%2F%zz", "/%zz", -1},  // a bad escape outweighs a slash
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(url_decode(text.data()), c.result) << c.text;
        EXPECT_STREQ(text.c_str(), c.decoded) << c.text;
    }
}

TEST(HexPairValue, ReadsDigitsOfEitherCase) {
    EXPECT_EQ(hex_pair_value('4', '1'), 0x41);
    EXPECT_EQ(hex_pair_value('f', 'F'), 0xff);
    EXPECT_EQ(hex_pair_value('A', '0'), 0xa0);
    EXPECT_EQ(hex_pair_value('0', '0'), 0);
}

}  // namespace
