// Running a report through the report control: the window with the chart
// and the table whose data are the selected rows, printing and saving it,
// and the messages of a report that cannot run.

#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <map>

#include "print_dialog_answer.h"
#include "print_server.h"
#include "process.h"
#include "qt_printers.h"
#include "report_control.h"
#include "report_fixture.h"
#include "report_window.h"
#include "saved_report_check.h"
#include "test_program.h"

namespace {

using report_test::differingBlocks;
using report_test::pdfPageAsShown;
using report_test::wordsOf;

// The window the report control's messages show over.
class Caller : public forms::Form {
public:
    explicit Caller(forms::Program& program) : Form(program, "Caller") {}
};

// What a report window's chart shows, read back from its Qt Charts objects. It stays empty and
// zero when the window has no chart view named "grafica".
struct Bars {
    QStringList categories;
    std::vector<std::pair<QString, QList<qreal>>> sets;
    QString title, categoryTitle;
    double valueTop = 0;
    int ticks = 0;
};

// Takes categories and their title from the category axis, and the top and tick count from the
// value axis. Then it takes each bar set of each series, in the chart's order, as its label and
// values; every series is cast to QBarSeries.
Bars barsOf(report::ReportWindow* window) {
    Bars out;
    auto* view = window->findChild<QChartView*>("grafica");
    if (!view)
        return out;
    QChart* chart = view->chart();
    out.title = chart->title();
    for (QAbstractAxis* axis : chart->axes()) {
        if (auto* c = qobject_cast<QBarCategoryAxis*>(axis)) {
            out.categories = c->categories();
            out.categoryTitle = c->titleText();
        }
        if (auto* v = qobject_cast<QValueAxis*>(axis)) {
            out.valueTop = v->max();
            out.ticks = v->tickCount();
        }
    }
    for (QAbstractSeries* s : chart->series())
        for (QBarSet* set : static_cast<QBarSeries*>(s)->barSets()) {
            QList<qreal> values;
            for (int i = 0; i < set->count(); ++i)
                values << set->at(i);
            out.sets.emplace_back(set->label(), values);
        }
    return out;
}

// Members are made in the order written, so the database, the program named "Ternova" (the title
// of the control's messages) and the caller form all exist before Reports is bound to them.
struct ReportRun : ::testing::Test {
    TotalsDatabase data;
    forms::TestProgram app{"Ternova"};
    Caller* caller = app.show<Caller>(forms::Modeless);
    report::ReportControl Reports{*caller, data.database};

