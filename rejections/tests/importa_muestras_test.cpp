/*
 * Tests the sample-file import, importa_muestras, through an ImportFixture whose report, store,
 * services and db the tests read. Each test builds the file's text from line lists (bloque,
 * registros and operator+ compose them; texto joins them), has importa write it, enter it in
 * "Archivos Alta" and run the import, then checks three things: the job messages in report, the
 * rows left in "Riruzozs alta" (through filas and campo, by zero-based column), and that the
 * sample file was closed. filas and campo only show what the last importa left, so they come after
 * it.
 */
#include "importa_muestras.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "import_fixture.h"
#include "sample_file_text.h"

namespace rejections::testing {
namespace {

using testsupport::JobMessage;

using Lines = std::vector<std::string>;
using Field = std::optional<std::string>;

// Every record and "CI" line in these tests names this central, so records belong to the block
// they sit in; the expected row shows it stored in column 9.
constexpr const char* kCentral = "MEXCCO01";
constexpr const char* kNombre = "AB80615.txt";

// The two spaces before the count are part of the program's text; for example, fin(4) expects "Se
// capturaron  4 registros muestra".
JobMessage fin(int rows) {
    return {"Fin de importación", "Se capturaron  " + std::to_string(rows) + " registros muestra"};
}
// Some messages come with no title; their JobMessage holds std::nullopt there.
JobMessage sin_titulo(const std::string& text) {
    return {std::nullopt, text};
}

// A whole block: "CI", date, kind, "LA", one sample per record, "RE" and the
// records' detail lines. Collection blocks when rating is false.
Lines bloque(const std::vector<Registro>& registros, bool rating = false,
             const std::string& fecha = linea_fecha("Jun", "15", "10:45")) {
    Lines lines = {"CI " + std::string(kCentral), fecha, rating ? "RATING" : "COLLECTION",
                   "LARGA DISTANCIA"};
    // Each sample's rest is "TRcd 000" followed by a rising figure, so a record's column 21 shows
    // which sample it matched. The first sample gets "TRcd 00012" and the second "TRcd 00013";
    // with 200 samples the last is "TRcd 000211", which reads as 211.
    int figure = 12;
    for (const Registro& r : registros) {
        lines.push_back(linea_muestra(r, rating, "TRcd 000" + std::to_string(figure++)));
    }
    lines.push_back("REGISTROS");
    for (const Registro& r : registros) {
        lines.push_back(linea_detalle(r));
    }
    return lines;
}

// Takes a by value, so the left list is copied and the caller's lists stay unchanged.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Numbers the records from first. For example, registros(3, 10) gives records 10, 11 and 12, whose
// called numbers in column 3 end in those figures (5551210010).
std::vector<Registro> registros(int count, int first = 1) {
    std::vector<Registro> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(registro(kCentral, first + i));
    }
    return out;
}

class ImportaMuestras : public ImportFixture {
protected:
    // Writes the sample file as given (Windows-1252), enters it in
    // "Archivos Alta" as the file pick does, and imports it.
    void importa(const std::string& content) {
        // ruta keeps the written path so sample_file_open can look for it among the open
        // descriptors.
        ruta = dir.write(kNombre, content);
        // The file is entered before the import. The failure tests find "Archivos Alta" empty
        // afterwards, so a failed import also takes this entry away.
        store.begin();
        store.insertFile(kNombre, "08/06/15");
        importa_muestras(services, ruta, kNombre);
    }
    void importa(const Lines& lines) { importa(texto(lines)); }

    // Ordering by id gives the rows in the order they were inserted, which is the file's order.
    std::vector<ResultRow> filas() {
        return db->query(R"(SELECT * FROM "Riruzozs alta" ORDER BY id)");
    }
    // One field of every stored row, in file order.
    std::vector<Field> campo(int field) {
        std::vector<Field> out;
        for (const ResultRow& row : filas()) {
            out.push_back(row.at(field));
        }
        return out;
    }

