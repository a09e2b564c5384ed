// Templates opened, filled cell by cell and saved under a new name, read back
// from disk.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "temp_dir.h"
#include "template_workbook.h"
#include "workbook_reader.h"

namespace {

using workbook::DateSerial;
using workbook::TemplateWorkbook;
using workbook::WorkbookError;
using workbook_test::WorkbookRead;

namespace fs = std::filesystem;

// Counts whole days from the day zero named below and adds a fraction for the time of day, giving
// the number a spreadsheet stores for a date. The day the tests use comes out as 46086, and a
// fraction of 0.75 adds 18 hours.
DateSerial dateSerial(std::chrono::year_month_day day, double fraction = 0) {
    using namespace std::chrono;
    return {double((sys_days(day) - sys_days(1899y / December / 30)).count()) + fraction};
}

// A template of our own: a title, a styled empty cell, a number, a column
// with a date format, a row with a percentage format, and a last cell far
// down. Texts go to the shared strings, as the spreadsheet program keeps them.
fs::path writeTemplate(const fs::path& file, bool secondSheetActive = false) {
    // libxlsxwriter counts rows and columns from zero, while TemplateWorkbook::setValue counts
    // from one. The cells written here are therefore A1, C2, D2, A4 and E8, and E8 is the far
    // corner of the template.
    lxw_workbook* book = workbook_new(file.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Datos");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yy");
    lxw_format* decimals = workbook_add_format(book);
    format_set_num_format(decimals, "0.00");
    lxw_format* percent = workbook_add_format(book);
    format_set_num_format(percent, "0.00%");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);

    // Column B carries the date format and row 6 the percentage format, so cells created later in
    // them take those styles instead of style 0.
    worksheet_set_column(sheet, 1, 1, 12, date);  // column B
    worksheet_set_row(sheet, 5, 15, percent);     // row 6
    worksheet_write_string(sheet, 0, 0, "Título", bold);
    // A cell with a style but no value, which a later setValue must keep.
    worksheet_write_blank(sheet, 1, 2, decimals);
    worksheet_write_number(sheet, 1, 3, 7, nullptr);
    worksheet_write_string(sheet, 3, 0, "Encabezado", bold);
    worksheet_write_string(sheet, 7, 4, "Fin", nullptr);
    // Makes the added second sheet the one the workbook opens on, so the sheet to fill is no
    // longer the first.
    if (secondSheetActive) {
        lxw_worksheet* other = workbook_add_worksheet(book, "Otra");
        worksheet_write_string(other, 0, 0, "segunda", nullptr);
        worksheet_activate(other);
    }
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    return file;
}

// Each test gets a fresh folder holding the template. dir is declared first because the other
// members' initialisers call dir.path(). saved is only a path until saveAs writes it.
struct TemplateWorkbookTest : ::testing::Test {
    testsupport::TempDir dir;
    fs::path templateFile = writeTemplate(dir.path() / "plantilla.xlsx");
    fs::path saved = dir.path() / "semana.xls";
};

TEST_F(TemplateWorkbookTest, SetCellsKeepTheStylesTheTemplateGaveThem) {
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    // A1 held a shared string; the new text is expected inline (type inlineStr), still bold.
    book.setValue(1, 1, "Boletas de la semana");  // a shared string becomes this text
    book.setValue(2, 3, 3.5);                     // the styled empty cell
    // B5 did not exist: it takes column B's date format. A number is written with no type
    // attribute, so its type reads as empty.
    book.setValue(5, 2, dateSerial(std::chrono::year{2026} / 3 / 5));  // column B's dates
    book.setValue(6, 3, 0.25);                                         // row 6's percentages
    // A9 lies in no styled row or column, so it stays at style index 0.
    book.setValue(9, 1, 42);                                           // no style anywhere
    book.saveAs(saved);
    book.close();

    WorkbookRead read(saved);
    auto cells = read.cells();
    EXPECT_EQ(cells["A1"].type, "inlineStr");
    EXPECT_EQ(cells["A1"].value, "Boletas de la semana");
    EXPECT_TRUE(read.style(cells["A1"].style).bold);
    EXPECT_EQ(cells["C2"].value, "3.5");
    EXPECT_EQ(read.style(cells["C2"].style).numberFormat, "0.00");
    EXPECT_EQ(cells["B5"].type, "");
    EXPECT_EQ(cells["B5"].value, "46086");
    EXPECT_EQ(read.style(cells["B5"].style).numberFormat, "dd/mm/yy");
    EXPECT_EQ(read.style(cells["C6"].style).numberFormat, "0.00%");
    EXPECT_EQ(cells["A9"].style, 0);
    EXPECT_EQ(cells["D2"].value, "7");  // untouched cells stay as they were
    EXPECT_EQ(cells["E8"].value, "Fin");

    // xlsx2csv shows values through their formats, so C2 appears as 3.50 and B5 in dd/mm/yy form.
    // An empty row comes out as a bare line break.
    EXPECT_EQ(workbook_test::xlsx2csv(saved),
              "Boletas de la semana,,,,\n"
              ",,3.50,7,\n"
              "\n"  // row 3 holds nothing
              "Encabezado,,,,\n"
              ",05/03/26,,,\n"
              ",,0.25,,\n"
              "\n"
              ",,,,Fin\n"
              "42,,,,\n");
}

