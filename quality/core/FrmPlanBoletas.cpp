/*
 * Builds the ticket-browsing window and drives it from the month combo, the technician combo and
 * the two stepping buttons. The constructor lays out the controls and binds the visible and hidden
 * boxes to three data controls. Form_Load points them at the database in the program folder, sets
 * `state_.mesactual` from `ultimafecha_` and reads the week's total from Datos_General. Choosing a
 * month requeries Data2 by resolution month. Typing a technician seeks that technician's first
 * row, and the step buttons move through that technician's rows while recomputing the share into
 * Text6.
 */
#include "FrmPlanBoletas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "avisos.h"
#include "caption_fit.h"
#include "controls.h"
#include "data_combo.h"
#include "data_control.h"
#include "database/sql_text.h"
#include "database_connector.h"
#include "runtime/conversions.h"
#include "runtime/format.h"
#include "runtime/program_folder.h"
#include "runtime/strings.h"
#include "text_box.h"

namespace quality {

namespace {

// The database file sits in this folder; Form_Load appends the file name to it.
QString folderText() {
    return QString::fromStdString(runtime::program_folder().string());
}

// Field values written into boxes by hand pass through here, so their null and number display
// follows runtime::Value::to_text.
QString text(const runtime::Value& value) {
    return QString::fromStdString(value.to_text());
}

// Text9 holds `totalsemanal` in this form and Text3_Change reads it back with val, so both sides
// must keep the same number text.
QString numberText(double number) {
    return QString::fromStdString(runtime::number_to_text(number));
}

// Boxes are locked unless created with `locked` false, which in this window is only Text16; every
// box gets the same 315-twip height.
forms::TextBox* box(const char* name, QWidget* parent, int left, int top, int width,
                    bool locked = true) {
    auto* control = forms::control<forms::TextBox>(name, parent);
    forms::placeTwips(control, left, top, width, 315);
    control->setLocked(locked);
    return control;
}

// Labels share a 255-twip height; Label10 is re-placed taller after wrapping is turned on.
QLabel* label(const char* name, const QString& caption, QWidget* parent, int left, int top,
              int width) {
    auto* control = forms::control<QLabel>(name, parent);
    control->setText(caption);
    forms::placeTwips(control, left, top, width, 255);
    return control;
}

// Buttons share one size; cmdsele is widened afterwards by a second placement.
QPushButton* button(const char* name, const QString& caption, QWidget* parent, int left, int top) {
    auto* control = forms::control<QPushButton>(name, parent);
    control->setText(caption);
    forms::placeTwips(control, left, top, 1695, 375);
    return control;
}

}  // namespace

FrmPlanBoletas::FrmPlanBoletas(forms::Program& program, MdlTtlQuality& state,
                               runtime::Value ultimafecha)
    : Form(program, "FrmPlanBoletas"), state_(state), ultimafecha_(std::move(ultimafecha)) {
    setWindowTitle("Boletas Ternova");
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setClientSizeTwips(7560, 6840);

    // The data controls, hidden:
    Data1 = forms::bound::dataControl("Data1", client());
    Data2 = forms::bound::dataControl("Data2", client());
    // This whole-table source is replaced in Form_Load, first by a MES filter and then by the
    // resolution-month query.
    Data2->setRecordSource("Tecnico_All_Information");
    Data3 = forms::bound::dataControl("Data3", client());
    for (forms::DataControl* data : {Data1, Data2, Data3})
        data->setVisible(false);

    // The month and the technician:
    label("Label9", "Mes:", client(), 120, 180, 1200);
    cmbmes = forms::control<QComboBox>("cmbmes", client());
    for (const char* mes : kMeses)
        cmbmes->addItem(QString::fromUtf8(mes));
    // Form_Load later selects index `mesactual - 1`, so the items must follow the calendar months
    // in order.
    cmbmes->setCurrentIndex(0);
    forms::placeTwips(cmbmes, 1440, 120, 2055, 315);
    label("Label4", "Técnico:", client(), 120, 600, 1200);
    DBCombo2 = forms::control<forms::DataCombo>("DBCombo2", client());
    DBCombo2->setEditable(true);
    // The list comes from Data1, the technicians of the opening month, but the typed text drives a
    // search in Data2.
    DBCombo2->setRowSource(Data1);
    forms::setDataSource(DBCombo2, Data1);
    forms::placeTwips(DBCombo2, 1440, 540, 3615, 315);
    label("Label3", "Iniciales:", client(), 5280, 600, 840);
    Text16 = box("Text16", client(), 6180, 540, 1215, false);
    forms::setDataSource(Text16, Data1);

    // The technician's row, hidden:
    Text1 = box("Text1", client(), 0, 0, 100);
    Text17 = box("Text17", client(), 0, 0, 100);
    Text4 = box("Text4", client(), 0, 0, 100);
    // Text1 supplies the name that cmbmes_Click copies into DBCombo2 after a month change.
    for (forms::TextBox* hidden : {Text1, Text17, Text4}) {
        forms::setDataSource(hidden, Data2);
        hidden->setVisible(false);
    }

    // The week:
    Frame3 = forms::control<QGroupBox>("Frame3", client());
    Frame3->setTitle("Información semanal:");
    forms::placeTwips(Frame3, 120, 1020, 7320, 1575);
    label("Label5", "De:", Frame3, 120, 360, 600);
    Text7 = box("Text7", Frame3, 720, 300, 1455);
    label("Label6", "A:", Frame3, 2400, 360, 480);
    Text8 = box("Text8", Frame3, 2880, 300, 1455);
    // Longer at our font than the room the old one had: up to its box, then smaller.
    forms::shrinkToFit(label("Label1", "Cantidad de Boletas Resueltas:", Frame3, 120, 840, 2700));
    Text3 = box("Text3", Frame3, 2880, 780, 855);
    forms::setDataSource(Text3, Data2);
    label("Label2", "Boletas Resueltas:", Frame3, 3960, 840, 1680);
    Text6 = box("Text6", Frame3, 5760, 780, 1215);
    // Text9 only carries `totalsemanal` as text, for the gate in Text3_Change.
    Text9 = box("Text9", Frame3, 0, 0, 100);
    Text9->setVisible(false);

    // The ticket:
    Frame2 = forms::control<QGroupBox>("Frame2", client());
    Frame2->setTitle("Información de la boleta para examinar:");
    forms::placeTwips(Frame2, 120, 2700, 7320, 2175);
    // The work list's name takes the whole row: names run to 40 characters and more.
    label("Label7", "Lista de Trabajo:", Frame2, 120, 360, 1560);
    Text2 = box("Text2", Frame2, 1800, 300, 5400);
    label("Label8", "Boleta:", Frame2, 3960, 840, 840);
    Text5 = box("Text5", Frame2, 4920, 780, 2280);
    Text13 = box("Text13", Frame2, 120, 780, 1560);
    Text13->setText("Fecha Creada:");
    Text10 = box("Text10", Frame2, 1800, 780, 1935);
    Text11 = box("Text11", Frame2, 120, 1200, 1560);
    Text11->setText("Fecha Resuelta:");
    Text12 = box("Text12", Frame2, 1800, 1200, 1935);
    Text15 = box("Text15", Frame2, 120, 1620, 1560);
    Text15->setText("Prioridad:");
    Text14 = box("Text14", Frame2, 1800, 1620, 1935);
    for (forms::TextBox* ticket : {Text2, Text5, Text10, Text12, Text14})
        forms::setDataSource(ticket, Data2);

    // The note on the share:
    auto* Label10 = label("Label10",
                          "El porcentaje de boletas resueltas refleja los valores de la última "
                          "semana que fue generada. Para ver los valores por cada semana "
                          "consulte el archivo bol_resv_tec_(carmmdd).xls",
                          client(), 120, 4980, 7320);
    Label10->setWordWrap(true);
    // Placed again with a taller height so the wrapped note has room for several lines.
    forms::placeTwips(Label10, 120, 4980, 7320, 735);

    // The buttons:
    cmdbut4 = button("cmdbut4", "&Anterior", client(), 120, 5880);
    cmdbut3 = button("cmdbut3", "&Siguiente", client(), 1920, 5880);
    cmdsele = button("cmdsele", "Seleccionar &Boleta", client(), 3720, 5880);
    forms::placeTwips(cmdsele, 3720, 5880, 1800, 375);  // wider, into the gap before "Salir"
    Command1 = button("Command1", "Sa&lir", client(), 5640, 5880);

    // The event procedures:
    // A read the database refuses (held by another program past the wait)
    // is told; the window stays, and the user may try again.
    connect(cmbmes, &QComboBox::activated, this,
            [this] { leeConAviso(*this, [this] { cmbmes_Click(); }); });
    connect(DBCombo2, &QComboBox::editTextChanged, this,
            [this] { leeConAviso(*this, [this] { DBCombo2_Change(); }); });
    // Text3_Change, cmdsele_Click and Command1_Click read no database, so they are connected
    // without leeConAviso.
    connect(Text3, &forms::TextBox::changed, this, &FrmPlanBoletas::Text3_Change);
    connect(cmdbut3, &QPushButton::clicked, this,
            [this] { leeConAviso(*this, [this] { cmdbut3_Click(); }); });
    connect(cmdbut4, &QPushButton::clicked, this,
            [this] { leeConAviso(*this, [this] { cmdbut4_Click(); }); });
    connect(cmdsele, &QPushButton::clicked, this, &FrmPlanBoletas::cmdsele_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmPlanBoletas::Command1_Click);

    // Escape closes it:
    setCancelButton(Command1);
}

QString FrmPlanBoletas::consultaDelMes() const {
    // Only the month of fecha_resuelta is compared, not the year: with `mesactual` 3 the query
    // ends "= 3;" and takes March rows of any year.
    return "SELECT * FROM TECNICO_ALL_INFORMATION WHERE "
           "month(format(fecha_resuelta,\"dd/mm/yy\")) = " +
           QString::number(state_.mesactual) + ";";
}

// Opens on the month of the week's last resolution day. A database another
// program holds past the wait: the window says so and does not open.
void FrmPlanBoletas::Form_Load() {
    cargaConAviso(*this, [this] {
        const QString base = folderText() + "/Ternova.mdb";
        // A day in March gives 3, and the combo then selects index 2.
        state_.mesactual = static_cast<std::uint8_t>(
            runtime::month(runtime::Value(runtime::format(ultimafecha_, "dd/mm/yy"))));
        cmbmes->setCurrentIndex(state_.mesactual - 1);

        const QString mes = QString::number(state_.mesactual);
        Data1->setDatabaseName(base);
        // Data1 keeps this MES filter for the life of the window; Data2's filter is replaced
        // below.
        Data1->setRecordSource("SELECT * FROM Tecnicos_Semanales WHERE MES = " + mes + ";");
        Data1->refresh();
        Data2->setDatabaseName(base);
        Data2->setRecordSource("SELECT * FROM Tecnico_All_Information WHERE MES = " + mes + ";");
        Data2->refresh();
        DBCombo2->setListField("Nombre");
        DBCombo2->setBoundColumn("Nombre");
        forms::setDataField(DBCombo2, "Nombre");
        Data3->setDatabaseName(base);

        forms::setDataField(Text1, "Nombre");
        forms::setDataField(Text2, "Wklist");
        forms::setDataField(Text3, "BolresvCar");
        forms::setDataField(Text4, "Iniciales");
        forms::setDataField(Text5, "RndBoleta");
        // On the first load `totalsemanal` is still 0 here, so Text9 reads "0" and Text3_Change
        // computes nothing until a handler rewrites Text9.
        Text9->setText(numberText(totalsemanal));
        forms::setDataField(Text10, "Fecha_creada");
        forms::setDataField(Text12, "Fecha_resuelta");
        forms::setDataField(Text14, "Prioridad");
        forms::setDataField(Text16, "Iniciales");
        forms::setDataField(Text17, "Nombre");

        // From here on the window browses the tickets by their resolution day.
        Data2->setRecordSource(consultaDelMes());
        Data2->refresh();

        db::Recordset datos =
            state_.conexion.open_recordset("Select * from Datos_General", db::Cursor::Static);
        // If either side has no rows, `totalsemanal` keeps its value, Text7 and Text8 stay blank
        // and no share is shown.
        if (!datos.eof() && !Data2->recordset().eof()) {
            const runtime::Value total = datos["boletas_totales"];
            // A null total counts as 0, which makes porcentaje return without writing.
            totalsemanal = total.is_null() ? 0 : total.to_number();
            porcentaje();
            Text7->setText(text(datos["fechaini"]));
            Text8->setText(text(datos["fechaend"]));
        }
        datos.close();
        // Anterior stays off until a forward step enables it.
        cmdbut4->setEnabled(false);
    });
}

void FrmPlanBoletas::obtenmes() {
    state_.obtenmes(cmbmes->currentText().toStdString());
}

bool FrmPlanBoletas::hayFila() const {
    const forms::DataRecordset& rs = Data2->recordset();
    // A current row exists only while the recordset is open and sits on neither end marker.
    return rs.isOpen() && !rs.eof() && !rs.bof();
}

QString FrmPlanBoletas::tecnicoDeLaFila() const {
    // A row without initials counts as the technician "".
    return text(Data2->recordset().field(0));
}

bool FrmPlanBoletas::esDelTecnico(const QString& tecnico) const {
    return runtime::equal_case_blind(tecnicoDeLaFila().toStdString(), tecnico.toStdString());
}

// The share: the count over the week's total, as "2.50%" (".50%" below one).
// Without a count or a week's total the box keeps its text.
void FrmPlanBoletas::porcentaje() {
    if (Text3->text().isEmpty() || totalsemanal <= 0)
        return;
    // Example: Text3 "7.9" gives val 7.9, then integer part 7; with a total of 280 this gives 7 /
    // 280 * 100 = 2.5, and the box shows "2.50%".
    const double cantidad = runtime::integer_part(runtime::val(Text3->text().toStdString()));
    const double valor = cantidad / totalsemanal * 100;
    // The plain number is first trimmed into Text6, and that text is then reformatted with two
    // decimals and a percent sign.
    Text6->setText(QString::fromStdString(runtime::number_to_text(valor)).trimmed());
    Text6->setText(QString::fromStdString(
                       runtime::format(runtime::Value(Text6->text().toStdString()), "##.00")) +
                   "%");
}

void FrmPlanBoletas::cmbmes_Click() {
    obtenmes();
    Data2->setRecordSource(consultaDelMes());
    Data2->refresh();
    // An empty month clears the share and disables both step buttons.
    if (Data2->recordset().eof()) {
        Text6->setText("");
        cmdbut3->setEnabled(false);
        cmdbut4->setEnabled(false);
        return;
    }
    DBCombo2->setText(Text1->text());
    Text9->setText(numberText(totalsemanal));
    Text3->setText(text(Data2->recordset().field(5)));
    cmdbut3->setEnabled(true);
    // After the requery the recordset is on its first row, so only Siguiente is offered.
    cmdbut4->setEnabled(false);
}

// The technician's first ticket; a name of no ticket leaves the row as it was.
void FrmPlanBoletas::DBCombo2_Change() {
    // Before Form_Load has opened Data2, typing does nothing.
    if (!Data2->recordset().isOpen())
        return;
    const QString nombre = DBCombo2->text();
    // The search runs even for an empty name, but the boxes below are updated only for a non-empty
    // name that lands on a row.
    Data2->recordset().findFirst("[nombre] like " +
                                 QString::fromStdString(db::quote(nombre.toStdString())));
    if (!nombre.isEmpty() && hayFila()) {
        Text16->setText(tecnicoDeLaFila());
        Text9->setText(numberText(totalsemanal));
        // The share shown is always that of the technician shown.
        Text3_Change();
    }
}

// "&Siguiente": the technician's next ticket; the window never leaves the technician.
void FrmPlanBoletas::cmdbut3_Click() {
    forms::DataRecordset& rs = Data2->recordset();
    if (!hayFila()) {
        cmdbut3->setEnabled(false);
        return;
    }
    // The initials are taken before moving so the new row can be compared with them.
    tecnicoactual = tecnicoDeLaFila();
    rs.moveNext();
    if (!cmdbut4->isEnabled())
        cmdbut4->setEnabled(true);
    // Past the end, it steps back to the last row and disables Siguiente; it jumps to the last row
    // only when the work-list box is empty.
    if (rs.eof()) {
        cmdbut3->setEnabled(false);
        rs.movePrevious();
        if (Text2->text().isEmpty())
            rs.moveLast();
        return;
    }
    // The walk stays within the technician only while that technician's rows sit next to each
    // other in Data2's order.
    if (!esDelTecnico(tecnicoactual)) {
        cmdbut3->setEnabled(false);
        rs.movePrevious();
    }
    porcentaje();
}

// "&Anterior": the technician's previous ticket.
void FrmPlanBoletas::cmdbut4_Click() {
    forms::DataRecordset& rs = Data2->recordset();
    if (!hayFila()) {
        cmdbut4->setEnabled(false);
        return;
    }
    tecnicoactual = tecnicoDeLaFila();
    rs.movePrevious();
    if (!cmdbut3->isEnabled())
        cmdbut3->setEnabled(true);
    // At the start marker it disables Anterior and stays there, moving to the first row only when
    // the work-list box is empty.
    if (rs.bof()) {
        cmdbut4->setEnabled(false);
        if (Text2->text().isEmpty())
            rs.moveFirst();
        return;
    }
    // Entering another technician's rows steps forward again and disables Anterior.
    if (!esDelTecnico(tecnicoactual)) {
        cmdbut4->setEnabled(false);
        rs.moveNext();
    }
    porcentaje();
}

void FrmPlanBoletas::Text3_Change() {
    // While Text9 reads 0 or less, for example right after the first load, no share is computed.
    if (!Text9->text().isEmpty() && !Text3->text().isEmpty() &&
        runtime::integer_part(runtime::val(Text9->text().toStdString())) > 0)
        porcentaje();
}

void FrmPlanBoletas::cmdsele_Click() {
    // The window stays open; `seleccion` now holds the RndBoleta of the current row.
    state_.seleccion = Text5->text().toStdString();
}

void FrmPlanBoletas::Command1_Click() {
    unloadMe();
}

}  // namespace quality
