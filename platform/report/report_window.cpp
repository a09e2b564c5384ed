/*
 * Builds and drives the report window. The constructor lays out a page widget, holding the
 * selection label, above three buttons. showReport fills the page with a chart and a table as the
 * layout asks. The page is then grabbed as an image, drawn onto a painter's page, saved as PNG or
 * PDF, or printed. image and drawPage run layOut first, so a report just shown is measured as the
 * window will show it. showReport keeps the title and base file name for the PDF title, the print
 * job and the proposed file name.
 */
#include "report_window.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "bar_chart_builder.h"
#include "controls.h"
#include "program.h"
#include "runtime/program_folder.h"
#include "selection_heading.h"
#include "services.h"
#include "table_builder.h"

namespace report {

ReportWindow::ReportWindow(forms::Program& program) : Form(program, "ReportWindow") {
    setClientSizeTwips(12000, 9000);
    auto* layout = new QVBoxLayout(client());

    // The report itself: what was selected, then the chart and the table.
    pagina = forms::control<QWidget>("pagina", client());
    pagina->setAutoFillBackground(true);
    paginaLayout = new QVBoxLayout(pagina);
    lblSeleccion = forms::control<QLabel>("lblSeleccion", pagina);
    lblSeleccion->setAlignment(Qt::AlignCenter);
    paginaLayout->addWidget(lblSeleccion);
    // Stretch 1 lets the page take all the room the buttons leave.
    layout->addWidget(pagina, 1);

    // The buttons:
    auto* buttons = new QHBoxLayout;
    // The stretch pushes the three buttons to the right.
    buttons->addStretch(1);
    cmdImprimir = forms::control<QPushButton>("cmdImprimir", client());
    cmdImprimir->setText("&Imprimir");
    cmdGuardar = forms::control<QPushButton>("cmdGuardar", client());
    cmdGuardar->setText("&Guardar como...");
    cmdCerrar = forms::control<QPushButton>("cmdCerrar", client());
    cmdCerrar->setText("&Cerrar");
    for (QPushButton* b : {cmdImprimir, cmdGuardar, cmdCerrar})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(cmdImprimir, &QPushButton::clicked, this, &ReportWindow::cmdImprimir_Click);
    connect(cmdGuardar, &QPushButton::clicked, this, &ReportWindow::cmdGuardar_Click);
    connect(cmdCerrar, &QPushButton::clicked, this, &ReportWindow::cmdCerrar_Click);

    // Escape closes it:
    setCancelButton(cmdCerrar);
}

void ReportWindow::showReport(const ReportDefinition& definition, const ReportRows& rows,
                              const std::vector<Condition>& conditions, const QString& file) {
    title_ = QString::fromStdString(definition.title);
    baseName_ = QFileInfo(file).completeBaseName();
    setWindowTitle(title_);
    lblSeleccion->setText(QString::fromStdString(selectionHeading(definition, conditions)));
    // With no conditions the heading stays hidden, and drawPage skips hidden parts.
    lblSeleccion->setVisible(!conditions.empty());

    // The previous chart and table are deleted, so a second report replaces the first instead of
    // stacking under it. Deleting null does nothing on the first report.
    delete grafica;
    grafica = nullptr;
    delete tabla;
    tabla = nullptr;
    if (definition.bars) {
        grafica = new QChartView(buildBarChart(definition, chartData(definition, rows)), pagina);
        grafica->setObjectName("grafica");
        grafica->setRenderHint(QPainter::Antialiasing);
        grafica->setMinimumHeight(300);
        // Stretch 3 against the table's 2: with both shown, the chart grows three parts to the
        // table's two.
        paginaLayout->addWidget(grafica, 3);
        grafica->setVisible(true);  // at once, not when the event loop gets to it
    }
    if (definition.table) {
        tabla = buildTable(definition, rows, pagina);
        tabla->setObjectName("tabla");
        paginaLayout->addWidget(tabla, 2);
        tabla->setVisible(true);
    }
}

void ReportWindow::layOut() const {
    // A report shown just now is laid out as the window will show it: the
    // window's layout, then the chart's own (its legend and axes), which Qt
    // leaves to the event loop.
    paginaLayout->activate();
    // Handles posted layout requests for all objects now, not only the chart's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

QImage ReportWindow::image() const {
    layOut();
    // The grab is taken only after layOut, so it holds the chart's legend and axes as finally
    // placed.
    return pagina->grab().toImage();
}

void ReportWindow::drawPage(QPainter& painter, const QRectF& page) const {
    // The report as the window lays it out, scaled to fit the page from its
    // top left corner. Each part is drawn at the page's own resolution: the
    // texts stay texts and the lines stay lines.
    layOut();
    // One scale for both directions keeps the proportions. An 800×600 page into 1600×1000 gives
    // min(2, 1.667) = 1.667, so the height fills and room is left on the right.
    const double scale = std::min(page.width() / pagina->width(), page.height() / pagina->height());
    // A part's position is relative to the page widget, so it is scaled and offset from the target
    // page's top left corner.
    const auto onPage = [&](const QWidget* part) {
        return QRectF(page.topLeft() + QPointF(part->pos()) * scale, QSizeF(part->size()) * scale);
    };
    // The background is filled once here, because the parts are rendered with DrawChildren only
    // and paint no window background of their own.
    painter.fillRect(QRectF(page.topLeft(), QSizeF(pagina->size()) * scale),
                     pagina->palette().window());
    // A table that was not built is null and is skipped, as is a hidden heading.
    for (QWidget* part : {static_cast<QWidget*>(lblSeleccion), static_cast<QWidget*>(tabla)}) {
        if (!part || part->isHidden())
            continue;
        painter.save();
        const QRectF target = onPage(part);
        painter.translate(target.topLeft());
        painter.scale(scale, scale);
        part->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
    }
    if (grafica) {
        // The chart's scene, not the view's pixels: drawn straight into the
        // target, every item of it (bars, value labels, legend markers) with it.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // The scene area the viewport currently shows is drawn stretched into the chart's place on
        // the page.
        const QRect shown = grafica->viewport()->rect();
        grafica->scene()->render(&painter, onPage(grafica),
                                 grafica->mapToScene(shown).boundingRect(), Qt::IgnoreAspectRatio);
        painter.restore();
    }
}

bool ReportWindow::saveAs(const QString& path) const {
    // QSaveFile replaces path only on commit, so any early return leaves an existing file
    // untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (path.endsWith(".png", Qt::CaseInsensitive)) {
        if (!image().save(&file, "PNG"))
            return false;
    } else {
        QPdfWriter pdf(&file);
        pdf.setTitle(title_);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(15, 15, 15, 15)));
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        // The painter's whole viewport on the PDF writer is the page drawPage fits the report
        // into.
        drawPage(painter, QRectF(painter.viewport()));
        painter.end();
    }
    return file.commit();
}

