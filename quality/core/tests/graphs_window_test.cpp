// The graphs window: its controls at opening, the year box, the monthly run
// that totals the month and shows it, the annual run over the months graphed
// so far, and the messages when there is nothing to show; opened from the
// main window.

#include "FrmGraficas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <map>

#include "controls.h"
#include "print_server.h"
#include "qt_printers.h"
#include "ratings_fixture.h"
#include "report_window.h"
#include "runtime/clock.h"
#include "saved_report_check.h"
#include "ternova_fixture.h"
#include "test_program.h"

namespace {

using quality::FrmGraficas;

// The categories and the bar sets of the report window's chart.
struct Chart {
    // The category axis labels, one per month shown, in axis order.
    QStringList categories;
    // One entry per bar set, in series order: its label and its value for each category.
    std::vector<std::pair<QString, QList<qreal>>> sets;
};

// Reads the chart back from the window's QChartView named "grafica". A null window, or one without
// that view, gives an empty Chart, so the tests compare against empty lists rather than crash.
Chart chartOf(report::ReportWindow* window) {
    Chart out;
    auto* view = window ? window->findChild<QChartView*>("grafica") : nullptr;
    if (!view)
        return out;
    // Only a bar category axis fills the categories; the value axis is passed over.
    for (QAbstractAxis* axis : view->chart()->axes())
        if (auto* c = qobject_cast<QBarCategoryAxis*>(axis))
            out.categories = c->categories();
    for (QAbstractSeries* s : view->chart()->series())
        for (QBarSet* set : static_cast<QBarSeries*>(s)->barSets()) {
            QList<qreal> values;
            for (int i = 0; i < set->count(); ++i)
                values << set->at(i);
            out.sets.emplace_back(set->label(), values);
        }
    return out;
}

struct GraphsWindow : ::testing::Test {
    TernovaFolder folder;
    // Today is fixed and installed as the clock for the fixture's lifetime, which is where the
    // year box's "2031" comes from.
    runtime::FixedClock today{runtime::date_serial(2031, 5, 4)};
    runtime::ScopedClock clock{today};
    quality::MdlTtlQuality state;
    forms::TestProgram app{"Ternova"};
    FrmGraficas* window = nullptr;

