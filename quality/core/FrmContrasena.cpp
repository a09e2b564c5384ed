/*
 * Password window that logs a supervisor in. Aceptar is enabled only while the box holds text, and
 * Enter in the box acts as Aceptar. Aceptar looks the password up with busca_supervisor on the
 * shared connection. On a match it stores the user name in the shared MdlTtlQuality state, may
 * call the administration callback given by the caller, and unloads the window. Salir, Escape and
 * the close box end the whole program.
 */
#include "FrmContrasena.h"

#include <QLabel>
#include <QPushButton>

#include "controls.h"
#include "ingreso.h"
#include "pictures.h"
#include "program.h"
#include "text_box.h"

namespace quality {

FrmContraseña::FrmContraseña(forms::Program& program, MdlTtlQuality& state,
                             std::function<void()> habilitaAdministracion)
    : Form(program, "FrmContraseña"),
      state_(state),
      habilitaAdministracion_(std::move(habilitaAdministracion)) {
    setWindowTitle("Contraseña");
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setClientSizeTwips(4800, 1920);

    // The picture:
    Picture1 = forms::control<QLabel>("Picture1", client());
    Picture1->setPixmap(picture(Picture::Contrasena).pixmap(32, 32));
    forms::placeTwips(Picture1, 240, 240, 720, 720);

    // The password, with its label:
    Label1 = forms::control<QLabel>("Label1", client());
    Label1->setText("Escriba su contraseña:");
    forms::placeTwips(Label1, 1200, 240, 3360, 285);
    txtclave = forms::control<forms::TextBox>("txtclave", client());
    forms::placeTwips(txtclave, 1200, 600, 3360, 315);
    Label1->setBuddy(txtclave);

    // The buttons:
    cmdaceptar = forms::control<QPushButton>("cmdaceptar", client());
    cmdaceptar->setText("&Aceptar");
    // Disabled until txtclave_Change sees text, so a click can't submit an empty password.
    cmdaceptar->setEnabled(false);
    forms::placeTwips(cmdaceptar, 1200, 1260, 1560, 420);
    cmdsalir = forms::control<QPushButton>("cmdsalir", client());
    cmdsalir->setText("&Salir");
    forms::placeTwips(cmdsalir, 3000, 1260, 1560, 420);

    // The event procedures:
    connect(txtclave, &forms::TextBox::changed, this, &FrmContraseña::txtclave_Change);
    forms::onKeyPress(txtclave, [this](int& keyAscii) { txtclave_KeyPress(keyAscii); });
    connect(cmdaceptar, &QPushButton::clicked, this, &FrmContraseña::cmdaceptar_Click);
    connect(cmdsalir, &QPushButton::clicked, this, &FrmContraseña::cmdsalir_Click);

    // Escape (Enter in the box is its own KeyPress):
    setCancelButton(cmdsalir);
}

void FrmContraseña::Form_Load() {
    // Masks each typed character with '*'.
    txtclave->setPasswordChar('*');
}

// The close box leaves the program, as "&Salir" does.
void FrmContraseña::Form_QueryUnload(bool& /*cancel*/, forms::UnloadMode mode) {
    // Only the close box ends the program: the unloadMe after a successful login passes through
    // here with another mode and leaves it running.
    if (mode == forms::UnloadMode::ControlMenu)
        program().end();
}

void FrmContraseña::txtclave_Change() {
    cmdaceptar->setEnabled(!txtclave->text().isEmpty());
}

void FrmContraseña::txtclave_KeyPress(int& keyAscii) {
    // 13 is the Enter key's code, so pressing it submits without the button.
    if (keyAscii == 13)
        cmdaceptar_Click();
}

// The supervisor is the first one whose password was typed; the supervisor
// SUPERVISOR, whatever the letter case typed, may also administer.
void FrmContraseña::cmdaceptar_Click() {
    const QString clave = txtclave->text();
    // Enter reaches this method without the button, so an empty box is checked again here.
    if (clave.isEmpty())
        return;
    Ingreso ingreso;
    try {
        ingreso = busca_supervisor(state_.conexion, clave.toStdString());
    } catch (const db::Error& error) {
        msgBox(QString::fromStdString(error.reason()), forms::msg::Critical);
        return;
    }
    // No supervisor matched: the box keeps its text so it can be corrected.
    if (!ingreso.usuario) {
        msgBox("La clave que introdujo no es correcta.", forms::msg::Critical, "Ternova");
        return;
    }
    state_.usuario = *ingreso.usuario;
    // The login still succeeds when no supervisor user exists, with only a notice; administration
    // is offered only when one exists.
    if (!ingreso.hay_supervisor)
        msgBox("El usuario supervisor no existe. Por favor consulte a su administrador.",
               forms::msg::Information);
    else if (ingreso.administrador)
        habilitaAdministracion_();
    unloadMe();
}

void FrmContraseña::cmdsalir_Click() {
    program().end();
}

}  // namespace quality
