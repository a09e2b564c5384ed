#pragma once
// The decoding of form-encoded text: "+" for a blank, "%hh" for a byte.

namespace cgi {

// Decodes "+" and "%hh" in place. 0 when all went well; -1 when some "%" was
// not followed by two hexadecimal digits (it stays as it is); else -2 when
// some escape gave "/" or the byte 0 (which ends the text).
int url_decode(char* text);

// The byte of two hexadecimal digits, the first the high one.
unsigned char hex_pair_value(char first, char second);

}  // namespace cgi
