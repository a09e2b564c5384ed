/*
 * Graph window. The user picks monthly or annual, the CAR or maintenance-centre location, a month
 * and a year of up to four digits, and Ver Gráfica runs a report through Reports. A monthly run
 * first totals the month's ratings into GRAFICAS with MdlTtlQuality::calculagraficas; an annual
 * run only checks that graphed months exist. Both go through hayInformacion, which runs the query
 * under a LongJob with the hourglass and turns a failure or an empty result into a message. The
 * report file comes from the program folder and its selection formula from formula_mensual or
 * formula_anual. mesgrafica and ubicaciongrafica carry the choices from the handlers into the
 * runs.
 */
#include "FrmGraficas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>

#include "Graficas.h"
#include "controls.h"
#include "database/database_error.h"
#include "long_job.h"
#include "runtime/clock.h"
#include "runtime/program_folder.h"
#include "text_box.h"

namespace quality {

namespace {

constexpr const char* kSinInformacion = "No existe información con esos criterios.";
constexpr int kDigitosAño = 4;

QString enCarpeta(const char* archivo) {
    return QString::fromStdString(runtime::program_file(archivo).string());
}

// Empty text passes, so a box the user has emptied is accepted as it is.
bool soloDigitos(const QString& texto) {
    for (QChar c : texto)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

FrmGraficas::FrmGraficas(forms::Program& program, MdlTtlQuality& state)
    : Form(program, "FrmGraficas"), state_(state), Reports(*this, state.conexion) {
    setWindowTitle("Gráficas");
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setClientSizeTwips(5400, 2820);

    // The kind of report:
    const char* captions[] = {"&Mensual", "&Anual", "&Centros de Mantenimiento", "&CAR"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = forms::control<QRadioButton>(forms::arrayName("Option1", i), client());
        forms::placeTwips(Option1[i], 240, 240 + i * 360, 1560, 300);
    }

    // The location, in its frame; the label takes the frame's place while a month is totalled:
    FameNivel = forms::control<QGroupBox>("FameNivel", client());
    FameNivel->setTitle("Nivel:");
    forms::placeTwips(FameNivel, 2040, 120, 3120, 1080);
    for (int i = 2; i < 4; ++i) {
        Option1[i] = forms::control<QRadioButton>(forms::arrayName("Option1", i), FameNivel);
        forms::placeTwips(Option1[i], 120, 300 + (i - 2) * 360, 2880, 300);
    }
    // Each pair is a group of its own: the kind's pair stands beside the frame,
    // not in a frame of its own.
    for (int pair = 0; pair < 2; ++pair) {
        auto* group = new QButtonGroup(this);
        group->addButton(Option1[2 * pair]);
        group->addButton(Option1[2 * pair + 1]);
    }
    for (int i = 0; i < 4; ++i)
        Option1[i]->setText(captions[i]);
    // Defaults are monthly and CAR, which matches the ubicaciongrafica that Form_Load sets.
    Option1[0]->setChecked(true);
    Option1[3]->setChecked(true);
    lblmsj = forms::control<QLabel>("lblmsj", client());
    lblmsj->setText("Accesando registros ...");
    lblmsj->setAlignment(Qt::AlignCenter);
    forms::placeTwips(lblmsj, 2040, 480, 3120, 300);
    lblmsj->setVisible(false);

    // The month and the year:
    cmbmes = forms::control<QComboBox>("cmbmes", client());
    cmbmes->setEditable(true);
    cmbmes->setInsertPolicy(QComboBox::NoInsert);  // a typed word is no thirteenth month
    for (const char* mes : kMeses)
        cmbmes->addItem(mes);
    cmbmes->setCurrentText("Enero");
    forms::placeTwips(cmbmes, 240, 1440, 1800, 315);
    Label1 = forms::control<QLabel>("Label1", client());
    Label1->setText("Año:");
    forms::placeTwips(Label1, 2400, 1470, 600, 255);
    txtaño = forms::control<forms::TextBox>("txtaño", client());
    forms::placeTwips(txtaño, 3000, 1440, 840, 315);
    Label1->setBuddy(txtaño);

    // The buttons:
    cmdbut4 = forms::control<QPushButton>("cmdbut4", client());
    cmdbut4->setText("&Ver Gráfica");
    forms::placeTwips(cmdbut4, 1560, 2160, 1680, 420);
    cmdbut3 = forms::control<QPushButton>("cmdbut3", client());
    cmdbut3->setText("&Salir");
    forms::placeTwips(cmdbut3, 3480, 2160, 1680, 420);

    for (int i = 0; i < 4; ++i)
        forms::onOptionClick(Option1[i], [this, i] { Option1_Click(i); });
    connect(txtaño, &forms::TextBox::changed, this, &FrmGraficas::txtaño_Change);
    connect(cmdbut4, &QPushButton::clicked, this, &FrmGraficas::cmdbut4_Click);
    connect(cmdbut3, &QPushButton::clicked, this, &FrmGraficas::cmdbut3_Click);

    // Escape closes it:
    setCancelButton(cmdbut3);
}

void FrmGraficas::Form_Load() {
    // The year box starts at the current year.
    txtaño->setText(QString::number(runtime::year_of(runtime::clock().now())));
    ubicaciongrafica = kUbicacionCar;
}

// The kind buttons (0, 1) only enable or disable the month list; the location buttons (2, 3) set
// the location that both runs use.
void FrmGraficas::Option1_Click(int index) {
    switch (index) {
        case 0:
            cmbmes->setEnabled(true);
            break;
        case 1:
            cmbmes->setEnabled(false);
            break;
        case 2:
            ubicaciongrafica = kUbicacionCentro;
            break;
        case 3:
            ubicaciongrafica = kUbicacionCar;
            break;
    }
}

// Only digits stay, however they came (typed or pasted, anywhere in the
// box): other characters are dropped; more than four digits leave the box
// as it was.
void FrmGraficas::txtaño_Change() {
    const QString texto = txtaño->text();
    if (soloDigitos(texto) && texto.size() <= kDigitosAño) {
        añoAnterior_ = texto;
        return;
    }
    // Each dropped character before the cursor moves the cursor back one. For example, typing 'a'
    // into "202" after the first 2 gives "2a02" with the cursor at 2; the 'a' is dropped and the
    // cursor moves to 1, back after that 2.
    int cursor = txtaño->cursorPosition();
    QString digitos;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto[i] >= '0' && texto[i] <= '9')
            digitos += texto[i];
        else if (i < cursor)
            --cursor;
    }
    // Too many digits restores the previous text and moves the cursor back by the surplus. For
    // example, pasting "99" at the end of "2024" gives "202499" with the cursor at 6, and 6 - (6 -
    // 4) = 4.
    if (digitos.size() > kDigitosAño) {
        cursor -= static_cast<int>(digitos.size() - añoAnterior_.size());
        digitos = añoAnterior_;
    }
    // Typed text stays typed (the box keeps its cursor where the user was).
    const bool tecleado = txtaño->isModified();
    txtaño->setText(digitos);  // runs this handler again, on digits only
    txtaño->setModified(tecleado);
    txtaño->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(digitos.size())));
}

