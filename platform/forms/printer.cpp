/*
 * Prints images, recorded pages and drawn pages, and turns every refusal into a Spanish message in
 * failure_. The Printer base renders everything to screen-resolution images and hands them to
 * printImage one job at a time. QtPrinter holds an optional choice, either a printer name or a PDF
 * file with page and copy settings, set by the PDF constructor or by showSetup. With no choice it
 * uses the system's default printer. Each job runs newPrinter, which checks the destination and
 * builds a QPrinter, then draws, and then calls finished, which judges the hand-over.
 */
#include "printer.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>

#include "print_system.h"

namespace forms {

namespace {

// The screen's pixels, as the windows are laid out.
constexpr double kScreenDpi = 96.0;
// The margin of a page printed as an image, in the screen's pixels (1 cm).
constexpr double kImageMargin = kScreenDpi / 2.54;

// Used both when the system lists no printer at all and when the print service does not answer.
constexpr const char* kNoPrinters =
    "No hay ninguna impresora: el sistema no tiene impresoras instaladas o su servicio de "
    "impresión no está en marcha.";

// Why `printer` did not or will not take a job, as the print system said it;
// "" when it does.
QString refusal(const QString& printer, print_system::Answer answer) {
    // Refused leaves the switch for the general message below, which also covers any other value.
    switch (answer) {
        case print_system::Answer::Accepting:
            return {};
        case print_system::Answer::NotAccepting:
            return "La impresora " + printer + " no acepta trabajos.";
        case print_system::Answer::Missing:
            return "La impresora " + printer + " ya no existe.";
        case print_system::Answer::NoService:
            return "El servicio de impresión no responde: la impresora " + printer +
                   " no recibió el trabajo.";
        case print_system::Answer::Refused:
            break;
    }
    return "La impresora " + printer + " no aceptó el trabajo.";
}

// A recorded page drawn on a white image of its size.
QImage pageImage(const QPicture& page) {
    // The white fill keeps areas that the picture leaves bare from printing as uninitialised
    // pixels.
    QImage image(page.boundingRect().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A picture whose box is 800 by 600 at (10, 20) is drawn at (-10, -20), so the recorded area
    // starts at the image's corner.
    painter.drawPicture(-page.boundingRect().topLeft(), page);
    return image;
}

}  // namespace

// The base class prints a widget as one bitmap of its screen pixels.
bool Printer::printWidget(QWidget& widget, const QString& jobName) {
    return printImage(widget.grab().toImage(), jobName);
}

// Each page goes out as a separate job. The first failure stops the rest, and an empty list counts
// as a failure.
bool Printer::printPictures(const std::vector<QPicture>& pages, const QString& jobName) {
    if (pages.empty())
        return false;
    for (const QPicture& page : pages)
        if (!printImage(pageImage(page), jobName))
            return false;
    return true;
}

bool Printer::printPage(const PageDrawing& draw, QPageLayout::Orientation orientation,
                        const QString& jobName) {
    // An A4 page with no margins, measured at the screen's resolution: about 794 by 1123 pixels in
    // portrait. The drawing gets that area less 1 cm on each side, about 38 pixels.
    const QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF());
    QImage page(layout.fullRectPixels(int(kScreenDpi)).size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter ends with its scope, so the image is complete before it is printed.
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(
            painter,
            QRectF(page.rect()).adjusted(kImageMargin, kImageMargin, -kImageMargin, -kImageMargin));
    }
    return printImage(page, jobName);
}

QtPrinter::QtPrinter() = default;

// Writes to a PDF file, using the page layout that a default high-resolution QPrinter has.
QtPrinter::QtPrinter(const QString& pdfFile) {
    Choice file;
    file.outputFile = pdfFile;
    file.pageLayout = QPrinter(QPrinter::HighResolution).pageLayout();
    choice_ = file;
}

QtPrinter::~QtPrinter() = default;

// Returns why no printer can be used, or an empty text when one can. A PDF file choice never lacks
// one.
QString QtPrinter::missingPrinter() const {
    if (choice_ && choice_->outputFile.isEmpty()) {
        // A printer chosen by name that was deleted since: its place is never
        // taken by another one without a word.
        switch (print_system::destination(choice_->printerName)) {
            case print_system::Answer::Missing:
                return "La impresora elegida, " + choice_->printerName + ", ya no existe.";
            case print_system::Answer::NoService:
                return kNoPrinters;
            default:
                return {};
        }
    }
    // With no choice the default printer is used, so its absence is reported, worded by whether
    // any printer is installed at all.
    if (choice_ || !QPrinterInfo::defaultPrinter().isNull())
        return {};
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return kNoPrinters;
    return "No hay ninguna impresora predeterminada en el sistema.";
}

std::unique_ptr<QPrinter> QtPrinter::newPrinter(const QString& jobName) {
    // Cleared first, so that a failure from an earlier job is not reported for this one.
    failure_.clear();
    // The printer the job must go to; "" for a file.
    QString destination;
    // A file choice leaves the destination empty, so the print system is not asked about it.
    if (choice_ && choice_->outputFile.isEmpty())
        destination = choice_->printerName;
    else if (!choice_)
        destination = QPrinterInfo::defaultPrinter().printerName();
    if (!destination.isEmpty()) {
        // Asked before Qt builds the printer, so that a rejecting or deleted queue is reported
        // with its own reason.
        failure_ = refusal(destination, print_system::destination(destination));
        if (!failure_.isEmpty())
            return nullptr;
    }
    std::unique_ptr<QPrinter> printer = configuredPrinter();
    if (!printer) {
        failure_ = missingPrinter();
        return nullptr;
    }
    if (!destination.isEmpty() && (printer->outputFormat() != QPrinter::NativeFormat ||
                                   printer->printerName() != destination)) {
        // Qt puts another printer, or a PDF file without a name, in the place
        // of a printer it does not know.
        failure_ = refusal(destination, print_system::Answer::Missing);
        return nullptr;
    }
    printer->setDocName(jobName);
    return printer;
}

// Builds the printer from the choice, or else from the system default. Returns null only when
// there is no choice and no default.
std::unique_ptr<QPrinter> QtPrinter::configuredPrinter() const {
    std::unique_ptr<QPrinter> printer;
    if (choice_) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (choice_->outputFile.isEmpty()) {
            printer->setPrinterName(choice_->printerName);
        } else {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(choice_->outputFile);
        }
        printer->setPageLayout(choice_->pageLayout);
        printer->setCopyCount(choice_->copies);
        printer->setCollateCopies(choice_->collate);
        printer->setColorMode(choice_->color ? QPrinter::Color : QPrinter::GrayScale);
        printer->setDuplex(QPrinter::DuplexMode(choice_->duplex));
    } else {
        const QPrinterInfo system = QPrinterInfo::defaultPrinter();
        if (system.isNull())
            return nullptr;
        printer = std::make_unique<QPrinter>(system, QPrinter::HighResolution);
    }
    return printer;
}

