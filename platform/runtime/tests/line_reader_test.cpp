#include "runtime/line_reader.h"

#include <gtest/gtest.h>

#include "runtime/runtime_error.h"
#include "temp_dir.h"

using namespace runtime;

namespace {
std::vector<std::string> all_lines(LineReader& reader) {
    std::vector<std::string> lines;
    while (!reader.eof())
        lines.push_back(reader.read_line());
    return lines;
}
}  // namespace

TEST(LineReader, EveryKindOfLineEnd) {
    testsupport::TempDir dir;
    struct Case {
        const char* content;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
    };
    for (const Case& c : cases) {
        LineReader reader(dir.write("report.txt", c.content));
        EXPECT_EQ(all_lines(reader), c.lines) << c.content;
    }
}

TEST(LineReader, CodePageBecomesUtf8) {
    testsupport::TempDir dir;
    LineReader reader(dir.write("t.txt",
                                "T\xE9"
                                "cnico \xD1"
                                "and\xFA \x80\r\n"));
    EXPECT_EQ(reader.read_line(), "Técnico Ñandú €");
    EXPECT_TRUE(reader.eof());
    EXPECT_EQ(reader.length(), 17u);
}

TEST(LineReader, CrLfSplitAcrossTheBufferIsOneLineEnd) {
    testsupport::TempDir dir;
    std::string content(64 * 1024 - 1, 'x');
    content += "\r\nlast";
    LineReader reader(dir.write("big.txt", content));
    EXPECT_EQ(reader.read_line().size(), 64u * 1024 - 1);
    EXPECT_EQ(reader.read_line(), "last");
    EXPECT_TRUE(reader.eof());
}

// A reader that accepts both reads a file that is valid UTF-8 as UTF-8 (its
// byte order mark skipped) and anything else as Windows-1252.
TEST(LineReader, ValidUtf8IsReadAsUtf8AndAnythingElseAsTheCodePage) {
    testsupport::TempDir dir;
    const std::string big(64 * 1024 - 1, 'x');  // what comes after it starts the next block
    struct Case {
        const char* what;
        std::string content;
        bool utf8;
        std::vector<std::string> lines;
    } cases[] = {
        {"UTF-8",
         "T\xC3\xA9"
         "cnico \xC3\x91"
         "and\xC3\xBA \xE2\x82\xAC\r\nB",
         true,
         {"Técnico Ñandú €", "B"}},
        {"UTF-8 with its mark", "\xEF\xBB\xBFN\xC3\x91Z\r\n", true, {"NÑZ"}},
        {"only the mark", "\xEF\xBB\xBF", true, {}},
        {"ASCII", "ABC\r\n", true, {"ABC"}},
        {"Windows-1252", "N\xD1Z \x80\r\n", false, {"NÑZ €"}},
        {"an overlong form", "A\xC0\x80", false, {"AÀ€"}},
        {"a surrogate", "\xED\xA0\x80", false, {"í\u00A0€"}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, {"ô\u0090€€"}},
        {"a character cut at the end", "A\xE2\x82", false, {"Aâ‚"}},
        {"a character across two blocks", big + "\xC3\x91", true, {big + "Ñ"}},
        {"a code page letter in the second block", big + "\r\n\xD1", false, {big, "Ñ"}},
    };
    for (const Case& c : cases) {
        LineReader reader(dir.write("report.txt", c.content), TextEncoding::Utf8OrWindows1252);
        EXPECT_EQ(reader.utf8(), c.utf8) << c.what;
        EXPECT_EQ(all_lines(reader), c.lines) << c.what;
        EXPECT_EQ(reader.length(), c.content.size()) << c.what;
    }
}

TEST(LineReader, TheOldCodePageAloneReadsUtf8AsItsBytes) {
    testsupport::TempDir dir;
    LineReader reader(dir.write("t.txt", "N\xC3\x91Z"));
    EXPECT_FALSE(reader.utf8());
    EXPECT_EQ(reader.read_line(), "NÃ‘Z");
}

TEST(LineReader, ErrorsNameTheFile) {
    testsupport::TempDir dir;
    try {
        LineReader reader(dir.path() / "missing.txt");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), kFileNotFound);
        EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos);
    }
    LineReader reader(dir.write("one.txt", "x"));
    reader.read_line();
    try {
        reader.read_line();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), kInputPastEndOfFile);
    }
}