    // Whether this process still holds the sample file open.
    bool sample_file_open() const {
        // On Linux each entry in /proc/self/fd is a link to the file held open by that descriptor.
        // The error_code overload returns an empty path for entries it can't read, and an empty
        // path never equals ruta.
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            if (std::filesystem::read_symlink(fd.path(), error) == ruta) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path ruta;
};

// The second block begins at its date line with no "CI", and it carries its own date and figure.
TEST_F(ImportaMuestras, CollectionBlockStoresEveryRecordWithTheBlocksData) {
    // After a block's last record the import waits for a date line again:
    // a second block may follow without a "CI".
    const Lines second = {linea_fecha("Jun", "16", "11:00"),
                          "COLLECTION",
                          "LARGA DISTANCIA",
                          linea_muestra(registro(kCentral, 4), false, "TRcd 00020"),
                          "REGISTROS",
                          linea_detalle(registro(kCentral, 4))};
    importa(bloque(registros(3)) + second);

    // One closing message counts the rows of both blocks, 3 + 1.
    EXPECT_EQ(report.messages, std::vector<JobMessage>{fin(4)});
    const std::vector<ResultRow> rows = filas();
    ASSERT_EQ(rows.size(), 4u);
    // Column 21 holds the matched sample's figure, 24 the block's date and time, 25 the date given
    // to insertFile, and 26 the file name.
    const ResultRow expected = {
        "1",        "09",         "031",        "5551210001", "5557654321",
        "1",        "10:30:15",   "08/06/14",   "00:01:30",   "MEXCCO01",
        "0012",     "0034",       "E07",        "LR1",        "16",
        "01",       "CAR",        "CF7",        "XS8",        "RI9",
        "ID1",      "12",         std::nullopt, "1",          "08/06/15 10:45",
        "08/06/15", "AB80615.txt"};
    EXPECT_EQ(rows[0], expected);
    EXPECT_EQ(campo(3),
              (std::vector<Field>{"5551210001", "5551210002", "5551210003", "5551210004"}));
    // The figures 12, 13 and 14 come from bloque's counter; 20 comes from the second block's "TRcd
    // 00020".
    EXPECT_EQ(campo(21), (std::vector<Field>{"12", "13", "14", "20"}));
    // The fourth row takes the second block's date, so each block's date line applies only to the
    // records under it.
    EXPECT_EQ(campo(24), (std::vector<Field>{"08/06/15 10:45", "08/06/15 10:45", "08/06/15 10:45",
                                             "08/06/16 11:00"}));
    // Every successful or stopped import in these tests ends with report.waiting false and the
    // file closed.
    EXPECT_FALSE(report.waiting);
    EXPECT_FALSE(sample_file_open());
}

// The same records under "RATING" are stored with three fields moved, and column 23 becomes "0"
// where Collection stores "1".
TEST_F(ImportaMuestras, RatingBlockTakesItsOwnFieldOrder) {
    importa(bloque(registros(2), /*rating=*/true));

    EXPECT_EQ(report.messages, std::vector<JobMessage>{fin(2)});
    // The record's 17th, 18th and 19th fields land in 18, 19 and 17.
    EXPECT_EQ(campo(17), (std::vector<Field>{"RI9", "RI9"}));
    EXPECT_EQ(campo(18), (std::vector<Field>{"CF7", "CF7"}));
    EXPECT_EQ(campo(19), (std::vector<Field>{"XS8", "XS8"}));
    EXPECT_EQ(campo(23), (std::vector<Field>{"0", "0"}));
    // The samples matched, so the error code came from their 9th field.
    EXPECT_EQ(campo(21), (std::vector<Field>{"12", "13"}));
}

// Matching goes by the sample's kind and the record. con_duracion takes 12. sin_duracion matches
// the "XRsd 7" sample under LOCAL, so its 7 goes to column 22, not 21. sin_muestra has no sample.
// otro_tipo is local, but its only sample is under LARGA DISTANCIA. doble appears twice and takes
// the first one, 51.
TEST_F(ImportaMuestras, RecordsTakeTheFigureOfTheFirstSampleTheyMatch) {
    Registro con_duracion = registro(kCentral, 1);
    Registro sin_duracion = registro(kCentral, 2);
    sin_duracion.d[8] = "000000";
    sin_duracion.d[15] = "FF";  // no access prefix: a local ("LO") sample
    Registro sin_muestra = registro(kCentral, 3);
    sin_muestra.d[12] = "E99";
    Registro otro_tipo = registro(kCentral, 4);
    otro_tipo.d[15] = "FF";
    Registro doble = registro(kCentral, 5);

    importa(Lines{"CI MEXCCO01", linea_fecha("Jun", "15", "10:45"), "COLLECTION", "LARGA DISTANCIA",
                  linea_muestra(con_duracion, false, "TRcd 00012"),
                  linea_muestra(otro_tipo, false, "TRcd 00044"),  // under LA, record is LO
                  linea_muestra(doble, false, "TRcd 00051"), "LOCAL",
                  linea_muestra(sin_duracion, false, "XRsd 7"),
                  linea_muestra(doble, false, "TRcd 00052"), "REGISTROS",
                  linea_detalle(con_duracion), linea_detalle(sin_duracion, 163),
                  linea_detalle(sin_muestra), linea_detalle(otro_tipo), linea_detalle(doble)});

    EXPECT_EQ(report.messages, std::vector<JobMessage>{fin(5)});
    EXPECT_EQ(campo(21),
              (std::vector<Field>{"12", std::nullopt, std::nullopt, std::nullopt, "51"}));
    EXPECT_EQ(campo(22),
              (std::vector<Field>{std::nullopt, "7", std::nullopt, std::nullopt, std::nullopt}));
    // The zero duration "000000" is stored as "00:00:00"; the others show the records' usual 1:30.
    EXPECT_EQ(campo(8),
              (std::vector<Field>{"00:01:30", "00:00:00", "00:01:30", "00:01:30", "00:01:30"}));
}

// The day is written "5|", a one-digit day. With the year set to 2011 the stored value is
// yy/mm/dd: "11/03/05 08:05".
TEST_F(ImportaMuestras, DateLineWithAOneDigitDay) {
    services.anio_actual = 2011;
    importa(bloque(registros(1), false, linea_fecha("Mar", "5|", "08:05")));
    EXPECT_EQ(campo(24), std::vector<Field>{"11/03/05 08:05"});
}

// A new "CI" while samples still wait for records is told once per kind, with the count of samples
// waiting, and the import goes on.
TEST_F(ImportaMuestras, NewCentralWhileSamplesWaitForTheirRecords) {
    // Two Collection samples and no "RE"; then three Rating samples of which
    // one record arrived.
    const Lines waiting_samples = {"CI MEXCCO01",
                                   linea_fecha("Jun", "15", "10:45"),
                                   "COLLECTION",
                                   "LARGA DISTANCIA",
                                   linea_muestra(registro(kCentral, 1), false, "TRcd 00012"),
                                   linea_muestra(registro(kCentral, 2), false, "TRcd 00013")};
    Lines waiting_records = bloque(registros(3, 10), true);
    // Drops the last two detail lines, so only record 10 of the three Rating samples arrives; the
    // message still says 3 were expected.
    waiting_records.resize(waiting_records.size() - 2);
    importa(waiting_samples + waiting_records + bloque(registros(1, 20)));

    EXPECT_EQ(
        report.messages,
        (std::vector<JobMessage>{
            {"Error de Importación",
             "Muestra sin detalles en alguna central en Collection, se esperaban  2 registros."},
            {"Error de Importación",
             "Muestra sin detalles en alguna central en Rating, se esperaban  3 registros."},
            fin(2)}));
    EXPECT_EQ(campo(3), (std::vector<Field>{"5551210010", "5551210020"}));
}

// The first and third records' detail lines are 150 characters long and become otra; the next
// block's last line does too. Only records 2 and 10 are stored. The three such lines give one
// message, which names the central from the 11th field.
TEST_F(ImportaMuestras, DetailLinesOfAnotherLengthAreCountedButNotStored) {
    // A line of 150 characters whose 11th field names the central.
    std::string otra = "|1|2|3|4|5|6|7|8|9|10|MEXICO CENTRO|";
    otra.append(150 - otra.size(), '-');
    Lines lines = bloque(registros(3));
    lines[lines.size() - 3] = otra;
    // The trailing blanks leave record 2's line at its usual length, so it is still stored.
    lines[lines.size() - 2] += "   ";  // trailing blanks don't count
    lines.back() = otra;
    Lines next = bloque(registros(2, 10));
    next.back() = otra;
    importa(lines + next);

    EXPECT_EQ(report.messages, (std::vector<JobMessage>{
                                   {"Error en importación",
                                    "Central: MEXICO CENTRO datos de Collection, validar directo "
                                    "de  muestra."},
                                   fin(2)}));
    EXPECT_EQ(campo(3), (std::vector<Field>{"5551210002", "5551210010"}));
}

// Only 200 samples are kept per block. The 201st record copies the first, so it matches sample 1,
// and every block gives one warning and 201 rows.
TEST_F(ImportaMuestras, MoreThan200SamplesWarnsOncePerBlock) {
    // 201 samples; the 201st record repeats the first, so every record
    // matches a kept sample.
    auto block = [](bool rating) {
        std::vector<Registro> regs = registros(200);
        regs.push_back(regs.front());
        regs.back().d[3] = "5550000201";
        Lines lines = bloque(regs, rating);
        return lines;
    };
    importa(block(false) + block(true));

    const JobMessage warning = {
        "Error en muestras",
        "Más de 200 muestras, por procesar, puede haber incompatibilidad en "
        "duraciones"};
    EXPECT_EQ(report.messages, (std::vector<JobMessage>{warning, warning, fin(402)}));
    const std::vector<Field> figures = campo(21);
    ASSERT_EQ(figures.size(), 402u);
    EXPECT_EQ(figures[0], "12");
    // Row 199 matched sample 200, whose figure is 12 + 199 = 211.
    EXPECT_EQ(figures[199], "211");
    EXPECT_EQ(figures[200], "12");  // the first sample matched again
}

// With 201 samples and only the records of the last two, record 200 is stored. Record 201 has no
// held sample, so the import stops: the third block is never read, and what was stored so far
// stays.
TEST_F(ImportaMuestras, RecordBeyondTheHeldSamplesStopsTheImportKeepingWhatWasStored) {
    std::vector<Registro> regs = registros(201);
    Lines lines = bloque(regs);
    // The records of the last two samples: the 201st was not kept.
    lines.erase(lines.end() - 201, lines.end() - 2);
    importa(bloque(registros(1, 500)) + lines + bloque(registros(1, 600)));

    EXPECT_EQ(report.messages,
              (std::vector<JobMessage>{{"Error en muestras",
                                        "Más de 200 muestras, por procesar, puede haber "
                                        "incompatibilidad en duraciones"},
                                       sin_titulo("Demasiados registros en muestra  201")}));
    // What was stored before the stop is lasting, seen from another connection.
    SqliteDb other(dir.path() / "riruzozs.mdb");
    EXPECT_EQ(other.scalar(R"(SELECT count(*) FROM "Riruzozs alta")"), 2);
    EXPECT_EQ(campo(3), (std::vector<Field>{"5551210500", "5551210200"}));
    EXPECT_FALSE(report.waiting);
    EXPECT_FALSE(sample_file_open());
}

// A month name the import does not know stops it after the first block's row, with the same
// message kind as an overflow, counting 0.
TEST_F(ImportaMuestras, UnknownMonthStopsTheImport) {
    importa(bloque(registros(1)) +
            bloque(registros(1, 2), false, linea_fecha("Jux", "15", "10:45")) +
            bloque(registros(1, 3)));

    EXPECT_EQ(report.messages,
              std::vector<JobMessage>{sin_titulo("Demasiados registros en muestra  0")});
    EXPECT_EQ(campo(3), std::vector<Field>{"5551210001"});
    EXPECT_FALSE(report.waiting);
    EXPECT_FALSE(sample_file_open());
}

// "REGISTROS" with no samples sends the import back to waiting for a date line. The detail line
// after it is skipped, told once, and counted in the closing message.
TEST_F(ImportaMuestras, ReWithoutSamplesWaitsForADateLineAgain) {
    const Lines empty_block = {"CI MEXCCO01", linea_fecha("Jun", "15", "10:45"),
                               "COLLECTION",  "LARGA DISTANCIA",
                               "REGISTROS",   linea_detalle(registro(kCentral, 1))};
    importa(empty_block + bloque(registros(1, 2)));

    const JobMessage closing = {
        "Fin de importación",
        "Se capturaron  1 registros muestra\nSe omitió 1 línea fuera de bloque."};
    EXPECT_EQ(report.messages, (std::vector<JobMessage>{
                                   {"Error en archivo", "Se esperaba inicio de bloque"}, closing}));
    EXPECT_EQ(campo(3), std::vector<Field>{"5551210002"});
}

// A file whose first block can't be found is no sample file: the import
// stops with one message naming it, and nothing of it stays.
TEST_F(ImportaMuestras, AFileThatIsNoSampleFileStopsWithOneMessageAndLeavesNothing) {
    // UTF-16 little-endian text: the byte-order mark, then each byte of the real text followed by
    // a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (char c : texto(bloque(registros(2)))) {
        utf16 += c;
        utf16 += '\0';
    }
    std::string binary;
    // Bytes running through every value, so the content is not text.
    for (int i = 0; i < 3000; ++i) {
        binary += static_cast<char>(i * 7 % 256);
    }
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"binary", binary},
        {"UTF-16", utf16},
        {"text of another kind", texto({"Reporte mensual", "Central Norte", "Total 12"})},
        {"a central's line, then text of another kind",
         texto({"CIUDAD DE MEXICO", "Reporte mensual", "Total 12"})},
    };
    for (const Case& c : cases) {
        report.messages.clear();
        importa(c.content);
        const std::vector<JobMessage> expected = {
            {"Error en archivo", "Se esperaba inicio de bloque\nEl archivo " + ruta.string() +
                                     " no es un archivo de muestras: no se guardó ningún "
                                     "registro."}};
        EXPECT_EQ(report.messages, expected) << c.what;
        EXPECT_TRUE(filas().empty()) << c.what;
        EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Archivos Alta")"), 0) << c.what;
        EXPECT_FALSE(report.waiting) << c.what;
        EXPECT_FALSE(sample_file_open()) << c.what;
    }
}

