/*
 * Tests QtPrinter, which prints a window's image, a widget or a page drawn by a callback, either
 * into a PDF file named when it is built or on the system's default or chosen print queue. The
 * output is checked by running PDF tools on the files, and the fixture drives a test print server
 * whose queues can be added, removed, made default or set to refuse jobs. A failed print answers
 * false and leaves a Spanish message in lastFailure, which a later success clears; missingPrinter
 * names a chosen queue that no longer exists.
 */
#include "printer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <regex>

#include "print_dialog_answer.h"
#include "print_server.h"
#include "process.h"
#include "temp_dir.h"

namespace {

// Runs the tool with a fixed PATH so it is found in the standard system folders; a non-zero status
// fails the expectation with the tool's error output, and its standard output is answered either
// way.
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
    // pdfinfo reports the page count on a line of its own.
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
    // The window's image itself is on the page, pixel for pixel, at the size
    // it had on the screen (96 pixels to the inch).
    const std::string images = runTool("pdfimages", {"-list", pdf});
    // In pdfimages -list the width and height follow the type, and the pair 96 96 is the
    // horizontal and vertical resolution: 300 by 200 pixels at 96 to the inch is 3.125 by about
    // 2.08 inches.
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
    // The "-" makes pdftotext write to standard output.
    const std::string texto = runTool("pdftotext", {pdf, "-"});
    // The label's text, accents included, reached the PDF as text, not only as pixels.
    EXPECT_NE(texto.find("JUAN PÉREZ, técnico"), std::string::npos) << texto;
}

TEST(QtPrinter, RefusesAnEmptyImage) {
    testsupport::TempDir dir;
    forms::QtPrinter printer(QString::fromStdString((dir.path() / "none.pdf").string()));
    // An empty image is refused before any file is made.
    EXPECT_FALSE(printer.printImage(QImage(), "nothing"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.pdf"));
}

}  // namespace

namespace {

TEST(QtPrinter, AFailedPrintSaysWhyAndLeavesThePrinterWorking) {
    testsupport::TempDir dir;
    // The later folder does not exist yet, so the file cannot be written.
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
    // printPage fails the same way as the other two kinds of print.
    EXPECT_FALSE(
        printer.printPage([](QPainter&, const QRectF&) {}, QPageLayout::Landscape, "tres"));
    EXPECT_EQ(printer.lastFailure(), "No se pudo escribir el archivo " + file + ".");
    // Once it can be written, the next print goes through.
    std::filesystem::create_directory(pdf.parent_path());
    ASSERT_TRUE(printer.printWidget(window, "cuatro"));
    // A success clears the failure the earlier prints left.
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
            // Keeps the rectangle the printer handed over, to check its size and orientation.
            drawnOn = page;
            painter.drawText(page, Qt::AlignCenter, "NO SATISFACTORIOS");
        },
        QPageLayout::Landscape, "Calificaciones"));
    EXPECT_GT(drawnOn.width(), drawnOn.height());
    EXPECT_GT(drawnOn.width(), 3000);  // the printer's pixels, not the screen's
    const std::string info = runTool("pdfinfo", {pdf});
    // 842 by 595 points is an A4 page in landscape.
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+842\\S* x 595"))) << info;
    EXPECT_NE(runTool("pdftotext", {pdf, "-"}).find("NO SATISFACTORIOS"), std::string::npos);
}

}  // namespace

namespace {

// Through the tests' own print system: a queue out of service, and a queue
// chosen in the printer dialog and deleted since.
struct QtPrinterOnCups : ::testing::Test {
    // Shared across tests; SetUp skips the test when it is not running.
    testsupport::PrintServer* server = nullptr;
    QLabel window{"JUAN PEREZ"};

