/*
 * Builds the two technician windows. One inserts a new row into Tecnicos; the other browses
 * TECNICOS through a bound data control and rewrites the shown row's location. Each constructor
 * lays out its controls in twips and wires the boxes and the location choice to one enabling
 * handler. It also routes the action button through conAviso, so a database failure shows a
 * message instead of escaping the slot. Form_Load points the data controls at the program's
 * database and fills the combo or the browse recordset. A load that fails closes the window
 * through cargaConAviso.
 */
#include "FrmTecnicos.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "avisos.h"
#include "caption_fit.h"
#include "controls.h"
#include "data_combo.h"
#include "data_control.h"
#include "database_connector.h"
#include "program.h"
#include "text_box.h"

namespace quality {

namespace {

// Converts the path from MdlTtlQuality::base_de_datos to a QString, the form in which both
// windows' data controls take their database name.
QString baseDeDatos() {
    return QString::fromStdString(MdlTtlQuality::base_de_datos().string());
}

// Every caption of both windows shares its left edge and size, and only the top differs. The top
// is matched to its box, which sits 40 twips higher, e.g. caption at 240 beside a box at 200.
QLabel* label(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* l = forms::control<QLabel>(name, parent);
    l->setText(caption);
    // Up to the boxes, and smaller where our font is still wider than that.
    forms::placeTwips(l, 240, top, 1890, 255);
    forms::shrinkToFit(l);
    return l;
}

// All buttons of a window share one size; callers pick left and top, e.g. lefts 1800 and 3600
// place two buttons side by side on one row.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* b = forms::control<QPushButton>(name, parent);
    b->setText(caption);
    forms::placeTwips(b, left, top, 1560, 420);
    return b;
}

}  // namespace

// FrmTecnico ------------------------------------------------------------

FrmTecnico::FrmTecnico(forms::Program& program, MdlTtlQuality& state)
    : Form(program, "FrmTecnico"), state_(state) {
    setWindowTitle("Nuevo Técnico");
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setClientSizeTwips(5400, 2400);

    Label5 = label(client(), "Label5", "Iniciales:", 240);
    txtiniciales = forms::control<forms::TextBox>("txtiniciales", client());
    // Caps the initials at three characters, the same limit the modify window keeps.
    txtiniciales->setMaxLength(3);
    forms::placeTwips(txtiniciales, 2160, 200, 720, 315);
    Label5->setBuddy(txtiniciales);
    Label6 = label(client(), "Label6", "Nombre del Técnico:", 720);
    txtnombre = forms::control<forms::TextBox>("txtnombre", client());
    forms::placeTwips(txtnombre, 2160, 680, 3000, 315);
    Label6->setBuddy(txtnombre);
    Label1 = label(client(), "Label1", "Ubicación del Técnico:", 1200);

    // The hidden data control only feeds the combo's list; it has no database or query until
    // Form_Load sets them.
    Data1 = forms::bound::dataControl("Data1", client());
    Data1->setVisible(false);
    cmbubic = forms::control<forms::DataCombo>("cmbubic", client());
    cmbubic->setRowSource(Data1);
    forms::placeTwips(cmbubic, 2160, 1160, 3000, 315);
    Label1->setBuddy(cmbubic);

    cmdbut4 = button(client(), "cmdbut4", "&Agregar", 1800, 1800);
    // Starts disabled because all three fields start empty; txtiniciales_Change is the only place
    // in this window that turns it on.
    cmdbut4->setEnabled(false);
    cmdbut3 = button(client(), "cmdbut3", "&Cancelar", 3600, 1800);

    // Every edit of either box and every change of the combo's text reruns the one enabling check,
    // so the button follows all three fields together.
    for (forms::TextBox* box : {txtiniciales, txtnombre})
        connect(box, &forms::TextBox::changed, this, &FrmTecnico::txtiniciales_Change);
    connect(cmbubic, &QComboBox::currentTextChanged, this, &FrmTecnico::txtiniciales_Change);
    // The click runs inside conAviso, so a database error while inserting shows a critical message
    // and leaves the window open.
    connect(cmdbut4, &QPushButton::clicked, this,
            [this] { conAviso(*this, [this] { cmdbut4_Click(); }); });
    connect(cmdbut3, &QPushButton::clicked, this, &FrmTecnico::cmdbut3_Click);

    // Enter and Escape:
    setDefaultButton(cmdbut4);
    setCancelButton(cmdbut3);
}

// A database another program holds past the wait: the window says so and
// does not open.
void FrmTecnico::Form_Load() {
    cargaConAviso(*this, [this] {
        Data1->setDatabaseName(baseDeDatos());
        Data1->setRecordSource("SELECT * FROM UBICACION");
        Data1->refresh();
        // The list shows the Ubicacion column, while boundText yields the Id of the chosen row,
        // and that Id is what gets stored.
        cmbubic->setListField("Ubicacion");
        cmbubic->setBoundColumn("Id");
    });
}