TEST_F(TemplateWorkbookTest, ADateKeepsItsTimeOfDayAndANumberAllItsDigits) {
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    // The fraction carries the time of day and must survive the save, reading back as 46086.75.
    book.setValue(5, 2, dateSerial(std::chrono::year{2026} / 3 / 5, 0.75));  // 18:00
    // 0.1 + 0.2 is not exactly 0.3 as a double, so exact equality after reading back holds only if
    // every significant digit is written. -1e21 is a magnitude that prints with an exponent.
    book.setValue(5, 3, 0.1 + 0.2);
    book.setValue(5, 4, -1e21);
    book.saveAs(saved);

    auto cells = WorkbookRead(saved).cells();
    EXPECT_EQ(std::stod(cells["B5"].value), 46086.75);
    EXPECT_EQ(std::stod(cells["C5"].value), 0.1 + 0.2);
    EXPECT_EQ(std::stod(cells["D5"].value), -1e21);
}

TEST_F(TemplateWorkbookTest, RowsAndCellsStayInOrderAndTheDimensionFollows) {
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    // The template's rows are 1, 2, 4, 6 and 8; row 6 exists because the template styled it. The
    // new rows 3, 10 and 12 must be inserted in order, and A2, B8 and G8 placed before or after
    // the cells already in their rows.
    book.setValue(3, 5, "entre filas");  // a new row between rows 2 and 4
    book.setValue(2, 1, "antes");        // before C2 in its row
    book.setValue(8, 2, "antes de E8");
    book.setValue(8, 7, "después de E8");
    book.setValue(12, 26, "al final");  // a new last row, a new last column
    book.setValue(10, 1, 1);            // between row 8 and row 12
    book.saveAs(saved);

    WorkbookRead read(saved);
    EXPECT_EQ(read.rowOrder(), (std::vector<int>{1, 2, 3, 4, 6, 8, 10, 12}));
    EXPECT_EQ(read.cellOrder(), (std::vector<std::string>{"A1", "A2", "C2", "D2", "E3", "A4", "B8",
                                                          "E8", "G8", "A10", "Z12"}));
    // Z12 becomes the new far corner, so the dimension grows from A1:E8 to A1:Z12.
    EXPECT_EQ(read.dimension(), "A1:Z12");

    // A row that announces the columns it spans covers its cells:
    pugi::xml_document sheet = read.xml(read.sheetPart(0));
    for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row")) {
        std::string spans = row.attribute("spans").value();
        if (spans.empty())
            continue;
        // std::stoi stops at the colon for the first column; the text after the colon gives the
        // last.
        int first = std::stoi(spans), last = std::stoi(spans.substr(spans.find(':') + 1));
        for (pugi::xml_node cell : row.children("c")) {
            std::string reference = cell.attribute("r").value();
            // Only the first letter is read, which is enough because every column in this test
            // lies between A and Z.
            int column = reference[0] - 'A' + 1;
            EXPECT_TRUE(column >= first && column <= last) << reference << " in " << spans;
        }
    }
}

