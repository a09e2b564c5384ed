#include "grid_window.h"

#include <QPushButton>

#include <algorithm>

#include "controls.h"
#include "data_control.h"
#include "data_grid.h"
#include "database_connector.h"
#include "placement.h"

namespace shell {

namespace {

// In twips: the strip of buttons, the data control, and what the old grid
// left between itself and the data control.
constexpr int kAltoTira = 555;
constexpr int kAltoDatos = 360;
constexpr int kMargenGrid = 5;

}  // namespace

// The controls are made in the order they stand from the top, so that Tab
// goes through them as they are seen.
VentanaRejilla::VentanaRejilla(forms::Program& program, const Rejilla& rejilla)
    : Form(program, rejilla.nombre), tira_(rejilla.tira) {
    setWindowTitle(rejilla.titulo);

    // The strip above, the records, and the data control that counts them:
    if (tira_ == Tira::Arriba)
        haz_tira(rejilla);
    DBGrid1 = forms::control<forms::DataGrid>("DBGrid1", client());
    Data1 = forms::bound::dataControl("Data1", client());
    DBGrid1->setDataSource(Data1);
    if (tira_ == Tira::Abajo)
        haz_tira(rejilla);

    // The event procedures:
    connect(Data1, &forms::DataControl::reposition, this, &VentanaRejilla::Data1_Reposition);
    connect(Filtros, &QPushButton::clicked, this, &VentanaRejilla::Filtros_Click);
}

void VentanaRejilla::haz_tira(const Rejilla& rejilla) {
    PicBox = forms::control<QWidget>("PicBox", client());
    botonReporte = forms::control<QPushButton>(rejilla.boton_reporte, PicBox);
    botonReporte->setText(rejilla.texto_reporte);
    forms::placeTwips(botonReporte, 120, 60, 1695, 435);
    Filtros = forms::control<QPushButton>("Filtros", PicBox);
    Filtros->setText(rejilla.texto_filtros);
    forms::placeTwips(Filtros, 1935, 60, 1695, 435);
}

// Rows that can't be read (the file gone, or held by another program past
// the wait) are told, and the window goes as one with nothing to show.
void VentanaRejilla::muestra_consulta(const std::filesystem::path& archivo, const QString& sql) {
    hay_datos_ = true;
    archivo_ = archivo;
    Data1->setDatabaseName(QString::fromStdString(archivo.string()));
    Data1->setRecordSource(sql);
    try {
        Data1->refresh();
    } catch (const std::exception& error) {
        setHourglass(false);
        msgBox(texto_del_fallo(error));
        hay_datos_ = false;
    }
}

QString VentanaRejilla::texto_del_fallo(const std::exception& error) const {
    return forms::bound::failureText(error, archivo_);
}

// The counter, without blanks: "Registro: 1 de: 25", "Registro: 0 de: 0". A
// record set that fails here leaves the counter as it was.
void VentanaRejilla::Data1_Reposition() {
    setHourglass(false);
    try {
        auto& registros = Data1->recordset();
        if (registros.recordCount() == 0) {
            msgBox("No existe información en la base de datos");
            hay_datos_ = false;
        }
        Data1->setCaption("Registro: " + QString::number(registros.absolutePosition() + 1) +
                          " de: " + QString::number(registros.recordCount()));
    } catch (const std::exception&) {
    }
}

void VentanaRejilla::Form_Activate() {
    if (!hay_datos_)
        unloadMe();
}

// The grid takes the height that the strip and the data control leave.
void VentanaRejilla::Form_Resize() {
    const int ancho = clientWidthTwips();
    const int alto = clientHeightTwips();
    const int tira = tira_ == Tira::Arriba ? 0 : std::max(0, alto - kAltoTira);
    const int datos = std::max(0, (tira_ == Tira::Arriba ? alto : tira) - kAltoDatos);
    const int rejilla = tira_ == Tira::Arriba ? kAltoTira : 0;
    forms::placeTwips(PicBox, 0, tira, ancho, kAltoTira);
    forms::placeTwips(DBGrid1, 0, rejilla, ancho, std::max(0, datos - rejilla - kMargenGrid));
    forms::placeTwips(Data1, 0, datos, ancho, kAltoDatos);
}

void VentanaRejilla::Filtros_Click() {
    unloadMe();
}

}  // namespace shell
