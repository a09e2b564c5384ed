/*
 * A combo box with editable text, filled from a DataControl's rows. The list field gives each
 * entry's shown text, and the bound column gives its item data. Setting the row source, list field
 * or bound column refills the list, and so does each opened signal of the current source. Every
 * refill keeps the text already typed. boundText and setBoundText translate between the shown text
 * and the bound value.
 */
#include "data_combo.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "data_control.h"

namespace forms {

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Text typed and confirmed with Enter is not added as a new entry.
    setInsertPolicy(QComboBox::NoInsert);
}

void DataCombo::setRowSource(DataControl* rows) {
    // Drops every connection from the old source to this combo, so its opened signal no longer
    // refills.
    if (rows_)
        disconnect(rows_, nullptr, this, nullptr);
    rows_ = rows;
    if (rows_)
        connect(rows_, &DataControl::opened, this, &DataCombo::refill);
    refill();
}

void DataCombo::setListField(const QString& field) {
    listField_ = field;
    refill();
}

void DataCombo::setBoundColumn(const QString& field) {
    boundColumn_ = field;
    refill();
}

void DataCombo::refill() {
    const QString kept = currentText();
    {
        // Filling the list changes no text: no Change runs.
        const QSignalBlocker blocker(this);
        const QSignalBlocker editBlocker(lineEdit());
        clear();
        RecordSource* source = rows_ ? rows_->source() : nullptr;
        // With no source, or a list field the source does not know, the position is -1 and the
        // list stays empty.
        const int listAt = source ? source->fieldPosition(listField_) : -1;
        if (listAt >= 0) {
            const long rows = rows_->rowCount();
            const int boundAt = source->fieldPosition(boundColumn_);
            for (long row = 0; row < rows; ++row) {
                const auto text = QString::fromStdString(source->value(row, listAt).to_text());
                const auto bound =
                    boundAt >= 0 ? QString::fromStdString(source->value(row, boundAt).to_text())
                                 : text;
                addItem(text, bound);
            }
        }
        // No entry is left selected, and the earlier text is restored even when no entry matches
        // it.
        setCurrentIndex(-1);
        setEditText(kept);
    }
}

void DataCombo::setText(const QString& text) {
    setEditText(text);
}

int DataCombo::matchingEntry() const {
    const QString text = currentText();
    // Prefers the selected entry when its text matches, so duplicate texts resolve to the chosen
    // one. Otherwise it takes the first case-insensitive exact match, or -1.
    if (currentIndex() >= 0 && itemText(currentIndex()) == text)
        return currentIndex();
    return findText(text, Qt::MatchFixedString);
}

QString DataCombo::boundText() const {
    const int entry = matchingEntry();
    return entry >= 0 ? itemData(entry).toString() : QString();
}

void DataCombo::setBoundText(const QString& value) {
    // An empty value, or one not among the bound values, clears both selection and text. Signals
    // are not blocked here, so Change handlers run.
    const int entry = value.isEmpty() ? -1 : findData(value);
    if (entry >= 0) {
        setCurrentIndex(entry);
        setEditText(itemText(entry));
    } else {
        setCurrentIndex(-1);
        setEditText("");
    }
}

}  // namespace forms