TEST_F(TemplateWorkbookTest, EverythingButTheFilledSheetIsKeptAsItWas) {
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    book.setValue(5, 2, dateSerial(std::chrono::year{2026} / 3 / 5));
    book.saveAs(saved);

    WorkbookRead before(templateFile), after(saved);
    // The saved file must have the same part names in the same archive order.
    EXPECT_EQ(after.partNames(), before.partNames());
    for (const std::string& part : before.partNames()) {
        if (part != "xl/worksheets/sheet1.xml") {
            EXPECT_EQ(after.part(part), before.part(part)) << part;
        }
    }
    // And in the sheet, the columns and rows the template set up:
    std::string sheet = after.part("xl/worksheets/sheet1.xml");
    // The column and row settings libxlsxwriter wrote must still be in the saved sheet, since new
    // cells take their styles from them.
    EXPECT_NE(sheet.find("<cols><col min=\"2\" max=\"2\" width=\"12.7109375\""), std::string::npos);
    EXPECT_NE(sheet.find("customFormat=\"1\""), std::string::npos);
}

TEST_F(TemplateWorkbookTest, TextsReadBackAsTheyWereSet) {
    // Leading and trailing blanks, XML special characters, a line break and accented capitals,
    // each of which the writer must escape or preserve.
    const std::string texts[] = {"  Técnico con blancos  ", "Lista & <norte> \"A\"", "dos\nlíneas",
                                 "TÉCNICO ÑANDÚ"};
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    for (int i = 0; i < 4; ++i)
        book.setValue(20 + i, 1, texts[i]);
    // A control character, which cannot appear raw in XML, followed by literal text shaped like
    // the _xHHHH_ escape.
    book.setValue(24, 1,
                  "a\x01"
                  "b_x0041_");
    book.saveAs(saved);

    WorkbookRead read(saved);
    auto cells = read.cells();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cells["A" + std::to_string(20 + i)].value, texts[i]);
    // The control character is stored as _x0001_. The underscore that starts the literal lookalike
    // is itself escaped as _x005F_, so decoding the escapes gives back the original text.
    EXPECT_EQ(cells["A24"].value, "a_x0001_b_x005F_x0041_");  // as the spreadsheet reads it back
    // Without xml:space="preserve", an XML reader may drop the surrounding blanks.
    EXPECT_NE(read.part("xl/worksheets/sheet1.xml")
                  .find("<t xml:space=\"preserve\">  Técnico con blancos  </t>"),
              std::string::npos);
    EXPECT_NE(workbook_test::xlsx2csv(saved).find("TÉCNICO ÑANDÚ"), std::string::npos);
}

TEST_F(TemplateWorkbookTest, ClearingACellKeepsItsStyleAndDropsAnUnstyledOne) {
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    book.setValue(2, 3, 9.5);
    // C2 has the 0.00 style, so it remains as an empty styled cell.
    book.clearValue(2, 3);  // styled: stays, empty
    // E8 had no style and is removed. D2 and A4 are then the outermost cells, so the dimension
    // shrinks to A1:D4.
    book.clearValue(8, 5);  // unstyled: goes, and the dimension with it
    // Clearing a cell that never existed is accepted and adds nothing.
    book.clearValue(30, 30);
    book.saveAs(saved);

    WorkbookRead read(saved);
    auto cells = read.cells();
    ASSERT_EQ(cells.count("C2"), 1u);
    EXPECT_EQ(cells["C2"].value, "");
    EXPECT_EQ(read.style(cells["C2"].style).numberFormat, "0.00");
    EXPECT_EQ(cells.count("E8"), 0u);
    EXPECT_EQ(read.dimension(), "A1:D4");
}

TEST_F(TemplateWorkbookTest, CellsGoToTheSheetTheWorkbookOpensOn) {
    // Overwrites the fixture's template with one whose second sheet is active.
    writeTemplate(templateFile, true);
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    book.setValue(2, 2, "en la segunda");
    book.saveAs(saved);

    WorkbookRead read(saved);
    EXPECT_EQ(read.cells(1)["B2"].value, "en la segunda");
    EXPECT_EQ(read.cells(0).count("B2"), 0u);
    // A1 from the template and the new B2 give A1:B2 on the second sheet.
    EXPECT_EQ(read.dimension(1), "A1:B2");
}