// A PDF job succeeds when its painter both began and ended. A printer job also needs the print
// system to have taken it. On failure the reason goes to failure_ and the result is false.
bool QtPrinter::finished(bool begun, bool ended, const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (begun && ended)
            return true;
        failure_ = "No se pudo escribir el archivo " + printer.outputFileName() + ".";
        return false;
    }
    // Qt handed the job to the print system as the painter ended, and that
    // hand-over was the last request on this thread.
    failure_ = refusal(printer.printerName(), begun && ended ? print_system::lastRequest()
                                                             : print_system::Answer::Refused);
    return failure_.isEmpty();
}

void QtPrinter::showSetup() {
    // The dialog works on a printer object of its own: only an accepted
    // choice reaches the current printer.
    std::unique_ptr<QPrinter> shown = configuredPrinter();
    // With no choice and no default printer, the dialog still opens on a fresh printer, so a
    // printer or a file can be picked.
    if (!shown)
        shown = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(shown.get(), QApplication::activeWindow());
    // A cancelled dialog leaves the earlier choice as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    Choice chosen;
    // A PDF choice keeps only its file name and a printer choice only its printer name;
    // configuredPrinter tells them apart by the empty file name.
    if (shown->outputFormat() == QPrinter::PdfFormat)
        chosen.outputFile = shown->outputFileName();
    else
        chosen.printerName = shown->printerName();
    chosen.pageLayout = shown->pageLayout();
    chosen.copies = shown->copyCount();
    chosen.collate = shown->collateCopies();
    chosen.color = shown->colorMode() == QPrinter::Color;
    chosen.duplex = shown->duplex();
    choice_ = chosen;
}