// Once a block was read, stray lines where a block should begin (a page
// header repeated) are told once and skipped: every good record is stored,
// and the closing message counts the lines skipped.
TEST_F(ImportaMuestras, StrayLinesBetweenBlocksAreToldOnceSkippedAndCounted) {
    // Once a good block was read, stray lines get one message however many there are. The closing
    // count adds up all of them: 2, then 1 + 2 = 3, then 1.
    const JobMessage fuera = {"Error en archivo", "Se esperaba inicio de bloque"};
    const Lines cabecera = {"REPORTE DE RECHAZOS", "PAGINA 2"};
    struct Case {
        const char* what;
        Lines lines;
        std::vector<JobMessage> expected;
        long long rows;
    };
    const Case cases[] = {
        {"two before the third block",
         bloque(registros(4)) + bloque(registros(4, 5)) + cabecera + bloque(registros(2, 9)),
         {fuera,
          {"Fin de importación",
           "Se capturaron  10 registros muestra\nSe omitieron 2 líneas fuera de bloque."}},
         10},
        {"one, then the header again further on",
         bloque(registros(1)) + Lines{"PAGINA 2"} + bloque(registros(1, 2)) + cabecera +
             bloque(registros(1, 3)),
         {fuera,
          {"Fin de importación",
           "Se capturaron  3 registros muestra\nSe omitieron 3 líneas fuera de bloque."}},
         3},
        {"one after the last block",
         bloque(registros(2)) + Lines{"FIN DEL REPORTE"},
         {fuera,
          {"Fin de importación",
           "Se capturaron  2 registros muestra\nSe omitió 1 línea fuera de bloque."}},
         2},
    };
    for (const Case& c : cases) {
        report.messages.clear();
        // The fixture's database lasts through the loop, so each case starts from empty tables;
        // that lets "Archivos Alta" hold exactly the one entry.
        db->exec(R"(DELETE FROM "Riruzozs alta")");
        db->exec(R"(DELETE FROM "Archivos Alta")");
        importa(c.lines);
        EXPECT_EQ(report.messages, c.expected) << c.what;
        EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Riruzozs alta")"), c.rows) << c.what;
        EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Archivos Alta")"), 1) << c.what;
        EXPECT_FALSE(sample_file_open()) << c.what;
    }
}