    // Sets the control's file and formula, then Action(1) runs the report and returns its window,
    // or nullptr when it cannot run.
    report::ReportWindow* run(const std::filesystem::path& file, const QString& formula) {
        Reports.ReportFileName = QString::fromStdString(file.string());
        Reports.SelectionFormula = formula;
        return Reports.Action(1);
    }
};

// The heading uses the annual file's titles for año and ubicacion. Neither value has words of its
// own, so 1999 and CAR stay as written.
TEST_F(ReportRun, ShowsTheSelectedRowsAsBarsInCalendarOrder) {
    const auto file = data.reportFile("anual.rpt", kAnnualReport);
    auto* window = run(file, "{GRAFICAS.año} = '1999' AND {GRAFICAS.ubicacion } = 'CAR'");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Calificaciones del año");
    EXPECT_EQ(window->findChild<QLabel*>("lblSeleccion")->text(), "Año: 1999   Ubicación: CAR");
    const Bars bars = barsOf(window);
    EXPECT_EQ(bars.title, "Calificaciones del año");
    EXPECT_EQ(bars.categoryTitle, "Mes");
    EXPECT_EQ(bars.categories, QStringList({"ENERO", "MARZO", "DICIEMBRE"}));
    ASSERT_EQ(bars.sets.size(), 2u);
    EXPECT_EQ(bars.sets[0], std::make_pair(QString("SATISFACTORIOS"), QList<qreal>{5, 7, 9}));
    EXPECT_EQ(bars.sets[1], std::make_pair(QString("NO SATISFACTORIOS"), QList<qreal>{4, 2, 0}));
    // The value axis reaches above the largest bar in whole steps.
    EXPECT_GT(bars.valueTop, 9);
    ASSERT_GT(bars.ticks, 2);
    // A top of 10 over 6 ticks steps by 10 / 5 = 2, a whole number. Requiring more than two ticks
    // keeps the divisor above zero.
    const double step = bars.valueTop / (bars.ticks - 1);
    EXPECT_EQ(step, std::floor(step)) << bars.valueTop << " in " << bars.ticks;
    EXPECT_EQ(window->findChild<QTableWidget*>("tabla"), nullptr);
    EXPECT_TRUE(app.messages.shown.empty());

    // The next report shows in the same window, in place of this one.
    auto* again = run(file, "{GRAFICAS.año} = '2000' AND {GRAFICAS.ubicacion } = 'car'");
    // The lower-case 'car' still matches, and only MARZO 2000 CAR has that year. The old chart
    // view is replaced, not added to.
    EXPECT_EQ(again, window);
    EXPECT_EQ(barsOf(window).categories, QStringList({"MARZO"}));
    EXPECT_EQ(window->findChildren<QChartView*>().size(), 1);
}

// The columns keep the file's order, mes then valor. March 1999 has three rows, 7 and 2 for CAR
// and 30 for CENTRO DE MANTENIMIENTO, in insertion order, and a table layout has no chart.
TEST_F(ReportRun, ATableShowsTheChosenColumnsOfEveryRow) {
    const auto file = data.reportFile(
        "tabla.rpt", "title = Meses\nsource = GRAFICAS\nlayout = table\ncolumns = mes, valor\n");
    auto* window = run(file, "{GRAFICAS.mes} = 'MARZO' AND {GRAFICAS.año} = '1999'");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QChartView*>("grafica"), nullptr);
    auto* table = window->findChild<QTableWidget*>("tabla");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "mes");
    QStringList cells;
    for (int r = 0; r < table->rowCount(); ++r)
        cells << table->item(r, 0)->text() + " " + table->item(r, 1)->text();
    EXPECT_EQ(cells, QStringList({"MARZO 7", "MARZO 2", "MARZO 30"}));
}

TEST_F(ReportRun, PrintsAndSavesAsPdfAndPng) {
    auto* window = run(data.reportFile("anual.rpt", kAnnualReport), "");
    ASSERT_NE(window, nullptr);
    window->findChild<QPushButton*>("cmdImprimir")->click();
    ASSERT_EQ(app.printer.images.size(), 1u);
    EXPECT_GT(app.printer.images[0].width(), 300);
    EXPECT_EQ(app.printer.jobs, QStringList({"Calificaciones del año"}));

    const QString png = QString::fromStdString((data.dir.path() / "anual.png").string());
    const QString pdf = QString::fromStdString((data.dir.path() / "anual.pdf").string());
    const QString bare = QString::fromStdString((data.dir.path() / "sin_extension").string());
    // Each click of cmdGuardar answers the save dialog with the next of these paths. A path with
    // no extension is saved with ".pdf" added, and none of the four clicks shows a message.
    app.files.paths = {png, pdf, bare, ""};
    for (int i = 0; i < 4; ++i)
        window->findChild<QPushButton*>("cmdGuardar")->click();
    ASSERT_EQ(app.files.saveRequests.size(), 4u);
    EXPECT_EQ(app.files.saveRequests[0].fileName, "anual.pdf");
    EXPECT_EQ(app.files.saveRequests[0].filter,
              "Documento PDF (*.pdf)|*.pdf|Imagen PNG (*.png)|*.png");
    EXPECT_EQ(QImage(png).size(), window->image().size());
    // The PDF holds the report's drawing with its texts.
    for (const QString& file : {pdf, bare + ".pdf"}) {
        // With "-", pdftotext writes the PDF's text to standard output, which is then searched for
        // the title, the axis title, months and a series.
        testsupport::ProcessSpec pdftotext;
        pdftotext.program = "pdftotext";
        pdftotext.args = {file.toStdString(), "-"};
        const auto text = testsupport::run_process(pdftotext);
        EXPECT_EQ(text.status, 0) << text.err;
        for (const char* shown : {"del año", "Mes", "ENERO", "DICIEMBRE", "NO SATISFACTORIOS"})
            EXPECT_NE(text.out.find(shown), std::string::npos)
                << file.toStdString() << ": " << shown;
    }
    EXPECT_TRUE(app.messages.shown.empty());

    // A folder that cannot be written tells so and leaves nothing behind.
    const QString unwritable = QString::fromStdString((data.dir.path() / "no" / "x.png").string());
    app.files.paths = {unwritable};
    window->findChild<QPushButton*>("cmdGuardar")->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, "No se pudo guardar el reporte en " + unwritable + ".");
    EXPECT_EQ(app.messages.shown[0].style, forms::msg::Critical);

    window->findChild<QPushButton*>("cmdCerrar")->click();
    EXPECT_EQ(app.find<report::ReportWindow>(), nullptr);
}

