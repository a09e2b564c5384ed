#include "captura_archivo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import_fixture.h"
#include "sample_file_text.h"

namespace rejections::testing {
namespace {

using testsupport::JobMessage;

TEST(FechaDeArchivo, MonthAndDayComeFromTheNameBeforeItsSuffixLetter) {
    struct Case {
        std::string ultimos12;
        std::string fecha;
    };
    const Case cases[] = {
        {"/AB80615.txt", "08/06/15"},  // two letters, year digit, month, day
        {"AB80615A.txt", "08/06/15"},  // a suffix letter A to D at character 8
        {"AB80615b.txt", "08/06/15"},  // in either case
        {"AB80615D.txt", "08/06/15"},
        {"AB80615E.txt", "08/61/5E"},  // any other letter is no suffix
        {"x.txt", "08/t/"},            // a short name gives what it has
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fecha_de_archivo(c.ultimos12, 2008), c.fecha) << c.ultimos12;
    }
    EXPECT_EQ(fecha_de_archivo("/AB80615.txt", 2103), "03/06/15");
}

class CapturaArchivo : public ImportFixture {
protected:
    // A sample file of one block with one record, in a folder of its own.
    std::string sample_file(const std::string& name) {
        const Registro r = registro("MEXCCO01", 1);
        return dir
            .write("muestras/" + name,
                   texto({"CI MEXCCO01", linea_fecha("Jun", "15", "10:45"), "COLLECTION", "LA",
                          linea_muestra(r, false, "TRcd 00012"), "RE", linea_detalle(r)}))
            .string();
    }
};

TEST_F(CapturaArchivo, EntersTheFileThenImportsIt) {
    const std::string ruta = sample_file("AB80615b.txt");
    EXPECT_EQ(captura_archivo(services, ruta), "08/06/15");

    EXPECT_EQ(db->query(R"(SELECT * FROM "Archivos Alta")"),
              (std::vector<ResultRow>{{"AB80615b.txt", "08/06/15"}}));
    EXPECT_EQ(db->query(R"(SELECT archivo, fech_arch FROM "Riruzozs alta")"),
              (std::vector<ResultRow>{{"AB80615b.txt", "08/06/15"}}));
    EXPECT_EQ(
        report.messages,
        (std::vector<JobMessage>{{"Fin de importación", "Se capturaron  1 registros muestra"}}));
    // The window's pointer for the whole pick; the hourglass over every
    // window goes before the closing message.
    EXPECT_EQ(report.events, (std::vector<std::string>{
                                 "working", "working", "hourglass", "no hourglass",
                                 "Fin de importación|Se capturaron  1 registros muestra", "done"}));
}

TEST_F(CapturaArchivo, TheSameFileTwiceIsRefusedWithoutImport) {
    const std::string ruta = sample_file("AB80615.txt");
    captura_archivo(services, ruta);
    report.messages.clear();

    captura_archivo(services, ruta);
    EXPECT_EQ(report.messages,
              (std::vector<JobMessage>{{"Error en Archivo", "Archivo ya capturado"}}));
    EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Riruzozs alta")"), 1);
    EXPECT_FALSE(report.busy);
}

// A file that is no sample file (binary, UTF-16, or one that stores no
// sample) is not entered: once corrected, a file of that name imports.
TEST_F(CapturaArchivo, AFileThatStoresNothingLeavesItsNameFreeForTheRightFile) {
    struct Case {
        const char* what;
        std::string content;
        std::size_t messages;
    };
    std::string utf16 = "\xFF\xFE";
    for (char c : texto({"CI MEXCCO01", linea_fecha("Jun", "15", "10:45"), "COLLECTION"})) {
        utf16 += c;
        utf16 += '\0';
    }
    static const char kBinary[] = "PK\x03\x04\x14\0\0\0\x08\0\n\x89PNG\r\n\x1A\n\0\0\0\rIHDR\n";
    const Case cases[] = {
        {"binary", std::string(kBinary, sizeof kBinary - 1), 1},
        {"UTF-16", utf16, 1},
        {"empty", "", 1},
        {"a single line", "CI MEXCCO01\r\n", 1},
    };
    for (const Case& c : cases) {
        report.messages.clear();
        const std::string ruta = dir.write("muestras/AB80615.txt", c.content).string();
        captura_archivo(services, ruta);
        EXPECT_EQ(report.messages.size(), c.messages) << c.what;
        EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Archivos Alta")"), 0) << c.what;
        EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Riruzozs alta")"), 0) << c.what;
        EXPECT_FALSE(report.busy) << c.what;
        EXPECT_FALSE(report.waiting) << c.what;
    }

    report.messages.clear();
    captura_archivo(services, sample_file("AB80615.txt"));
    EXPECT_EQ(
        report.messages,
        (std::vector<JobMessage>{{"Fin de importación", "Se capturaron  1 registros muestra"}}));
    EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Archivos Alta")"), 1);
}

TEST_F(CapturaArchivo, ACancelledPickChangesNothing) {
    EXPECT_EQ(captura_archivo(services, ""), "");
    EXPECT_TRUE(report.messages.empty());
    EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Archivos Alta")"), 0);
    EXPECT_EQ(report.events, (std::vector<std::string>{"working", "done"}));
}

TEST_F(CapturaArchivo, AnyOtherFailureToEnterTheFileIsTheDatabasesAndImportsNothing) {
    // Without "Archivos Alta" the entry fails: one message naming the file
    // and the engine's reason, and no row is tried.
    db->exec("PRAGMA foreign_keys = OFF");
    db->exec(R"(DROP TABLE "Archivos Alta")");
    db->exec("PRAGMA foreign_keys = ON");
    const std::string ruta = sample_file("AB80615.txt");
    captura_archivo(services, ruta);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error en Archivo");
    EXPECT_EQ(report.messages[0].text, "No se pudo capturar el archivo " + ruta +
                                           ".\nLa base de datos respondió: no such table: Archivos "
                                           "Alta\nNo se guardó ningún registro del archivo.");
    EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Riruzozs alta")"), 0);
    EXPECT_FALSE(database.in_transaction());
    EXPECT_FALSE(report.busy);
}

}  // namespace
}  // namespace rejections::testing