// The figure is read after the rest's first five characters. "T12" is too short, so "Error de
// formato" is told, and the row is still stored with no figure or duration.
TEST_F(ImportaMuestras, SampleRestTooShortForItsFigure) {
    const Registro r = registro(kCentral, 1);
    importa(Lines{"CI MEXCCO01", linea_fecha("Jun", "15", "10:45"), "COLLECTION", "LARGA DISTANCIA",
                  linea_muestra(r, false, "T12"), "REGISTROS", linea_detalle(r)});

    EXPECT_EQ(report.messages, (std::vector<JobMessage>{sin_titulo("Error de formato"), fin(1)}));
    EXPECT_EQ(campo(21), std::vector<Field>{std::nullopt});
    EXPECT_EQ(campo(22), std::vector<Field>{std::nullopt});
}

// The figure after a rest's first five characters is read as Val reads it;
// one too large to hold is told by its error number and the row is stored
// without it.
TEST_F(ImportaMuestras, SampleFiguresAreReadAsValReadsThem) {
    // After "TRcd " the figures read as 12; as 12 again, since Val skips the inner blank; 2.5 into
    // column 22 from the "X" sample; 16 from hex &H10; overflow, error 6; and 1, since the comma
    // ends the number.
    const std::vector<std::string> restos = {"TRcd 00012", "TRcd 1 2 min", "XRsd 2.5kg",
                                             "TRcd &H10",  "TRcd 1e400",   "TRcd 1,5"};
    std::vector<Registro> regs = registros(static_cast<int>(restos.size()));
    regs[2].d[8] = "000000";  // no duration, as its "X" sample says
    Lines lines = {"CI MEXCCO01", linea_fecha("Jun", "15", "10:45"), "COLLECTION",
                   "LARGA DISTANCIA"};
    for (std::size_t i = 0; i < regs.size(); ++i) {
        lines.push_back(linea_muestra(regs[i], false, restos[i]));
    }
    lines.push_back("REGISTROS");
    for (const Registro& r : regs) {
        lines.push_back(linea_detalle(r));
    }
    importa(lines);

    // Only the 1e400 overflow is told; its row is stored and counted, with column 21 empty.
    EXPECT_EQ(report.messages, (std::vector<JobMessage>{sin_titulo("Error:  6"), fin(6)}));
    EXPECT_EQ(campo(21), (std::vector<Field>{"12", "12", std::nullopt, "16", std::nullopt, "1"}));
    EXPECT_EQ(campo(22), (std::vector<Field>{std::nullopt, std::nullopt, "2.5", std::nullopt,
                                             std::nullopt, std::nullopt}));
}