bool QtPrinter::printImage(const QImage& image, const QString& jobName) {
    if (image.isNull())
        return false;
    std::unique_ptr<QPrinter> printer = newPrinter(jobName);
    if (!printer)
        return false;
    QPainter painter;
    const bool begun = painter.begin(printer.get());
    if (begun) {
        const QRect page = painter.viewport();
        // The image prints at its screen size: at 600 dpi, each screen pixel takes 6.25 device
        // pixels. When that would overflow the page, the image shrinks to fit the width or height
        // and keeps its proportions.
        double scale = printer->resolution() / kScreenDpi;
        scale = std::min(
            {scale, page.width() / double(image.width()), page.height() / double(image.height())});
        painter.drawImage(QRectF(0, 0, image.width() * scale, image.height() * scale), image);
    }
    // end() is called only after a successful begin, and its result is what finished takes as the
    // hand-over.
    return finished(begun, begun && painter.end(), *printer);
}

bool QtPrinter::printWidget(QWidget& widget, const QString& jobName) {
    // A widget with no area has nothing to print and fails at once.
    if (widget.width() <= 0 || widget.height() <= 0)
        return false;
    // Recorded as drawing commands and played on the page at the screen's
    // resolution: the texts stay texts, measured as on the screen (a
    // widget rendered straight onto a printer comes out as one bitmap).
    QPicture page;
    {
        QPainter recorder(&page);
        widget.render(&recorder, QPoint(), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    // The page covers the whole widget, even where nothing was drawn.
    page.setBoundingRect(widget.rect());
    // Goes through printPictures, so one widget makes one page in one job.
    return printPictures({page}, jobName);
}

bool QtPrinter::printPictures(const std::vector<QPicture>& pages, const QString& jobName) {
    if (pages.empty())
        return false;
    std::unique_ptr<QPrinter> printer = newPrinter(jobName);
    if (!printer)
        return false;
    // The first page's resolution applies to every page, so that the recorded coordinates keep
    // their screen size on paper.
    printer->setResolution(pages.front().logicalDpiX());
    QPainter painter;
    const bool begun = painter.begin(printer.get());
    bool drawn = begun;
    // All pages share one job. A failed newPage stops the loop, and the job is then judged a
    // failure.
    for (size_t n = 0; drawn && n < pages.size(); ++n) {
        if (n > 0)
            drawn = printer->newPage();
        const QRect area = pages[n].boundingRect();
        const QRect page = painter.viewport();
        // Pages are only shrunk, never enlarged: an area 1600 wide on a viewport 800 wide is drawn
        // at half size.
        const double scale = std::min(
            {1.0, page.width() / double(area.width()), page.height() / double(area.height())});
        // Saving and restoring keep one page's scale from stacking onto the next.
        painter.save();
        painter.scale(scale, scale);
        painter.drawPicture(-area.topLeft(), pages[n]);
        painter.restore();
    }
    return finished(begun, drawn && painter.end(), *printer);
}

bool QtPrinter::printPage(const PageDrawing& draw, QPageLayout::Orientation orientation,
                          const QString& jobName) {
    std::unique_ptr<QPrinter> printer = newPrinter(jobName);
    if (!printer)
        return false;
    // The orientation is set before begin, so the viewport given to the drawing already has it.
    printer->setPageOrientation(orientation);
    QPainter painter;
    const bool begun = painter.begin(printer.get());
    if (begun) {
        painter.setRenderHint(QPainter::Antialiasing);
        // Unlike the base class's image, the drawing gets the whole viewport in printer pixels,
        // with no margin added here.
        draw(painter, QRectF(painter.viewport()));
    }
    return finished(begun, begun && painter.end(), *printer);
}

}  // namespace forms