// The monthly layout: one month's two kinds of rating.
const char* const kMonthlyReport = R"(title = Boletas satisfactorias y no satisfactorias del mes
source = GRAFICAS
layout = bars
category = mes
series = rubro
value = valor
series-order = SATISFACTORIOS, NO SATISFACTORIOS
category-title = Mes
value-title = Calificaciones
)";

// How many times each label of the chart is drawn: the value axis's figures
// and the values over the bars.
std::map<std::string, int> chartLabels(report::ReportWindow* window) {
    // Each tick's figure is the top divided into ticks - 1 steps, times the tick, rounded; a top
    // of 10 with 6 ticks gives 0, 2, 4, 6, 8 and 10. A figure drawn both as a tick and over a bar
    // is counted twice.
    std::map<std::string, int> labels;
    const Bars bars = barsOf(window);
    for (int tick = 0; tick < bars.ticks; ++tick)
        ++labels[std::to_string(std::lround(bars.valueTop / (bars.ticks - 1) * tick))];
    for (const auto& [name, values] : bars.sets)
        for (qreal value : values)
            if (value != 0)  // a bar of nothing has no label
                ++labels[std::to_string(std::lround(value))];
    return labels;
}

// Each window must be exposed before saving, so that its drawing is done; the PDF and the PNG are
// then saved from the same drawing.
TEST_F(ReportRun, ASavedPdfHoldsWhatTheWindowShowsWhereItShowsIt) {
    struct Case {
        const char* file;
        const char* layout;
        const char* formula;
    } cases[] = {
        {"mensual.rpt", kMonthlyReport,
         "{GRAFICAS.mes} = 'MARZO' AND {GRAFICAS.año} = '1999' AND {GRAFICAS.ubicacion } = 'CAR'"},
        {"anual.rpt", kAnnualReport, "{GRAFICAS.año} = '1999' AND {GRAFICAS.ubicacion } = 'CAR'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto* window = run(data.reportFile(c.file, c.layout), c.formula);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const std::filesystem::path png = data.dir.path() / "grafica.png";
        const std::filesystem::path pdf = data.dir.path() / "grafica.pdf";
        ASSERT_TRUE(window->saveAs(QString::fromStdString(pdf.string())));
        ASSERT_TRUE(window->saveAs(QString::fromStdString(png.string())));

        // Its texts: the legend's entries and every label of the chart.
        const std::string text = testsupport::pdf_text(pdf);
        EXPECT_NE(text.find("NO SATISFACTORIOS"), std::string::npos) << text;
        std::map<std::string, int> words = wordsOf(text);
        EXPECT_EQ(words["SATISFACTORIOS"], 2) << text;  // alone, and after "NO"
        // Each chart label must appear as a word exactly as many times as it is drawn.
        for (const auto& [label, times] : chartLabels(window))
            EXPECT_EQ(words[label], times) << "label " << label << " in:\n" << text;

        // Its picture: the PNG's, where the window shows it.
        const QImage shown(QString::fromStdString(png.string()));
        // The page is rendered at the PNG's size and compared in 8x8 blocks, and no block may
        // differ noticeably.
        const QImage page = pdfPageAsShown(pdf, shown.size(), data.dir.path());
        ASSERT_EQ(page.size(), shown.size());
        EXPECT_EQ(differingBlocks(page, shown), 0);
    }
}

// missing makes the test printer report no default printer. The message gives that reason and asks
// where to print, and then the printer dialog opens and is cancelled.
TEST_F(ReportRun, PrintingWithoutAPrinterSaysWhyAndOffersThePrinterDialog) {
    auto* window = run(data.reportFile("anual.rpt", kAnnualReport), "");
    ASSERT_NE(window, nullptr);
    app.printer.missing = "No hay ninguna impresora predeterminada en el sistema.";
    // The dialog cancelled: nothing printed, nothing more said.
    window->findChild<QPushButton*>("cmdImprimir")->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text,
              "No hay ninguna impresora predeterminada en el sistema.\r\n"
              "Elija dónde imprimir el reporte.");
    EXPECT_EQ(app.messages.shown[0].style, forms::msg::Exclamation);
    EXPECT_EQ(app.printer.setups, 1);
    EXPECT_TRUE(app.printer.images.empty());
    // A printer chosen there prints the report at once.
    app.printer.onSetup = [&] { app.printer.missing.clear(); };
    window->findChild<QPushButton*>("cmdImprimir")->click();
    EXPECT_EQ(app.messages.shown.size(), 2u);
    EXPECT_EQ(app.printer.setups, 2);
    EXPECT_EQ(app.printer.images.size(), 1u);
    // A print that fails says why.
    app.printer.succeeds = false;
    window->findChild<QPushButton*>("cmdImprimir")->click();
    ASSERT_EQ(app.messages.shown.size(), 3u);
    EXPECT_EQ(app.messages.shown[2].text,
              "No se pudo imprimir el reporte.\r\nLa impresora no respondió.");
}

