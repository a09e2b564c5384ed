#pragma once
// Printing a sheet scaled to fit its pages: the zoom at which the
// spreadsheet programs print its columns one page wide, and the footer
// written larger by that zoom, so that the shrunk print brings it back to
// its own size on paper.

#include <string>
#include <string_view>
#include <vector>

#include "new_workbook.h"

namespace workbook {

// The largest footer font size: the old spreadsheet program's size code is
// "&" and two digits.
inline constexpr int kLargestFooterFontSize = 99;

// The zoom (at most 1) at which the columns, as wide as `widths` says (in
// widths of a digit of the usual font, as the file stores them; 0 for a
// column left at the usual width), fit the pages wide that `layout` asks
// for, between its left and right margins. The paper is the narrower of
// A4 and Letter, as the printer's own is not known: the zoom is never
// larger than the one either paper gets.
double widthFitZoom(const std::vector<double>& widths, const PageLayout& layout);

// The footer with every font size code ("&08") divided by `zoom`, rounded,
// at most kLargestFooterFontSize, written with two digits at least; the
// rest as it was ("&&08" is an ampersand and the text 08).
std::string footerAtZoom(std::string_view footer, double zoom);

}  // namespace workbook
