/*
 * Compiles an old-engine like pattern into a list of items, then matches texts against it one code
 * point at a time. The constructor reads the pattern as UTF-8 code points and folds every literal
 * and set bound with runtime::fold_case, so matching only has to fold the text's character. Runs
 * of "*" collapse into one Any item. matches() walks the text with a single backtracking point at
 * the last Any it passed. like_matches() builds a pattern for one call only.
 */
#include "wildcard_pattern.h"

#include "runtime/strings.h"

namespace db {

// Any never reaches this switch from matches(), which handles it before asking an item. For Any it
// returns false.
bool WildcardPattern::Item::matches(char32_t c) const {
    switch (kind) {
        case One:
            return true;
        case Digit:
            return c >= U'0' && c <= U'9';
        case Literal:
            return runtime::fold_case(c) == literal;
        case Set: {
            char32_t f = runtime::fold_case(c);
            bool in = false;
            // The character matches if its folded form lies in any range, and negation flips the
            // result. For "[!a-c]" on 'd': in is false and negated is true, so the result is true.
            for (auto [low, high] : ranges)
                in = in || (f >= low && f <= high);
            return in != negated;
        }
        case Any:
            break;
    }
    return false;
}

namespace {

std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> out;
    // The byte count is an upper bound, since each code point takes at least one byte.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
        out.push_back(runtime::next_code_point(text, pos));
    return out;
}

}  // namespace

WildcardPattern::WildcardPattern(std::string_view pattern) {
    std::vector<char32_t> p = code_points(pattern);
    for (std::size_t i = 0; i < p.size(); ++i) {
        char32_t c = p[i];
        if (c == U'*') {
            // A star right after a star adds nothing, so "**" compiles to a single Any and counts
            // as "*" for any_text_.
            if (items_.empty() || items_.back().kind != Item::Any)
                items_.push_back(Item(Item::Any));
        } else if (c == U'?') {
            items_.push_back(Item(Item::One));
        } else if (c == U'#') {
            items_.push_back(Item(Item::Digit));
        } else if (c == U'[') {
            // The set closes at the first "]" after the "[", so "[*]" holds only the star.
            std::size_t close = i + 1;
            while (close < p.size() && p[close] != U']')
                ++close;
            if (close >= p.size()) {  // no closing bracket: a plain "["
                items_.push_back(Item(Item::Literal, runtime::fold_case(c)));
                continue;
            }
            Item set(Item::Set);
            std::size_t k = i + 1;
            // A "!" negates only as the first character after "[". Anywhere else it is a member of
            // the set.
            if (k < close && p[k] == U'!') {
                set.negated = true;
                ++k;
            }
            for (; k < close; ++k) {
                char32_t low = runtime::fold_case(p[k]), high = low;
                // A range needs a character after "-" before the "]". In "[a-]", k + 2 equals
                // close, so 'a' and '-' are two single members.
                if (k + 2 < close && p[k + 1] == U'-') {
                    high = runtime::fold_case(p[k + 2]);
                    k += 2;
                }
                set.ranges.push_back({low, high});
            }
            // "[!]" yields a negated set with no ranges, which matches any one character.
            if (set.ranges.empty() && !set.negated) {
                i = close;  // "[]" stands for nothing
                continue;
            }
            items_.push_back(set);
            i = close;
        } else {
            items_.push_back(Item(Item::Literal, runtime::fold_case(c)));
        }
    }
    // True only when the whole pattern is stars. matches() then returns true without reading the
    // text, the empty text included.
    any_text_ = items_.size() == 1 && items_[0].kind == Item::Any;
}

// Matching with one remembered star, moved on when the rest fails; the text
// is walked in place, a code point at a time.
bool WildcardPattern::matches(std::string_view text) const {
    if (any_text_)
        return true;
    // star is the index of the last Any passed, or npos if none, and star_text is the text
    // position from which the items after it are being tried.
    std::size_t pi = 0, ti = 0, star = std::string_view::npos, star_text = 0;
    while (ti < text.size()) {
        // An Any records itself and consumes no text yet.
        if (pi < items_.size() && items_[pi].kind == Item::Any) {
            star = pi++;
            star_text = ti;
            continue;
        }
        std::size_t next = ti;
        const char32_t c = runtime::next_code_point(text, next);
        if (pi < items_.size() && items_[pi].matches(c)) {
            ++pi;
            ti = next;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            runtime::next_code_point(text, star_text);
            ti = star_text;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "a*" matches "a". An empty pattern leaves pi at 0
    // and matches only the empty text.
    while (pi < items_.size() && items_[pi].kind == Item::Any)
        ++pi;
    return pi == items_.size();
}

bool like_matches(std::string_view pattern, std::string_view text) {
    return WildcardPattern(pattern).matches(text);
}

}  // namespace db