    void SetUp() override {
        server = &testsupport::PrintServer::shared();
        if (!server->running())
            GTEST_SKIP() << "no print system for the test: " << server->whyNotRunning();
        window.resize(300, 40);
    }
    // A test may leave Oficina or Bodega behind or remove the default printer, so both queues are
    // removed and the printer added back for the next test.
    void TearDown() override {
        if (!server->running())
            return;
        server->removeQueue("Oficina");
        server->removeQueue("Bodega");
        server->addPrinter();
    }
    // Takes the next PDF the server produced and answers its text; when none came, it answers
    // empty and adds the server's log to the failure.
    std::string printed() {
        const std::filesystem::path pdf = server->nextPdf();
        EXPECT_FALSE(pdf.empty()) << server->log();
        return pdf.empty() ? std::string() : testsupport::pdf_text(pdf);
    }
};

TEST_F(QtPrinterOnCups, APrinterThatRejectsJobsIsNamedAndPrintsOnceItAcceptsAgain) {
    // Oficina is made the default, where a QtPrinter built without a file prints.
    ASSERT_TRUE(server->addQueue("Oficina") && server->makeDefault("Oficina")) << server->log();
    ASSERT_TRUE(server->rejectJobs("Oficina"));
    forms::QtPrinter printer;
    const size_t before = server->jobsTaken();
    // A queue that refuses jobs still exists, so missingPrinter stays empty and the refusal shows
    // only when printing.
    EXPECT_TRUE(printer.missingPrinter().isEmpty());
    EXPECT_FALSE(printer.printWidget(window, "uno"));
    EXPECT_EQ(printer.lastFailure(), "La impresora Oficina no acepta trabajos.");
    EXPECT_FALSE(printer.printPage([](QPainter&, const QRectF&) {}, QPageLayout::Portrait, "dos"));
    EXPECT_EQ(printer.lastFailure(), "La impresora Oficina no acepta trabajos.");
    // The refusing queue took no job.
    EXPECT_EQ(server->jobsTaken(), before);

    ASSERT_TRUE(server->acceptJobs("Oficina"));
    ASSERT_TRUE(printer.printWidget(window, "tres")) << printer.lastFailure().toStdString();
    EXPECT_TRUE(printer.lastFailure().isEmpty());
    EXPECT_NE(printed().find("JUAN PEREZ"), std::string::npos);
    EXPECT_EQ(server->jobsTaken(), before + 1);
}

TEST_F(QtPrinterOnCups, AJobTheQueueRefusesAfterTheCheckIsToldAsWell) {
    ASSERT_TRUE(server->addQueue("Oficina") && server->makeDefault("Oficina")) << server->log();
    forms::QtPrinter printer;
    const size_t before = server->jobsTaken();
    // The queue goes out of service while the page is drawn: after the
    // check before drawing, before the job is handed over.
    EXPECT_FALSE(printer.printPage(
        [&](QPainter& painter, const QRectF& page) {
            painter.drawText(page, "JUAN PEREZ");
            // Refusing jobs here comes after the check made before drawing and before the job is
            // handed over.
            ASSERT_TRUE(server->rejectJobs("Oficina"));
        },
        QPageLayout::Portrait, "uno"));
    EXPECT_EQ(printer.lastFailure(), "La impresora Oficina no acepta trabajos.");
    // The job refused at hand-over was never taken.
    EXPECT_EQ(server->jobsTaken(), before);
}

TEST_F(QtPrinterOnCups, AChosenPrinterDeletedSinceIsNamedAndNothingPrintsElsewhere) {
    ASSERT_TRUE(server->addQueue("Bodega")) << server->log();
    forms::QtPrinter printer;
    // Makes the next printer dialog choose Bodega and sets the shared flag once it has.
    const std::shared_ptr<bool> chosen = forms::choosePrinterInNextDialog("Bodega");
    // Opens the printer dialog, where Bodega is chosen.
    printer.showSetup();
    ASSERT_TRUE(*chosen);
    ASSERT_TRUE(printer.printWidget(window, "uno")) << printer.lastFailure().toStdString();
    EXPECT_NE(printed().find("JUAN PEREZ"), std::string::npos);

    ASSERT_TRUE(server->removeQueue("Bodega"));
    const size_t before = server->jobsTaken();
    // The default printer "PDF" is still there: it does not stand in.
    EXPECT_EQ(printer.missingPrinter(), "La impresora elegida, Bodega, ya no existe.");
    EXPECT_FALSE(printer.printWidget(window, "dos"));
    EXPECT_EQ(printer.lastFailure(), "La impresora Bodega ya no existe.");
    // Nor is it a PDF file without a name once no printer is left.
    ASSERT_TRUE(server->removePrinter());
    EXPECT_EQ(printer.missingPrinter(), "La impresora elegida, Bodega, ya no existe.");
    EXPECT_FALSE(printer.printImage(QImage(30, 20, QImage::Format_RGB32), "tres"));
    EXPECT_EQ(printer.lastFailure(), "La impresora Bodega ya no existe.");
    EXPECT_EQ(server->jobsTaken(), before);

    // Chosen again once it is back, it prints.
    ASSERT_TRUE(server->addQueue("Bodega"));
    // Adding the queue back under the same name is enough; the earlier choice still holds.
    EXPECT_TRUE(printer.missingPrinter().isEmpty());
    ASSERT_TRUE(printer.printWidget(window, "cuatro")) << printer.lastFailure().toStdString();
    EXPECT_NE(printed().find("JUAN PEREZ"), std::string::npos);
}

}  // namespace