// The trigger refuses any row whose tr equals 'ZZ', and regs[2].d[1] becomes that. Each refused
// row gets its own message, an unknown central or error 3000, and is left out of the closing count
// of 2.
TEST_F(ImportaMuestras, RowsTheDatabaseRefusesKeepTheirMessageAndAreNotCounted) {
    db->exec(R"(CREATE TRIGGER refuse BEFORE INSERT ON "Riruzozs alta" WHEN new.tr = 'ZZ'
                BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    std::vector<Registro> regs = registros(4);
    regs[1].d[9] = "XXXXXX99";  // no such central
    regs[2].d[1] = "ZZ";
    importa(bloque(regs));

    EXPECT_EQ(report.messages, (std::vector<JobMessage>{sin_titulo("Error en CLLI:XXXXXX99"),
                                                        sin_titulo("Error:  3000"), fin(2)}));
    EXPECT_EQ(campo(3), (std::vector<Field>{"5551210001", "5551210004"}));
}

TEST_F(ImportaMuestras, RowsThatCannotBeMadeLastingAreNotReportedAsStored) {
    // With the central checked only at the end, the commit itself fails.
    std::vector<Registro> regs = registros(2);
    regs[1].d[9] = "XXXXXX99";
    ruta = dir.write(kNombre, texto(bloque(regs)));
    store.begin();
    store.insertFile(kNombre, "08/06/15");
    // The foreign-key check waits for the commit, so the bad central fails the commit itself. Then
    // nothing stays, not even the file's entry, and one "Error en Archivo" message is left.
    database.execute_script("PRAGMA defer_foreign_keys = ON");  // until the next commit
    importa_muestras(services, ruta, kNombre);

    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].title, "Error en Archivo");
    EXPECT_TRUE(report.messages[0].text.starts_with("No se pudo capturar el archivo " +
                                                    ruta.string() + ".\n"))
        << report.messages[0];
    EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Riruzozs alta")"), 0);
    EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Archivos Alta")"), 0);
    EXPECT_FALSE(report.waiting);
    EXPECT_FALSE(sample_file_open());
}

