/*
 * Lays out the about window in twips from the product texts. cmdOK closes it, and cmdSysInfo
 * starts the system-information tool. StartSysInfo looks up the tool's path through GetKeyValue,
 * which reads machine settings through the program's services, and falls back to a tools folder.
 * Any failure to find or start the tool shows kSysInfoUnavailable.
 */
#include "frmAbout.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "controls.h"
#include "placement.h"
#include "program.h"
#include "settings.h"
#include "shell_widgets.h"

namespace shell {

namespace {
const QString kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const QString kMsinfoValue = "PATH";
const QString kToolsLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const QString kToolsLocationValue = "MSINFO";
// Starts with a slash so that it can be appended straight to the folder read from
// kToolsLocationKey.
const QString kMsinfoProgram = "/MSINFO32.EXE";
}  // namespace

frmAbout::frmAbout(forms::Program& program, const ProductTexts& texts) : Form(program, "frmAbout") {
    setWindowTitle("Acerca de " + texts.product);
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setClientSizeTwips(5730, 3555);

    // The picture, the title and the version:
    picIcon = forms::control<QLabel>("picIcon", client());
    picIcon->setPixmap(productPicture(texts.product, 32));
    forms::placeTwips(picIcon, 240, 240, 540, 540);
    lblTitle = fixedLabel("lblTitle", client(), " " + texts.product, 1050, 240, 4245, 480);
    // Copied from the label's own font so that only the size and the weight change.
    QFont big = lblTitle->font();
    big.setPointSize(14);
    big.setBold(true);
    lblTitle->setFont(big);
    Label1 = fixedLabel("Label1", client(), texts.version, 1050, 780, 4245, 225);

    // The credits:
    fixedLabel("Label2", client(), texts.company, 1050, 1125, 4245, 225);
    fixedLabel("Label3", client(), texts.directorate, 1050, 1410, 4245, 225);
    fixedLabel("Label4", client(), texts.department, 1050, 1695, 4245, 225);
    fixedLabel("Label5", client(), "Área de Sistemas", 1050, 1980, 4245, 225);
    fixedLabel("Label8", client(), texts.copyright, 1050, 2265, 4245, 225);
    // Left empty; its area sits to the left of the two buttons.
    lblDisclaimer = fixedLabel("lblDisclaimer", client(), "", 255, 2625, 3870, 825);

    // The buttons:
    cmdOK = forms::control<QPushButton>("cmdOK", client());
    cmdOK->setText("Aceptar");
    forms::placeTwips(cmdOK, 4125, 2625, 1380, 345);
    cmdSysInfo = forms::control<QPushButton>("cmdSysInfo", client());
    cmdSysInfo->setText("&Información...");
    forms::placeTwips(cmdSysInfo, 4125, 3075, 1380, 345);

    // The event procedures:
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    // Enter and Escape both close it:
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
}

void frmAbout::cmdOK_Click() {
    unloadMe();
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::StartSysInfo() {
    QString path;
    QString folder;
    // The direct PATH value wins. The folder is tried only when that value is absent, and used
    // only if MSINFO32.EXE exists there as a file.
    if (!GetKeyValue(HKEY_LOCAL_MACHINE, kMsinfoKey, kMsinfoValue, path)) {
        if (GetKeyValue(HKEY_LOCAL_MACHINE, kToolsLocationKey, kToolsLocationValue, folder) &&
            QFileInfo(folder + kMsinfoProgram).isFile()) {
            path = folder + kMsinfoProgram;
        } else {
            msgBox(kSysInfoUnavailable);
            return;
        }
    }
    // A start that fails shows the same message as a tool that was not found; the window stays
    // open either way.
    if (!services().programStarter->start(path))
        msgBox(kSysInfoUnavailable);
}

bool frmAbout::GetKeyValue(const QString& KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                           QString& KeyVal) const {
    std::optional<QString> value;
    // Any other root leaves value empty, so the call returns false with KeyVal cleared.
    if (KeyRoot == HKEY_LOCAL_MACHINE)
        value = services().settings->machineValue(KeyName, SubKeyRef);
    if (!value) {
        KeyVal.clear();
        return false;
    }
    // A value stored with its C terminator keeps it no more.
    KeyVal = value->endsWith(QChar(0)) ? value->chopped(1) : *value;
    return true;
}

}  // namespace shell
