// The about window: its texts, its close button, and the three outcomes of
// "Información...": the tool by its path, the tool in its folder, no tool.

#include "frmAbout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "qt_printers.h"
#include "temp_dir.h"
#include "test_program.h"

namespace {

using shell::frmAbout;
using testsupport::TempDir;

// The two machine keys the about window reads: the tool's path under the first, the shared-tools
// folder under the second.
const QString kMsinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const QString kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location";

// Each test starts with a new test program and the about window shown modeless with the Dovrane
// texts; messages, settings and started programs are recorded by the test program.
struct About : ::testing::Test {
    forms::TestProgram app{"riruzoz"};
    frmAbout* about = app.show<frmAbout>(forms::Modeless, shell::dovraneTexts());

    void pressInformation() { about->findChild<QPushButton*>("cmdSysInfo")->click(); }
    // The failure case of Información: exactly one OK-only message with the program's title, and
    // the about window is still found afterwards.
    void expectUnavailableAndStillOpen() {
        ASSERT_EQ(app.messages.shown.size(), 1u);
        EXPECT_EQ(app.messages.shown[0].text, "System Information Is Unavailable At This Time");
        EXPECT_EQ(app.messages.shown[0].style, forms::msg::OkOnly);
        EXPECT_EQ(app.messages.shown[0].title, "riruzoz");
        EXPECT_NE(app.find<frmAbout>(), nullptr);
    }
};

TEST_F(About, ShowsTheProductsTitleAndVersion) {
    EXPECT_EQ(about->windowTitle(), "Acerca de Dovrane");
    EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), " Dovrane");
    EXPECT_EQ(about->findChild<QLabel*>("Label1")->text(), "Versión 2.0.0");
    EXPECT_EQ(about->findChild<QLabel*>("lblDisclaimer")->text(), "");
    EXPECT_EQ(about->findChild<QPushButton*>("cmdSysInfo")->text(), "&Información...");
}

TEST_F(About, AceptarUnloadsIt) {
    about->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(app.find<frmAbout>(), nullptr);
}

TEST_F(About, StartsTheToolAtThePathItsKeyGives) {
    app.settings.setMachineValue(kMsinfo, "PATH", "/opt/tools/sysinfo");
    // Both keys are set, so this test shows that the PATH value wins over the folder.
    app.settings.setMachineValue(kLocation, "MSINFO", "/opt/elsewhere");
    pressInformation();
    EXPECT_EQ(app.programs.started, QStringList{"/opt/tools/sysinfo"});
    EXPECT_TRUE(app.messages.shown.empty());
}

TEST_F(About, StartsTheToolFoundInTheSharedToolsFolder) {
    TempDir folder;
    // The file is empty; the test expects the started path to be the folder joined with this name.
    folder.write("MSINFO32.EXE", "");
    const QString dir = QString::fromStdString(folder.path().string());
    app.settings.setMachineValue(kLocation, "MSINFO", dir);
    pressInformation();
    EXPECT_EQ(app.programs.started, QStringList{dir + "/MSINFO32.EXE"});
    EXPECT_TRUE(app.messages.shown.empty());
}

TEST_F(About, WithNeitherKeyTheToolIsUnavailable) {
    pressInformation();
    EXPECT_TRUE(app.programs.started.isEmpty());
    expectUnavailableAndStillOpen();
}

TEST_F(About, ASharedToolsFolderWithoutTheToolIsUnavailable) {
    TempDir folder;
    app.settings.setMachineValue(kLocation, "MSINFO",
                                 QString::fromStdString(folder.path().string()));
    pressInformation();
    EXPECT_TRUE(app.programs.started.isEmpty());
    expectUnavailableAndStillOpen();
}

TEST_F(About, AToolThatWontStartIsUnavailable) {
    app.settings.setMachineValue(kMsinfo, "PATH", "/opt/tools/sysinfo");
    // The program service is told to fail every start, so even a found path ends in the
    // unavailable message.
    app.programs.succeeds = false;
    pressInformation();
    expectUnavailableAndStillOpen();
}

TEST_F(About, GetKeyValueEmptiesTheValueWhenTheKeyIsAbsent) {
    QString value = "old";
    EXPECT_FALSE(about->GetKeyValue(shell::HKEY_LOCAL_MACHINE, kMsinfo, "PATH", value));
    EXPECT_EQ(value, "");
    // The stored value ends in a NUL character, and the value read back has it trimmed.
    app.settings.setMachineValue(kMsinfo, "PATH", QString("/bin/tool") + QChar(0));
    EXPECT_TRUE(about->GetKeyValue(shell::HKEY_LOCAL_MACHINE, kMsinfo, "PATH", value));
    EXPECT_EQ(value, "/bin/tool");
    // A root named by any string other than HKEY_LOCAL_MACHINE yields false even though the key
    // exists under the machine root.
    EXPECT_FALSE(about->GetKeyValue("HKEY_CURRENT_USER", kMsinfo, "PATH", value));
}

}  // namespace
