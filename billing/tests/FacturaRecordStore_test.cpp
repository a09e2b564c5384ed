// The importer's store on factura.mdb made by the program's own schema
// code, through the database layer.

#include "FacturaRecordStore.h"

#include <gtest/gtest.h>

#include <string>

#include "FacturaDatabase.h"
#include "billing_dump.h"
#include "database/database.h"
#include "import_doubles.h"
#include "importa_arch.h"
#include "recorded_job_report.h"
#include "temp_dir.h"

namespace {

using billing::FacturaRecordStore;
using billingtest::dumpLines;
using billingtest::numberedRecord;
using billingtest::RecordType;
using testsupport::RecordedJobReport;

// Each test gets its own temporary folder and a fresh database from the program's schema code, so
// no test sees another's rows.
class FacturaStore : public testing::Test {
protected:
    testsupport::TempDir dir;
    db::Database base{billing::create_factura_database(dir.path())};
    RecordedJobReport reporter;

    // The digits are written as llamadas.txt through dumpLines and imported with a store that
    // lives only for this call; its destructor rolls back whatever the import left open.
    long long import(const std::string& stream) {
        FacturaRecordStore store(base);
        return billing::importa_arch(dir.write("llamadas.txt", dumpLines(stream, 64)), store,
                                     reporter);
    }
    // Joins one column of every prueba row with commas; the tests compare an emptied view with "",
    // so no rows must read as empty text.
    std::string pruebaColumn(const std::string& column) {
        return base.scalar("SELECT group_concat(" + column + ", ',') FROM prueba").to_text();
    }
};

TEST_F(FacturaStore, ImportedRecordsShowInPruebaWithTheirTypes) {
    EXPECT_EQ(import(billingtest::recordDigits(RecordType::Type01, {{3, "0A"}}) +
                     numberedRecord(RecordType::Type02, 9)),
              2);
    // The counter key is left to the database by the store's insert, so the two rows get 1 and 2.
    EXPECT_EQ(base.scalar("SELECT group_concat(Id) FROM \"Facturación Detallada\"").to_text(),
              "1,2");
    EXPECT_EQ(pruebaColumn("[Tipo servicio]"), "01,02");
    EXPECT_EQ(pruebaColumn("[Longitud registro]"), "110,162");
    EXPECT_EQ(pruebaColumn("[Causa de Salida]"), "0A,03");
    EXPECT_EQ(pruebaColumn("[Ident llamada]"), "-1,-1");
    EXPECT_EQ(pruebaColumn("[Secuencia registro]"), "16,9");
    EXPECT_EQ(pruebaColumn("[Fecha inicio fact]"), "97/03/15,97/03/15");
    EXPECT_EQ(pruebaColumn("[Ruta salida]"), "ABCDEFG,ABCDEFG");
    EXPECT_EQ(pruebaColumn("[Servicio Red Inteligente]"),
              "2626262626262626262626262626,2626262626262626262626262626");
    // Checks the stored type, not only the text, of the sequence column.
    EXPECT_EQ(pruebaColumn("typeof([Secuencia registro])"), "integer,integer");
    EXPECT_FALSE(base.in_transaction());
}

// A row the database refuses ends the import and nothing of the file stays;
// the message gives the engine's words, not the statement.
TEST_F(FacturaStore, ARefusedRowStoresNothingOfTheFileAndShowsNoStatement) {
    // The third record repeats sequence 2, so this index makes the database refuse it after two
    // rows went in.
    base.execute_script(
        "CREATE UNIQUE INDEX una_secuencia ON \"Facturación Detallada\" (\"Secuencia registro\")");
    const long long stored =
        import(numberedRecord(RecordType::Type01, 1) + numberedRecord(RecordType::Type01, 2) +
               numberedRecord(RecordType::Type01, 2) + numberedRecord(RecordType::Type01, 3));
    EXPECT_EQ(stored, 0);
    // Four events come from the reading sign going on and off, and the fifth is the only message.
    ASSERT_EQ(reporter.events.size(), 5u);
    // Two records were added before the refusal, so the message names count + 1 = 3.
    EXPECT_EQ(
        reporter.events[4].rfind("Error de Importación|No se pudo capturar el registro 3 ", 0), 0u)
        << reporter.events[4];
    EXPECT_NE(reporter.events[4].find("UNIQUE constraint failed"), std::string::npos);
    EXPECT_EQ(reporter.events[4].find("INSERT"), std::string::npos);
    // The two rows that went in were rolled back with the rest of the file.
    EXPECT_EQ(pruebaColumn("[Secuencia registro]"), "");
    EXPECT_FALSE(base.in_transaction());
}

// The store is destroyed without commit; its destructor rolls the open transaction back.
TEST_F(FacturaStore, RowsAddedButNotCommittedGoWithTheStore) {
    {
        FacturaRecordStore store(base);
        store.begin();
        billing::BillingRecord record;
        const std::string digits = numberedRecord(RecordType::Type01, 4);
        // Decodes the digits as a type 01 record of 110 digits, the length that type shows in
        // prueba.
        billing::decodeRecord(digits, 110, record);
        store.add(record);
        EXPECT_TRUE(base.in_transaction());
    }
    EXPECT_FALSE(base.in_transaction());
    EXPECT_EQ(base.scalar("SELECT count(*) FROM prueba").to_text(), "0");
}

TEST_F(FacturaStore, AMissingStoreIsNamedAndNothingIsRead) {
    base.execute_script("DROP VIEW prueba; DROP TABLE \"Facturación Detallada\";");
    EXPECT_EQ(import(numberedRecord(RecordType::Type01, 1)), 0);
    // Only the message: the reading sign is never shown when begin fails.
    ASSERT_EQ(reporter.events.size(), 1u);
    EXPECT_EQ(reporter.events[0].rfind("Error de Importación|No se pudo capturar el archivo ", 0),
              0u)
        << reporter.events[0];
    EXPECT_NE(reporter.events[0].find("Facturación Detallada"), std::string::npos);
    EXPECT_FALSE(base.in_transaction());
}

// The dump that scripts/run hands to the demo: six calls, both types.
TEST_F(FacturaStore, TheDemoDumpImportsItsSixCalls) {
    FacturaRecordStore store(base);
    EXPECT_EQ(billing::importa_arch(BILLING_DEMO_FILE, store, reporter), 6);
    // Two blanks, because runtime::str leaves a leading blank for the sign.
    EXPECT_EQ(reporter.events.back(), "Fin de importación|Se capturaron  6 registros ");
    EXPECT_EQ(pruebaColumn("[Tipo servicio]"), "01,02,01,01,02,01");
    EXPECT_EQ(pruebaColumn("[Ruta salida]"), "TRONCO1,TRONCO2,CELULAR,TRONCO1,INTERNA,TRONCO3");
}

}  // namespace