// Without the shared print server the test is skipped and says why. With a QtPrinter, the report
// goes to the system's default printer, and the server's next PDF holds its texts.
TEST_F(ReportRun, ImprimirPrintsOnTheSystemsDefaultPrinter) {
    testsupport::PrintServer& server = testsupport::PrintServer::shared();
    if (!server.running())
        GTEST_SKIP() << "no print system for the test: " << server.whyNotRunning();
    app.services().printer = std::make_unique<forms::QtPrinter>();
    auto* window = run(data.reportFile("anual.rpt", kAnnualReport),
                       "{GRAFICAS.año} = '1999' AND {GRAFICAS.ubicacion } = 'CAR'");
    ASSERT_NE(window, nullptr);
    window->findChild<QPushButton*>("cmdImprimir")->click();
    EXPECT_TRUE(app.messages.shown.empty());
    const std::filesystem::path printed = server.nextPdf();
    ASSERT_FALSE(printed.empty()) << server.log();
    const std::string text = testsupport::pdf_text(printed);
    for (const char* shown : {"del año", "ENERO", "DICIEMBRE", "NO SATISFACTORIOS"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;
}

// The same print system with a queue out of service, and a queue chosen in
// the printer dialog and deleted since.
TEST_F(ReportRun, ARejectingOrDeletedPrinterIsNamedAndNothingPrintsElsewhere) {
    testsupport::PrintServer& server = testsupport::PrintServer::shared();
    if (!server.running())
        GTEST_SKIP() << "no print system for the test: " << server.whyNotRunning();
    app.services().printer = std::make_unique<forms::QtPrinter>();
    auto* window = run(data.reportFile("anual.rpt", kAnnualReport),
                       "{GRAFICAS.año} = '1999' AND {GRAFICAS.ubicacion } = 'CAR'");
    ASSERT_NE(window, nullptr);
    auto* cmdImprimir = window->findChild<QPushButton*>("cmdImprimir");
    // The destructor runs however the test ends, even after an ASSERT returns early; it removes
    // both queues and calls addPrinter on the shared server.
    struct Queues {
        testsupport::PrintServer& server;
        ~Queues() {
            server.removeQueue("Oficina");
            server.removeQueue("Bodega");
            server.addPrinter();
        }
    } restored{server};

    // The system's default printer rejects jobs, and then takes them again.
    ASSERT_TRUE(server.addQueue("Oficina") && server.makeDefault("Oficina")) << server.log();
    ASSERT_TRUE(server.rejectJobs("Oficina"));
    // The unchanged job count shows that the rejected print went to no other queue.
    const size_t before = server.jobsTaken();
    cmdImprimir->click();
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text,
              "No se pudo imprimir el reporte.\r\nLa impresora Oficina no acepta trabajos.");
    EXPECT_EQ(server.jobsTaken(), before);
    ASSERT_TRUE(server.acceptJobs("Oficina"));
    cmdImprimir->click();
    EXPECT_EQ(app.messages.shown.size(), 1u);
    const std::filesystem::path printed = server.nextPdf();
    ASSERT_FALSE(printed.empty()) << server.log();
    EXPECT_NE(testsupport::pdf_text(printed).find("NO SATISFACTORIOS"), std::string::npos);

    // A printer chosen in the printer dialog is deleted: the print offers the
    // dialog (cancelled here) and goes nowhere else.
    ASSERT_TRUE(server.addQueue("Bodega"));
    // The next printer dialog picks Bodega, showSetup opens it, and the flag becomes true once it
    // has done so.
    const std::shared_ptr<bool> chosen = forms::choosePrinterInNextDialog("Bodega");
    app.services().printer->showSetup();
    ASSERT_TRUE(*chosen);
    ASSERT_TRUE(server.removeQueue("Bodega"));
    const size_t left = server.jobsTaken();
    // With Bodega deleted, the print names it and opens the dialog, which is cancelled. No job
    // reaches Oficina or any other queue.
    const std::shared_ptr<bool> cancelled = forms::cancelNextPrintDialog();
    cmdImprimir->click();
    EXPECT_TRUE(*cancelled);
    ASSERT_EQ(app.messages.shown.size(), 2u);
    EXPECT_EQ(app.messages.shown[1].text,
              "La impresora elegida, Bodega, ya no existe.\r\nElija dónde imprimir el reporte.");
    EXPECT_EQ(server.jobsTaken(), left);
}

// Four reports that cannot run: a missing file, a bare word at character 18 where a quoted text
// must be, a field GRAFICAS lacks, and a source the database doesn't have. The last message is
// only checked to name NOSUCH. Each gives one critical message titled "Ternova" and leaves no
// window.
TEST_F(ReportRun, AReportThatCannotRunShowsWhyAndNoWindow) {
    const auto good = data.reportFile("anual.rpt", kAnnualReport);
    const auto missing = data.dir.path() / "mensual.rpt";
    const auto foreign =
        data.reportFile("otra.rpt", "title = T\nsource = NOSUCH\nlayout = table\n");
    const std::tuple<std::filesystem::path, QString, QString> cases[] = {
        {missing, "",
         "No se encontró el archivo de reporte " + QString::fromStdString(missing.string()) + "."},
        {good, "{GRAFICAS.mes} = MARZO",
         "La fórmula de selección no es válida (carácter 18): se esperaba un texto entre "
         "comillas."},
        {good, "{GRAFICAS.semana} = '1'", "El campo semana no existe en GRAFICAS."},
        {foreign, "", ""},
    };
    for (const auto& [file, formula, message] : cases) {
        app.messages.shown.clear();
        EXPECT_EQ(run(file, formula), nullptr) << formula.toStdString();
        ASSERT_EQ(app.messages.shown.size(), 1u) << formula.toStdString();
        EXPECT_EQ(app.messages.shown[0].style, forms::msg::Critical);
        EXPECT_EQ(app.messages.shown[0].title, "Ternova");
        if (!message.isEmpty())
            EXPECT_EQ(app.messages.shown[0].text, message);
        else
            EXPECT_TRUE(app.messages.shown[0].text.contains("NOSUCH"))
                << app.messages.shown[0].text.toStdString();
        EXPECT_EQ(app.find<report::ReportWindow>(), nullptr);
    }
}

}  // namespace
