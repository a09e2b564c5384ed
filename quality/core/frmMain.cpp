/*
 * Builds and runs the main window. A row of picture buttons and a four-option frame lead to the
 * same task handlers, beside a three-panel status bar and menus whose administration entries start
 * disabled. Form_Load loads the shared data, then shows the modal login, whose callback enables
 * those entries. Most handlers open another window modelessly with the shared state. The exits and
 * the close box first let FrmObserva decide about unsaved ratings, and compaction refuses to run
 * while other data windows are open.
 */
#include "frmMain.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "FrmContrasena.h"
#include "FrmGraficas.h"
#include "FrmObserva.h"
#include "FrmPlanBoletas.h"
#include "FrmPrioridades.h"
#include "FrmSupervisores.h"
#include "FrmTecnicos.h"
#include "FrmVerBoletas.h"
#include "GeneraBoletas.h"
#include "avisos.h"
#include "controls.h"
#include "frmacerca.h"
#include "ingreso.h"
#include "long_job.h"
#include "pictures.h"
#include "program.h"
#include "runtime/program_folder.h"
#include "status_bar.h"

namespace quality {

namespace {

// Captions of the four options, in the order cmdacep_Click tests them: 0 generates, 1 selects, 2
// shows totals, 3 evaluates.
const char* const kOpciones[4] = {"&Generar boletas aleatorias", "Seleccionar &boletas",
                                  "Ver &totales por técnico", "&Evaluar boletas"};

QString folderText() {
    return QString::fromStdString(runtime::program_folder().string());
}

// A picture button of the button row, with its picture and tool-tip.
QPushButton* pictureButton(QWidget* parent, const QString& name, Picture which,
                           const QString& toolTip, int left) {
    auto* button = forms::control<QPushButton>(name, parent);
    button->setIcon(picture(which));
    button->setIconSize(QSize(32, 32));
    button->setToolTip(toolTip);
    // Buttons sit 840 twips apart, at lefts 120, 960 and on to 4320: 780 wide plus a 60 gap.
    forms::placeTwips(button, left, 120, 780, 720);
    return button;
}

}  // namespace

frmMain::frmMain(forms::Program& program, MdlTtlQuality& state)
    : Form(program, "frmMain"), state_(state) {
    setWindowTitle("Ternova");
    // A form of fixed size: it can be neither shrunk nor maximised.
    setMainWindow(true);
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setClientSizeTwips(6840, 4080);

    // The picture buttons, in a row along the top:
    cmdgenerar = pictureButton(client(), "cmdgenerar", Picture::Generar, "Generar Boletas", 120);
    cmdver = pictureButton(client(), "cmdver", Picture::Ver, "Seleccionar Boletas", 960);
    cmdtottec =
        pictureButton(client(), "cmdtottec", Picture::Totales, "Ver Totales por Técnico", 1800);
    cmdevalua = pictureButton(client(), "cmdevalua", Picture::Evaluar, "Evaluar Boletas", 2640);
    cmdpass = pictureButton(client(), "cmdpass", Picture::Contrasena, "Cambiar Contraseña", 3480);
    cmdgraf = pictureButton(client(), "cmdgraf", Picture::Graficas, "Ver Gráficas", 4320);

    // The four tasks:
    Frame1 = forms::control<QGroupBox>("Frame1", client());
    Frame1->setTitle("Opciones");
    forms::placeTwips(Frame1, 120, 1080, 4560, 2040);
    // Tops step by 405 twips: 360, 765, 1170, 1575. None is checked at start, so Aceptar does
    // nothing until one is chosen.
    for (int i = 0; i < 4; ++i) {
        Option1[i] = forms::control<QRadioButton>(forms::arrayName("Option1", i), Frame1);
        Option1[i]->setText(kOpciones[i]);
        forms::placeTwips(Option1[i], 240, 360 + i * 405, 4140, 330);
    }

    // The buttons:
    cmdacep = forms::control<QPushButton>("cmdacep", client());
    cmdacep->setText("A&ceptar");
    forms::placeTwips(cmdacep, 4920, 1200, 1680, 420);
    cmdsalir = forms::control<QPushButton>("cmdsalir", client());
    cmdsalir->setText("&Salir");
    forms::placeTwips(cmdsalir, 4920, 1740, 1680, 420);

    // The status bar, three panels:
    sbStatusBar = forms::control<forms::StatusBar>("sbStatusBar", this);
    // The panels are addressed 1 to 3 below, and panel 1 carries the progress text.
    sbStatusBar->setPanelCount(3);
    setStatusBar(sbStatusBar);

    // The menus; the administration entries wait for the supervisor's login:
    QMenu* mnuarch = forms::addMenu(menuBar(), "mnuarch", "&Archivo");
    QMenu* tecnicos = forms::addMenu(mnuarch, "mnutecnico", "&Técnico");
    mnutecnico = tecnicos->menuAction();
    mnutecagr = forms::addMenuItem(tecnicos, "mnutecagr", "&Agregar");
    mnutecmod = forms::addMenuItem(tecnicos, "mnutecmod", "&Modificar");
    mnusuper = forms::addMenuItem(mnuarch, "mnusuper", "Agregar &Supervisor");
    mnuprior = forms::addMenuItem(mnuarch, "mnuprior", "&Prioridades");
    mnucontrasena = forms::addMenuItem(mnuarch, "mnucontraseña", "&Cambiar contraseña...");
    mnugraf = forms::addMenuItem(mnuarch, "mnugraf", "&Ver Gráficas");
    mnucompac = forms::addMenuItem(mnuarch, "mnucompac", "&Compactar...");
    forms::addSeparator(mnuarch, "mnuraya");
    mnusalir = forms::addMenuItem(mnuarch, "mnusalir", "&Salir");
    QMenu* mnuayuda = forms::addMenu(menuBar(), "mnuayuda", "A&yuda");
    mnuplan = forms::addMenuItem(mnuayuda, "mnuplan", "Ayuda &Ternova");
    mnuacerca = forms::addMenuItem(mnuayuda, "mnuacerca", "Acerca &de..");
    // These are the same four entries habilitaAdministracion enables. Agregar and Modificar sit in
    // mnutecnico's submenu, so disabling that one action covers both.
    for (QAction* entry : {mnutecnico, mnusuper, mnuprior, mnucompac})
        entry->setEnabled(false);

    // The event procedures:
    connect(cmdacep, &QPushButton::clicked, this, &frmMain::cmdacep_Click);
    connect(cmdgenerar, &QPushButton::clicked, this, &frmMain::cmdgenerar_Click);
    connect(cmdver, &QPushButton::clicked, this, &frmMain::cmdver_Click);
    connect(cmdtottec, &QPushButton::clicked, this, &frmMain::cmdtottec_Click);
    connect(cmdevalua, &QPushButton::clicked, this, &frmMain::cmdevalua_Click);
    connect(cmdgraf, &QPushButton::clicked, this, &frmMain::cmdgraf_Click);
    connect(cmdpass, &QPushButton::clicked, this, &frmMain::cmdpass_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &frmMain::cmdsalir_Click);
    // Menu entries reuse the button handlers wherever both exist.
    connect(mnugraf, &QAction::triggered, this, &frmMain::cmdgraf_Click);
    connect(mnucontrasena, &QAction::triggered, this, &frmMain::cmdpass_Click);
    connect(mnusuper, &QAction::triggered, this, &frmMain::mnusuper_Click);
    connect(mnutecagr, &QAction::triggered, this, &frmMain::mnutecagr_Click);
    connect(mnutecmod, &QAction::triggered, this, &frmMain::mnutecmod_Click);
    connect(mnuprior, &QAction::triggered, this, &frmMain::mnuprior_Click);
    connect(mnuacerca, &QAction::triggered, this, &frmMain::mnuacerca_Click);
    connect(mnuplan, &QAction::triggered, this, &frmMain::mnuplan_Click);
    connect(mnucompac, &QAction::triggered, this, &frmMain::mnucompac_Click);
    connect(mnusalir, &QAction::triggered, this, &frmMain::cmdsalir_Click);
}

// Start-up: the program-wide data, the status bar, the login.
void frmMain::Form_Load() {
    try {
        state_.iniciadatos();
    } catch (const db::Error& error) {
        // Without its database the program cannot run: it says which file
        // is missing and ends.
        msgBox(QString::fromStdString(error.reason()), forms::msg::Critical);
        // Ending and returning here keeps the rest of the start-up from using a state that failed
        // to load.
        program().end(1);
        return;
    }
    if (!state_.aviso_de_inicio.empty())
        msgBox(QString::fromStdString(state_.aviso_de_inicio), forms::msg::Exclamation);
    sbStatusBar->setPanelAlignment(1, forms::StatusBar::Centre);
    sbStatusBar->setPanelText(1, "");
    sbStatusBar->setPanelAlignment(2, forms::StatusBar::Centre);
    sbStatusBar->setPanelAlignment(3, forms::StatusBar::Centre);
    // Modal: the call returns only after the login closes, and the callback is what unlocks the
    // administration menus.
    program().show<FrmContraseña>(forms::Modal, state_, [this] { habilitaAdministracion(); });
    // If the login ended the program, start-up stops before the help path is set.
    if (program().ended())
        return;
    // The help path is fixed once here from the program folder and read by mnuplan_Click.
    helpFile_ = folderText() + "/" + kHelpFileName;
}

void frmMain::habilitaAdministracion() {
    for (QAction* entry : {mnutecnico, mnusuper, mnuprior, mnucompac})
        entry->setEnabled(true);
}

// The close box asks before unsaved ratings go, as "&Salir" does.
void frmMain::Form_QueryUnload(bool& cancel, forms::UnloadMode /*mode*/) {
    if (!descartaEvaluacion())
        cancel = true;
}

bool frmMain::descartaEvaluacion() {
    // With no evaluation window open there is nothing to lose; otherwise that window's
    // descartaSinGuardar answer decides.
    FrmObserva* observa = program().find<FrmObserva>();
    return !observa || observa->descartaSinGuardar();
}

// Closing: every other window goes first, then the placement is kept.
void frmMain::Form_Unload(bool& /*cancel*/) {
    program().unloadOthers(*this);
    // Placement is saved only when the window is not minimised, so a minimised geometry is never
    // the one kept.
    if (!isMinimized())
        forms::savePlacement(*services().settings, program().title(), "Settings", "Main",
                             placement());
}

void frmMain::cmdacep_Click() {
    // The hourglass brackets whichever handler runs. cmdver_Click clears it early itself when
    // there is no data.
    setHourglass(true);
    if (Option1[0]->isChecked())
        cmdgenerar_Click();
    else if (Option1[1]->isChecked())
        cmdver_Click();
    else if (Option1[2]->isChecked())
        cmdtottec_Click();
    else if (Option1[3]->isChecked())
        cmdevalua_Click();
    setHourglass(false);
}

// The weekly run over a report the user chooses.
void frmMain::cmdgenerar_Click() {
    // The first status panel receives the progress text. No Aleatorio is passed, so generaBoletas
    // uses its own default one.
    generaBoletas(*this, state_,
                  [this](const QString& texto) { sbStatusBar->setPanelText(1, texto); });
}

// The ticket browser opens only when the week holds tickets of registered technicians.
void frmMain::cmdver_Click() {
    runtime::Value ultimafecha;
    // A failed read has already shown its message, so the handler just stops.
    const bool leida = leeConAviso(*this, [&] {
        db::Recordset rsgeneral =
            state_.conexion.open_recordset("Select * from Ultimafecha", db::Cursor::Static);
        // An empty result leaves ultimafecha null, which is treated the same as a null first
        // column: no data.
        if (!rsgeneral.eof())
            ultimafecha = rsgeneral[0];
    });
    if (!leida)
        return;
    if (ultimafecha.is_null()) {
        msgBox("No existen técnicos registrados o boletas resueltas.", forms::msg::Critical);
        setHourglass(false);
        return;
    }
    // The date read is handed to the ticket browser as it opens.
    abreFrmPlanBoletas(ultimafecha);
}

void frmMain::abreFrmPlanBoletas(const runtime::Value& ultimafecha) {
    program().show<FrmPlanBoletas>(forms::Modeless, state_, ultimafecha);
}

void frmMain::cmdtottec_Click() {
    program().show<FrmVerBoletas>(forms::Modeless);
}

void frmMain::cmdevalua_Click() {
    program().show<FrmObserva>(forms::Modeless, state_);
}

void frmMain::cmdgraf_Click() {
    program().show<FrmGraficas>(forms::Modeless, state_);
}

void frmMain::cmdpass_Click() {
    program().show<FrmCambiar>(forms::Modeless, state_);
}

void frmMain::mnusuper_Click() {
    program().show<FrmSuper>(forms::Modeless, state_);
}

void frmMain::mnutecagr_Click() {
    program().show<FrmTecnico>(forms::Modeless, state_);
}

void frmMain::mnutecmod_Click() {
    program().show<FrmTecnicoModi>(forms::Modeless, state_);
}

void frmMain::mnuprior_Click() {
    program().show<FrmPrioridades>(forms::Modeless, state_);
}

void frmMain::mnuacerca_Click() {
    program().show<frmacerca>(forms::Modeless);
}

void frmMain::mnuplan_Click() {
    // If the viewer cannot show the file, e.g. one absent from the program folder, a warning names
    // the path it tried.
    if (!services().helpViewer->showHelp(helpFile_))
        msgBox("No se encontró la ayuda " + helpFile_ + ".", forms::msg::Exclamation);
}

bool frmMain::hayVentanasDeDatos() const {
    for (forms::Form* form : program().forms()) {
        // Any window other than this one and the about box counts as open.
        if (form != this && !dynamic_cast<frmacerca*>(form))
            return true;
    }
    return false;
}

// Compaction: the database is copied compacted, checked and put in place of
// the original in one step; on any failure the original stays as it was, and
// the message says why under its two lines.
void frmMain::mnucompac_Click() {
    if (hayVentanasDeDatos()) {
        msgBox(QString(kNoSeCompacto) +
                   "\r\nHay otras ventanas de Ternova abiertas; ciérrelas antes de compactar.",
               forms::msg::Exclamation);
        return;
    }
    // The long job lasts until the handler returns, spanning the compaction and its messages.
    forms::LongJob compactacion;
    setHourglass(true);
    sbStatusBar->setPanelText(1, "Compactando...");
    // Refreshed by hand so "Compactando..." is drawn before compacta_base runs on this thread.
    forms::refresh(sbStatusBar);
    const Compactacion hecho = compacta_base(state_);
    sbStatusBar->setPanelText(1, "");
    setHourglass(false);
    // A non-empty fallo means the compaction failed. A non-empty sin_reabrir adds a second warning
    // after the success message.
    if (!hecho.fallo.empty()) {
        msgBox(QString::fromStdString(mensaje_de_fallo(hecho)), forms::msg::Exclamation);
        return;
    }
    msgBox("La Base de Datos fue compactada con éxito.", forms::msg::Information);
    if (!hecho.sin_reabrir.empty())
        msgBox(QString::fromStdString(aviso_sin_reabrir(hecho)), forms::msg::Exclamation);
}

// The exits: the connection closes and the program ends at once, once the
// user lets unsaved ratings go.
void frmMain::cmdsalir_Click() {
    if (!descartaEvaluacion())
        return;
    // The shared connection is closed explicitly before the program ends.
    state_.conexion.close();
    program().end();
}

}  // namespace quality
