#include "print_fit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace workbook {

namespace {

// The paper's sides in points.
constexpr double kA4Short = 595.28, kA4Long = 841.89;
constexpr double kLetterShort = 612, kLetterLong = 792;
// The margins the file format takes when none is given.
constexpr double kUsualSideMargin = 0.7 * 72;
// A column at the usual width, in widths of a digit.
constexpr double kUsualColumnWidth = 8.43;
// The usual font's digit is 7 pixels wide, and a column adds 5 pixels of
// room; a pixel is three quarters of a point.
constexpr double kDigitPixels = 7, kColumnPaddingPixels = 5, kPointsPerPixel = 0.75;

double columnPoints(double width) {
    if (width <= 0)
        width = kUsualColumnWidth;
    const double pixels = width < 1 ? std::round(width * (kDigitPixels + kColumnPaddingPixels))
                                    : std::round(width * kDigitPixels) + kColumnPaddingPixels;
    return pixels * kPointsPerPixel;
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

double widthFitZoom(const std::vector<double>& widths, const PageLayout& layout) {
    if (!layout.fitToPages || layout.fitToPages->wide == 0)
        return 1;
    const double paper = layout.orientation == Orientation::landscape
                             ? std::min(kA4Long, kLetterLong)
                             : std::min(kA4Short, kLetterShort);
    const double printable = paper - layout.leftMargin.value_or(kUsualSideMargin) -
                             layout.rightMargin.value_or(kUsualSideMargin);
    double table = 0;
    for (double width : widths)
        table += columnPoints(width);
    if (table <= 0 || printable <= 0)
        return 1;
    return std::min(1.0, layout.fitToPages->wide * printable / table);
}

std::string footerAtZoom(std::string_view footer, double zoom) {
    std::string scaled;
    scaled.reserve(footer.size() + 8);
    for (std::size_t at = 0; at < footer.size();) {
        if (footer[at] != '&' || at + 1 == footer.size()) {
            scaled += footer[at++];
            continue;
        }
        if (!isDigit(footer[at + 1])) {
            scaled.append(footer.substr(at, 2));  // another code, "&&" among them
            at += 2;
            continue;
        }
        std::size_t end = at + 1;
        int size = 0;
        while (end < footer.size() && isDigit(footer[end]) && end - at <= 3)
            size = size * 10 + (footer[end++] - '0');
        const int larger =
            static_cast<int>(std::min<double>(kLargestFooterFontSize, std::round(size / zoom)));
        char code[8];
        std::snprintf(code, sizeof code, "&%02d", larger);
        scaled += code;
        at = end;
    }
    return scaled;
}

}  // namespace workbook
