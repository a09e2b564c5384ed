// The weekly templates made at build time, read from the program folder and
// filled as the weekly run fills them.

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "template_workbook.h"
#include "workbook_reader.h"

namespace {

using workbook::DateSerial;
using workbook::TemplateWorkbook;
using workbook_test::WorkbookRead;

namespace fs = std::filesystem;

// PROGRAM_DIR comes from the build and names the folder where the templates are made.
const fs::path kProgramDir = PROGRAM_DIR;

// Whole days only, counted from the same day zero spreadsheets use for dates.
DateSerial dateSerial(std::chrono::year_month_day day) {
    using namespace std::chrono;
    return {double((sys_days(day) - sys_days(1899y / December / 30)).count())};
}

// The week's first and last days, written into the header cells of both templates.
const DateSerial kWeekStart = dateSerial(std::chrono::year{2026} / 2 / 27);
const DateSerial kWeekEnd = dateSerial(std::chrono::year{2026} / 3 / 5);

// A cell absent from the sheet is read with style 0, the workbook's default format.
std::string formatOf(const WorkbookRead& read, const std::string& reference) {
    auto cells = read.cells();
    auto cell = cells.find(reference);
    return read.style(cell == cells.end() ? 0 : cell->second.style).numberFormat;
}

TEST(WeeklyTemplates, TicketsPerTechnicianHasItsHeadingsAndFormats) {
    WorkbookRead read(kProgramDir / "TICKETS_TECNICOS.XLS");
    auto cells = read.cells();
    EXPECT_EQ(cells["A1"].value, "Boletas resueltas por técnico");
    EXPECT_EQ(cells["A2"].value, "Semana del");
    EXPECT_EQ(cells["C2"].value, "al");
    EXPECT_EQ(cells["D3"].value, "Total de boletas");
    for (auto [reference, heading] : {std::pair{"A4", "Técnico"},
                                      {"B4", "Boletas"},
                                      {"D4", "Lista de trabajo"},
                                      {"G4", "Técnico"},
                                      {"H4", "Boletas"},
                                      {"I4", "Porcentaje"}})
        EXPECT_EQ(cells[reference].value, heading) << reference;
    EXPECT_EQ(formatOf(read, "B2"), "dd/mm/yy");
    EXPECT_EQ(formatOf(read, "D2"), "dd/mm/yy");
    EXPECT_EQ(formatOf(read, "E3"), "0");
    // The untouched template reaches only to I4, its last heading.
    EXPECT_EQ(read.dimension(), "A1:I4");
}

TEST(WeeklyTemplates, TicketsPerTechnicianFilledShowsDatesCountsAndShares) {
    testsupport::TempDir dir;
    TemplateWorkbook book = TemplateWorkbook::open(kProgramDir / "TICKETS_TECNICOS.XLS");
    EXPECT_EQ(book.name(), "TICKETS_TECNICOS.XLS");
    // B2 and D2 take the week's bounds, and E3 takes the total, 8.
    book.setValue(2, 2, kWeekStart);
    book.setValue(2, 4, kWeekEnd);
    book.setValue(3, 5, 8);
    const struct {
        const char* technician;
        int tickets;
        const char* workList;
    } perList[] = {{"GARCIA PEREZ JUAN", 3, "CAR-NORTE"},
                   {"GARCIA PEREZ JUAN", 1, "CAR-SUR"},
                   {"LOPEZ RUIZ ANA", 4, "CAR-NORTE"}};
    // The left list starts under the headings in row 4 and fills columns A, B and D, one row per
    // technician and work list.
    int row = 5;
    for (const auto& line : perList) {
        book.setValue(row, 1, line.technician);
        book.setValue(row, 2, line.tickets);
        book.setValue(row++, 4, line.workList);
    }
    // The right list restarts at row 5 in columns G, H and I. Each share is tickets over the
    // total: 4 / 8 = 0.5.
    row = 5;
    for (auto [technician, tickets] : {std::pair{"GARCIA PEREZ JUAN", 4}, {"LOPEZ RUIZ ANA", 4}}) {
        book.setValue(row, 7, technician);
        book.setValue(row, 8, tickets);
        book.setValue(row++, 9, tickets / 8.0);
    }
    fs::path saved = dir.path() / "bol_resv_tec_CAR0305.xls";
    // Saved with the read-only recommendation, as the weekly run saves it.
    book.saveAs(saved, {.readOnlyRecommended = true});
    book.close();

    WorkbookRead read(saved);
    // Three list rows, 5 to 7, push the dimension from A1:I4 to A1:I7.
    EXPECT_EQ(read.dimension(), "A1:I7");
    EXPECT_EQ(formatOf(read, "B2"), "dd/mm/yy");
    // New cells take the number formats the template set for their places, not style 0.
    EXPECT_EQ(formatOf(read, "B5"), "0");
    EXPECT_EQ(formatOf(read, "H6"), "0");
    EXPECT_EQ(formatOf(read, "I5"), "0.00%");
    EXPECT_EQ(formatOf(read, "I6"), "0.00%");
    EXPECT_EQ(read.cells()["I6"].value, "0.5");
    // xlsx2csv shows the dates as dd/mm/yy and the shares as plain 0.5.
    EXPECT_EQ(workbook_test::xlsx2csv(saved),
              "Boletas resueltas por técnico,,,,,,,,\n"
              "Semana del,27/02/26,al,05/03/26,,,,,\n"
              ",,,Total de boletas,8,,,,\n"
              "Técnico,Boletas,,Lista de trabajo,,,Técnico,Boletas,Porcentaje\n"
              "GARCIA PEREZ JUAN,3,,CAR-NORTE,,,GARCIA PEREZ JUAN,4,0.5\n"
              "GARCIA PEREZ JUAN,1,,CAR-SUR,,,LOPEZ RUIZ ANA,4,0.5\n"
              "LOPEZ RUIZ ANA,4,,CAR-NORTE,,,,,\n");
}

TEST(WeeklyTemplates, RandomSampleHasItsHeadingsAndFormats) {
    WorkbookRead read(kProgramDir / "numero_boletas.xls");
    auto cells = read.cells();
    EXPECT_EQ(cells["A1"].value, "Boletas aleatorias para evaluación");
    EXPECT_EQ(cells["B3"].value, "Semana del");
    EXPECT_EQ(cells["F3"].value, "al");
    EXPECT_EQ(cells["A4"].value, "Técnico");
    EXPECT_EQ(cells["C4"].value, "Boleta");
    EXPECT_EQ(cells["E4"].value, "Lista de trabajo");
    // C3 and G3 will hold the week's bounds.
    EXPECT_EQ(formatOf(read, "C3"), "dd/mm/yy");
    EXPECT_EQ(formatOf(read, "G3"), "dd/mm/yy");
}

TEST(WeeklyTemplates, RandomSampleFilledShowsTheWeekAndOneTicketARow) {
    testsupport::TempDir dir;
    TemplateWorkbook book = TemplateWorkbook::open(kProgramDir / "numero_boletas.xls");
    book.setValue(3, 3, kWeekStart);
    book.setValue(3, 7, kWeekEnd);
    int row = 5;
    for (auto [technician, ticket, workList] :
         {std::tuple{"GARCIA PEREZ JUAN", "1234567", "CAR-NORTE"},
          {"GARCIA PEREZ JUAN", "1234590", "CAR-SUR"},
          {"LOPEZ RUIZ ANA", "1234601", "CAR-NORTE"}}) {
        book.setValue(row, 1, technician);
        // The ticket is passed as text, so the cell holds the digits as a string.
        book.setValue(row, 3, ticket);
        book.setValue(row++, 5, workList);
    }
    fs::path saved = dir.path() / "rand_boltec_wklist0305.xls";
    book.saveAs(saved, {.readOnlyRecommended = true});

    // The list rows 5 to 7 and the week's end in G3 give A1:G7.
    EXPECT_EQ(WorkbookRead(saved).dimension(), "A1:G7");
    EXPECT_EQ(workbook_test::xlsx2csv(saved),
              "Boletas aleatorias para evaluación,,,,,,\n"
              "\n"
              ",Semana del,27/02/26,,,al,05/03/26\n"
              "Técnico,,Boleta,,Lista de trabajo,,\n"
              "GARCIA PEREZ JUAN,,1234567,,CAR-NORTE,,\n"
              "GARCIA PEREZ JUAN,,1234590,,CAR-SUR,,\n"
              "LOPEZ RUIZ ANA,,1234601,,CAR-NORTE,,\n");
}

// Both print one page wide in landscape, centred, with the rows above the
// lists (title, week, headings) on every page, once filled and saved as the
// weekly run saves them.
TEST(WeeklyTemplates, FilledWorkbooksPrintOnePageWideWithTheirTitlesOnEveryPage) {
    testsupport::TempDir dir;
    // Each template is paired with the sheet name that its print titles must refer to.
    for (auto [templateName, sheetName] : {std::pair{"TICKETS_TECNICOS.XLS", "Boletas por técnico"},
                                           {"numero_boletas.xls", "Boletas aleatorias"}}) {
        SCOPED_TRACE(templateName);
        TemplateWorkbook book = TemplateWorkbook::open(kProgramDir / templateName);
        // Two hundred rows, so the printout spans more than one page and the repeated titles
        // matter.
        for (int row = 5; row < 205; ++row)  // a list longer than a page
            book.setValue(row, 1, "GARCIA PEREZ JUAN");
        const fs::path saved = dir.path() / (std::string("semana_") + templateName);
        // The print settings are checked only after a fill and a save, since they must survive
        // both.
        book.saveAs(saved, {.readOnlyRecommended = true});
        book.close();

        WorkbookRead read(saved);
        pugi::xml_document sheetXml = read.xml(read.sheetPart(0));
        pugi::xml_node sheet = sheetXml.child("worksheet");
        // fitToPage in sheetPr turns on fitting the sheet to the page counts in pageSetup.
        EXPECT_STREQ(sheet.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").value(),
                     "1");
        pugi::xml_node setup = sheet.child("pageSetup");
        EXPECT_STREQ(setup.attribute("orientation").value(), "landscape");
        EXPECT_EQ(setup.attribute("fitToWidth").as_int(1), 1);      // absent: 1
        EXPECT_STREQ(setup.attribute("fitToHeight").value(), "0");  // as many as it takes
        EXPECT_STREQ(sheet.child("printOptions").attribute("horizontalCentered").value(), "1");

        pugi::xml_document workbookXml = read.xml("xl/workbook.xml");
        pugi::xml_node titles =
            workbookXml.child("workbook").child("definedNames").child("definedName");
        // Print_Titles is the defined name for the rows repeated on each page; localSheetId 0 ties
        // it to the first sheet.
        EXPECT_STREQ(titles.attribute("name").value(), "_xlnm.Print_Titles");
        EXPECT_STREQ(titles.attribute("localSheetId").value(), "0");
        // The sheet name is quoted because it contains blanks, and $1:$4 repeats rows 1 to 4.
        EXPECT_EQ(std::string(titles.text().get()), "'" + std::string(sheetName) + "'!$1:$4");
    }
}

}  // namespace
