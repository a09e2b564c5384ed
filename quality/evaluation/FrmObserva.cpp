#include "FrmObserva.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <utility>

#include "FrmCambioArticulo.h"
#include "GuardaEvaluacion.h"
#include "PaginasObserva.h"
#include "ValidaReconocimiento.h"
#include "controls.h"
#include "data_combo.h"
#include "data_control.h"
#include "database/database_error.h"
#include "database_connector.h"
#include "masked_box.h"
#include "program.h"
#include "runtime/clock.h"
#include "runtime/conversions.h"
#include "runtime/program_folder.h"
#include "runtime/strings.h"
#include "text_box.h"
#include "up_down.h"

namespace quality {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string s(const QString& text) {
    return text.toStdString();
}

}  // namespace

FrmObserva::FrmObserva(forms::Program& program, MdlTtlQuality& state)
    : Form(program, "FrmObserva"), state_(state) {
    creaControles();

    // The event procedures:
    connect(cmbmes, &QComboBox::activated, this, &FrmObserva::cmbmes_Click);
    connect(cmbtecnicos, &QComboBox::editTextChanged, this, &FrmObserva::cmbtecnicos_Change);
    connect(txtaño, &forms::TextBox::changed, this, &FrmObserva::txtaño_Change);
    forms::onLostFocus(txtaño, [this] { txtaño_LostFocus(); });
    connect(cmdcoloca, &QPushButton::clicked, this, &FrmObserva::cmdcoloca_Click);
    for (int semana = 1; semana <= 4; ++semana) {
        Columna& c = columna(semana);
        connect(c.txtboleta, &forms::TextBox::changed, this,
                [this, semana] { txtboleta_Change(semana); });
        forms::onKeyPress(c.txtboleta,
                          [this, semana](int& keyAscii) { txtboleta_KeyPress(semana, keyAscii); });
        forms::onLostFocus(c.txtboleta, [this, semana] { txtboleta_LostFocus(semana); });
        connect(c.txtcreada, &forms::MultiLineTextBox::changed, this,
                [this, semana] { txtcreada_Change(semana); });
        connect(c.txtsat, &forms::TextBox::changed, this,
                [this, semana] { txtsat_Change(semana); });
        connect(c.txtinsat, &forms::TextBox::changed, this,
                [this, semana] { txtinsat_Change(semana); });
        for (int k = 1; k <= 5; ++k)
            connect(c.imagenes[k - 1], &forms::Image::clicked, this,
                    [this, semana, k] { Image_Click(semana, k); });
        forms::onGotFocus(c.txtrecfe, [this, semana] { txtrecfe_GotFocus(semana); });
        forms::onGotFocus(c.txtrecho, [this, semana] { txtrecho_GotFocus(semana); });
        forms::onGotFocus(c.flechitas, [this, semana] { flechitas_GotFocus(semana); });
        // The arrows took the focus when the question of the time box's
        // leaving showed: back from it, they hand the focus on all the same.
        forms::onFocusBack(c.flechitas, [this, semana] { flechitas_GotFocus(semana); });
        for (forms::MaskedBox* caja : {c.txtrecfe, c.txtrecho})
            connect(caja, &forms::MaskedBox::changed, this,
                    [this, semana] { txtrec_Change(semana); });
        connect(c.flechitas, &forms::UpDown::downClick, this,
                [this, semana] { flechitas_DownClick(semana); });
        connect(c.flechitas, &forms::UpDown::upClick, this,
                [this, semana] { flechitas_UpClick(semana); });
        forms::onLostFocus(c.txtrecfe, [this, semana] { txtrecfe_LostFocus(semana); });
        forms::onLostFocus(c.txtrecho, [this, semana] { txtrecho_LostFocus(semana); });
    }
    connect(txttotal, &forms::TextBox::changed, this, &FrmObserva::txttotal_Change);
    connect(cmdActualiza, &QPushButton::clicked, this, &FrmObserva::cmdActualiza_Click);
    connect(cmdImprime, &QPushButton::clicked, this, &FrmObserva::cmdImprime_Click);
    connect(cmdconfig, &QPushButton::clicked, this, &FrmObserva::cmdconfig_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &FrmObserva::cmdsalir_Click);
}

