/*
 * Checks LineReader on real files in a temporary folder. It covers the three line ends, conversion
 * from the code page to UTF-8, a CR LF split across the reader's block, and the mode that takes
 * each line as UTF-8 when valid and as Windows-1252 otherwise. It also covers the errors for a
 * missing file and for reading past the end.
 */
#include "runtime/line_reader.h"

#include <gtest/gtest.h>

#include "runtime/runtime_error.h"
#include "temp_dir.h"

using namespace runtime;

namespace {
std::vector<std::string> all_lines(LineReader& reader) {
    std::vector<std::string> lines;
    // eof() is checked before each read, so an empty file gives no lines and a final line end adds
    // no empty line.
    while (!reader.eof())
        lines.push_back(reader.read_line());
    return lines;
}
}  // namespace

TEST(LineReader, EveryKindOfLineEnd) {
    // CR LF, LF alone and CR alone each end one line. Two line ends in a row leave one empty line
    // between them, and a file holding only "\r\n" gives one empty line.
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
    // length() counts the file's 17 bytes, not the longer UTF-8 text returned.
    EXPECT_EQ(reader.length(), 17u);
}

TEST(LineReader, CrLfSplitAcrossTheBufferIsOneLineEnd) {
    testsupport::TempDir dir;
    // 64 KiB less one of x's put the CR as the last byte of a block and the LF first in the next;
    // the reader must still see one line end, not an extra empty line.
    std::string content(64 * 1024 - 1, 'x');
    content += "\r\nlast";
    LineReader reader(dir.write("big.txt", content));
    EXPECT_EQ(reader.read_line().size(), 64u * 1024 - 1);
    EXPECT_EQ(reader.read_line(), "last");
    EXPECT_TRUE(reader.eof());
}

// A reader that accepts both reads each line that is valid UTF-8 as UTF-8
// and any other as Windows-1252, the file's byte order mark skipped: a stray
// byte spoils only its own line.
TEST(LineReader, EachLineValidAsUtf8IsReadAsUtf8AndAnyOtherAsTheCodePage) {
    testsupport::TempDir dir;
    const std::string big(64 * 1024 - 1, 'x');  // what comes after it starts the next block
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> lines;
    } cases[] = {
        {"UTF-8",
         "T\xC3\xA9"
         "cnico \xC3\x91"
         "and\xC3\xBA \xE2\x82\xAC\r\nB",
         {"Técnico Ñandú €", "B"}},
        {"UTF-8 with its mark", "\xEF\xBB\xBFN\xC3\x91Z\r\n", {"NÑZ"}},
        {"only the mark", "\xEF\xBB\xBF", {}},
        {"ASCII", "ABC\r\n", {"ABC"}},
        {"Windows-1252", "N\xD1Z \x80\r\n", {"NÑZ €"}},
        {"an overlong form", "A\xC0\x80", {"AÀ€"}},
        {"a surrogate", "\xED\xA0\x80", {"í\u00A0€"}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {"ô\u0090€€"}},
        {"a character cut at the end", "A\xE2\x82", {"Aâ‚"}},
        {"a character cut by a line end", "A\xC3\r\n\x91Z", {"AÃ", "‘Z"}},
        {"a character across two blocks", big + "\xC3\x91", {big + "Ñ"}},
        {"a code page letter in the second block", big + "\r\n\xD1", {big, "Ñ"}},
        {"UTF-8 with one stray byte on a blank line",
         "\xEF\xBB\xBFREPARACI\xC3\x93N\r\n\xFF\r\nCENTRAL \xC3\x91U\xC3\x91OA\r\n",
         {"REPARACIÓN", "ÿ", "CENTRAL ÑUÑOA"}},
        {"a code page line among UTF-8 ones", "\xC3\x91\r\n\xD1\r\n\xC3\x91", {"Ñ", "Ñ", "Ñ"}},
    };
    // Each line is judged on its own: the line holding one stray byte falls back to the code page
    // while the lines around it stay UTF-8. length() always equals the file size, mark included.
    for (const Case& c : cases) {
        LineReader reader(dir.write("report.txt", c.content), TextEncoding::Utf8OrWindows1252);
        EXPECT_EQ(all_lines(reader), c.lines) << c.what;
        EXPECT_EQ(reader.length(), c.content.size()) << c.what;
    }
}

TEST(LineReader, TheOldCodePageAloneReadsUtf8AsItsBytes) {
    testsupport::TempDir dir;
    // Without the UTF-8 mode, each byte of a UTF-8 sequence becomes its own code page letter.
    LineReader reader(dir.write("t.txt", "N\xC3\x91Z"));
    EXPECT_EQ(reader.read_line(), "NÃ‘Z");
}

TEST(LineReader, ErrorsNameTheFile) {
    testsupport::TempDir dir;
    try {
        // Opening a missing file raises kFileNotFound, with the file's name in the message.
        LineReader reader(dir.path() / "missing.txt");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), kFileNotFound);
        EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos);
    }
    LineReader reader(dir.write("one.txt", "x"));
    reader.read_line();
    try {
        // After the only line has been read, one more read raises kInputPastEndOfFile.
        reader.read_line();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), kInputPastEndOfFile);
    }
}
