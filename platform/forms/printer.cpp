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

namespace forms {

namespace {

// The screen's pixels, as the windows are laid out.
constexpr double kScreenDpi = 96.0;
// The margin of a page printed as an image, in the screen's pixels (1 cm).
constexpr double kImageMargin = kScreenDpi / 2.54;

}  // namespace

bool Printer::printWidget(QWidget& widget, const QString& jobName) {
    return printImage(widget.grab().toImage(), jobName);
}

bool Printer::printPage(const PageDrawing& draw, QPageLayout::Orientation orientation,
                        const QString& jobName) {
    const QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF());
    QImage page(layout.fullRectPixels(int(kScreenDpi)).size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(
            painter,
            QRectF(page.rect()).adjusted(kImageMargin, kImageMargin, -kImageMargin, -kImageMargin));
    }
    return printImage(page, jobName);
}

QtPrinter::QtPrinter() = default;

QtPrinter::QtPrinter(const QString& pdfFile) {
    Choice file;
    file.outputFile = pdfFile;
    file.pageLayout = QPrinter(QPrinter::HighResolution).pageLayout();
    choice_ = file;
}

QtPrinter::~QtPrinter() = default;

QString QtPrinter::missingPrinter() const {
    if (choice_ || !QPrinterInfo::defaultPrinter().isNull())
        return {};
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return "No hay ninguna impresora: el sistema no tiene impresoras instaladas o su "
               "servicio de impresión no está en marcha.";
    return "No hay ninguna impresora predeterminada en el sistema.";
}

std::unique_ptr<QPrinter> QtPrinter::newPrinter(const QString& jobName) {
    failure_.clear();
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
        if (system.isNull()) {
            failure_ = missingPrinter();
            return nullptr;
        }
        printer = std::make_unique<QPrinter>(system, QPrinter::HighResolution);
    }
    printer->setDocName(jobName);
    return printer;
}

bool QtPrinter::finished(bool begun, bool ended, const QPrinter& printer) {
    if (begun && ended)
        return true;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        failure_ = "No se pudo escribir el archivo " + printer.outputFileName() + ".";
    else
        failure_ = "La impresora " + printer.printerName() + " no aceptó el trabajo.";
    return false;
}

void QtPrinter::showSetup() {
    // The dialog works on a printer object of its own: only an accepted
    // choice reaches the current printer.
    std::unique_ptr<QPrinter> shown = newPrinter(QString());
    if (!shown)
        shown = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(shown.get(), QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return;
    Choice chosen;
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
        double scale = printer->resolution() / kScreenDpi;
        scale = std::min(
            {scale, page.width() / double(image.width()), page.height() / double(image.height())});
        painter.drawImage(QRectF(0, 0, image.width() * scale, image.height() * scale), image);
    }
    return finished(begun, begun && painter.end(), *printer);
}

bool QtPrinter::printWidget(QWidget& widget, const QString& jobName) {
    if (widget.width() <= 0 || widget.height() <= 0)
        return false;
    std::unique_ptr<QPrinter> printer = newPrinter(jobName);
    if (!printer)
        return false;
    // Recorded as drawing commands and played on the page at the screen's
    // resolution: the texts stay texts, measured as on the screen (a
    // widget rendered straight onto a printer comes out as one bitmap).
    QPicture picture;
    {
        QPainter recorder(&picture);
        widget.render(&recorder, QPoint(), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    printer->setResolution(picture.logicalDpiX());
    QPainter painter;
    const bool begun = painter.begin(printer.get());
    if (begun) {
        const QRect page = painter.viewport();
        const double scale = std::min(
            {1.0, page.width() / double(widget.width()), page.height() / double(widget.height())});
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, picture);
    }
    return finished(begun, begun && painter.end(), *printer);
}

bool QtPrinter::printPage(const PageDrawing& draw, QPageLayout::Orientation orientation,
                          const QString& jobName) {
    std::unique_ptr<QPrinter> printer = newPrinter(jobName);
    if (!printer)
        return false;
    printer->setPageOrientation(orientation);
    QPainter painter;
    const bool begun = painter.begin(printer.get());
    if (begun) {
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, QRectF(painter.viewport()));
    }
    return finished(begun, begun && painter.end(), *printer);
}

}  // namespace forms