    void SetUp() override {
        // The report files as the build puts them beside the program.
        for (const char* rpt : {"mensual.rpt", "anual.rpt"})
            std::filesystem::copy_file(std::filesystem::path(PROGRAM_DIR) / rpt,
                                       folder.folder.path() / rpt);
        state.iniciadatos();
        addRatingTechnicians(state.conexion);
        window = app.show<FrmGraficas>(forms::Modeless, state);
        ASSERT_NE(window, nullptr);
    }
    template <class T>
    T* find(const QString& name) {
        // A missing control fails the test with its name and yields null.
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    // Option i of the "Option1" control array: 0 monthly, 1 annual, 2 maintenance centres, 3 CAR,
    // as the captions test checks.
    QRadioButton* option(int i) { return find<QRadioButton>(forms::arrayName("Option1", i)); }
    QLineEdit* year() { return find<QLineEdit>("txtaño"); }
    // "&Ver Gráfica" for a month, year and the location option chosen.
    report::ReportWindow* ver(const QString& mes, const QString& año, int kind = 0,
                              int location = 3) {
        // The kind is clicked before the location, and both before the month and year, so the kind
        // has already enabled or disabled the month list when its text is set.
        option(kind)->click();
        option(location)->click();
        find<QComboBox>("cmbmes")->setCurrentText(mes);
        year()->setText(año);
        find<QPushButton>("cmdbut4")->click();
        // The report window the run opened, or null when the run showed a message instead.
        return app.find<report::ReportWindow>();
    }
    // Checked after every run, successful or not: the level frame is back, the "Accesando
    // registros ..." label is hidden and the wait cursor is off.
    void expectRestored() {
        EXPECT_TRUE(find<QGroupBox>("FameNivel")->isVisible());
        EXPECT_FALSE(find<QLabel>("lblmsj")->isVisible());
        EXPECT_FALSE(app.cursor.waiting);
    }
};

TEST_F(GraphsWindow, OpensOnMonthlyAtCarThisYearInJanuary) {
    EXPECT_EQ(window->windowTitle(), "Gráficas");
    const char* captions[] = {"&Mensual", "&Anual", "&Centros de Mantenimiento", "&CAR"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(option(i)->text(), captions[i]);
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_TRUE(option(3)->isChecked());
    EXPECT_EQ(option(2)->parent(), find<QGroupBox>("FameNivel"));
    EXPECT_EQ(find<QGroupBox>("FameNivel")->title(), "Nivel:");
    // The year comes from the fixed clock, but the month starts at January whatever today's month
    // is.
    EXPECT_EQ(year()->text(), "2031");
    EXPECT_EQ(find<QComboBox>("cmbmes")->currentText(), "Enero");
    EXPECT_EQ(find<QComboBox>("cmbmes")->count(), 12);
    EXPECT_EQ(find<QLabel>("Label1")->text(), "Año:");
    EXPECT_EQ(find<QLabel>("lblmsj")->text(), "Accesando registros ...");
    EXPECT_FALSE(find<QLabel>("lblmsj")->isVisible());
    EXPECT_EQ(find<QPushButton>("cmdbut4")->text(), "&Ver Gráfica");
    EXPECT_EQ(find<QPushButton>("cmdbut3")->text(), "&Salir");

    // Clicking the selected option keeps it selected, in both pairs.
    option(0)->click();
    option(3)->click();
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_TRUE(option(3)->isChecked());

    option(1)->click();  // the month list is off for the annual report
    EXPECT_FALSE(find<QComboBox>("cmbmes")->isEnabled());
    option(0)->click();
    EXPECT_TRUE(find<QComboBox>("cmbmes")->isEnabled());

    find<QPushButton>("cmdbut3")->click();
    EXPECT_EQ(app.find<FrmGraficas>(), nullptr);
}

// A word typed into the month box and Enter is no thirteenth month: the list
// keeps its twelve, and a run with that text keeps the month found before.
TEST_F(GraphsWindow, TheMonthBoxTakesNoNewEntries) {
    // The twelve entries as they stood before anything was typed.
    auto* mes = find<QComboBox>("cmbmes");
    QStringList meses;
    for (int i = 0; i < mes->count(); ++i)
        meses << mes->itemText(i);
    // Selecting first makes the typed text replace the shown month, so the box holds exactly
    // "Marzo2" when Enter is pressed.
    mes->lineEdit()->selectAll();
    QTest::keyClicks(mes->lineEdit(), "Marzo2");
    QTest::keyClick(mes->lineEdit(), Qt::Key_Return);
    QStringList despues;
    for (int i = 0; i < mes->count(); ++i)
        despues << mes->itemText(i);
    EXPECT_EQ(despues, meses);
    EXPECT_EQ(mes->count(), 12);
}

TEST_F(GraphsWindow, TheYearBoxKeepsFourDigitsHoweverTheyCome) {
    struct Case {
        QString before;
        int cursor;
        QString typed;   // keys typed at the cursor
        QString pasted;  // then pasted at the cursor
        QString after;
    };
    // For example, "19a9" typed into an empty box keeps the digits and drops the letter, giving
    // "199". A paste with more digits than fit, such as "99 99" after "19", is refused whole
    // rather than cut down to four.
    const Case cases[] = {
        {"", 0, "19a9", "", "199"},    {"", 0, "", " 2026\n", "2026"},
        {"", 0, "", "20a2b6", "2026"}, {"1999", 4, "0", "", "1999"},  // a fifth digit is refused
        {"1999", 2, "x", "", "1999"},  {"19", 1, "", "a9", "199"},
        {"19", 2, "", "99 99", "19"},  // too many digits: the box stays as it was
        {"2026", 4, "\b\b", "", "20"},
    };
    for (const Case& c : cases) {
        year()->setText(c.before);
        year()->setFocus();
        year()->setCursorPosition(c.cursor);
        // keyClicks cannot send a backspace, so a case holding '\b' types nothing here and sends
        // each '\b' as a Backspace key below. In the "2026" case the cursor is at the end, so two
        // of them leave "20".
        QTest::keyClicks(year(), c.typed.contains('\b') ? QString() : c.typed);
        for (QChar k : c.typed)
            if (k == '\b')
                QTest::keyClick(year(), Qt::Key_Backspace);
        if (!c.pasted.isEmpty()) {
            QApplication::clipboard()->setText(c.pasted);
            year()->paste();
        }
        EXPECT_EQ(year()->text(), c.after)
            << c.before.toStdString() << " + " << c.typed.toStdString() << c.pasted.toStdString();
    }
    year()->setText("12ab");  // set from code, the same rule
    EXPECT_EQ(year()->text(), "12");
}

TEST_F(GraphsWindow, TheMonthlyRunTotalsTheMonthAndShowsItsBars) {
    addMarch1999AtCar(state.conexion);
    // The default kind 0 and location 3: a monthly run at CAR.
    auto* report = ver("Marzo", "1999");
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->findChild<QLabel*>("lblSeleccion")->text(),
              "Mes: Marzo   Año: 1999   Ubicación: CAR");
    Chart chart = chartOf(report);
    EXPECT_EQ(chart.categories, QStringList({"MARZO"}));
    ASSERT_EQ(chart.sets.size(), 2u);
    // The fixture's March 1999 ratings at CAR total 7 satisfactory and 2 unsatisfactory, one bar
    // set for each under the single category MARZO.
    EXPECT_EQ(chart.sets[0], std::make_pair(QString("SATISFACTORIOS"), QList<qreal>{7}));
    EXPECT_EQ(chart.sets[1], std::make_pair(QString("NO SATISFACTORIOS"), QList<qreal>{2}));
    EXPECT_TRUE(app.messages.shown.empty());
    // The wait cursor went on once and off once.
    EXPECT_EQ(app.cursor.changes, (std::vector<bool>{true, false}));
    expectRestored();

    // After one more unsatisfactory rating the same month shows 3.
    state.conexion.execute(
        "UPDATE Historico_Boletas_Calidad SET articulo5 = 3 WHERE Boleta = 'B2'");
    chart = chartOf(ver("Marzo", "1999"));
    ASSERT_EQ(chart.sets.size(), 2u);
    EXPECT_EQ(chart.sets[1].second, QList<qreal>{3});
    // Two runs of the same month leave 2 rows in GRAFICAS, one per bar set, so a repeated run does
    // not add to them.
    EXPECT_EQ(state.conexion.scalar("SELECT count(*) FROM GRAFICAS").to_text(), "2");

    // A text that is no month keeps the month found before.
    chart = chartOf(ver("marzo", "1999"));
    EXPECT_EQ(chart.categories, QStringList({"MARZO"}));
}

TEST_F(GraphsWindow, AMonthlyGraphSavedAsPdfIsTheGraphTheWindowShows) {
    addMarch1999AtCar(state.conexion);
    auto* report = ver("Marzo", "1999");
    ASSERT_NE(report, nullptr);
    const std::filesystem::path dir = folder.folder.path();
    const std::filesystem::path pdf = dir / "mensual.pdf";
    const std::filesystem::path png = dir / "mensual.png";
    ASSERT_TRUE(report->saveAs(QString::fromStdString(pdf.string())));
    ASSERT_TRUE(report->saveAs(QString::fromStdString(png.string())));

    // The legend's two entries and both value labels (7 and 2: the axis
    // shows 0, 2, 4, 6 and 8).
    const std::string text = testsupport::pdf_text(pdf);
    std::map<std::string, int> words = report_test::wordsOf(text);
    EXPECT_NE(text.find("NO SATISFACTORIOS"), std::string::npos) << text;
    // SATISFACTORIOS counts twice, because the legend's "NO SATISFACTORIOS" holds it as well.
    EXPECT_EQ(words["SATISFACTORIOS"], 2) << text;
    EXPECT_EQ(words["7"], 1) << text;
    EXPECT_EQ(words["2"], 2) << text;
    // Everything where the window shows it: the legend's colour markers too.
    const QImage shown(QString::fromStdString(png.string()));
    // The PDF's page is rendered at the PNG's size so the two can be compared block by block. Zero
    // differing blocks means the PDF places everything where the window draws it.
    const QImage page = report_test::pdfPageAsShown(pdf, shown.size(), dir);
    ASSERT_EQ(page.size(), shown.size());
    EXPECT_EQ(report_test::differingBlocks(page, shown), 0);
}

TEST_F(GraphsWindow, TheMaintenanceCentreIsGraphedUnderItsCapitals) {
    addMarch1999AtCar(state.conexion);
    addRatedTicket(state.conexion, "LRH", "B5", "02/03/99 09:00", {2, 2, 3, 1, 1});
    auto* report = ver("Marzo", "1999", 0, 2);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->findChild<QLabel*>("lblSeleccion")->text(),
              "Mes: Marzo   Año: 1999   Ubicación: Centro de Mantenimiento");
    const Chart chart = chartOf(report);
    ASSERT_EQ(chart.sets.size(), 2u);
    EXPECT_EQ(chart.sets[0].second, QList<qreal>{2});
    EXPECT_EQ(chart.sets[1].second, QList<qreal>{1});
}

TEST_F(GraphsWindow, NothingToShowSaysSoAndShowsNoReport) {
    addMarch1999AtCar(state.conexion);
    // Each case fails for a different reason, yet all three give the same information message: no
    // ratings in April, an empty year, and an annual run while GRAFICAS is still empty.
    const std::tuple<QString, QString, int> cases[] = {
        {"Abril", "1999", 0},  // a month without ratings
        {"Marzo", "", 0},      // no year
        {"Marzo", "1999", 1},  // a year without graphed months
    };
    for (const auto& [mes, año, kind] : cases) {
        app.messages.shown.clear();
        EXPECT_EQ(ver(mes, año, kind), nullptr) << mes.toStdString() << año.toStdString();
        ASSERT_EQ(app.messages.shown.size(), 1u);
        EXPECT_EQ(app.messages.shown[0].text, "No existe información con esos criterios.");
        EXPECT_EQ(app.messages.shown[0].style, forms::msg::Information);
        EXPECT_EQ(app.messages.shown[0].title, "Ternova");
        expectRestored();
    }
    // None of the three runs wrote to GRAFICAS.
    EXPECT_EQ(state.conexion.scalar("SELECT count(*) FROM GRAFICAS").to_text(), "0");
}

TEST_F(GraphsWindow, TheAnnualRunShowsTheGraphedMonthsInCalendarOrder) {
    // The rows are inserted out of calendar order and mixed with a maintenance-centre row and a
    // 2000 row, which the annual CAR run for 1999 must leave out.
    state.conexion.execute_script(R"(
INSERT INTO GRAFICAS (rubro, mes, "año", valor, ubicacion) VALUES
  ('SATISFACTORIOS', 'DICIEMBRE', '1999', 9, 'CAR'), ('NO SATISFACTORIOS', 'DICIEMBRE', '1999', 1, 'CAR'),
  ('NO SATISFACTORIOS', 'ENERO', '1999', 4, 'CAR'), ('SATISFACTORIOS', 'ENERO', '1999', 5, 'CAR'),
  ('SATISFACTORIOS', 'MARZO', '1999', 7, 'CAR'), ('NO SATISFACTORIOS', 'MARZO', '1999', 2, 'CAR'),
  ('SATISFACTORIOS', 'FEBRERO', '1999', 8, 'CENTRO DE MANTENIMIENTO'),
  ('SATISFACTORIOS', 'FEBRERO', '2000', 6, 'CAR');
)");
    // "Enero" is set, but the annual run has the month list disabled and reads the whole year.
    auto* report = ver("Enero", "1999", 1);
    ASSERT_NE(report, nullptr);
    const Chart chart = chartOf(report);
    // The categories follow the calendar, not the order of insertion. FEBRERO is absent because
    // its 1999 row is at the maintenance centre. Each set's values line up with these categories,
    // for example SATISFACTORIOS 5, 7, 9.
    EXPECT_EQ(chart.categories, QStringList({"ENERO", "MARZO", "DICIEMBRE"}));
    ASSERT_EQ(chart.sets.size(), 2u);
    EXPECT_EQ(chart.sets[0], std::make_pair(QString("SATISFACTORIOS"), QList<qreal>{5, 7, 9}));
    EXPECT_EQ(chart.sets[1], std::make_pair(QString("NO SATISFACTORIOS"), QList<qreal>{4, 2, 1}));
    EXPECT_EQ(app.cursor.changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(app.messages.shown.empty());
    EXPECT_TRUE(find<QGroupBox>("FameNivel")->isVisible());
}

TEST_F(GraphsWindow, AMissingReportFileIsNamed) {
    addMarch1999AtCar(state.conexion);
    // Removing the report file that SetUp copied makes the run fail at the report, and the message
    // names its full path.
    const auto file = folder.folder.path() / "mensual.rpt";
    std::filesystem::remove(file);
    EXPECT_EQ(ver("Marzo", "1999"), nullptr);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(
        app.messages.shown[0].text,
        QString::fromStdString("No se encontró el archivo de reporte " + file.string() + "."));
    EXPECT_EQ(app.messages.shown[0].style, forms::msg::Critical);
    expectRestored();
}

}  // namespace

namespace {

TEST_F(GraphsWindow, ADatabaseFailureIsShownAndTheWindowComesBack) {
    addMarch1999AtCar(state.conexion);
    // Dropping this view makes the monthly run's query fail. The message carries the database's
    // text naming the view, and GRAFICAS is left without rows.
    state.conexion.execute_script("DROP VIEW nosatisfactorios3;");
    EXPECT_EQ(ver("Marzo", "1999"), nullptr);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_TRUE(app.messages.shown[0].text.contains("nosatisfactorios3"))
        << app.messages.shown[0].text.toStdString();
    EXPECT_EQ(app.messages.shown[0].style, forms::msg::Critical);
    expectRestored();
    EXPECT_EQ(state.conexion.scalar("SELECT count(*) FROM GRAFICAS").to_text(), "0");
}

}  // namespace
