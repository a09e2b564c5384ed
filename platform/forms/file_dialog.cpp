#include "file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace forms {

QStringList qtNameFilters(const QString& oldFilter) {
    QStringList filters;
    if (oldFilter.trimmed().isEmpty())
        return filters;
    const QStringList parts = oldFilter.split('|');
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
        patterns.replace(';', ' ');
        patterns = patterns.simplified();
        if (patterns.isEmpty())
            patterns = "*";
        const QString shown = "(" + patterns + ")";
        // The old descriptions often name their pattern already.
        filters << (description.endsWith(shown) ? description : description + " " + shown);
    }
    return filters;
}

namespace {

// The detail view's size, type and date columns as wide as their headings
// ("Última modificación") and their values ("12/12/26 14:33", "20.5 KiB"),
// fitted again as each folder is read.
void fitDetailColumns(QFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>("treeView");
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!tree || !model)
        return;
    auto fit = [tree] {
        for (int column = 1; column < tree->header()->count(); ++column)
            tree->resizeColumnToContents(column);
    };
    QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, fit);
    fit();
}

// Open and save differ only in the file they accept and in how they confirm it.
QString askForFile(const OpenFileRequest& request, QFileDialog::FileMode fileMode,
                   QFileDialog::AcceptMode acceptMode) {
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.initialDir);
    dialog.setFileMode(fileMode);
    dialog.setAcceptMode(acceptMode);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    fitDetailColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

}  // namespace

QString QtFileDialog::showOpen(const OpenFileRequest& request) {
    return askForFile(request, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
}

QString QtFileDialog::showSave(const OpenFileRequest& request) {
    return askForFile(request, QFileDialog::AnyFile, QFileDialog::AcceptSave);
}

}  // namespace forms
