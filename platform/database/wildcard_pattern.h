#pragma once
// The old engine's like patterns: "*" any run of characters, "?" one
// character, "#" one digit, "[abc]" and "[a-z]" one of a set, "[!abc]" one
// not in it ("[*]" is a plain "*"); every other character, "%" and "_"
// included, stands for itself; letters compare blind to case (á matches Á).

#include <string_view>
#include <utility>
#include <vector>

namespace db {

// A pattern read once, to be matched against many texts.
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view pattern);
    // Whether the whole text matches the pattern.
    bool matches(std::string_view text) const;

private:
    struct Item {
        enum Kind { Any, One, Digit, Set, Literal } kind;
        explicit Item(Kind k, char32_t c = 0) : kind(k), literal(c) {}
        char32_t literal = 0;
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges;
        bool matches(char32_t c) const;
    };
    std::vector<Item> items_;
    bool any_text_ = false;  // "*": every text, the case of every filter left empty
};

// Whether the text matches the pattern, read once for this call.
bool like_matches(std::string_view pattern, std::string_view text);

}  // namespace db