void FrmGraficas::cmdbut4_Click() {
    // Text that is not a month name leaves mesgrafica unchanged.
    if (auto mes = MdlTtlQuality::numero_de_mes(cmbmes->currentText().toStdString()))
        mesgrafica = *mes;
    if (Option1[0]->isChecked())
        corridaMensual();
    else
        corridaAnual();
}

// The month's totals are long work: the window stays drawn, with the label
// in the frame's place, and the user's input waits until they are written.
void FrmGraficas::corridaMensual() {
    // true puts the "Accesando registros" label in the frame's place while calculagraficas writes
    // the totals.
    const bool hay = hayInformacion(
        [&] { return state_.calculagraficas(mesgrafica, ubicaciongrafica, año()); }, true);
    if (!hay)
        return;
    Reports.ReportFileName = enCarpeta(kReporteMensual);
    Reports.SelectionFormula =
        QString::fromStdString(formula_mensual(mesgrafica, año(), ubicaciongrafica));
    Reports.Action(1);
    restaura();
}

void FrmGraficas::corridaAnual() {
    const bool hay = hayInformacion(
        [&] { return hay_meses_graficados(state_.conexion, año(), ubicaciongrafica); }, false);
    if (!hay)
        return;
    Reports.ReportFileName = enCarpeta(kReporteAnual);
    Reports.SelectionFormula = QString::fromStdString(formula_anual(año(), ubicaciongrafica));
    Reports.Action(1);
    // The annual run never hid the frame, so only the hourglass is cleared.
    setHourglass(false);
}

bool FrmGraficas::hayInformacion(const std::function<bool()>& consulta, bool conAviso) {
    bool hay = false;
    QString fallo;
    {
        // The block ends the LongJob's lifetime before any message box is shown.
        forms::LongJob trabajo;
        setHourglass(true);
        if (conAviso) {
            FameNivel->setVisible(false);
            lblmsj->setVisible(true);
            forms::refresh(this);
        }
        try {
            hay = consulta();
        } catch (const std::exception& error) {
            // Any exception is kept as its user text and shown after the block.
            fallo = QString::fromStdString(db::user_text(error));
        }
    }
    if (!fallo.isEmpty()) {
        restaura();
        msgBox(fallo, forms::msg::Critical);
        return false;
    }
    if (!hay) {
        msgBox(kSinInformacion, forms::msg::Information, "Ternova");
        restaura();
        return false;
    }
    // On success the hourglass stays on while the report runs; the caller clears it.
    return true;
}

void FrmGraficas::restaura() {
    lblmsj->setVisible(false);
    FameNivel->setVisible(true);
    setHourglass(false);
}

std::string FrmGraficas::año() const {
    // The year goes on as typed text: calculagraficas counts by its value but stores the text
    // itself.
    return txtaño->text().toStdString();
}

void FrmGraficas::cmdbut3_Click() {
    unloadMe();
}

}  // namespace quality
