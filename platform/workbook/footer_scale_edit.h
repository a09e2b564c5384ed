#pragma once
// The edit that tells a sheet's header and footer to keep their size when
// the sheet is printed smaller or larger: the first <headerFooter> start
// tag of the sheet's XML gets scaleWithDoc="0". The XML goes through in
// pieces of any size, so that a sheet of a million rows never has to be
// held whole.

#include <cstddef>
#include <string>
#include <string_view>

namespace workbook {

class FooterScaleEdit {
public:
    // At most this many bytes more come out than went in.
    static constexpr std::size_t kMostAdded = sizeof(" scaleWithDoc=\"0\"") - 1;

    // Appends to `out` the edited text of `piece`, the next piece of the
    // XML, as far as it can be told yet; the rest is held for later pieces.
    void feed(std::string_view piece, std::string& out);
    // Appends what is still held, once the whole XML went through feed.
    void finish(std::string& out);

private:
    enum class Stage { seeking, inTag, done };

    Stage stage_ = Stage::seeking;
    std::string held_;  // the start of what may be the tag, or the tag so far
    char quote_ = 0;    // the quote of the attribute value the tag is in
};

}  // namespace workbook
