// The programs' own Spanish locale, chosen before the application starts as
// each program's main() does, on a machine whose locale is another
// (ctest gives "C.UTF-8"): the stock file dialog shows its dates, sizes,
// types and headings in Spanish, its columns as wide as they need, and the
// machine keeps its locale for the C library and the programs started.

#include "qt_spanish.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTest>
#include <QTreeView>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "file_dialog.h"
#include "modal_helper.h"
#include "qt_printers.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string machineLocale;  // LC_ALL as the test started

class SpanishProgram : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        machineLocale = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
        forms::chooseSpanishLocale();
        app_ = std::make_unique<QApplication>(argc_, argv_);
        forms::installQtSpanish(*app_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "qt-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new SpanishProgram);

TEST(SpanishLocale, TheProgramSpeaksSpanishAndTheMachineKeepsItsLocale) {
    EXPECT_EQ(QLocale().name(), "es_MX");
    EXPECT_EQ(QLocale::system().name(), "es_MX");
    EXPECT_EQ(QLocale().toString(1234.5), "1,234.5");
    // Programs started from here get the machine's locale, and the C
    // library's numbers are the machine's.
    const char* now = std::getenv("LC_ALL");
    EXPECT_EQ(now ? std::string(now) : std::string(), machineLocale);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 1234.5);
    EXPECT_STREQ(text, "1234.50");
    EXPECT_EQ(std::strtod("0.25", nullptr), 0.25);
}

// What the file dialog's detail view shows of one row, once its folder is read.
struct Row {
    QString size, type, date;
};

TEST(SpanishLocale, TheFileDialogShowsItsDetailsInSpanishInColumnsWideEnough) {
    testsupport::TempDir dir;
    fs::create_directory(dir.path() / "Reportes anteriores");
    const fs::path report = dir.path() / "Reporte de Riruzozs.xls";
    std::ofstream(report) << std::string(20 * 1024 + 512, 'x');
    const QDateTime december(QDate(2025, 12, 5), QTime(10, 30));
    for (const fs::path& p : {report, dir.path() / "Reportes anteriores"})
        fs::last_write_time(
            p, fs::file_time_type::clock::now() -
                   std::chrono::seconds(december.secsTo(QDateTime::currentDateTime())));

    Row file, folder;
    QStringList headings;
    bool wideEnough = true;
    bool allShown = false;
    QString narrow;
    formstest::whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setViewMode(QFileDialog::Detail);
        auto* tree = dialog->findChild<QTreeView*>("treeView");
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(model, nullptr);
        const QModelIndex root = model->index(QString::fromStdString(dir.path().string()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 2; }, 10000));
        auto rowOf = [&](const fs::path& p) {
            const QModelIndex name = model->index(QString::fromStdString(p.string()));
            return Row{model->index(name.row(), 1, root).data().toString(),
                       model->index(name.row(), 2, root).data().toString(),
                       model->index(name.row(), 3, root).data().toString()};
        };
        file = rowOf(report);
        folder = rowOf(dir.path() / "Reportes anteriores");
        QHeaderView* header = tree->header();
        for (int column = 0; column < 4; ++column)
            headings << model->headerData(column, Qt::Horizontal).toString();
        // The columns are fitted once the folder is read, and the dialog may
        // grow: measured until they fit, or until it is clear they never do.
        auto fits = [&] {
            wideEnough = true;
            narrow.clear();
            for (int column = 1; column < 4; ++column) {
                // The heading with its margins, each size's and date's text with a
                // little room (a long type may end in "…").
                int needed = header->sectionSizeHint(column);
                for (int row = 0; column != 2 && row < model->rowCount(root); ++row)
                    needed =
                        std::max(needed, tree->fontMetrics().horizontalAdvance(
                                             model->index(row, column, root).data().toString()) +
                                             6);
                if (header->sectionSize(column) < needed) {
                    wideEnough = false;
                    narrow += headings[column] + " ";
                }
            }
            // Every column within the view, the names with room of their own.
            const int end = header->sectionViewportPosition(3) + header->sectionSize(3);
            allShown = end <= tree->viewport()->width() &&
                       header->sectionSize(0) >= tree->fontMetrics().averageCharWidth() * 20;
            return wideEnough && allShown;
        };
        static_cast<void>(QTest::qWaitFor(fits, 5000));  // the checks below name what fails
        dialog->reject();
    });
    // A larger font, as a desktop's may be, that the columns' first widths don't allow for.
    const QFont usual = QApplication::font();
    QFont large = usual;
    large.setPointSize(usual.pointSize() * 5 / 4);
    QApplication::setFont(large);
    forms::QtFileDialog().showOpen({"", "", QString::fromStdString(dir.path().string()), ""});
    QApplication::setFont(usual);

    EXPECT_EQ(headings, QStringList({"Nombre", "Tamaño", "Tipo", "Última modificación"}));
    EXPECT_EQ(folder.type, "Carpeta");
    EXPECT_EQ(file.date, "05/12/25 10:30");
    EXPECT_EQ(folder.date, "05/12/25 10:30");
    EXPECT_EQ(file.size,
              QLocale(QLocale::Spanish, QLocale::Mexico).formattedDataSize(20 * 1024 + 512));
    EXPECT_EQ(file.size, "20.50 KiB");
    EXPECT_TRUE(wideEnough) << narrow.toStdString();
    EXPECT_TRUE(allShown);
}

}  // namespace
