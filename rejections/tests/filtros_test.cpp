// The filter window, the record grid over its query and the totals window of
// riruzoz, through the program's services on a riruzozs.mdb made from the
// real schema.

#include <gtest/gtest.h>

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Filtra.h"
#include "Importadat.h"
#include "Module1.h"
#include "Totales.h"
#include "data_combo.h"
#include "data_control.h"
#include "database/database.h"
#include "print_server.h"
#include "program_folder.h"
#include "prueba.h"
#include "report_window.h"
#include "riruzozs_database.h"
#include "temp_dir.h"
#include "test_program.h"
#include "text_box.h"

namespace rejections::testing {
namespace {

using testsupport::TempDir;

// A stored sample: the fields the tests filter on; every other filtered
// column holds a text of its own.
struct Muestra {
    std::string rd;
    std::string numero_a;
    std::string clli;
    bool collection;
    std::string fech_arch;
    std::string archivo;
};

// Each test gets its own temporary folder holding a riruzozs.mdb built by create_riruzozs_file,
// and ProgramFolder points the program at that folder. Several tests depend on this:
// put_totals_report copies into the folder, and the missing-report message names a file inside it.
class FilterWindows : public ::testing::Test {
protected:
    // The two Centrales rows are why DBCombo1 holds 2 entries. They also supply the central names
    // the totals show. The connection closes when the constructor returns, before any window opens
    // the file.
    FilterWindows() {
        create_riruzozs_file(file);
        // A named Database lives only in this scope, so the file is not held open while the
        // program reads it.
        db::Database database(file);
        database.execute(
            "INSERT INTO Centrales VALUES ('MEXCCO01', 'Mexico Centro', '5ESS', 'Metro'), "
            "('GDLJAL02', 'Guadalajara Norte', 'AXE', 'Occidente')");
    }

    // store opens a connection of its own on each call, so it can run before or between windows
    // without sharing one.
    void store(const std::vector<Muestra>& muestras) {
        db::Database database(file);
        for (const Muestra& m : muestras) {
            // OR IGNORE lets samples that share an archivo reuse a single file entry instead of
            // failing on it. The 25 samples of TheCounterReadsTheRecordAndTheCount all share
            // CO80615.txt.
            database.execute("INSERT OR IGNORE INTO [Archivos Alta] VALUES (" +
                             db::quote(m.archivo) + ", " + db::quote(m.fech_arch) + ")");
            // Only the Muestra fields are quoted in. Every other column gets a fixed text, so a
            // filter on those columns matches all rows or none.
            database.execute(
                "INSERT INTO [Riruzozs alta] (tr, rd, numero_a, numero_b, t, hora, fecha, "
                "duracion, clli, irs, ire, err, lr, cs, pa, carrier, cf_ni, x_subscriber, "
                "red_inteligente, id_trafico, trcd, trsd, collection, f_recoleccion, "
                "fech_arch, archivo) VALUES ('1', " +
                db::quote(m.rd) + ", " + db::quote(m.numero_a) +
                ", '5550001', 'T', '10:45:00', '08/06/15', '00:01:30', " + db::quote(m.clli) +
                ", '101', '202', 'E7', 'LR1', 'CS2', '01', 'TEL', 'N', 'X', 'RI', 'ID9', 1, 0, " +
                (m.collection ? "1" : "0") + ", '08/06/15 10:45', " + db::quote(m.fech_arch) +
                ", " + db::quote(m.archivo) + ")");
        }
    }

    // The three samples most tests filter.
    void store_three() {
        // Worked cases: rd1 "16" keeps the first and third sample. te1 "R" keeps only the second,
        // the one without collection. fm1 "08/06/16" keeps only the second, by its file date.
        store({{"16", "5512345678", "MEXCCO01", true, "08/06/15", "CO80615.txt"},
               {"17", "5512340000", "MEXCCO01", false, "08/06/16", "CO80616.txt"},
               {"16", "3398765432", "GDLJAL02", true, "08/06/17", "CO80617.txt"}});
    }