TEST_F(ImportaMuestras, TheLastLineOfTheFileCountsWhateverItsLineEnd) {
    struct Case {
        const char* name;
        std::string content;
    };
    // texto ends lines with CR LF by default, so cutting two characters leaves the last line with
    // no line end.
    std::string unended = texto(bloque(registros(2)));
    unended.resize(unended.size() - 2);
    const Case cases[] = {
        {"CR LF, no end after the last line", unended},
        {"LF", texto(bloque(registros(2)), "\n")},
        {"CR", texto(bloque(registros(2)), "\r")},
    };
    for (const Case& c : cases) {
        db->exec(R"(DELETE FROM "Archivos Alta")");
        report.messages.clear();
        importa(c.content);
        EXPECT_EQ(report.messages, std::vector<JobMessage>{fin(2)}) << c.name;
        EXPECT_EQ(campo(3), (std::vector<Field>{"5551210001", "5551210002"})) << c.name;
    }
}

// Headings, rulers, totals, blank lines and stars must not break the block or be taken as samples
// or records, and the leading "***" on the last detail must not stop it being stored.
TEST_F(ImportaMuestras, ListingFurnitureAndSkippedBlocksAreNotData) {
    Lines lines = bloque(registros(2));
    // Headings, rulers, stars and indentation among the samples and records.
    lines.insert(lines.begin() + 4, "|TR|RD|NUMERO A|");
    lines.insert(lines.begin() + 4, "MUESTRAS DE RECHAZO");
    lines.insert(lines.end() - 1, "______________");
    lines.insert(lines.end() - 1, "TOTAL 2");
    lines.insert(lines.end() - 1, "");
    lines.back() = "   ***" + lines.back();
    lines[0] = "**** CI MEXCCO01 ****";
    // A block to skip: the "SI" line, two lines of any kind, then up to a blank line.
    const Lines skipped = {"CI MEXCCO01",
                           linea_fecha("Jun", "15", "10:45"),
                           "SIN REGISTROS",
                           "",
                           "CI",
                           linea_detalle(registro(kCentral, 9)),
                           "FE",
                           "   "};
    importa(skipped + lines);

    EXPECT_EQ(report.messages, std::vector<JobMessage>{fin(2)});
    EXPECT_EQ(campo(3), (std::vector<Field>{"5551210001", "5551210002"}));
}

TEST_F(ImportaMuestras, TextIsReadInWindows1252AndStoredAsUtf8) {
    Registro r = registro(kCentral, 1);
    // In Windows-1252, \xD1 is Ñ; it is stored as its two UTF-8 bytes.
    r.d[16] = "CA\xD1";  // one character in the file, two bytes in UTF-8
    importa(bloque({r}));
    EXPECT_EQ(campo(16), std::vector<Field>{"CAÑ"});
}

// importa would write the file, so the import runs directly on a path that doesn't exist. The
// error number 53 is shown, and the entry made before it is taken away again.
TEST_F(ImportaMuestras, MissingFileShowsItsErrorNumberAndLeavesItUnentered) {
    store.begin();
    store.insertFile(kNombre, "08/06/15");
    importa_muestras(services, dir.path() / kNombre, kNombre);
    EXPECT_EQ(report.messages, std::vector<JobMessage>{sin_titulo("Error:  53")});
    EXPECT_FALSE(report.waiting);
    EXPECT_EQ(db->scalar(R"(SELECT count(*) FROM "Archivos Alta")"), 0);
}

}  // namespace
}  // namespace rejections::testing