// Opening: empty columns, the technicians, this month, the supervisor.
void FrmObserva::Form_Load() {
    imagenesblancas(1, true);
    Data3->setDatabaseName(q(runtime::program_folder().string()) + "/Ternova.mdb");
    Data3->setRecordSource("SELECT * FROM TECNICOS ORDER BY Nombre");
    leeTecnicos();
    recienAbierta_ = true;
    cmbtecnicos->setListField("Nombre");
    cmbtecnicos->setBoundColumn("Nombre");
    const runtime::DateSerial hoy = runtime::now();
    cmbmes->setCurrentIndex(runtime::month_of(hoy) - 1);
    mesMostrado_ = cmbmes->currentIndex();
    tecnicoMostrado_ = cmbtecnicos->text();
    // The year box is read-only: it starts at this year, so that this
    // year's evaluations load without placing a ticket first.
    txtaño->setText(QString::number(runtime::year_of(hoy)));
    txtsuper->setText(q(state_.usuario));
    if (state_.seleccion.empty())
        cmdcoloca->setEnabled(false);
}

// A ticket chosen in the ticket browser meanwhile becomes placeable. A
// technician list that could not be read is read again each time the user
// comes back to the window (its opening said why already).
void FrmObserva::Form_Activate() {
    if (!state_.seleccion.empty())
        cmdcoloca->setEnabled(true);
    if (!std::exchange(recienAbierta_, false) && !Data3->recordset().isOpen())
        leeTecnicos();
}

// The list keeps its data control's connection open while the window is:
// the file is in use for every other program (no compaction under it).
void FrmObserva::leeTecnicos() {
    try {
        Data3->refresh();
        if (!Data3->recordset().eof())
            Data3->recordset().moveFirst();
    } catch (const std::exception& error) {
        avisaFallo("No se pudo leer la lista de técnicos.", error);
    }
}

// Choosing the technician, the month and the year.

// Another month, technician or year throws the columns away: ratings not
// saved go only when the user says so; else the choice goes back, nothing reloads.
void FrmObserva::cmbmes_Click() {
    if (!descartaSinGuardar()) {
        cmbmes->setCurrentIndex(mesMostrado_);
        return;
    }
    imagenesblancas(1, true);
    buscaregistros();
}

void FrmObserva::cmbtecnicos_Change() {
    if (restaurando_)
        return;
    if (!descartaSinGuardar()) {
        restaurando_ = true;
        cmbtecnicos->setText(tecnicoMostrado_);
        restaurando_ = false;
        return;
    }
    buscaregistros();
}

void FrmObserva::txtaño_Change() {
    if (!runtime::is_numeric(s(txtaño->text())))
        txtaño->setText("");
}

void FrmObserva::txtaño_LostFocus() {
    if (descartaSinGuardar())
        buscaregistros();
}

bool FrmObserva::descartaSinGuardar() {
    std::array<CalificacionesSemana, 4> mostradas{};
    for (int w = 1; w <= 4; ++w)
        mostradas[w - 1] = calificaciones(w);
    if (!hayCalificacionesSinGuardar(mostradas, memoria_))
        return true;
    return msgBox(kPreguntaDescartar, kEstiloPreguntaDescartar) == forms::msg::Yes;
}

void FrmObserva::obtenmes() {
    state_.obtenmes(s(cmbmes->currentText()));
}

