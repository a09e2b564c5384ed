#pragma once
// The current printer of the old runtime: its set-up dialog, and printing a
// window's image as it looks on the screen.
//
// The current printer is the one the set-up dialog chose (a printer, or a
// file), else the system's default printer. Every print starts afresh on it:
// a print that failed leaves nothing behind for the next one. A print either
// comes out or says why, naming the printer: the print system is asked before
// drawing whether the printer is there and accepts jobs, and afterwards
// whether it took the job.

#include <QImage>
#include <QPageLayout>
#include <QPicture>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace forms {

class Printer {
public:
    virtual ~Printer() = default;

    // The printer dialog; the choice made there, when it is accepted, is the
    // printer that later prints use. Nothing is reported back.
    virtual void showSetup() = 0;

    // Why nothing can be printed now, as a sentence for the user: no printer
    // was chosen and the system has no default printer, or the printer chosen
    // in the set-up dialog is no longer there (nothing is printed elsewhere in
    // its place). "" when there is a current printer.
    virtual QString missingPrinter() const { return {}; }

    // Why the last print failed, as a sentence for the user; "" when the
    // printer did not say.
    virtual QString lastFailure() const { return {}; }

    // Prints a window's image on one page of the current printer, at the size
    // it has on the screen (96 pixels to the inch), from the page's top left
    // corner; an image wider or taller than the page is shrunk to fit.
    // Returns false when the printer could not print.
    virtual bool printImage(const QImage& image, const QString& jobName) = 0;

    // Prints a window's client area as it looks on the screen, the same way;
    // a printer that can keeps its texts as texts (a PDF file then holds
    // them). By default, its image through printImage().
    virtual bool printWidget(QWidget& widget, const QString& jobName);

    // Prints pages recorded from a window's controls (QWidget::render into a
    // QPicture whose bounding rectangle is the page's size, in the screen's
    // pixels), one job with a page each, each page the way printWidget()
    // prints a window. By default, each page's image through printImage().
    virtual bool printPictures(const std::vector<QPicture>& pages, const QString& jobName);

    // Draws one page: `page` is the printable area in the painter's
    // coordinates (the device's own pixels).
    using PageDrawing = std::function<void(QPainter& painter, const QRectF& page)>;

    // Prints one page of the given orientation drawn by `draw`, at the
    // printer's own resolution (lines and texts as sharp as it can print
    // them). By default, the page drawn as an image at the screen's
    // resolution, through printImage().
    virtual bool printPage(const PageDrawing& draw, QPageLayout::Orientation orientation,
                           const QString& jobName);
};

// The desktop's printers through Qt PrintSupport.
class QtPrinter : public Printer {
public:
    QtPrinter();
    // A printer that writes PDF files to `pdfFile` instead.
    explicit QtPrinter(const QString& pdfFile);
    ~QtPrinter() override;

    void showSetup() override;
    QString missingPrinter() const override;
    QString lastFailure() const override { return failure_; }
    bool printImage(const QImage& image, const QString& jobName) override;
    bool printWidget(QWidget& widget, const QString& jobName) override;
    bool printPictures(const std::vector<QPicture>& pages, const QString& jobName) override;
    bool printPage(const PageDrawing& draw, QPageLayout::Orientation orientation,
                   const QString& jobName) override;

private:
    // What the set-up dialog chose.
    struct Choice {
        QString printerName;
        QString outputFile;  // "" for a printer
        QPageLayout pageLayout;
        int copies = 1;
        bool collate = true;
        bool color = true;
        int duplex = 0;
    };

    // A new printer object for one print, on the current printer; null when
    // there is none or it does not accept jobs (failure_ then says why).
    std::unique_ptr<QPrinter> newPrinter(const QString& jobName);
    // The current printer as chosen, asking nothing; null when there is none.
    std::unique_ptr<QPrinter> configuredPrinter() const;
    // Ends a print begun on `printer`; false, with failure_ set, when it
    // failed or the print system did not take the job.
    bool finished(bool begun, bool ended, const QPrinter& printer);

    std::optional<Choice> choice_;
    QString failure_;
};

}  // namespace forms
