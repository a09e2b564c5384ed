#include "file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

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

// The detail view's size and date columns as wide as their headings
// ("Última modificación") and their values ("12/12/26 14:33", "20.50 KiB"),
// the type's as its heading and its values up to a few words ("hoja de
// cálculo de …"), fitted again as each folder is read; the names take the
// room left, and the dialog grows, about its centre and within the screen,
// when that room is too small for a name.
void fitDetailColumns(QFileDialog& dialog) {
    constexpr int kTypeColumn = 2;
    auto* tree = dialog.findChild<QTreeView*>("treeView");
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!tree || !model)
        return;
    tree->setTextElideMode(Qt::ElideRight);  // "hoja de cálculo de …", as the desktop cuts
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    auto fit = [tree, header, &dialog] {
        int details = 0;
        const int letter = tree->fontMetrics().averageCharWidth();
        for (int column = 1; column < header->count(); ++column) {
            tree->resizeColumnToContents(column);
            if (column == kTypeColumn)
                header->resizeSection(
                    column, std::min(header->sectionSize(column),
                                     std::max(header->sectionSizeHint(column), letter * 24)));
            details += header->sectionSize(column);
        }
        const int nameRoom = letter * 32;
        const int missing = details + nameRoom - tree->viewport()->width();
        if (missing <= 0)
            return;
        QRect place = dialog.geometry();
        place.adjust(-missing / 2, 0, missing - missing / 2, 0);
        if (const QScreen* screen = dialog.screen()) {
            const QRect room = screen->availableGeometry();
            place.setWidth(std::min(place.width(), room.width()));
            place.moveLeft(std::clamp(place.left(), room.left(), room.right() + 1 - place.width()));
        }
        dialog.setGeometry(place);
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