// The saved weeks of the technician, month and year, each locked in its column.
void FrmObserva::buscaregistros() {
    mesMostrado_ = cmbmes->currentIndex();
    tecnicoMostrado_ = cmbtecnicos->text();
    obtenmes();
    imagenesblancas(1, true);
    std::vector<EvaluacionGuardada> filas;
    try {
        const std::string año = s(txtaño->text());
        filas = evaluacionesDelMes(state_.conexion, s(cmbtecnicos->text()), state_.mesactual,
                                   runtime::is_numeric(año) ? runtime::val(año) : 0);
    } catch (const std::exception& error) {
        avisaFallo("No se pudieron leer las evaluaciones guardadas del mes.", error);
        return;
    }
    if (filas.empty()) {
        cmdActualiza->setEnabled(true);
        return;
    }
    for (int semana = 1; semana <= 4; ++semana) {
        columna(semana).txtsat->setText("0");
        columna(semana).txtinsat->setText("0");
    }
    codigocuenta = kSinCalificarAntes;
    if (!filas.front().supervisor.to_text().empty())
        txtsuper->setText(q(filas.front().supervisor.to_text()));
    std::array<bool, 4> llena{};
    for (const EvaluacionGuardada& fila : filas) {
        const std::optional<int> semana = semanaGuardada(fila.semana);
        if (!semana)
            continue;
        Columna& c = columna(*semana);
        // A later row of the same week replaces the earlier one, its counts too.
        if (std::exchange(llena[*semana - 1], true)) {
            c.txtsat->setText("0");
            c.txtinsat->setText("0");
        }
        llenacolumna(*semana, quality::llenacolumna(fila));
        for (int k = 0; k < 5; ++k) {
            llenaimagen(calificacionGuardada(fila.articulos[k]), c.imagenes[k]);
            cuenta_articulos(c.imagenes[k], c.txtsat, c.txtinsat);
        }
        txtcomen->setText(q(fila.comentarios.to_text()));
        c.txtrecfe->setEnabled(false);
        c.txtrecho->setEnabled(false);
        c.flechitas->setEnabled(false);
        c.txtboleta->setLocked(true);
        memoria_[*semana - 1] = {true, s(c.txtboleta->text()), s(reconocimiento(*semana))};
    }
    cmdActualiza->setEnabled(!todasLlenas(boletas()));
}

void FrmObserva::llenacolumna(int semana, const TextosColumna& textos) {
    Columna& c = columna(semana);
    c.txtboleta->setText(q(textos.boleta));
    c.txtcreada->setText(q(textos.creada));
    c.txtres->setText(q(textos.resuelta));
    c.txtprio->setText(q(textos.prioridad));
    c.txtrecfe->setText(q(textos.recFecha));
    c.txtrecho->setText(q(textos.recHora));
}

void FrmObserva::llenaimagen(std::optional<Valorimagen> valorimagen, forms::Image* imagen) {
    if (!valorimagen)
        return;
    califica(imagen, *valorimagen);
    if (*valorimagen != kBlanco)
        imagen->setEnabled(false);
}

// Resets week `semana`, or all four; the comments are always emptied.
void FrmObserva::imagenesblancas(int semana, bool todos) {
    for (int w = 1; w <= 4; ++w) {
        if (w == semana || todos)
            vaciaColumna(w);
    }
    txtcomen->setText("");
}

void FrmObserva::vaciaColumna(int semana, bool tambienLaBoleta) {
    Columna& c = columna(semana);
    memoria_[semana - 1] = {};
    if (tambienLaBoleta) {
        // Emptying the ticket box from here resets nothing more.
        const bool rechazando = rechazando_;
        rechazando_ = true;
        c.txtboleta->setText("");
        rechazando_ = rechazando;
    }
    c.txtcreada->setText("");
    c.txtres->setText("");
    c.txtprio->setText("");
    c.txtrecfe->setText("__/__/__");
    c.txtrecho->setText("__:__");
    for (forms::Image* imagen : c.imagenes)
        imagen->setPicture(blanco->picture());
    for (forms::Image* imagen : c.imagenes)
        imagen->setEnabled(true);
    c.txtsat->setText("");
    c.txtinsat->setText("");
    c.txtrecfe->setEnabled(true);
    c.txtrecho->setEnabled(true);
}

// Locks a saved week column.
void FrmObserva::disableobjects(int semana) {
    Columna& c = columna(semana);
    c.txtboleta->setLocked(true);
    c.txtrecfe->setEnabled(false);
    c.txtrecho->setEnabled(false);
    c.flechitas->setEnabled(false);
    for (forms::Image* imagen : c.imagenes)
        imagen->setEnabled(false);
}

// Placing the chosen ticket: columnaParaColocar() holds yaestaboleta.

