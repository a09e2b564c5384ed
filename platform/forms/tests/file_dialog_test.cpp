/*
 * Tests the file dialog wrapper. qtNameFilters turns pipe-separated pairs of description and
 * patterns into Qt name filters. QtFileDialog's showOpen and showSave run a real modal
 * QFileDialog, which whenModalShows answers the way a user would. The tests check the folder,
 * filters and proposed name the dialog opened with, and the path it answers, which is empty on
 * cancel.
 */
#include "file_dialog.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>

#include "modal_helper.h"
#include "qt_printers.h"
#include "temp_dir.h"

namespace {

TEST(FileDialogFilter, TurnsTheOldFilterIntoQtNameFilters) {
    // Each description pairs with the next field as its patterns; patterns split by ';' are joined
    // by spaces; a description alone gets (*); an empty filter gives no filters.
    const std::pair<QString, QStringList> cases[] = {
        {"Archivos de Texto (*.txt)|*.txt", {"Archivos de Texto (*.txt)"}},
        {"Texto|*.txt|Todos (*.*)|*.*", {"Texto (*.txt)", "Todos (*.*)"}},
        {"Programas|*.exe;*.com", {"Programas (*.exe *.com)"}},
        {"Archivos de Riruzozs", {"Archivos de Riruzozs (*)"}},
        {"", {}},
    };
    // The input is printed with a failure, so the failing case can be seen.
    for (const auto& [old, qt] : cases)
        EXPECT_EQ(forms::qtNameFilters(old), qt) << old.toStdString();
}

TEST(QtFileDialog, OpensInTheInitialFolderAndAnswersTheChosenPath) {
    testsupport::TempDir dir;
    // A fresh temporary folder, so the folder handed to the dialog and the file in it are known.
    const auto report = dir.write("boletas_resv_car0503.txt", "LISTA DE TRABAJO X\n");
    const QString folder = QString::fromStdString(dir.path().string());
    QString shownFolder;
    QStringList shownFilters;
    // The lambda runs on the dialog once it is shown modally, while showOpen waits for its answer.
    formstest::whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        shownFilters = dialog->nameFilters();
        // The user types the file's name and presses "Open". (selectFile()
        // leaves the name box alone once it has the focus, which it may get
        // at any moment.)
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // Only the file name is typed; the dialog joins it to its current folder.
        name->setText(QString::fromStdString(report.filename().string()));
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept(), as the button calls it
    });
    const QString chosen =
        forms::QtFileDialog().showOpen({"", "Archivos de Texto (*.txt)|*.txt", folder, ""});
    // The answer is the full path: the folder plus the typed name.
    EXPECT_EQ(chosen, QString::fromStdString(report.string()));
    EXPECT_EQ(shownFolder, folder);
    EXPECT_EQ(shownFilters, QStringList({"Archivos de Texto (*.txt)"}));
}

TEST(QtFileDialog, CancelledAnswersAnEmptyPath) {
    // reject() is what the Cancel button does.
    formstest::whenModalShows([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(forms::QtFileDialog().showOpen({"Archivo de Facturación", "", "/", ""}), "");
}

}  // namespace

namespace {

TEST(QtFileDialog, SaveProposesTheNameAndAnswersTheNewPath) {
    testsupport::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    bool asksToSave = false;
    QString proposed;
    formstest::whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        asksToSave = dialog->acceptMode() == QFileDialog::AcceptSave;
        // Before the answer, the selected file is the proposed name joined to the initial folder.
        proposed = dialog->selectedFiles().value(0);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);  // the user pressed "Save"
    });
    const QString chosen = forms::QtFileDialog().showSave(
        {"Guardar", "Documento PDF (*.pdf)|*.pdf", folder, "mensual.pdf"});
    EXPECT_TRUE(asksToSave);
    // The proposed name sits in the folder the request gave.
    EXPECT_EQ(proposed, folder + "/mensual.pdf");
    EXPECT_EQ(chosen, folder + "/mensual.pdf");
}

}  // namespace
