#include "record_list.h"

namespace workbook {

PageLayout recordListLayout(const std::string& department) {
    PageLayout layout;
    layout.printTitleRows = PrintTitleRows{1, 1};  // the headers on every page
    layout.orientation = Orientation::landscape;
    layout.centerHorizontally = true;
    layout.printHeadings = false;
    layout.bottomMargin = centimetersToPoints(0.8);
    layout.leftFooter = "&08 &B " + department;
    layout.centerFooter = "&08 &B &F (&A) ";
    layout.rightFooter = "&08 &B Página: &p de: &N";
    // The footer's line of 8 points stands from 4.5 mm above the page's edge
    // up to the table's 8 mm: within the printable area of most printers (the
    // common unprintable band is 4.2 mm; wider ones can't be met below a
    // table that starts at 8 mm). It prints at about its 8 points however
    // much the sheet shrinks to fit the page's width.
    layout.footerMargin = centimetersToPoints(0.45);
    layout.footerKeepsItsPrintedSize = true;
    layout.fitToPages = FitToPages{1, 15};  // one page wide, 15 tall at most
    return layout;
}

void setRecordValue(NewWorkbook& book, int row, int column, const runtime::Value& value) {
    if (value.is_null())
        book.clearValue(row, column);
    else if (value.is_number())
        book.setValue(row, column, value.to_number());
    else
        book.setValue(row, column, value.to_text());
}

}  // namespace workbook