void FrmObserva::cmdcoloca_Click() {
    const std::optional<int> semana = columnaParaColocar(boletas(), state_.seleccion);
    if (!semana) {
        msgBox(q(mensajeYaColocada(state_.seleccion)), forms::msg::Information);
        return;
    }
    columna(*semana).txtboleta->setText(q(state_.seleccion));
    columna(*semana).txtboleta->setFocus();
}

// Emptying a ticket box by hand empties its column and the month's comments.
void FrmObserva::txtboleta_Change(int semana) {
    if (!columna(semana).txtboleta->text().isEmpty() || rechazando_)
        return;
    imagenesblancas(semana, false);
}

// Enter moves on to the next control.
void FrmObserva::txtboleta_KeyPress(int /*semana*/, int& keyAscii) {
    if (keyAscii == 13)
        focusNextChild();
}

void FrmObserva::txtboleta_LostFocus(int semana) {
    traefechas(semana);
}

void FrmObserva::txtcreada_Change(int semana) {
    Columna& c = columna(semana);
    c.flechitas->setEnabled(!c.txtcreada->text().isEmpty());
}

// The lookup of the ticket typed or placed in week `semana`.
void FrmObserva::traefechas(int semana) {
    Columna& c = columna(semana);
    // A saved week keeps what it shows: a save stores what the boxes show.
    if (memoria_[semana - 1].guardada)
        return;
    c.txtboleta->setText(c.txtboleta->text().toLower());
    const QString boleta = c.txtboleta->text();
    if (boleta.isEmpty())
        return;
    Busqueda busqueda;
    try {
        busqueda = buscaBoleta(state_.conexion, boletas(), semana, s(boleta),
                               s(cmbtecnicos->text()), s(cmbmes->currentText()));
    } catch (const std::exception& error) {
        avisaFallo("No se pudo buscar la boleta " + boleta + ".", error);
        return;
    }
    // The year follows a sampled ticket, refused or not.
    if (busqueda.resultado == Busqueda::Ajena || busqueda.resultado == Busqueda::Aceptada)
        txtaño->setText(q(busqueda.año));
    if (const char* rechazo = mensajeDeRechazo(busqueda.resultado)) {
        msgBox(QString::fromUtf8(rechazo), forms::msg::Critical);
        // The month's comments stay. A ticket of another technician or month
        // keeps its number, and nothing of another ticket stays beside it.
        vaciaColumna(semana, busqueda.resultado != Busqueda::Ajena);
        return;
    }
    // Another ticket's ratings never stay beside this one.
    if (memoria_[semana - 1].tieneOtraBoleta(s(boleta)))
        vaciaColumna(semana, false);
    const TextosColumna& hallada = busqueda.textos;
    c.txtcreada->setText(q(hallada.creada));
    c.txtrecfe->setText(q(hallada.recFecha));
    c.txtrecho->setText(q(hallada.recHora));
    c.txtres->setText(q(hallada.resuelta));
    c.txtprio->setText(q(hallada.prioridad));
    memoria_[semana - 1].boleta = s(boleta);
}

// The week's counters and the month's totals.

Valorimagen FrmObserva::obtenimagen(const forms::Image* imagen) const {
    if (imagen->shows(blanco->picture()))
        return kBlanco;
    if (imagen->shows(bien->picture()))
        return kBien;
    if (imagen->shows(mal->picture()))
        return kMal;
    return kSinCalificacion;
}

void FrmObserva::califica(forms::Image* imagen, Valorimagen valorimagen) {
    const forms::Image* referencia = valorimagen == kBien  ? bien
                                     : valorimagen == kMal ? mal
                                                           : blanco;
    imagen->setPicture(referencia->picture());
}

void FrmObserva::cuenta_articulos(forms::Image* imagen, forms::TextBox* sat,
                                  forms::TextBox* insat) {
    for (const Escritura& escritura : quality::cuenta_articulos(obtenimagen(imagen), codigocuenta,
                                                                s(sat->text()), s(insat->text())))
        (escritura.contador == Contador::Sat ? sat : insat)->setText(q(escritura.texto));
}

void FrmObserva::recuenta(int semana) {
    Columna& c = columna(semana);
    const Cuentas cuentas = cuentas_de(calificaciones(semana));
    c.txtsat->setText(QString::number(cuentas.sat));
    c.txtinsat->setText(QString::number(cuentas.insat));
}

