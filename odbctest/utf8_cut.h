#pragma once
// Cutting UTF-8 text at a character boundary: a page that holds half a
// character is no longer valid UTF-8, and browsers show U+FFFD there.

#include <cstddef>

// The length of the first `length` bytes of `text` without a character
// that the cut after them splits: a lead byte whose continuation bytes do
// not all stand inside the length. Bytes that are no UTF-8 count as they
// are, so other text is cut where it was.
inline std::size_t utf8_whole_length(const char* text, std::size_t length) {
    std::size_t start = length;
    std::size_t continuations = 0;
    while (start > 0 && continuations < 3 &&
           (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
        --start;
        ++continuations;
    }
    if (start == 0)
        return length;
    const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    std::size_t needed = 0;
    if (lead >= 0xC0 && lead < 0xE0)
        needed = 1;
    else if (lead >= 0xE0 && lead < 0xF0)
        needed = 2;
    else if (lead >= 0xF0 && lead < 0xF8)
        needed = 3;
    return needed > continuations ? start - 1 : length;
}