TEST_F(TemplateWorkbookTest, ASheetWithoutAddressesOrDimensionIsFilledInPlace) {
    // Rows and cells may count on from the one before; the dimension is optional.
    workbook_test::replacePart(
        templateFile, "xl/worksheets/sheet1.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetPr/><sheetData><row><c><v>1</v></c><c><v>2</v></c></row>"
        "<row r=\"3\"><c r=\"B3\"><v>3</v></c><c><v>4</v></c></row></sheetData></worksheet>");
    // Rows and cells without r count on from the one before. The first row is row 1 with cells A1
    // and B1, and the unaddressed cell after B3 is C3.
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    // C2 falls in a new row between rows 1 and 3.
    book.setValue(2, 3, 5);
    // A3 must go before B3 in row 3.
    book.setValue(3, 1, 6);
    book.saveAs(saved);

    WorkbookRead read(saved);
    // Every cell now carries an address, including those that had none.
    EXPECT_EQ(read.cellOrder(), (std::vector<std::string>{"A1", "B1", "C2", "A3", "B3", "C3"}));
    EXPECT_EQ(read.cells()["C3"].value, "4");
    EXPECT_EQ(read.dimension(), "A1:C3");
    std::string sheet = read.part("xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
    // The dimension is inserted between sheetPr and sheetData.
    EXPECT_NE(sheet.find("<sheetPr/><dimension ref=\"A1:C3\"/><sheetData>"), std::string::npos);
}

TEST_F(TemplateWorkbookTest, SavingTakesTheNewNameAndReplacesAnEarlierFile) {
    // An unrelated file already sits at the target name and must be replaced.
    std::ofstream(saved) << "an earlier report, not even a workbook";
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    EXPECT_EQ(book.name(), "plantilla.xlsx");
    book.setValue(5, 1, "primera");
    book.saveAs(saved);
    // After saveAs the workbook takes the saved file's name, and the next change builds on what
    // was saved rather than on the template.
    EXPECT_EQ(book.name(), "semana.xls");
    book.setValue(5, 1, "segunda");
    book.saveAs(dir.path() / "otra.xls");

    EXPECT_EQ(WorkbookRead(saved).cells()["A5"].value, "primera");
    EXPECT_EQ(WorkbookRead(dir.path() / "otra.xls").cells()["A5"].value, "segunda");
    EXPECT_EQ(WorkbookRead(templateFile).cells().count("A5"), 0u);  // the template is untouched
    // Only the template and the two saved files remain, so no temporary file is left behind.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.path()), {}).size(), 3u);
}

TEST_F(TemplateWorkbookTest, ReadOnlyIsRecommendedOnlyWhenAsked) {
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    book.saveAs(saved, {.readOnlyRecommended = true});
    book.saveAs(dir.path() / "libre.xls");

    std::string workbookXml = WorkbookRead(saved).part("xl/workbook.xml");
    // The recommendation goes in a fileSharing element placed before workbookPr.
    EXPECT_NE(workbookXml.find("/><fileSharing readOnlyRecommended=\"1\"/><workbookPr"),
              std::string::npos);
    // A save without the option leaves workbook.xml identical to the template's.
    EXPECT_EQ(WorkbookRead(dir.path() / "libre.xls").part("xl/workbook.xml"),
              WorkbookRead(templateFile).part("xl/workbook.xml"));
}

TEST_F(TemplateWorkbookTest, AMissingOrBrokenTemplateIsNamedInTheError) {
    // Returns the error message, or "opened" if no WorkbookError is thrown, so each expectation
    // compares the whole message.
    auto openingFails = [](const fs::path& file) {
        try {
            TemplateWorkbook::open(file);
        } catch (const WorkbookError& error) {
            return std::string(error.what());
        }
        return std::string("opened");
    };
    fs::path missing = dir.path() / "TICKETS_TECNICOS.XLS";
    EXPECT_EQ(openingFails(missing),
              "No se pudo abrir el libro \"" + missing.string() + "\": el archivo no existe.");
    fs::path text = dir.write("texto.xls", "Boletas resueltas\n");
    EXPECT_EQ(openingFails(text),
              "No se pudo abrir el libro \"" + text.string() + "\": no es un libro.");
    EXPECT_EQ(openingFails(dir.path()),
              "No se pudo abrir el libro \"" + dir.path().string() + "\": es una carpeta.");

    // A workbook.xml that lists no sheet; the reason follows in parentheses.
    workbook_test::replacePart(templateFile, "xl/workbook.xml", "<workbook><sheets/></workbook>");
    EXPECT_EQ(openingFails(templateFile), "No se pudo abrir el libro \"" + templateFile.string() +
                                              "\": no es un libro (the workbook has no sheet).");
    // Writes a whole template again, since the previous step left it without sheets, before
    // breaking the sheet's XML.
    writeTemplate(templateFile);
    workbook_test::replacePart(templateFile, "xl/worksheets/sheet1.xml", "<worksheet><sheetD");
    // Only the start is compared, because the XML parser's own message follows it.
    EXPECT_TRUE(openingFails(templateFile)
                    .starts_with("No se pudo abrir el libro \"" + templateFile.string() +
                                 "\": no es un libro (the part xl/worksheets/sheet1.xml is "
                                 "not readable XML: "));
}

TEST_F(TemplateWorkbookTest, ASaveThatCannotBeWrittenIsNamedInTheErrorAndLeavesNothing) {
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    // The parent folder does not exist.
    fs::path nowhere = dir.path() / "no existe" / "semana.xls";
    try {
        book.saveAs(nowhere);
        FAIL() << "saved";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(std::string(error.what()), "No se pudo guardar el libro \"" + nowhere.string() +
                                                 "\": no existe \"" +
                                                 nowhere.parent_path().string() + "\".");
    }
    // A folder already holds the target name, so the save must fail.
    fs::create_directory(dir.path() / "carpeta.xls");
    EXPECT_THROW(book.saveAs(dir.path() / "carpeta.xls"), WorkbookError);
    // A failed save keeps the name of the workbook that was open.
    EXPECT_EQ(book.name(), "plantilla.xlsx");  // still the open one

    fs::create_directory(dir.path() / "cerrada");
    // The owner may read and enter the folder but not write in it.
    fs::permissions(dir.path() / "cerrada", fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {  // the superuser writes into any folder
        EXPECT_THROW(book.saveAs(dir.path() / "cerrada" / "semana.xls"), WorkbookError);
    }
    // Write access is restored so the temporary folder can be removed with its contents.
    fs::permissions(dir.path() / "cerrada", fs::perms::owner_all);

    // No half-written file is left behind anywhere:
    std::vector<std::string> left;
    // Listing the whole folder after the three failed saves shows whether any partial file was
    // left.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
        left.push_back(fs::relative(entry.path(), dir.path()).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"carpeta.xls", "cerrada", "plantilla.xlsx"}));
}