void FrmObserva::txtsat_Change(int /*semana*/) {
    totales(Contador::Sat);
}

void FrmObserva::txtinsat_Change(int /*semana*/) {
    totales(Contador::Insat);
}

void FrmObserva::totales(Contador cambiado) {
    std::array<std::string, 4> sat, insat;
    for (int w = 1; w <= 4; ++w) {
        sat[w - 1] = s(columna(w).txtsat->text());
        insat[w - 1] = s(columna(w).txtinsat->text());
    }
    const TotalesDelMes t = totales_del_mes(sat, insat, cambiado);
    txtsattotal->setText(q(t.sattotal));
    txtinsattotal->setText(q(t.insattotal));
    if (t.total)
        txttotal->setText(q(*t.total));
}

void FrmObserva::txttotal_Change() {
    const QString mostrado = q(porcentaje(s(txttotal->text())));
    if (mostrado != txttotal->text())
        txttotal->setText(mostrado);
}

// The criteria: 2, 3 and 5 by clicks, 1 and 4 overturned through the dialog.
void FrmObserva::Image_Click(int semana, int articulo) {
    Columna& c = columna(semana);
    if (!se_puede_calificar(textos(semana)))
        return;
    forms::Image* imagen = c.imagenes[articulo - 1];
    std::optional<CambioDeCalificacion> cambio;
    if (articulo == 1 || articulo == 4) {
        if (!abre_cambio(obtenimagen(imagen)))
            return;
        txtcomen->setText(txtcomen->text() + q(linea_de_cambio(articulo, s(c.txtboleta->text()))));
        QString comentarios = txtcomen->text();
        const EleccionCambio eleccion = FrmCambioArticulo::muestra(program(), comentarios);
        txtcomen->setText(comentarios);
        cambio = cambio_elegido(eleccion);
    } else {
        cambio = clic_manual(obtenimagen(imagen));
    }
    if (!cambio)
        return;
    califica(imagen, cambio->nueva);
    codigocuenta = cambio->codigocuenta;
    cuenta_articulos(imagen, c.txtsat, c.txtinsat);
}

// The acknowledgement: its boxes, its arrows and its checks.

QString FrmObserva::reconocimiento(int semana) const {
    return q(texto_reconocimiento(textos(semana)));
}

void FrmObserva::txtrecfe_GotFocus(int /*semana*/) {
    campoactivo = 1;
}

void FrmObserva::txtrecho_GotFocus(int /*semana*/) {
    campoactivo = 2;
}

// The arrows hand the focus back to the box they step.
void FrmObserva::flechitas_GotFocus(int semana) {
    if (campoactivo == 1)
        columna(semana).txtrecfe->setFocus();
    else if (campoactivo == 2)
        columna(semana).txtrecho->setFocus();
}

void FrmObserva::flechitas_DownClick(int semana) {
    paso(semana, false);
}

void FrmObserva::flechitas_UpClick(int semana) {
    paso(semana, true);
}

void FrmObserva::paso(int semana, bool adelante) {
    using Accion = PasoFlechitas::Accion;
    const PasoFlechitas paso = paso_flechitas(textos(semana), campoactivo, adelante);
    if (paso.accion == Accion::Pitido)
        beep();
    else if (paso.accion != Accion::Nada)
        (paso.accion == Accion::Fecha ? columna(semana).txtrecfe : columna(semana).txtrecho)
            ->setText(q(paso.texto));
}

// Criterion 1 shown belongs to the acknowledgement shown: one changed after
// its rating (typed, or stepped by the arrows) leaves it not rated until a
// box is left and the week is rated again, so that no save writes a rating
// the window did not show.
void FrmObserva::txtrec_Change(int semana) {
    MemoriaColumna& memoria = memoria_[semana - 1];
    if (memoria.guardada || memoria.reconocimientoCalificado.empty() ||
        memoria.reconocimientoCalificado == s(reconocimiento(semana)))
        return;
    memoria.reconocimientoCalificado.clear();
    califica(columna(semana).imagenes[0], kBlanco);
    recuenta(semana);
}

