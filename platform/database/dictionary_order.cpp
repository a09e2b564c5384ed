#include "dictionary_order.h"

#include "runtime/strings.h"

namespace db {

namespace {

using namespace std::string_view_literals;

// The letter without its accent of the small letters of Latin-1 from U+00E0
// and of Latin Extended-A, the letters the programs' texts can hold; '\0'
// for a character that is a letter of its own (æ, ð, þ, œ ...) or none.
constexpr std::string_view kLatin1Bases =
    "aaaaaa\0ceeeeiiii\0\0ooooo\0ouuuuy\0y"sv;  // à..ÿ (ñ apart)
constexpr std::string_view kLatinExtendedABases =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii\0\0jjkkkllllllllllnnnnnnnnnoooooo\0\0"
    "rrrrrrsssssssstttttt"
    "uuuuuuuuuuuuwwyyyzzzzzzs"sv;
static_assert(kLatin1Bases.size() == 0x100 - 0xE0 && kLatinExtendedABases.size() == 0x80);

// A character's two weights: its letter, then its accent (0 for none). Both
// together tell apart every two characters that differ blind to case.
struct Weights {
    char32_t letter;
    char32_t accent;
};

// Letters weigh twice their code point, so that "ñ" fits between "n" and "o".
Weights weights_of(char32_t c) {
    c = runtime::fold_case(c);
    char base = 0;
    if (c == U'ñ')
        return {2 * char32_t{U'n'} + 1, 0};
    if (c >= 0xE0 && c <= 0xFF)
        base = kLatin1Bases[c - 0xE0];
    else if (c >= 0x100 && c <= 0x17F)
        base = kLatinExtendedABases[c - 0x100];
    if (base)
        return {2 * char32_t{static_cast<unsigned char>(base)}, c};
    return {2 * c, 0};
}

char32_t ascii_small(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

}  // namespace

int compare_in_dictionary_order(std::string_view a, std::string_view b) {
    int accents = 0;  // the first accent that differs: the tie-break
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned char ba = static_cast<unsigned char>(a[i]);
        const unsigned char bb = static_cast<unsigned char>(b[j]);
        if (ba < 0x80 && bb < 0x80) {
            // Plain ASCII, the common case: no code point to decode, no accent.
            const char32_t la = ascii_small(ba), lb = ascii_small(bb);
            if (la != lb)
                return la < lb ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const Weights wa = weights_of(runtime::next_code_point(a, i));
        const Weights wb = weights_of(runtime::next_code_point(b, j));
        if (wa.letter != wb.letter)
            return wa.letter < wb.letter ? -1 : 1;
        if (accents == 0 && wa.accent != wb.accent)
            accents = wa.accent < wb.accent ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return accents;
}

}  // namespace db