void ReportWindow::cmdImprimir_Click() {
    forms::Printer& printer = *services().printer;
    // Without a usable printer, the user is told and shown the setup. The print goes ahead only
    // once a printer is chosen.
    if (const QString missing = printer.missingPrinter(); !missing.isEmpty()) {
        msgBox(missing + "\r\nElija dónde imprimir el reporte.", forms::msg::Exclamation);
        printer.showSetup();
        if (!printer.missingPrinter().isEmpty())
            return;
    }
    setHourglass(true);
    const bool printed = printer.printPage(
        [this](QPainter& painter, const QRectF& page) { drawPage(painter, page); },
        QPageLayout::Landscape, title_);
    setHourglass(false);
    if (!printed) {
        const QString why = printer.lastFailure();
        // The printer's reason is added on a new line only when it gives one.
        msgBox("No se pudo imprimir el reporte." + (why.isEmpty() ? QString() : "\r\n" + why),
               forms::msg::Exclamation);
    }
}

void ReportWindow::cmdGuardar_Click() {
    const QString path = services().fileDialog->showSave(
        {"Guardar reporte", "Documento PDF (*.pdf)|*.pdf|Imagen PNG (*.png)|*.png",
         QString::fromStdString(runtime::program_folder().string()), baseName_ + ".pdf"});
    // An empty path means nothing was chosen.
    if (path.isEmpty())
        return;
    QString target = path;
    // Any other ending gets ".pdf" added: "informe.txt" is saved as "informe.txt.pdf".
    if (!target.endsWith(".pdf", Qt::CaseInsensitive) &&
        !target.endsWith(".png", Qt::CaseInsensitive))
        target += ".pdf";
    setHourglass(true);
    const bool saved = saveAs(target);
    setHourglass(false);
    if (!saved)
        msgBox("No se pudo guardar el reporte en " + target + ".", forms::msg::Critical);
}

void ReportWindow::cmdCerrar_Click() {
    // Closes the window through the form's own unloading, as Escape does through the cancel
    // button.
    unloadMe();
}

}  // namespace report
