/*
 * Wraps a libxlsxwriter workbook that holds one worksheet and the formats the templates share. The
 * constructor creates the workbook and its sheet and builds every format. Callers write cells
 * through sheet(), set printing with printOnePageWide and then call close, which writes the file.
 * book_ is owned until close, and the destructor frees a workbook that was never closed without
 * writing it.
 */
#include "template_book.h"

#include <stdexcept>
#include <string>

namespace templates {

namespace {

// workbook_add_format returns null only when it can't allocate.
lxw_format* newFormat(lxw_workbook* book) {
    lxw_format* format = workbook_add_format(book);
    if (!format)
        throw std::runtime_error("out of memory");
    return format;
}

}  // namespace

// If workbook_new fails, sheet_ stays null, so the single check below covers both failures.
TemplateBook::TemplateBook(const std::filesystem::path& file, const char* sheetName)
    : file_(file), book_(workbook_new(file.c_str())) {
    if (book_)
        sheet_ = workbook_add_worksheet(book_, sheetName);
    if (!sheet_) {
        if (book_)
            lxw_workbook_free(book_);
        throw std::runtime_error("cannot start the template " + file.string());
    }

    styles_.title = newFormat(book_);
    format_set_bold(styles_.title);
    format_set_font_size(styles_.title, 14);

    styles_.label = newFormat(book_);
    format_set_bold(styles_.label);
    format_set_align(styles_.label, LXW_ALIGN_RIGHT);

    styles_.heading = newFormat(book_);
    format_set_bold(styles_.heading);
    format_set_align(styles_.heading, LXW_ALIGN_CENTER);
    format_set_bottom(styles_.heading, LXW_BORDER_THIN);

    styles_.date = newFormat(book_);
    format_set_num_format(styles_.date, "dd/mm/yy");
    format_set_align(styles_.date, LXW_ALIGN_LEFT);
    format_set_indent(styles_.date, 1);  // apart from its caption, which stands to the right

    styles_.count = newFormat(book_);
    format_set_num_format(styles_.count, "0");

    styles_.share = newFormat(book_);
    format_set_num_format(styles_.share, "0.00%");
}

TemplateBook::~TemplateBook() {
    if (book_)
        lxw_workbook_free(book_);
}

// fit_to_pages(1, 0) asks for one page of width and leaves the height free. The rows passed are
// zero-based, so titleRows 4 repeats rows 0 to 3, the sheet's rows 1 to 4.
void TemplateBook::printOnePageWide(Paper paper, int titleRows) {
    if (paper == Paper::landscape)
        worksheet_set_landscape(sheet_);
    else
        worksheet_set_portrait(sheet_);
    worksheet_fit_to_pages(sheet_, 1, 0);
    worksheet_center_horizontally(sheet_);
    if (worksheet_repeat_rows(sheet_, 0, titleRows - 1) != LXW_NO_ERROR)
        throw std::runtime_error("cannot repeat the title rows of the template " + file_.string());
}

// workbook_close frees the workbook whether or not the write succeeds, so book_ is cleared before
// the result is checked, and the destructor won't free it a second time.
void TemplateBook::close() {
    lxw_error result = workbook_close(book_);
    book_ = nullptr;
    if (result != LXW_NO_ERROR)
        throw std::runtime_error("cannot write the template " + file_.string() + ": " +
                                 lxw_strerror(result));
}

}  // namespace templates
