#include "printer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <regex>

#include "process.h"
#include "temp_dir.h"

namespace {

std::string runTool(const std::string& tool, const std::vector<std::string>& args) {
    testsupport::ProcessSpec command;
    command.program = tool;
    command.args = args;
    command.env = {{"PATH", "/usr/bin:/bin"}};
    const testsupport::ProcessResult result = testsupport::run_process(command);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

TEST(QtPrinter, PrintsAWindowsImageOnOnePage) {
    testsupport::TempDir dir;
    const std::string pdf = (dir.path() / "printed.pdf").string();
    QImage window(300, 200, QImage::Format_RGB32);
    window.fill(Qt::darkBlue);
    forms::QtPrinter printer(QString::fromStdString(pdf));
    ASSERT_TRUE(printer.printImage(window, "Observación de Calidad en Boletas VIV"));

    const std::string info = runTool("pdfinfo", {pdf});
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
    // The window's image itself is on the page, pixel for pixel, at the size
    // it had on the screen (96 pixels to the inch).
    const std::string images = runTool("pdfimages", {"-list", pdf});
    EXPECT_TRUE(std::regex_search(images, std::regex("\\bimage\\s+300\\s+200\\s.*\\s96\\s+96\\s")))
        << images;
}

TEST(QtPrinter, PrintsAWindowWithItsTextsAsTexts) {
    testsupport::TempDir dir;
    const std::string pdf = (dir.path() / "window.pdf").string();
    QLabel window("JUAN PÉREZ, técnico");
    window.resize(300, 40);
    forms::QtPrinter printer(QString::fromStdString(pdf));
    ASSERT_TRUE(printer.printWidget(window, "Observación de Calidad en Boletas VIV"));
    const std::string texto = runTool("pdftotext", {pdf, "-"});
    EXPECT_NE(texto.find("JUAN PÉREZ, técnico"), std::string::npos) << texto;
}

TEST(QtPrinter, RefusesAnEmptyImage) {
    testsupport::TempDir dir;
    forms::QtPrinter printer(QString::fromStdString((dir.path() / "none.pdf").string()));
    EXPECT_FALSE(printer.printImage(QImage(), "nothing"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.pdf"));
}

}  // namespace

namespace {

TEST(QtPrinter, AFailedPrintSaysWhyAndLeavesThePrinterWorking) {
    testsupport::TempDir dir;
    const std::filesystem::path pdf = dir.path() / "later" / "printed.pdf";
    const QString file = QString::fromStdString(pdf.string());
    QLabel window("JUAN PEREZ");
    window.resize(300, 40);
    forms::QtPrinter printer(file);
    EXPECT_TRUE(printer.missingPrinter().isEmpty());  // a file is a printer
    // The folder is not there yet: each kind of print fails and says why.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    EXPECT_FALSE(printer.printWidget(window, "uno"));
    EXPECT_EQ(printer.lastFailure(), "No se pudo escribir el archivo " + file + ".");
    EXPECT_FALSE(printer.printImage(image, "dos"));
    EXPECT_FALSE(
        printer.printPage([](QPainter&, const QRectF&) {}, QPageLayout::Landscape, "tres"));
    EXPECT_EQ(printer.lastFailure(), "No se pudo escribir el archivo " + file + ".");
    // Once it can be written, the next print goes through.
    std::filesystem::create_directory(pdf.parent_path());
    ASSERT_TRUE(printer.printWidget(window, "cuatro"));
    EXPECT_TRUE(printer.lastFailure().isEmpty());
    EXPECT_NE(runTool("pdftotext", {pdf.string(), "-"}).find("JUAN PEREZ"), std::string::npos);
}

TEST(QtPrinter, APageIsDrawnAtThePrintersResolutionInTheOrientationAsked) {
    testsupport::TempDir dir;
    const std::string pdf = (dir.path() / "page.pdf").string();
    forms::QtPrinter printer(QString::fromStdString(pdf));
    QRectF drawnOn;
    ASSERT_TRUE(printer.printPage(
        [&](QPainter& painter, const QRectF& page) {
            drawnOn = page;
            painter.drawText(page, Qt::AlignCenter, "NO SATISFACTORIOS");
        },
        QPageLayout::Landscape, "Calificaciones"));
    EXPECT_GT(drawnOn.width(), drawnOn.height());
    EXPECT_GT(drawnOn.width(), 3000);  // the printer's pixels, not the screen's
    const std::string info = runTool("pdfinfo", {pdf});
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+842\\S* x 595"))) << info;
    EXPECT_NE(runTool("pdftotext", {pdf, "-"}).find("NO SATISFACTORIOS"), std::string::npos);
}

}  // namespace