TEST_F(TemplateWorkbookTest, WrongCellsAndValuesAndAClosedWorkbookAreRefused) {
    TemplateWorkbook book = TemplateWorkbook::open(templateFile);
    // Rows and columns count from one, and the largest are 1048576 and 16384, so 0, 16385 and
    // 1048577 are out of range.
    EXPECT_THROW(book.setValue(0, 1, "x"), std::out_of_range);
    EXPECT_THROW(book.setValue(1, 16385, 1.0), std::out_of_range);
    EXPECT_THROW(book.clearValue(1048577, 1), std::out_of_range);
    // NaN and infinity have no form a cell can hold.
    EXPECT_THROW(book.setValue(1, 1, std::nan("")), std::invalid_argument);
    EXPECT_THROW(book.setValue(1, 1, DateSerial{INFINITY}), std::invalid_argument);
    // The lone byte after Facturaci does not form valid UTF-8, so the text is refused.
    EXPECT_THROW(book.setValue(1, 1, "Facturaci\xF3n"), std::invalid_argument);
    book.close();
    // After close, changing or saving throws logic_error, while a second close is allowed.
    EXPECT_THROW(book.setValue(1, 1, "x"), std::logic_error);
    EXPECT_THROW(book.saveAs(saved), std::logic_error);
    EXPECT_NO_THROW(book.close());
    // None of the refused calls wrote a file.
    EXPECT_FALSE(fs::exists(saved));
}

}  // namespace
