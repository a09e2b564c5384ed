/*
 * Streams sheet XML through a three-stage state machine. While seeking, it scans for
 * "<headerFooter" followed by a character that ends the name. In the tag stage, it collects that
 * start tag up to a '>' outside quotes. When done, it passes all bytes through. held_ carries
 * bytes across feed calls: either a tail that could begin the tag or the tag so far. When the tag
 * is whole, edited() sets scaleWithDoc to 0 in it, and finish() flushes anything still held.
 */
#include "footer_scale_edit.h"

#include <algorithm>

namespace workbook {

namespace {

constexpr std::string_view kTagStart = "<headerFooter";
constexpr std::string_view kScaleName = "scaleWithDoc";
// A start tag longer than this is not the short one the format has, and
// goes through unchanged.
constexpr std::size_t kLongestTag = 4096;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether the character after "<headerFooter" ends the element's name.
bool endsName(char c) {
    return isSpace(c) || c == '>' || c == '/';
}

// The whole start tag, with scaleWithDoc="0": its value replaced where the
// tag has one, else the attribute put first.
std::string edited(std::string_view tag) {
    // Walks the attributes after the element name; any step that does not fit name="value" breaks
    // out to the insertion at the end.
    std::size_t at = kTagStart.size();
    auto skipSpace = [&] {
        while (at < tag.size() && isSpace(tag[at]))
            ++at;
    };
    for (;;) {
        skipSpace();
        if (at >= tag.size() || tag[at] == '>' || tag[at] == '/')
            break;
        const std::size_t nameStart = at;
        while (at < tag.size() && !isSpace(tag[at]) && tag[at] != '=' && tag[at] != '>')
            ++at;
        const std::string_view name = tag.substr(nameStart, at - nameStart);
        skipSpace();
        if (at >= tag.size() || tag[at] != '=')
            break;
        ++at;
        skipSpace();
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\''))
            break;
        const std::size_t valueStart = at + 1;
        // The closing quote must match the opening one, so the other quote may sit inside the
        // value.
        const std::size_t valueEnd = tag.find(tag[at], valueStart);
        if (valueEnd == std::string_view::npos)
            break;
        if (name == kScaleName)
            return std::string(tag.substr(0, valueStart)) + "0" + std::string(tag.substr(valueEnd));
        at = valueEnd + 1;
    }
    // The attribute goes right after the name: <headerFooter differentFirst="1"> becomes
    // <headerFooter scaleWithDoc="0" differentFirst="1">, which adds exactly kMostAdded bytes.
    return std::string(kTagStart) + " scaleWithDoc=\"0\"" +
           std::string(tag.substr(kTagStart.size()));
}

}  // namespace

void FooterScaleEdit::feed(std::string_view piece, std::string& out) {
    // The held start of a possible tag is joined to the new piece.
    std::string joined;
    // Held bytes are joined only while seeking; in the tag stage they are the tag so far and grow
    // below.
    if (stage_ == Stage::seeking && !held_.empty()) {
        joined = std::move(held_);
        held_.clear();
        joined.append(piece);
        // piece now views `joined`, which lives until the call returns.
        piece = joined;
    }
    while (!piece.empty()) {
        switch (stage_) {
            case Stage::done:
                out.append(piece);
                return;
            case Stage::seeking: {
                std::size_t from = 0;
                for (;;) {
                    const std::size_t at = piece.find(kTagStart, from);
                    if (at == std::string_view::npos) {
                        // A tail that may begin the tag waits for the next piece.
                        std::size_t tail = piece.size() - std::min(piece.size(), kTagStart.size());
                        tail = piece.find('<', std::max(tail, from));
                        // A '<' is held only if what follows it begins "<headerFooter": a piece
                        // ending in "<hea" holds those four bytes, while "<row" goes out at once.
                        while (tail != std::string_view::npos &&
                               !kTagStart.starts_with(piece.substr(tail)))
                            tail = piece.find('<', tail + 1);
                        if (tail == std::string_view::npos)
                            tail = piece.size();
                        out.append(piece.substr(0, tail));
                        held_.assign(piece.substr(tail));
                        return;
                    }
                    const std::size_t after = at + kTagStart.size();
                    // The name ends exactly at the piece's end, so whether a longer name follows
                    // is unknown; the match waits.
                    if (after == piece.size()) {
                        out.append(piece.substr(0, at));
                        held_.assign(piece.substr(at));
                        return;
                    }
                    if (endsName(piece[after])) {
                        out.append(piece.substr(0, at));
                        // The tag's bytes stay in piece for the tag stage on the loop's next pass.
                        piece.remove_prefix(at);
                        stage_ = Stage::inTag;
                        break;
                    }
                    from = at + 1;  // another element whose name starts alike
                }
                break;
            }
            case Stage::inTag: {
                std::size_t end = 0;
                for (; end < piece.size(); ++end) {
                    const char c = piece[end];
                    // A '>' inside a quoted value does not end the tag; quote_ persists between
                    // pieces, as a value may be split.
                    if (quote_) {
                        if (c == quote_)
                            quote_ = 0;
                    } else if (c == '"' || c == '\'') {
                        quote_ = c;
                    } else if (c == '>') {
                        break;
                    }
                }
                if (end == piece.size()) {
                    held_.append(piece);
                    // Bounds memory: a start tag over kLongestTag bytes goes out unedited, and
                    // nothing after it is edited.
                    if (held_.size() > kLongestTag) {
                        out.append(held_);
                        held_.clear();
                        stage_ = Stage::done;
                    }
                    return;
                }
                held_.append(piece.substr(0, end + 1));
                out.append(edited(held_));
                held_.clear();
                // Only the first tag is edited; the rest of this piece and all later pieces go
                // straight out.
                stage_ = Stage::done;
                piece.remove_prefix(end + 1);
                break;
            }
        }
    }
}

void FooterScaleEdit::finish(std::string& out) {
    out.append(held_);  // a start of a tag the XML never finished
    held_.clear();
    // Any feed after this passes text through unchanged.
    stage_ = Stage::done;
}

}  // namespace workbook
