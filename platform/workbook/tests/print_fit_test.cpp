// The zoom at which a sheet's columns fit the page's width, and the footer
// written larger by it.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "print_fit.h"

namespace {

using workbook::FitToPages;
using workbook::Orientation;
using workbook::PageLayout;

PageLayout fitted(Orientation orientation, std::optional<FitToPages> fit = FitToPages{1, 15}) {
    PageLayout layout;
    layout.orientation = orientation;
    layout.fitToPages = fit;
    return layout;
}

// The zoom read as the size an 8-point footer is written at, as in the
// record lists.
std::string eightPointsAt(const std::vector<double>& widths, const PageLayout& layout) {
    return workbook::footerAtZoom("&08", workbook::widthFitZoom(widths, layout));
}

TEST(PrintFit, TheFooterGrowsAsMuchAsTheColumnsShrinkToFitThePage) {
    // A column of 12 digits is 89 pixels, 66.75 points; the paper is Letter
    // landscape (792 points wide) or A4 portrait (595.28), less the usual
    // margins of 0.7 inch on both sides.
    const std::vector<double> twentyNine(29, 12.0);
    PageLayout narrowMargins = fitted(Orientation::landscape);
    narrowMargins.leftMargin = narrowMargins.rightMargin = 18.0;
    struct Case {
        const char* name;
        std::vector<double> widths;
        PageLayout layout;
        const char* footer;
    } cases[] = {
        {"a narrow sheet prints at full size", {10, 10, 10}, fitted(Orientation::landscape), "&08"},
        {"29 columns in landscape: 691.2 of 1935.75 points", twentyNine,
         fitted(Orientation::landscape), "&22"},
        {"the same in portrait: 494.48 points", twentyNine, fitted(Orientation::portrait), "&31"},
        {"narrower margins leave 756 points", twentyNine, narrowMargins, "&20"},
        {"two pages wide", twentyNine, fitted(Orientation::landscape, FitToPages{2, 15}), "&11"},
        {"columns at the usual width, 48 points each", std::vector<double>(29, 0.0),
         fitted(Orientation::landscape), "&16"},
        {"38 wide columns reach the largest size", std::vector<double>(38, 60.0),
         fitted(Orientation::landscape), "&99"},
        {"as many pages wide as it takes", twentyNine,
         fitted(Orientation::landscape, FitToPages{0, 15}), "&08"},
        {"not fitted at all", twentyNine, fitted(Orientation::landscape, std::nullopt), "&08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eightPointsAt(c.widths, c.layout), c.footer);
    }
}

TEST(PrintFit, OnlyTheSizeCodesOfTheFooterChange) {
    struct Case {
        const char* footer;
        double zoom;
        const char* scaled;
    } cases[] = {
        {"&L&08 &B Depto&C&08 &B &F (&A) &R&08 &B Página: &p de: &N", 0.4,
         "&L&20 &B Depto&C&20 &B &F (&A) &R&20 &B Página: &p de: &N"},
        {"&8 a", 0.5, "&16 a"},           // one digit
        {"&120 a", 0.5, "&99 a"},         // three, and past the largest
        {"&&08 &P+1", 0.5, "&&08 &P+1"},  // an ampersand and the text 08; a page plus one
        {"fin &", 0.5, "fin &"},
        {"&B&10x", 1, "&B&10x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.footer);
        EXPECT_EQ(workbook::footerAtZoom(c.footer, c.zoom), c.scaled);
    }
}

}  // namespace
