/*
 * Implements the text functions over UTF-8 by walking code points with next_code_point; every
 * character count, offset and case mapping goes through it, and append_utf8 writes the results
 * back. Invalid bytes decode as single characters, so counts stay defined for any input. Case
 * mapping is a hand-written set of ranges in to_lower and to_upper, which ucase, fold_case and the
 * case-blind comparison share. The *_view functions skip decoding altogether and count bytes.
 */
#include "strings.h"

#include "runtime_error.h"

namespace runtime {

namespace {

// Small-letter form of the letters of Latin-1 and Latin Extended-A, the
// letters the programs' texts can hold.
char32_t to_lower(char32_t c) {
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c < 0xC0)
        return c;
    if (c <= 0xDE)
        return c == 0xD7 ? c : c + 32;  // À..Þ except ×
    // In this range each capital is even and its small letter is the next odd code point, so
    // setting the low bit lowers a capital and leaves a small letter as it is.
    if (c >= 0x100 && c <= 0x137)
        return c | 1;  // Ā..ķ pairs
    // Here the pairing is shifted: capitals are odd and each small letter is one above its
    // capital.
    if (c >= 0x139 && c <= 0x148)
        return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177)
        return c | 1;
    if (c == 0x178)
        return 0xFF;  // Ÿ
    if (c >= 0x179 && c <= 0x17E)
        return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 32;  // Greek capitals
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;  // Cyrillic capitals
    return c;
}

char32_t to_upper(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return c - 32;
    if (c < 0xE0)
        return c;
    if (c <= 0xFE)
        return c == 0xF7 ? c : c - 32;  // à..þ except ÷
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x137)
        return c & ~char32_t{1};
    if (c >= 0x139 && c <= 0x148)
        return (c & 1) ? c : c - 1;
    if (c >= 0x14A && c <= 0x177)
        return c & ~char32_t{1};
    if (c >= 0x179 && c <= 0x17E)
        return (c & 1) ? c : c - 1;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 32;
    if (c >= 0x430 && c <= 0x44F)
        return c - 32;
    return c;
}

template <typename Map>
std::string map_letters(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
        append_utf8(out, map(next_code_point(text, pos)));
    return out;
}

}  // namespace

char32_t next_code_point(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    // The lead byte gives the number of continuation bytes: 110xxxxx means one, 1110xxxx two and
    // 11110xxx three. A continuation byte, or any byte from 0xF8 up, gets -1 and is taken alone.
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    // ASCII, a stray byte, or a sequence cut short by the end of the text.
    if (extra <= 0 || pos + extra >= text.size()) {
        ++pos;
        return b0;
    }
    // Keeps the payload bits of the lead byte, with the masks 0x1F, 0x0F and 0x07 for one, two and
    // three continuation bytes.
    char32_t c = b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + i);
        // A byte that is not a continuation leaves the lead byte standing alone; pos moves by only
        // one, so the next call starts at that byte.
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return b0;
        }
        // Example: for C3 91 the lead byte leaves 0x03, then (0x03 << 6) | 0x11 gives 0xD1, and
        // pos moves by 2.
        c = (c << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return c;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t byte_offset(std::string_view text, long position) {
    std::size_t pos = 0;
    // Skips position - 1 code points; a position of 1 or less gives offset 0.
    for (long i = 1; i < position && pos < text.size(); ++i)
        next_code_point(text, pos);
    return pos;
}

std::string ucase(std::string_view text) {
    return map_letters(text, to_upper);
}
char32_t fold_case(char32_t c) {
    return to_lower(c);
}

int compare_case_blind(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned char ba = static_cast<unsigned char>(a[i]);
        const unsigned char bb = static_cast<unsigned char>(b[j]);
        // The fast path applies only when both bytes are ASCII. Otherwise both sides are decoded,
        // so an ASCII letter against a multi-byte one still compares by code point.
        if (ba < 0x80 && bb < 0x80) {
            // Plain ASCII, the common case: no code point to decode.
            const char32_t la = ba >= 'A' && ba <= 'Z' ? ba + 32 : ba;
            const char32_t lb = bb >= 'A' && bb <= 'Z' ? bb + 32 : bb;
            if (la != lb)
                return la < lb ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        char32_t ca = to_lower(next_code_point(a, i));
        char32_t cb = to_lower(next_code_point(b, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // The texts are equal up to the end of the shorter one, so the longer sorts after it: "ab"
    // comes before "abc".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

bool equal_case_blind(std::string_view a, std::string_view b) {
    return compare_case_blind(a, b) == 0;
}

std::string ltrim(std::string_view text) {
    std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string rtrim(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string trim(std::string_view text) {
    return ltrim(rtrim(text));
}

long len(std::string_view text) {
    long n = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        next_code_point(text, pos);
        ++n;
    }
    return n;
}

std::string mid(std::string_view text, long start, long length) {
    if (start < 1)
        throw Error(kInvalidProcedureCall, "Mid: la posición inicial debe ser 1 o mayor");
    // A start past the end gives text.size(), and so an empty result.
    std::size_t from = byte_offset(text, start);
    if (length < 0)
        return std::string(text.substr(from));
    std::size_t to = from;
    // Example: mid("ñandú", 2, 3) starts at byte 2, past the two-byte ñ, and takes "and".
    for (long i = 0; i < length && to < text.size(); ++i)
        next_code_point(text, to);
    return std::string(text.substr(from, to - from));
}

std::string left(std::string_view text, long length) {
    if (length < 0)
        throw Error(kInvalidProcedureCall, "Left: longitud negativa");
    return mid(text, 1, length);
}

std::string right(std::string_view text, long length) {
    if (length < 0)
        throw Error(kInvalidProcedureCall, "Right: longitud negativa");
    long total = len(text);
    // Example: right("ñandú", 2) finds a total of 5 and takes mid from character 4, which gives
    // "dú".
    return length >= total ? std::string(text) : mid(text, total - length + 1);
}

long instr(long start, std::string_view text, std::string_view sought) {
    if (start < 1)
        throw Error(kInvalidProcedureCall, "InStr: la posición inicial debe ser 1 o mayor");
    // Any start up to Len + 1 is searched, so an empty sought at Len + 1 returns that start.
    if (start > len(text) + 1)
        return 0;
    std::size_t from = byte_offset(text, start);
    std::size_t found = text.find(sought, from);
    if (found == std::string_view::npos)
        return 0;
    // The byte offset found is turned back into a character position by counting the code points
    // before it. "d" in "ñandú" is at byte 4, after three characters, so the result is 4.
    return len(text.substr(0, found)) + 1;
}

std::string_view mid_view(std::string_view bytes, std::size_t start, std::size_t length) {
    // Unlike mid, a start of 0 gives an empty view instead of raising an error.
    if (start == 0 || start > bytes.size())
        return {};
    // substr clamps the length, so the default npos reaches the end.
    return bytes.substr(start - 1, length);
}

std::string_view left_view(std::string_view bytes, std::size_t length) {
    return bytes.substr(0, length);
}

std::string_view right_view(std::string_view bytes, std::size_t length) {
    return length >= bytes.size() ? bytes : bytes.substr(bytes.size() - length);
}

std::string_view trim_view(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // find_last_not_of can't fail here, because a non-blank was already found.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace runtime