    // The totals window, opened from the main window; null when it doesn't open.
    Totales* open_totals() {
        // A fresh main window is shown and Command4 is clicked. app.find returns null when the
        // totals did not stay loaded, for example on an empty database.
        main = app.show<Importadat>(forms::Modeless, modulo);
        main->findChild<QPushButton*>("Command4")->click();
        return app.find<Totales>();
    }

    // The totals' report file in the program folder, where riruzoz reads it.
    void put_totals_report() {
        // copy_file with default options fails if the target already exists, so each test calls
        // this at most once.
        std::filesystem::copy_file(std::filesystem::path(PROGRAM_DIR) / "totales.rpt",
                                   dir.path() / "totales.rpt");
    }

    Filtra* open_filters() {
        main = app.show<Importadat>(forms::Modeless, modulo);
        main->findChild<QPushButton*>("Command2")->click();
        // The found window is kept in filtra, so type, label, exclude and show_data act on the
        // most recently opened filters.
        return filtra = app.find<Filtra>();
    }

    // The text is set directly rather than typed key by key, but the labels follow it just the
    // same, as BoxesCopyTheirTextIntoTheirLabels checks.
    void type(const char* box, const QString& text) {
        filtra->findChild<forms::TextBox*>(box)->setText(text);
    }
    QString label(const char* name) { return filtra->findChild<QLabel*>(name)->text(); }
    void exclude() { filtra->findChild<QCheckBox*>("opcion")->setChecked(true); }
    void show_data() { filtra->findChild<QPushButton*>("Datos")->click(); }

    // The record grid's data control, null when the grid is not loaded.
    forms::DataControl* grid_data() {
        auto* grid = app.find<prueba>();
        // When the result is empty the grid is never loaded, so this yields null.
        return grid ? grid->findChild<forms::DataControl*>("Data1") : nullptr;
    }

    // The [# de A] of every row the grid shows.
    std::vector<std::string> shown_numbers() {
        std::vector<std::string> numbers;
        forms::DataControl* data = grid_data();
        // A missing grid reads as no rows, which lets an empty result compare equal to an empty
        // vector.
        if (data == nullptr)
            return numbers;
        auto& rs = data->recordset();
        rs.moveLast();
        // The loop walks from the first row to eof, collecting [# de A], the column the stored
        // numero_a values come back under.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            numbers.push_back(rs.field("# de A").to_text());
        return numbers;
    }

