// The workbook report of the stored records, written from a real factura.mdb
// and read back from disk.

#include "reporte_registros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "FacturaDatabase.h"
#include "database/database.h"
#include "leftovers.h"
#include "runtime/date_serial.h"
#include "stored_records.h"
#include "temp_dir.h"
#include "workbook_error.h"
#include "workbook_reader.h"

namespace {

using billing::escribe_reporte;
using workbook_test::WorkbookRead;

class Report : public testing::Test {
protected:
    testsupport::TempDir dir;
    db::Database base{billing::create_factura_database(dir.path())};
    std::filesystem::path file = dir.path() / billing::kArchivoReporte;
    runtime::DateSerial day = runtime::date_serial(2026, 12, 9);
};

TEST_F(Report, HoldsTheHeadersAndEveryRecordWithItsFormats) {
    ASSERT_EQ(billingtest::storeRecords(base, dir, billingtest::filterRecords()), 4);
    EXPECT_EQ(escribe_reporte(base, file, day), 4);

    WorkbookRead read(file);
    EXPECT_EQ(read.sheetNames(), std::vector<std::string>{"Registros Facturación2026.12.09"});
    EXPECT_EQ(read.dimension(), "A1:AL5");
    auto cells = read.cells();
    EXPECT_EQ(cells.size(), 38u * 5);
    EXPECT_EQ(cells["A1"].value, "Tipo de servicio");
    EXPECT_EQ(cells["E1"].value, "Número para la identificación de la llamada");
    EXPECT_EQ(cells["AL1"].value, "Servicio de Red Inteligente");
    // The records in their stored order, texts as texts, numbers as numbers:
    EXPECT_EQ(cells["A2"].value, "01");
    EXPECT_NE(cells["A2"].type, "");
    EXPECT_EQ(cells["B2"].value, "110");
    EXPECT_EQ(cells["B2"].type, "");
    EXPECT_EQ(cells["B5"].value, "162");
    EXPECT_EQ(cells["E2"].value, "-1");
    EXPECT_EQ(cells["F4"].value, "3");
    EXPECT_EQ(cells["G2"].value, "5551234567");
    EXPECT_NE(cells["G2"].type, "");
    EXPECT_EQ(cells["O2"].value, "00:15:45");
    EXPECT_EQ(cells["S4"].value, "'ABCDEF");

    const auto header = read.style(cells["A1"].style);
    EXPECT_TRUE(header.bold);
    EXPECT_EQ(header.fontSize, 12);
    EXPECT_EQ(header.leftBorder, "thin");
    EXPECT_EQ(header.horizontal, "center");
    for (const char* reference : {"A2", "AL5", "F4"}) {
        const auto body = read.style(cells[reference].style);
        EXPECT_FALSE(body.bold) << reference;
        EXPECT_EQ(body.bottomBorder, "thin") << reference;
        EXPECT_EQ(body.horizontal, "center") << reference;
    }

    pugi::xml_document sheetXml = read.xml(read.sheetPart(0));
    pugi::xml_node sheet = sheetXml.child("worksheet");
    EXPECT_STREQ(sheet.child("pageSetup").attribute("orientation").value(), "landscape");
    EXPECT_STREQ(sheet.child("pageSetup").attribute("fitToHeight").value(), "15");
    // The footer of 8 points written larger, as the 38 columns shrink to fit
    // the page's width (to about an eighth here), and shrunk back with them.
    const workbook_test::FooterRead footer = workbook_test::footerRead(sheet);
    EXPECT_EQ(footer.text,
              "&L&nn &B Departamento de Facturación&C&nn &B &F (&A) &R&nn &B Página: &p de: &N");
    ASSERT_EQ(footer.sizes.size(), 3u);
    EXPECT_GT(footer.sizes[0], 40);
    EXPECT_EQ(footer.sizes, std::vector<int>(3, footer.sizes[0]));
    EXPECT_FALSE(sheet.child("headerFooter").attribute("scaleWithDoc"));
    EXPECT_NEAR(sheet.child("pageMargins").attribute("bottom").as_double(), 0.8 / 2.54, 1e-9);
    // Its line 2 mm above the page's edge, below 0.6 cm of room:
    EXPECT_NEAR(sheet.child("pageMargins").attribute("footer").as_double(), 0.2 / 2.54, 1e-9);
}

TEST_F(Report, ASecondReportReplacesTheFirstAndAnEmptyStoreGivesTheHeaders) {
    ASSERT_EQ(billingtest::storeRecords(base, dir, billingtest::filterRecords()), 4);
    escribe_reporte(base, file, day);
    base.execute("DELETE * FROM PRUEBA");
    EXPECT_EQ(escribe_reporte(base, file, day + 1), 0);
    WorkbookRead read(file);
    EXPECT_EQ(read.sheetNames(), std::vector<std::string>{"Registros Facturación2026.12.10"});
    EXPECT_EQ(read.dimension(), "A1:AL1");
}

// The routes are stored as the characters of their hex pairs, "00" as
// character 0: the cells hold them whole, as the spreadsheet reads them.
TEST_F(Report, RoutesKeepEveryCharacter) {
    using namespace std::string_literals;
    const std::string records =
        billingtest::recordDigits(billingtest::RecordType::Type01,
                                  {{6, "000001"}, {19, "0400004142434E"}, {20, "0D0A1F5F783030"}});
    ASSERT_EQ(billingtest::storeRecords(base, dir, records), 1);
    ASSERT_EQ(base.scalar("select [Ruta salida] from prueba").to_text(), "\x04\0\0ABCN"s);
    escribe_reporte(base, file, day);

    auto cells = WorkbookRead(file).cells();
    EXPECT_EQ(workbook_test::spreadsheetText(cells["S2"].value), "\x04\0\0ABCN"s);
    EXPECT_EQ(workbook_test::spreadsheetText(cells["T2"].value), "\r\n\x1F_x00");
    EXPECT_NE(workbook_test::xlsx2csv(file).find("_x0004__x0000__x0000_ABCN"), std::string::npos);
}

// A folder of the report's name stands in the way: nothing can replace it.
TEST_F(Report, AFileThatCantBeWrittenIsAnErrorNamingIt) {
    std::filesystem::create_directory(file);
    try {
        escribe_reporte(base, file, day);
        ADD_FAILURE() << "no error";
    } catch (const workbook::WorkbookError& error) {
        EXPECT_NE(std::string(error.what()).find(billing::kArchivoReporte), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

// Files of this process in a folder whose names start so.
std::vector<std::string> filesStarting(const std::filesystem::path& folder,
                                       const std::string& start) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(start))
            names.push_back(entry.path().filename().string());
    return names;
}

// More records than the sheet holds under its headers: refused before
// anything is written, the earlier report kept; as many as it holds: written.
TEST_F(Report, AStoreLargerThanASheetIsRefusedBeforeAnythingIsWritten) {
    ASSERT_EQ(billingtest::storeRecords(base, dir, billingtest::filterRecords()), 4);
    std::ofstream(file) << "el reporte de ayer";
    const std::string draft = "libro-nuevo-" + std::to_string(::getpid()) + "-";
    try {
        escribe_reporte(base, file, day, 3);
        ADD_FAILURE() << "no refusal";
    } catch (const billing::ReporteExcedeHoja& refusal) {
        EXPECT_EQ(refusal.registros(), 4);
        EXPECT_STREQ(
            refusal.what(),
            "El reporte no cabe en una hoja: hay 4 registros y una hoja admite 4 filas, la "
            "de encabezados y 3 registros. No se escribió el reporte.");
    }
    std::ifstream kept(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "el reporte de ayer");
    EXPECT_EQ(filesStarting(dir.path(), "."), std::vector<std::string>{});  // no partial copy
    EXPECT_EQ(filesStarting(workbook::draftFolder(), draft), std::vector<std::string>{});

    EXPECT_EQ(escribe_reporte(base, file, day, 4), 4);
    EXPECT_EQ(WorkbookRead(file).dimension(), "A1:AL5");
}

}  // namespace
