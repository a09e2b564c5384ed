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
    // The footer prints at about its 8 points however much the sheet shrinks
    // to fit the page's width: it is written that much larger. LibreOffice
    // cuts a footer to the room between its margin and the bottom margin,
    // taken at the size it is written at: the 18 points of a report of 29
    // columns need the 0.6 cm above a footer margin of 0.2 cm. So it can't
    // stand higher, above the unprintable band of common printers (4.2 mm),
    // without being cut or printed too small to read.
    layout.footerMargin = centimetersToPoints(0.2);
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