// After a Yes to the same-minute question the date box's leaving checks and rates too.
void FrmObserva::txtrecfe_LostFocus(int semana) {
    Columna& c = columna(semana);
    if (c.txtrecfe->isFilled() && c.txtrecho->isFilled() && respuesta[semana - 1] == kRespuestaSi &&
        validatmporec(semana))
        calificatiempos(semana);
}

void FrmObserva::txtrecho_LostFocus(int semana) {
    Columna& c = columna(semana);
    if (!c.txtrecfe->isFilled() || !c.txtrecho->isFilled())
        return;
    const auto pregunta = [this] {
        return msgBox(kPreguntaMismoMinuto, kEstiloPreguntaMismoMinuto);
    };
    if (validahorarec(s(reconocimiento(semana)), s(c.txtcreada->text()), respuesta[semana - 1],
                      pregunta) &&
        validatmporec(semana))
        calificatiempos(semana);
}

bool FrmObserva::validatmporec(int semana) {
    Columna& c = columna(semana);
    const std::optional<RechazoReconocimiento> rechazo =
        quality::validatmporec(textos(semana), campoactivo);
    if (!rechazo)
        return true;
    if (rechazo->mensaje)
        msgBox(QString::fromUtf8(rechazo->mensaje), forms::msg::Critical);
    else
        beep();
    if (rechazo->criterio1_blanco && obtenimagen(c.imagenes[0]) != kBlanco) {
        califica(c.imagenes[0], kBlanco);
        // The counters always say what the pictures show.
        recuenta(semana);
    }
    forms::MaskedBox* caja =
        rechazo->caja == RechazoReconocimiento::Caja::Fecha ? c.txtrecfe : c.txtrecho;
    caja->setText(caja->emptyText());
    caja->setFocus();
    return false;
}

Limites FrmObserva::limites() const {
    return {state_.tiemposrec, state_.tiemposres};
}

// Criteria 1 and 4 from the acknowledgement, unless the ticket was saved with them.
void FrmObserva::calificatiempos(int semana) {
    Columna& c = columna(semana);
    CalificacionTiempos calificacion;
    try {
        calificacion = quality::calificatiempos(state_.conexion, textos(semana), limites(),
                                                calificaciones(semana));
    } catch (const std::exception& error) {
        avisaFallo(
            "No se pudo leer la evaluación guardada de la boleta " + c.txtboleta->text() + ".",
            error);
        return;
    }
    using Estado = CalificacionTiempos::Estado;
    if (calificacion.estado == Estado::SinCambio)
        return;
    codigocuenta = kSinCalificarAntes;
    if (calificacion.estado == Estado::Incorrecto) {
        // Criteria 1 and 4 are not rated while the message shows; criteria
        // 2, 3 and 5 keep their ratings, and the counters say so.
        califica(c.imagenes[0], kBlanco);
        califica(c.imagenes[3], kBlanco);
        recuenta(semana);
        msgBox(kMensajeReconocimientoIncorrecto, forms::msg::Critical);
        return;
    }
    muestraTiempos(semana, calificacion.articulo1, calificacion.articulo4, calificacion.cuentas);
}

void FrmObserva::muestraTiempos(int semana, Valorimagen articulo1, Valorimagen articulo4,
                                const Cuentas& cuentas) {
    Columna& c = columna(semana);
    califica(c.imagenes[0], articulo1);
    califica(c.imagenes[3], articulo4);
    c.txtsat->setText(QString::number(cuentas.sat));
    c.txtinsat->setText(QString::number(cuentas.insat));
    memoria_[semana - 1].reconocimientoCalificado = s(reconocimiento(semana));
}

// Saving, printing and closing.

