// The controls of FrmObserva, made and placed as the form had them.

#include "FrmObserva.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

#include "controls.h"
#include "data_combo.h"
#include "data_control.h"
#include "database_connector.h"
#include "masked_box.h"
#include "text_box.h"
#include "up_down.h"

namespace quality {

namespace {

// Where the week columns start, and the tops of the criteria rows.
constexpr int kColumnaIzquierda[4] = {4680, 5760, 6840, 7920};
// Tops in twips of the five criteria rows. Each top is used twice: by the criterion's label in
// creaControles and by that criterion's rating image in every week column in creaColumna, so a
// label and its four images line up. The rows are 480 twips apart, except the fifth, which starts
// 600 below the fourth.
constexpr int kArticuloArriba[5] = {3480, 3960, 4440, 4920, 5520};

// The criteria, each with the blanks that wrap it where the form wrapped it.
const QString kArticulos[5] = {
    "1) La boleta se reconoció dentro del tiempo" + QString(20, ' ') +
        "especificado en los objetivos",
    "2) La boleta se tramitó a campo de manera" + QString(20, ' ') + "apropiada",
    "3) La boleta fue resuelta de manera apropiada",
    "4) La boleta fue resuelta y cerrada dentro del" + QString(16, ' ') +
        "tiempo especificado en los objetivos",
    "5) Existe suficiente información dentro de la boleta" + QString(5, ' ') +
        "(acciones tomadas, análisis realizado, códigos" + QString(10, ' ') +
        "de resolución, etc.)"};

// Creates a named label, sets its caption and places it in twips. The height defaults to 255
// twips; the header, the criteria and the comments' title pass their own height.
QLabel* label(const QString& name, const QString& caption, QWidget* parent, int left, int top,
              int width, int height = 255) {
    auto* control = forms::control<QLabel>(name, parent);
    control->setText(caption);
    forms::placeTwips(control, left, top, width, height);
    return control;
}

// Creates a one-line box 315 twips tall, centred and locked by default. Only each column's ticket
// box passes locked = false. Callers that want left-aligned text reset the alignment afterwards,
// as txttecnico and txtsuper do.
forms::TextBox* box(const QString& name, QWidget* parent, int left, int top, int width,
                    bool locked = true) {
    auto* control = forms::control<forms::TextBox>(name, parent);
    forms::placeTwips(control, left, top, width, 315);
    control->setLocked(locked);
    control->setAlignment(Qt::AlignHCenter);
    return control;
}

// Creates the 1035 by 375 twips box used for a column's creation and resolution times. It is
// locked, has no scroll bars and uses 7-point type, so that two short lines fit without scrolling.
forms::MultiLineTextBox* multiLineBox(const QString& name, QWidget* parent, int left, int top) {
    auto* control = forms::control<forms::MultiLineTextBox>(name, parent);
    forms::placeTwips(control, left, top, 1035, 375);
    control->setLocked(true);
    control->setAlignment(Qt::AlignHCenter);
    control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    control->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The date above the time, both inside the 375 twips.
    control->document()->setDocumentMargin(0);
    QFont letra = control->font();
    letra.setPointSize(7);
    control->setFont(letra);
    return control;
}

// Every button shares the left edge 9120 and the size 1695 by 435 twips; only the top differs. The
// button must be placed before measuring, because the loop compares against control->width().
QPushButton* button(const QString& name, const QString& caption, QWidget* parent, int top) {
    auto* control = forms::control<QPushButton>(name, parent);
    control->setText(caption);
    forms::placeTwips(control, 9120, top, 1695, 435);
    // A caption wider than its button is written smaller, never cut.
    QFont letra = control->font();
    // The '&' marks a mnemonic and is not drawn, so it is left out of the measured width. The loop
    // steps down one point at a time and stops at 6 points even if the caption is still wider than
    // the width less 14 pixels.
    const QString visible = QString(caption).remove('&');
    while (letra.pointSize() > 6 &&
           QFontMetrics(letra).horizontalAdvance(visible) > control->width() - 14)
        letra.setPointSize(letra.pointSize() - 1);
    // The font is set only when it shrank, so a button whose caption fits keeps the font it
    // inherits.
    if (letra != control->font())
        control->setFont(letra);
    return control;
}

// Every rating picture, whether in the legend, hidden or in a column, is 735 by 375 twips.
forms::Image* image(const QString& name, QWidget* parent, int left, int top) {
    auto* control = forms::control<forms::Image>(name, parent);
    forms::placeTwips(control, left, top, 735, 375);
    return control;
}

}  // namespace

// Sets the form's look first and then creates the controls top to bottom. The 8-point font has to
// be in place before the buttons are made, because button() measures captions with the font the
// button starts with.
void FrmObserva::creaControles() {
    setWindowTitle("Observación de Calidad en Boletas VIV");
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setClientSizeTwips(10920, 8100);
    // The form's small type, so that the captions fit their twips.
    QFont letra = font();
    letra.setPointSize(8);
    setFont(letra);
    // Without auto-fill the client does not paint its palette's Window colour, so the grey set
    // below would not show.
    client()->setAutoFillBackground(true);
    QPalette fondo = client()->palette();
    fondo.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    client()->setPalette(fondo);

    // The header:
    lblencabezado = label("lblencabezado", "BOLETA DE VIV - OBSERVACIONES DE  CALIDAD", client(),
                          120, 60, 10680, 315);
    lblencabezado->setAlignment(Qt::AlignCenter);
    QFont negrita = lblencabezado->font();
    negrita.setBold(true);
    // The header is bold and two points larger than the font it inherits.
    negrita.setPointSize(negrita.pointSize() + 2);
    lblencabezado->setFont(negrita);

    // The technician, the year, the supervisor and the month:
    Data3 = forms::bound::dataControl("Data3", client());
    // Data3 is never shown; it only serves as the row source of cmbtecnicos.
    Data3->setVisible(false);
    label("lbltecnico", "TECNICO", client(), 120, 480, 840);
    txttecnico = box("txttecnico", client(), 960, 420, 3135);
    txttecnico->setAlignment(Qt::AlignLeft);
    // It lies under the combo, only for printing: never a stop for the focus.
    txttecnico->setFocusPolicy(Qt::NoFocus);
    // The combo has the same rectangle as txttecnico. It is created after it, so it is stacked
    // above it on screen.
    cmbtecnicos = forms::control<forms::DataCombo>("cmbtecnicos", client());
    cmbtecnicos->setRowSource(Data3);
    forms::placeTwips(cmbtecnicos, 960, 420, 3135, 315);
    label("lblaño", "AÑO", client(), 4260, 480, 480);
    txtaño = box("txtaño", client(), 4740, 420, 735);
    // Four characters, one four-digit year.
    txtaño->setMaxLength(4);
    label("lblsuper", "SUPERVISOR", client(), 5640, 480, 1140);
    txtsuper = box("txtsuper", client(), 6780, 420, 2175);
    txtsuper->setAlignment(Qt::AlignLeft);
    label("lblmes", "Mes:", client(), 120, 840, 840);
    cmbmes = forms::control<QComboBox>("cmbmes", client());
    // The months appear in the combo in the order kMeses lists them.
    for (const char* mes : kMeses)
        cmbmes->addItem(QString::fromUtf8(mes));
    forms::placeTwips(cmbmes, 960, 780, 1815, 315);

    // The legend of the rating pictures, and the two hidden ones:
    auto* Shape1 = forms::control<QFrame>("Shape1", client());
    Shape1->setFrameShape(QFrame::Box);
    forms::placeTwips(Shape1, 120, 1260, 2160, 1440);
    label("lblsatisfactorio", "SATISFACTORIO", client(), 240, 1320, 1920);
    bien = image("bien", client(), 240, 1620);
    label("lblnosatisfactorio", "NO SATISFACTORIO", client(), 240, 1980, 1920);
    mal = image("mal", client(), 240, 2280);
    // blanco and Imagen sit at the origin, hidden, and hold the blank rating picture.
    blanco = image("blanco", client(), 0, 0);
    Imagen = image("Imagen", client(), 0, 0);
    // The three pictures are drawn in code by forms::drawRatingPicture, one for each rating.
    bien->setPicture(forms::drawRatingPicture(forms::Rating::Bien));
    mal->setPicture(forms::drawRatingPicture(forms::Rating::Mal));
    blanco->setPicture(forms::drawRatingPicture(forms::Rating::Blanco));
    Imagen->setPicture(forms::drawRatingPicture(forms::Rating::Blanco));
    blanco->setVisible(false);
    Imagen->setVisible(false);

    // The rows of the week grid:
    label("lblsemana", "Semana:", client(), 3600, 1080, 960);
    label("lblboleta", "N° Boleta:", client(), 2400, 1320, 2160);
    label("lblcreada", "Fecha y Hora creada:", client(), 2400, 1620, 2160);
    label("lblreconocida", "Fecha y Hora reconocida:", client(), 2400, 2040, 2160);
    label("lblresuelta", "Fecha y Hora resuelta:", client(), 2400, 2460, 2160);
    label("lblprioridad", "Prioridad:", client(), 2400, 2760, 2160);
    label("lblarticulo", "ARTICULO", client(), 120, 3240, 1200);
    // The criteria labels are named lblarticulo1 to lblarticulo5 and are 4440 twips wide,
    // word-wrapped and top-aligned. The fifth is 600 twips tall instead of 480, for its extra
    // wrapped line.
    for (int k = 0; k < 5; ++k) {
        auto* criterio = label(QString("lblarticulo%1").arg(k + 1), kArticulos[k], client(), 120,
                               kArticuloArriba[k], 4440, k == 4 ? 600 : 480);
        criterio->setWordWrap(true);
        criterio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Of the three count captions, only this one wraps.
    auto* cantidades =
        label("lblsat", "Cantidad de artículos satisfactorios", client(), 120, 6120, 4440);
    cantidades->setWordWrap(true);
    label("lblinsat", "Cantidad de artículos no satisfactorios", client(), 120, 6585, 4440);
    label("lblporcentaje", "Porcentaje de Artículos Satisfactorios", client(), 120, 7080, 4440);

    // The four week columns:
    for (int semana = 1; semana <= 4; ++semana)
        creaColumna(semana);

    // The month's totals:
    label("lbltotalmes", "Total por Mes:", client(), 9120, 5820, 1560);
    txtsattotal = box("txtsattotal", client(), 9180, 6120, 825);
    txtinsattotal = box("txtinsattotal", client(), 9180, 6585, 825);
    txttotal = box("txttotal", client(), 9195, 7080, 825);

    // The comments of the month:
    label("lblcomentarios", "COMENTARIOS", client(), 120, 7440, 1560, 240);
    // The comments box is editable and spans 9255 twips, below all the columns.
    txtcomen = forms::control<forms::MultiLineTextBox>("txtcomen", client());
    forms::placeTwips(txtcomen, 120, 7680, 9255, 375);

    // The buttons:
    cmdActualiza = button("cmdActualiza", "&Actualizar Registros", client(), 1080);
    cmdImprime = button("cmdImprime", "Imprimir", client(), 1680);
    cmdconfig = button("cmdconfig", "Configurar Impresora...", client(), 2280);
    cmdsalir = button("cmdsalir", "&Salir", client(), 2880);
    // Colocar Boleta stands apart from the other buttons, at top 4680.
    cmdcoloca = button("cmdcoloca", "&Colocar Boleta", client(), 4680);
}

// semana must be 1 to 4, since it indexes kColumnaIzquierda[semana - 1]. Each control's name
// carries the week number; week 3, for example, gives "txtboleta3", "txtrec3fe" and "flechitas3".
void FrmObserva::creaColumna(int semana) {
    Columna& c = columna(semana);
    const int izquierda = kColumnaIzquierda[semana - 1];
    const QString w = QString::number(semana);
    auto* encabezado = label("lblsemana" + w, w, client(), izquierda, 1080, 1035);
    encabezado->setAlignment(Qt::AlignHCenter);
    // The ticket box is the only one-line box in a column that stays unlocked.
    c.txtboleta = box("txtboleta" + w, client(), izquierda, 1320, 1035, false);
    c.txtcreada = multiLineBox("txtcreada" + w, client(), izquierda, 1560);
    c.txtrecfe = forms::control<forms::MaskedBox>("txtrec" + w + "fe", client());
    // The date takes six digits as ##/##/## and the time four as ##:##.
    c.txtrecfe->setMask("##/##/##");
    forms::placeTwips(c.txtrecfe, izquierda, 1920, 855, 255);
    c.txtrecho = forms::control<forms::MaskedBox>("txtrec" + w + "ho", client());
    c.txtrecho->setMask("##:##");
    forms::placeTwips(c.txtrecho, izquierda, 2160, 855, 255);
    c.flechitas = forms::control<forms::UpDown>("flechitas" + w, client());
    // The arrows stand just right of the two masked boxes (855 twips wide). At 495 twips tall they
    // reach from 1920 to 2415, covering the date box (1920 to 2175) and the time box (2160 to
    // 2415).
    forms::placeTwips(c.flechitas, izquierda + 855, 1920, 180, 495);
    // Tab passes the arrows by: they hand the focus back to the box they step.
    c.flechitas->setFocusPolicy(Qt::ClickFocus);
    // As the creation box's change leaves them for an empty column.
    c.flechitas->setEnabled(false);
    c.txtres = multiLineBox("txtres" + w, client(), izquierda, 2400);
    c.txtprio = box("txtprio" + w, client(), izquierda, 2760, 1035);
    for (int k = 0; k < 5; ++k) {
        // Week 1, criterion 1 is named "image11" in lower case. Every other image is "Image" plus
        // week and criterion; week 2, criterion 3, for example, is "Image23".
        const QString nombre = (semana == 1 && k == 0)
                                   ? QString("image11")
                                   : QString("Image%1%2").arg(semana).arg(k + 1);
        c.imagenes[k] = image(nombre, client(), izquierda + 120, kArticuloArriba[k]);
    }
    // The count boxes are indented 120 twips and are 735 wide, like the rating images above them.
    c.txtsat = box("txtsat" + w, client(), izquierda + 120, 6120, 735);
    c.txtinsat = box("txtinsat" + w, client(), izquierda + 120, 6585, 735);
}

}  // namespace quality