// The same rule for both boxes and the location: a technician without a
// location would never count in the graphs.
void FrmTecnico::txtiniciales_Change() {
    // Enabled only when all three are non-empty; e.g. initials and a name typed but no location
    // chosen leave it disabled.
    cmdbut4->setEnabled(!txtiniciales->text().isEmpty() && !txtnombre->text().isEmpty() &&
                        !cmbubic->boundText().isEmpty());
}

// The initials are compared by the database, blind to case.
void FrmTecnico::cmdbut4_Click() {
    // Lowered once here for storing and for the success message, while the duplicate lookup below
    // binds the text exactly as typed.
    const QString iniciales = txtiniciales->text().toLower();
    {
        // The lookup and the insert share one transaction and are committed together. Leaving the
        // block through an exception skips the commit, and the write is rolled back.
        db::Transaction transaction(state_.conexion);
        db::Recordset rs = state_.conexion.open_recordset(
            "SELECT * FROM Tecnicos WHERE Iniciales = ?;", db::Cursor::Static,
            {txtiniciales->text().toStdString()});
        // A match means the initials are taken. The transaction is still committed, with nothing
        // written, and only the initials box is cleared, so the name and location stay for a
        // second try.
        if (!rs.eof()) {
            rs.close();
            transaction.commit();
            msgBox("El técnico " + txtiniciales->text() + " ya está registrado.",
                   forms::msg::Exclamation, "Ternova");
            txtiniciales->setText("");
            return;
        }
        // add_new, the three sets and update append the row; the location stored is the combo's
        // bound Id, e.g. "3" for the UBICACION row whose Id is 3, not its caption.
        rs.add_new();
        rs.set("iniciales", iniciales.toStdString());
        rs.set("nombre", txtnombre->text().toUpper().toStdString());
        rs.set("ubicacion", cmbubic->boundText().toStdString());
        rs.update();
        rs.close();
        transaction.commit();
    }
    // Shown after the transaction block has closed, so the row is already committed when the user
    // is asked. QChar(10) splits the message into two lines.
    const int answer = msgBox("El técnico " + iniciales + " fue guardado exitosamente." +
                                  QChar(10) + "¿Desea agregar otro técnico?",
                              forms::msg::YesNo + forms::msg::Question, "Ternova");
    // Yes keeps the window for another entry and clears both boxes, which disables the button
    // again through the change handler. The combo keeps its location, so it need not be chosen
    // again for the next technician.
    if (answer == forms::msg::Yes) {
        txtiniciales->setText("");
        txtnombre->setText("");
        txtiniciales->setFocus();
    } else {
        unloadMe();
    }
}

void FrmTecnico::cmdbut3_Click() {
    unloadMe();
}

// FrmTecnicoModi --------------------------------------------------------

FrmTecnicoModi::FrmTecnicoModi(forms::Program& program, MdlTtlQuality& /*state*/)
    : Form(program, "FrmTecnicoModi") {
    setWindowTitle("Modificar Técnico");
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setClientSizeTwips(5400, 3480);

    // Visible here, unlike in FrmTecnico, because it is the record navigator whose caption shows
    // the position.
    Data1 = forms::bound::dataControl("Data1", client());
    forms::placeTwips(Data1, 240, 120, 4920, 345);

    Label5 = label(client(), "Label5", "Iniciales:", 720);
    txtiniciales = forms::control<forms::TextBox>("txtiniciales", client());
    txtiniciales->setMaxLength(3);
    // Locked: the initials are shown but not editable, so an update never changes them.
    txtiniciales->setLocked(true);
    forms::placeTwips(txtiniciales, 2160, 680, 720, 315);
    Label5->setBuddy(txtiniciales);
    Label6 = label(client(), "Label6", "Nombre del Técnico:", 1200);
    txtnombre = forms::control<forms::TextBox>("txtnombre", client());
    forms::placeTwips(txtnombre, 2160, 1160, 3000, 315);
    Label6->setBuddy(txtnombre);
    // Bound to Data1 now, but the field names are only given in Form_Load, once the recordset
    // exists.
    forms::setDataSource(txtiniciales, Data1);
    forms::setDataSource(txtnombre, Data1);

    FameNivel = forms::control<QGroupBox>("FameNivel", client());
    FameNivel->setTitle("Ubicación del Técnico:");
    forms::placeTwips(FameNivel, 240, 1620, 4920, 1020);
    const char* opciones[] = {"&CAR", "&Centros de Mantenimiento"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = forms::control<QRadioButton>(forms::arrayName("Option1", i), FameNivel);
        Option1[i]->setText(opciones[i]);
        forms::placeTwips(Option1[i], 240, 300 + i * 330, 4400, 300);
    }
    // Checked at start so the group begins with a choice; Data1_Reposition then sets the options
    // from each record.
    Option1[0]->setChecked(true);
    // Grouping the two lets checkedButton report that no choice is made, which the enabling check
    // relies on, and lets Data1_Reposition clear both.
    ubicaciones_ = forms::control<QButtonGroup>("ubicaciones", FameNivel);
    for (int i = 0; i < 2; ++i)
        ubicaciones_->addButton(Option1[i], i);

    cmdbut4 = button(client(), "cmdbut4", "&Actualizar", 1800, 2880);
    cmdbut4->setEnabled(false);
    cmdbut3 = button(client(), "cmdbut3", "&Cancelar", 3600, 2880);

    // Every move of the navigator redisplays the location options and the position caption.
    connect(Data1, &forms::DataControl::reposition, this, &FrmTecnicoModi::Data1_Reposition);
    for (forms::TextBox* box : {txtiniciales, txtnombre})
        connect(box, &forms::TextBox::changed, this, &FrmTecnicoModi::txtiniciales_Change);
    // toggled fires for the option turning off as well as the one turning on, so a switch runs the
    // check twice; each run only recomputes the button's state.
    for (QRadioButton* opcion : Option1)
        connect(opcion, &QRadioButton::toggled, this, &FrmTecnicoModi::txtiniciales_Change);
    connect(cmdbut4, &QPushButton::clicked, this,
            [this] { conAviso(*this, [this] { cmdbut4_Click(); }); });
    connect(cmdbut3, &QPushButton::clicked, this, &FrmTecnicoModi::cmdbut3_Click);

    // Enter and Escape:
    setDefaultButton(cmdbut4);
    setCancelButton(cmdbut3);
}

