/*
 * Builds a fixed-size help window: a word-wrapped label showing the kAyudaArchivo text and one
 * Salir button that unloads the window. Escape presses the same button, and every control is
 * placed in twips.
 */
#include "FrmAyuda.h"

#include <QLabel>
#include <QPushButton>

#include "controls.h"

namespace quality {

FrmAyuda::FrmAyuda(forms::Program& program) : Form(program, "FrmAyuda") {
    setWindowTitle("Ayuda");
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setClientSizeTwips(5400, 2280);

    // The text:
    Label1 = forms::control<QLabel>("Label1", client());
    // The text is read as UTF-8, so its accented characters show as written.
    Label1->setText(QString::fromUtf8(kAyudaArchivo));
    Label1->setWordWrap(true);
    forms::placeTwips(Label1, 240, 240, 4920, 1215);

    // The exit:
    Command1 = forms::control<QPushButton>("Command1", client());
    Command1->setText("Sa&lir");
    forms::placeTwips(Command1, 3480, 1680, 1680, 420);

    connect(Command1, &QPushButton::clicked, this, &FrmAyuda::Command1_Click);

    // Escape closes it:
    setCancelButton(Command1);
}

void FrmAyuda::Command1_Click() {
    unloadMe();
}

}  // namespace quality