    TempDir dir;
    std::filesystem::path file = dir.path() / "riruzozs.mdb";
    ProgramFolder folder{dir.path()};
    Module1 modulo;
    forms::TestProgram app{"riruzoz"};
    Importadat* main = nullptr;
    Filtra* filtra = nullptr;
};

TEST_F(FilterWindows, TheMainWindowHidesWhileTheFiltersAreOpen) {
    ASSERT_NE(open_filters(), nullptr);
    EXPECT_EQ(filtra->windowTitle(), "Filtros");
    EXPECT_TRUE(filtra->isVisible());
    EXPECT_FALSE(main->isVisible());
    // The & in each caption marks the button's access key.
    const std::pair<const char*, const char*> buttons[] = {
        {"Datos", "Ver &datos"}, {"Command1", "L&impia Filtros"}, {"Cierra", "C&errar"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(filtra->findChild<QPushButton*>(name)->text(), caption) << name;
    // These labels hold the filter state but stay hidden from the user.
    for (const char* hidden : {"rd", "am", "fm", "fmh", "Resto"})
        EXPECT_FALSE(filtra->findChild<QLabel*>(hidden)->isVisible()) << hidden;

    // Closing the filters unloads them, rather than hiding them, and brings the main window back.
    filtra->findChild<QPushButton*>("Cierra")->click();
    EXPECT_EQ(app.find<Filtra>(), nullptr);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(FilterWindows, BoxesCopyTheirTextIntoTheirLabels) {
    open_filters();
    type("rd1", "16");
    type("am1", "CO80615");
    EXPECT_EQ(label("rd"), "16");
    EXPECT_EQ(label("am"), "CO80615");

    // The error kind is one of two words, from its first letter.
    auto* te1 = filtra->findChild<forms::TextBox*>("te1");
    // A single key fills the error-kind box: "c" gives COLLECTION and "r" gives RATING. Any other
    // letter leaves the box and its label empty.
    QTest::keyClicks(te1, "c");
    EXPECT_EQ(te1->text(), "COLLECTION");
    EXPECT_EQ(label("filtr"), "COLLECTION");
    te1->clear();
    QTest::keyClicks(te1, "r");
    EXPECT_EQ(label("filtr"), "RATING");
    te1->clear();
    QTest::keyClicks(te1, "x");
    EXPECT_EQ(te1->text(), "");
    EXPECT_EQ(label("filtr"), "");

    // The start date is also the end date until the end date is typed.
    type("fm1", "08/06/15");
    EXPECT_EQ(label("fmh"), "08/06/15");
    type("fmh1", "08/06/16");
    EXPECT_EQ(label("fm"), "08/06/15");
    EXPECT_EQ(label("fmh"), "08/06/16");

    // Command1 empties every label at once.
    filtra->findChild<QPushButton*>("Command1")->click();
    for (const char* name : {"rd", "am", "filtr", "fm", "fmh"})
        EXPECT_EQ(label(name), "") << name;
}

TEST_F(FilterWindows, TheCentralComboFillsTheClliBox) {
    open_filters();
    auto* combo = filtra->findChild<forms::DataCombo*>("DBCombo1");
    EXPECT_EQ(combo->text(), "");
    ASSERT_EQ(combo->count(), 2);
    const int entry = combo->findText("Guadalajara Norte");
    combo->setCurrentIndex(entry);
    // setCurrentIndex does not emit activated, since QComboBox emits it only on a user's choice.
    // The signal is emitted by hand here to reach the handler that fills cl.
    emit combo->activated(entry);
    EXPECT_EQ(label("cl"), "GDLJAL02");
    combo->setText("");
    EXPECT_EQ(label("cl"), "");
}

TEST_F(FilterWindows, TheGridShowsTheRowsThatPassTheFilters) {
    store_three();
    struct Caso {
        std::vector<std::pair<const char*, QString>> filtros;
        bool excluir;
        std::vector<std::string> vistos;
    };
    // Matching is by prefix and ignores case. For example, cl1 "GDL" matches GDLJAL02, and am1
    // "co80616" matches CO80616.txt. In exclusion mode an empty box becomes not like '', which
    // every stored text passes, so no filters with exclusion still shows all three rows.
    const Caso casos[] = {
        {{}, false, {"5512345678", "5512340000", "3398765432"}},
        {{{"rd1", "16"}}, false, {"5512345678", "3398765432"}},
        {{{"rd1", "16"}, {"na1", "55"}}, false, {"5512345678"}},
        {{{"cl1", "GDL"}}, false, {"3398765432"}},
        {{{"te1", "R"}}, false, {"5512340000"}},
        {{{"am1", "co80616"}}, false, {"5512340000"}},
        {{{"fm1", "08/06/16"}}, false, {"5512340000"}},
        {{{"fm1", "08/06/15"}, {"fmh1", "08/06/16"}}, false, {"5512345678", "5512340000"}},
        // Exclusion: rows whose column does not begin with the text.
        {{{"rd1", "16"}}, true, {"5512340000"}},
        {{{"na1", "5512"}}, true, {"3398765432"}},
        // An empty filter excludes only the empty text.
        {{}, true, {"5512345678", "5512340000", "3398765432"}},
        // A date range selects the same days in both modes, its start day too.
        {{{"fm1", "08/06/15"}, {"fmh1", "08/06/16"}}, true, {"5512345678", "5512340000"}},
        {{{"fm1", "08/06/17"}}, true, {"3398765432"}},
    };
    for (const Caso& caso : casos) {
        // Each case opens the filters again, because the case ends by closing them with Cierra.
        open_filters();
        for (const auto& [box, text] : caso.filtros)
            type(box, text);
        if (caso.excluir)
            exclude();
        show_data();
        // On a mismatch the query built from the filters is printed, to show which clause chose
        // the rows.
        EXPECT_EQ(shown_numbers(), caso.vistos) << consulta_prueba(*filtra, caso.excluir);
        EXPECT_TRUE(app.messages.shown.empty());
        if (auto* grid = app.find<prueba>()) {
            EXPECT_EQ(grid->windowTitle(), "Registros Muestra");
            EXPECT_FALSE(filtra->isVisible());
            // The grid's Filtros button hides the grid and brings the same filters back, so the
            // Cierra below acts on a visible window.
            grid->findChild<QPushButton*>("Filtros")->click();
        }
        EXPECT_TRUE(filtra->isVisible());
        filtra->findChild<QPushButton*>("Cierra")->click();
    }
}

TEST_F(FilterWindows, ExclusionMarksTheLabelsOnce) {
    open_filters();
    type("rd1", "16");
    type("idt1", "ID");
    type("fm1", "08/06/15");
    exclude();
    show_data();  // nothing stored: the grid closes at once
    // A second show_data on the same labels must not turn "16*" into "16**".
    show_data();
    EXPECT_EQ(label("rd"), "16*");
    // The idt box takes no "*" in exclusion mode, unlike rd.
    EXPECT_EQ(label("idt"), "ID");
    // The date range is the same in both modes: its bounds get no "*".
    EXPECT_EQ(label("fm"), "08/06/15");
    EXPECT_EQ(label("fmh"), "08/06/15");
    // Resto holds the date-range clause that gets appended to the query.
    EXPECT_EQ(label("Resto"), " and [Fech Arch] >= '08/06/15' and [Fech Arch] <= '08/06/15'");
    EXPECT_EQ(label("na"), "");

    // An empty start date leaves no range, whatever the end date holds.
    type("fm1", "");
    type("fmh1", "08/06/20");
    show_data();
    EXPECT_EQ(label("Resto"), "");
}

// rfind(prefix, 0) == 0 tests that the query starts with the prefix. With inclusion, each typed
// text becomes like 'text*' and each empty box becomes like '*'.
TEST_F(FilterWindows, TheStatementEndsWithTheRangeOnlyWhenThereIsAStartDate) {
    open_filters();
    type("rd1", "16");
    EXPECT_EQ(consulta_prueba(*filtra, false)
                  .rfind("select * from prueba where [RD] like '16*'"
                         " and [# de A] like '*'",
                         0),
              0u);
    show_data();
    // With no start date, the query ends at the [Archivo] clause and carries no range.
    EXPECT_TRUE(consulta_prueba(*filtra, false).ends_with(" and [Archivo] like '*'"));
    type("fm1", "08/06/15");
    exclude();
    show_data();
    const std::string negada = consulta_prueba(*filtra, true);
    // In exclusion mode the empty boxes become not like '' rather than not like '*'.
    EXPECT_NE(negada.find("where [RD] not like '16*' and [# de A] not like ''"), std::string::npos)
        << negada;
    EXPECT_TRUE(
        negada.ends_with(" and [Archivo] not like '' and [Fech Arch] >= '08/06/15' "
                         "and [Fech Arch] <= '08/06/15'"))
        << negada;
}

TEST_F(FilterWindows, TypedQuotesStayInsideTheirText) {
    store_three();
    open_filters();
    // Every quote in the input is doubled, so the whole text stays a single literal, '16'' or
    // ''''=''*'. No stored RD starts with that literal, so the result is empty.
    type("rd1", "16' or ''='");
    show_data();
    EXPECT_EQ(shown_numbers(), std::vector<std::string>{});
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "No existe información en la base de datos");
    EXPECT_NE(consulta_prueba(*filtra, false).find("[RD] like '16'' or ''''=''*'"),
              std::string::npos);
}

TEST_F(FilterWindows, AnEmptyResultSaysSoAndBringsTheFiltersBack) {
    store_three();
    open_filters();
    type("rd1", "99");
    show_data();
    // An empty result loads no grid at all.
    EXPECT_EQ(app.find<prueba>(), nullptr);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "No existe información en la base de datos");
    EXPECT_EQ(app.messages.shown[0].title, "riruzoz");
    EXPECT_TRUE(filtra->isVisible());
    // The filters are intact.
    EXPECT_EQ(label("rd"), "99");
}

TEST_F(FilterWindows, TheCounterReadsTheRecordAndTheCount) {
    std::vector<Muestra> muestras;
    // 25 samples with numbers 5510000 to 5510024, all in one file.
    for (int i = 0; i < 25; ++i)
        muestras.push_back(
            {"16", "55" + std::to_string(10000 + i), "MEXCCO01", true, "08/06/15", "CO80615.txt"});
    store(muestras);
    open_filters();
    show_data();
    forms::DataControl* data = grid_data();
    ASSERT_NE(data, nullptr);
    // The caption counts every row from the first record. Moving to the next row changes it to 2
    // of 25.
    EXPECT_EQ(data->caption(), "Registro: 1 de: 25");
    data->recordset().moveNext();
    EXPECT_EQ(data->caption(), "Registro: 2 de: 25");
}

TEST_F(FilterWindows, TotalsPerCentral) {
    store_three();
    auto* totales = open_totals();
    ASSERT_NE(totales, nullptr);
    EXPECT_EQ(totales->windowTitle(), "Total de Errores por Central");
    EXPECT_FALSE(main->isVisible());
    auto* data = totales->findChild<forms::DataControl*>("Data1");
    EXPECT_EQ(data->caption(), "Registro: 1 de: 2");
    auto& rs = data->recordset();
    std::vector<std::string> filas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        filas.push_back(rs.field("Central").to_text() + " " + rs.field("Collection").to_text() +
                        "/" + rs.field("Rating").to_text() + "/" + rs.field("Total").to_text());
    // Mexico Centro has one sample with collection and one without, giving Collection 1, Rating 1
    // and Total 2.
    EXPECT_EQ(filas, (std::vector<std::string>{"Guadalajara Norte 1/0/1", "Mexico Centro 1/1/2"}));

    // On the totals window, Filtros closes them and brings back the main window, not the filters.
    totales->findChild<QPushButton*>("Filtros")->click();
    EXPECT_EQ(app.find<Totales>(), nullptr);
    EXPECT_TRUE(main->isVisible());
}

// Centrals in alphabetical order: an accent weighs only after the letters.
TEST_F(FilterWindows, TotalsListTheCentralsInAlphabeticalOrder) {
    {
        db::Database database(file);
        database.execute(
            "INSERT INTO Centrales VALUES ('MEXSUR01', 'México Sur', '5ESS', 'Metro'),"
            " ('MTYNL03', 'Monterrey', 'DMS', 'Norte')");
    }
    store({{"16", "8112345678", "MTYNL03", true, "08/06/15", "CO80615.txt"},
           {"16", "5512345678", "MEXSUR01", true, "08/06/15", "CO80615.txt"},
           {"16", "5512340000", "MEXCCO01", false, "08/06/15", "CO80615.txt"},
           {"16", "3398765432", "GDLJAL02", true, "08/06/15", "CO80615.txt"}});
    auto* totales = open_totals();
    ASSERT_NE(totales, nullptr);
    auto& rs = totales->findChild<forms::DataControl*>("Data1")->recordset();
    std::vector<std::string> centrales;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        centrales.push_back(rs.field("Central").to_text());
    // Byte order would put "Mo" before "Mé", since é is encoded above o. Sorting by letters first
    // puts México Sur right after Mexico Centro, because the names first differ at C and S.
    EXPECT_EQ(centrales, (std::vector<std::string>{"Guadalajara Norte", "Mexico Centro",
                                                   "México Sur", "Monterrey"}));
}

TEST_F(FilterWindows, TheTotalsReportShowsTheTotalsPerCentralAsBarsAndATable) {
    store_three();
    put_totals_report();
    auto* totales = open_totals();
    ASSERT_NE(totales, nullptr);
    totales->findChild<QPushButton*>("cmdrepor")->click();
    auto* report = app.find<report::ReportWindow>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(app.messages.shown.empty());
    EXPECT_EQ(report->windowTitle(), "Total de Errores por Central");
    // The selection label stays hidden because the report covers every row with no filter applied.
    EXPECT_FALSE(report->findChild<QLabel*>("lblSeleccion")->isVisible());  // every row

    QChart* chart = report->findChild<QChartView*>("grafica")->chart();
    QStringList categories;
    for (QAbstractAxis* axis : chart->axes())
        if (auto* c = qobject_cast<QBarCategoryAxis*>(axis))
            categories = c->categories();
    EXPECT_EQ(categories, QStringList({"Guadalajara Norte", "Mexico Centro"}));
    QStringList sets;
    for (QBarSet* set : static_cast<QBarSeries*>(chart->series().at(0))->barSets())
        sets << set->label() + QString(" %1/%2").arg(set->at(0)).arg(set->at(1));
    EXPECT_EQ(sets, QStringList({"Collection 1/1", "Rating 0/1", "Total 1/2"}));

    auto* table = report->findChild<QTableWidget*>("tabla");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 5);
    // Row 1 is Mexico Centro, the second central in order, and its column 4 is the total.
    EXPECT_EQ(table->item(1, 1)->text(), "Mexico Centro");
    EXPECT_EQ(table->item(1, 4)->text(), "2");
}

// Escape presses the closing button of the totals' report window, then of
// the totals window, wherever the focus is: the main window is back.
TEST_F(FilterWindows, EscapeClosesTheTotalsReportAndTheTotals) {
    store_three();
    put_totals_report();
    auto* totales = open_totals();
    ASSERT_NE(totales, nullptr);
    totales->findChild<QPushButton*>("cmdrepor")->click();
    // The report window is pressed first, then the totals window.
    for (forms::Form* window : {static_cast<forms::Form*>(app.find<report::ReportWindow>()),
                                static_cast<forms::Form*>(totales)}) {
        ASSERT_NE(window, nullptr);
        const QString title = window->objectName();
        // The key goes to whatever widget holds the focus, or to the window itself when none does,
        // so Escape must work wherever the focus is.
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(app.isLoaded(window)) << title.toStdString();
    }
    EXPECT_TRUE(main->isVisible());
}

TEST_F(FilterWindows, TheTotalsReportPrintsOnTheSystemsDefaultPrinter) {
    testsupport::PrintServer& server = testsupport::PrintServer::shared();
    // The test is skipped, not failed, when no print system runs; the server says why.
    if (!server.running())
        GTEST_SKIP() << "no print system for the test: " << server.whyNotRunning();
    // A real printer replaces the default one, so the page goes to the system's default printer.
    app.services().printer = std::make_unique<forms::QtPrinter>();
    store_three();
    put_totals_report();
    open_totals()->findChild<QPushButton*>("cmdrepor")->click();
    auto* report = app.find<report::ReportWindow>();
    ASSERT_NE(report, nullptr);
    report->findChild<QPushButton*>("cmdImprimir")->click();
    EXPECT_TRUE(app.messages.shown.empty());
    const std::filesystem::path printed = server.nextPdf();
    // An empty path means nothing reached the print server, and the server's log is printed to
    // show why.
    ASSERT_FALSE(printed.empty()) << server.log();
    // The chart and the table, texts and all.
    const std::string text = testsupport::pdf_text(printed);
    for (const char* shown : {"Total de Errores por Central", "Guadalajara Norte", "Mexico Centro",
                              "Collection", "Rating"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;
}

TEST_F(FilterWindows, AMissingTotalsReportIsNamed) {
    store_three();
    // totales.rpt is never copied here, so the report file is missing from the program folder.
    open_totals()->findChild<QPushButton*>("cmdrepor")->click();
    EXPECT_EQ(app.find<report::ReportWindow>(), nullptr);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(
        app.messages.shown[0].text.toStdString(),
        "No se encontró el archivo de reporte " + (dir.path() / "totales.rpt").string() + ".");
    EXPECT_EQ(app.messages.shown[0].style, forms::msg::Critical);
    // The wait cursor must not stay on after the failed open.
    EXPECT_FALSE(app.cursor.waiting);
}

TEST_F(FilterWindows, EmptyTotalsSaySoAndBringTheMainWindowBack) {
    main = app.show<Importadat>(forms::Modeless, modulo);
    // The Ver Totales menu action is used on a database with no samples at all.
    main->findChild<QAction*>("vertot")->trigger();
    EXPECT_EQ(app.find<Totales>(), nullptr);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "No existe información en la base de datos");
    EXPECT_TRUE(main->isVisible());
}

}  // namespace
}  // namespace rejections::testing