void FrmObserva::cmdActualiza_Click() {
    Evaluacion evaluacion;
    for (int w = 1; w <= 4; ++w)
        evaluacion.semanas[w - 1] =
            semana_evaluada(textos(w), calificaciones(w), memoria_[w - 1].reconocimientoCalificado);
    evaluacion.supervisor = s(txtsuper->text());
    evaluacion.comentarios = s(txtcomen->text());
    const ResultadoGuardado resultado =
        GuardaEvaluacion(state_.conexion, limites()).guarda(evaluacion);
    // A week rated again before it was written shows what was written.
    for (const SemanaRecalificada& nueva : resultado.recalificadas)
        muestraTiempos(nueva.semana, nueva.articulo1, nueva.articulo4, nueva.cuentas);
    for (int semana : resultado.guardadas) {
        disableobjects(semana);
        memoria_[semana - 1].guardada = true;
    }
    msgBox(q(resultado.mensaje()), resultado.estilo());
}

// The window printed as it looks, taller, without its buttons, the
// technician's name in place of the combo, on the current printer.
void FrmObserva::cmdImprime_Click() {
    if (const QString falta = services().printer->missingPrinter(); !falta.isEmpty()) {
        msgBox(falta + "\r\nElija una impresora con \"Configurar Impresora...\".",
               forms::msg::Exclamation);
        return;
    }
    const QPoint lugar = pos();
    const int alto = heightTwips();
    const QString tecnicoAntes = txttecnico->text();
    // The focus waits on the form itself: hiding the button that holds it
    // would hand it to a box, whose caret would be printed and whose
    // leaving would run that box's handler later.
    const QPointer<QWidget> enfocado = focusWidget();
    client()->setFocus();
    QPushButton* botones[] = {cmdActualiza, cmdImprime, cmdconfig, cmdsalir, cmdcoloca};
    for (QPushButton* boton : botones)
        boton->setVisible(false);
    txttecnico->setText(cmbtecnicos->text());
    cmbtecnicos->setVisible(false);
    setHeightTwips(11150);
    const bool impreso = imprimeConComentariosEnteros();
    for (QPushButton* boton : botones)
        boton->setVisible(true);
    cmbtecnicos->setVisible(true);
    setHeightTwips(alto);
    // A window system may have moved the taller window to keep it on the
    // screen: it goes back where the user had it.
    move(lugar);
    if (enfocado)
        enfocado->setFocus();
    if (!impreso) {
        txttecnico->setText(tecnicoAntes);
        const QString causa = services().printer->lastFailure();
        msgBox("No se pudo imprimir la ventana." + (causa.isEmpty() ? QString() : "\r\n" + causa),
               forms::msg::Critical);
    }
}

// On paper nothing scrolls: the comments box takes the page's height below
// it, and a comment longer than that goes on over further pages.
bool FrmObserva::imprimeConComentariosEnteros() {
    auto* lblcomentarios = client()->findChild<QLabel*>("lblcomentarios");
    return services().printer->printPictures(
        paginasObserva(*client(), cmbmes->y(), *lblcomentarios, *txtcomen), windowTitle());
}

void FrmObserva::cmdconfig_Click() {
    services().printer->showSetup();
}

void FrmObserva::cmdsalir_Click() {
    if (descartaSinGuardar())
        unloadMe();
}

// The close box asks as "&Salir" does; the main window's closing does not.
void FrmObserva::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode == forms::UnloadMode::ControlMenu && !descartaSinGuardar())
        cancel = true;
}

TextosColumna FrmObserva::textos(int semana) const {
    const Columna& c = columnas_[semana - 1];
    return {s(c.txtboleta->text()), s(c.txtcreada->text()), s(c.txtrecfe->text()),
            s(c.txtrecho->text()),  s(c.txtres->text()),    s(c.txtprio->text())};
}

CalificacionesSemana FrmObserva::calificaciones(int semana) const {
    CalificacionesSemana valores{};
    for (int k = 0; k < 5; ++k)
        valores[k] = obtenimagen(columnas_[semana - 1].imagenes[k]);
    return valores;
}

BoletasDeLasSemanas FrmObserva::boletas() const {
    BoletasDeLasSemanas textos;
    for (int w = 0; w < 4; ++w)
        textos[w] = s(columnas_[w].txtboleta->text());
    return textos;
}

// What failed, then the file and the cause.
void FrmObserva::avisaFallo(const QString& que, const std::exception& error) {
    msgBox(que + "\r\n" + forms::bound::failureText(error, MdlTtlQuality::base_de_datos()),
           forms::msg::Critical);
}

}  // namespace quality