void FrmTecnicoModi::Form_Load() {
    cargaConAviso(*this, [this] {
        Data1->setDatabaseName(baseDeDatos());
        Data1->setRecordSource("SELECT * FROM TECNICOS");
        Data1->refresh();
        forms::setDataField(txtiniciales, "Iniciales");
        forms::setDataField(txtnombre, "Nombre");
        // Shows the position of the first record right after the refresh.
        muestraRegistro();
    });
}

void FrmTecnicoModi::muestraRegistro() {
    auto& rs = Data1->recordset();
    // absolutePosition counts from zero, hence the +1; the third of 12 records shows "Registro 3
    // de 12".
    Data1->setCaption("Registro " + QString::number(rs.absolutePosition() + 1) + " de " +
                      QString::number(rs.recordCount()));
}

// The location "0" is CAR, any other the maintenance centres; an empty one
// shows no option, so that saving it takes the user's choice.
void FrmTecnicoModi::Data1_Reposition() {
    auto& rs = Data1->recordset();
    // Past the last record there is no row to read, so the options and the caption keep their
    // previous state.
    if (rs.eof())
        return;
    // Column 2 of the SELECT * row holds the location, read as text.
    const std::string ubicacion = rs.field(2).to_text();
    if (ubicacion.empty()) {
        // An exclusive group will not let every button go unchecked, so exclusivity is lifted
        // while both are cleared and then restored. The toggles leave the update button disabled
        // until the user picks one.
        ubicaciones_->setExclusive(false);
        for (QRadioButton* opcion : Option1)
            opcion->setChecked(false);
        ubicaciones_->setExclusive(true);
    } else {
        // Any non-empty value other than "0", e.g. "1" or "7", selects the maintenance centres
        // option.
        Option1[ubicacion == "0" ? 0 : 1]->setChecked(true);
    }
    muestraRegistro();
}

// The same rule for both boxes and the location.
void FrmTecnicoModi::txtiniciales_Change() {
    cmdbut4->setEnabled(!txtiniciales->text().isEmpty() && !txtnombre->text().isEmpty() &&
                        ubicaciones_->checkedButton() != nullptr);
}

// The name as edited and the location of the options; the initials stay.
// Without a current technician there is nothing to save.
void FrmTecnicoModi::cmdbut4_Click() {
    auto& rs = Data1->recordset();
    // bof or eof means there is no current record, e.g. when TECNICOS is empty, so nothing is
    // written.
    if (rs.eof() || rs.bof())
        return;
    rs.edit();
    // Only column 2 is set explicitly, to "0" when CAR is checked and "1" otherwise.
    rs.set(2, Option1[0]->isChecked() ? "0" : "1");
    rs.update();
    // The window stays open after the message, so more records can be browsed and edited.
    msgBox("El técnico " + txtiniciales->text() + " fue modificado exitosamente.",
           forms::msg::Information, "Ternova");
}

void FrmTecnicoModi::cmdbut3_Click() {
    unloadMe();
}

}  // namespace quality
