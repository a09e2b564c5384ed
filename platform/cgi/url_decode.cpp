/*
 * Decodes form-encoded text in place, with two flags that record the odd escapes it met and pick
 * the return code at the end. hex_pair_value turns two digit characters into a byte.
 */
#include "url_decode.h"

#include <cctype>

namespace cgi {

int url_decode(char* text) {
    bool bad_escape = false;
    bool slash_or_zero = false;
    char* out = text;
    // out never runs ahead of in, because each step reads one or three characters and writes at
    // most one.
    for (const char* in = text; *in; ++in) {
        if (*in == '+') {
            *out++ = ' ';
        } else if (*in == '%' && std::isxdigit(static_cast<unsigned char>(in[1])) &&
                   std::isxdigit(static_cast<unsigned char>(in[2]))) {
            const unsigned char byte = hex_pair_value(in[1], in[2]);
            in += 2;
            if (byte == '/' || byte == 0)
                slash_or_zero = true;
            if (byte == 0)
                break;  // a decoded zero ends the text
            *out++ = static_cast<char>(byte);
        } else {
            if (*in == '%')
                bad_escape = true;
            *out++ = *in;
        }
    }
    *out = '\0';
    if (bad_escape)
        return -1;
    return slash_or_zero ? -2 : 0;
}

unsigned char hex_pair_value(char first, char second) {
    auto digit = [](char c) {
        const int code = static_cast<unsigned char>(c);
        // A letter is folded to upper case by clearing the 32 bit: 'f' (102) becomes 70 and gives
        // 15, and '4' (52) gives 4. url_decode passes only characters that isxdigit accepts.
        return code > 64 ? (code & ~32) - 55 : code - 48;
    };
    return static_cast<unsigned char>(digit(first) * 16 + digit(second));
}

}  // namespace cgi
