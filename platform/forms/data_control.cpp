/*
 * Implements the data control and its recordset, which keep no state of their own. Every move,
 * field read and edit goes through the control's source_, position_, pending_ and editing_. Each
 * move ends in moved(), which drops pending edits, shows the new row in the bound controls and
 * emits reposition(). refresh() opens a new RecordSource through the connector and bumps opening_,
 * so that a late count from an earlier opening is dropped. rowExists() and rowCount() may wait for
 * the count, and countArrived() emits rowsCounted() at most once per opening. Bound controls are
 * kept in bound_ and also record their data control in a dynamic property.
 */
#include "data_control.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QToolButton>

#include "data_combo.h"
#include "database_failure.h"
#include "form.h"
#include "text_box.h"

namespace forms {

namespace {

// The dynamic property in which each bound widget records its data control; setDataSource writes
// it, dataSourceOf reads it and the destructor clears it.
constexpr const char* kDataSourceProperty = "forms_dataSource";

enum class MoveMark { First, Previous, Next, Last };

// The marks of the four buttons, as the old control drew them: a triangle
// pointing the way, with a bar at the end for the first and the last row.
QIcon moveIcon(MoveMark mark, const QColor& color) {
    constexpr int kSize = 12;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const bool back = mark == MoveMark::First || mark == MoveMark::Previous;
    const bool bar = mark == MoveMark::First || mark == MoveMark::Last;
    // On the 12-pixel square, Previous has its tip at x 2.5 and its base at x 9.0, so it points
    // left; First moves both half a pixel right (3.0, 9.5) to make room for a bar from x 1.0 to
    // 2.5. Next and Last mirror these numbers.
    const qreal tip = back ? (bar ? 3.0 : 2.5) : (bar ? 9.0 : 9.5);
    const qreal base = back ? (bar ? 9.5 : 9.0) : (bar ? 2.5 : 3.0);
    painter.drawPolygon(QPolygonF({QPointF(base, 1.5), QPointF(tip, 6.0), QPointF(base, 10.5)}));
    if (bar)
        painter.drawRect(QRectF(back ? 1.0 : 9.5, 1.5, 1.5, 9.0));
    return QIcon(pixmap);
}

// Used wherever a move or a read finds no current row; like closed(), it raises code 3000 and
// never returns.
[[noreturn]] void noCurrentRow() {
    throw DataError(3000, "No hay registro activo.");
}

[[noreturn]] void closed() {
    throw DataError(3000, "El control de datos no tiene un conjunto de registros abierto.");
}

// Null when the property is unset or holds an object that is not a DataControl.
DataControl* dataSourceOf(const QWidget* control) {
    return qobject_cast<DataControl*>(control->property(kDataSourceProperty).value<QObject*>());
}

// The text a bound box holds for its field, when it is one that writes back.
bool editedText(const QWidget* control, QString& text) {
    // Only the two text box kinds count as written back; a bound label or data combo returns
    // false, so update() never stores their text.
    if (auto* box = qobject_cast<const TextBox*>(control)) {
        text = box->text();
        return true;
    }
    if (auto* box = qobject_cast<const MultiLineTextBox*>(control)) {
        text = box->text();
        return true;
    }
    return false;
}

}  // namespace

// The recordset.

bool DataRecordset::isOpen() const {
    // Open exactly while a source is held; refresh() drops it first and leaves it null when the
    // opening fails.
    return control_.source_ != nullptr;
}

bool DataRecordset::bof() const {
    // BOF when closed, when the source has no rows, or at position -1, the position an empty
    // opening or a movePrevious from row 0 leaves.
    return !isOpen() || !control_.rowExists(0) || control_.position_ < 0;
}

bool DataRecordset::eof() const {
    // EOF past the last row too: moveNext from row 9 of 10 sets position 10, and rowExists(10) is
    // false.
    return !isOpen() || !control_.rowExists(0) ||
           (control_.position_ >= 0 && !control_.rowExists(control_.position_));
}

void DataRecordset::moveFirst() {
    if (!isOpen())
        closed();
    if (!control_.rowExists(0))
        noCurrentRow();
    control_.moved(0);
}

void DataRecordset::moveNext() {
    if (eof())
        noCurrentRow();
    const long next = control_.position_ + 1;
    // With no next row the position becomes rowCount(), one past the end, so eof() then holds;
    // rowCount() may wait for the count.
    control_.moved(control_.rowExists(next) ? next : control_.rowCount());
}

void DataRecordset::movePrevious() {
    if (bof())
        noCurrentRow();
    // bof() was checked first, so the position never drops below -1.
    control_.moved(control_.position_ - 1);
}

void DataRecordset::moveLast() {
    if (!isOpen())
        closed();
    // rowCount() waits for the count, so the real last row is reached even when only the first
    // page is known.
    const long rows = control_.rowCount();
    if (rows == 0)
        noCurrentRow();
    control_.moved(rows - 1);
}

void DataRecordset::moveTo(long position) {
    if (!isOpen())
        closed();
    // rowExists() may wait for the count when the position lies beyond the rows known.
    if (position < 0 || !control_.rowExists(position))
        noCurrentRow();
    control_.moved(position);
}

long DataRecordset::absolutePosition() const {
    return bof() || eof() ? -1 : control_.position_;
}

long DataRecordset::recordCount() const {
    // Uses rowsKnown() so it never waits: before the count comes it is the first page's size.
    return isOpen() ? control_.source_->rowsKnown() : 0;
}

bool DataRecordset::findFirst(const QString& criteria) {
    if (!isOpen())
        closed();
    const long found = control_.source_->findFirst(criteria);
    // The search may have produced the count. Announcing it with reposition false marks the
    // caption as owed: a found row's moved() clears that and emits its own reposition, while a
    // failed search leaves it for the queued count handler in refresh().
    control_.countArrived(false);
    if (found < 0)
        return false;
    control_.moved(found);
    return true;
}

int DataRecordset::fieldCount() const {
    return isOpen() ? control_.source_->fieldCount() : 0;
}

QString DataRecordset::fieldName(int field) const {
    // checkedField raises for a closed recordset or an index out of range before the source is
    // read.
    return control_.source_->fieldName(checkedField(field));
}

int DataRecordset::checkedField(int field) const {
    if (!isOpen())
        closed();
    if (field < 0 || field >= control_.source_->fieldCount())
        throw DataError(3000, "No hay un campo en la posición " + std::to_string(field) + ".");
    return field;
}

int DataRecordset::checkedField(const QString& name) const {
    if (!isOpen())
        closed();
    // A negative position means the name is not a field of the source.
    const int field = control_.source_->fieldPosition(name);
    if (field < 0)
        throw DataError(
            3000, "No se encontró el elemento en esta colección: " + name.toStdString() + ".");
    return field;
}

long DataRecordset::checkedCurrent() const {
    if (!isOpen())
        closed();
    if (bof() || eof())
        noCurrentRow();
    return control_.position_;
}

runtime::Value DataRecordset::field(int field) const {
    const int at = checkedField(field);
    const long row = checkedCurrent();
    // A value given by set() hides the stored one until update() or a move; set() keeps at most
    // one entry per field.
    if (control_.editing_)
        for (const auto& [pendingField, value] : control_.pending_)
            if (pendingField == at)
                return value;
    return control_.source_->value(row, at);
}

runtime::Value DataRecordset::field(const QString& name) const {
    return field(checkedField(name));
}

bool DataRecordset::updatable() const {
    return isOpen() && control_.source_->updatable();
}

void DataRecordset::edit() {
    // Requires a current row, and discards any values set before.
    checkedCurrent();
    control_.editing_ = true;
    control_.pending_.clear();
}

void DataRecordset::set(int field, runtime::Value value) {
    const int at = checkedField(field);
    checkedCurrent();
    control_.editing_ = true;
    // A field set twice keeps only its last value.
    for (auto& [pendingField, pendingValue] : control_.pending_)
        if (pendingField == at) {
            pendingValue = std::move(value);
            return;
        }
    control_.pending_.emplace_back(at, std::move(value));
}

void DataRecordset::set(const QString& name, runtime::Value value) {
    set(checkedField(name), std::move(value));
}

void DataRecordset::update() {
    const long row = checkedCurrent();
    RecordSource& source = *control_.source_;
    // The values set by code come first, and a bound box's text is added only for fields not among
    // them, so code wins over the box.
    std::vector<std::pair<int, runtime::Value>> fields = control_.pending_;
    // The bound boxes' edits, unless code set the same field.
    for (const auto& bound : control_.bound_) {
        QString text;
        if (!bound.control || bound.field.isEmpty() || !editedText(bound.control, text))
            continue;
        const int at = source.fieldPosition(bound.field);
        // A box whose text equals the stored value's text is left out, so untouched boxes write
        // nothing; an empty text is stored as a default-constructed runtime::Value.
        if (at < 0 || text == QString::fromStdString(source.value(row, at).to_text()))
            continue;
        bool setByCode = false;
        for (const auto& [pendingField, value] : fields)
            setByCode = setByCode || pendingField == at;
        if (!setByCode)
            fields.emplace_back(
                at, text.isEmpty() ? runtime::Value() : runtime::Value(text.toStdString()));
    }
    // The edit ends even when nothing differs, so field() reads the stored values again; then no
    // update reaches the source.
    control_.editing_ = false;
    control_.pending_.clear();
    if (fields.empty())
        return;
    source.update(row, fields);
    // The row stays current: the bound controls are refreshed without moved(), so no reposition()
    // is emitted.
    control_.showBound();
}

// The control.

DataControl::DataControl(QWidget* parent) : QWidget(parent), recordset_(*this) {
    // The buttons take no focus, so clicking one leaves the focus in the bound box being edited;
    // the caption gets the layout's stretch between the two pairs of buttons.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto button = [this, layout](const char* name, MoveMark mark, void (DataRecordset::*move)()) {
        auto* made = new QToolButton(this);
        made->setObjectName(name);
        made->setIcon(moveIcon(mark, palette().color(QPalette::ButtonText)));
        made->setFocusPolicy(Qt::NoFocus);
        connect(made, &QToolButton::clicked, this, [this, move] { userMove(move); });
        layout->addWidget(made);
        return made;
    };
    button("moveFirst", MoveMark::First, &DataRecordset::moveFirst);
    button("movePrevious", MoveMark::Previous, &DataRecordset::movePrevious);
    caption_ = new QLabel(this);
    caption_->setObjectName("caption");
    caption_->setFrameShape(QFrame::Panel);
    caption_->setFrameShadow(QFrame::Sunken);
    layout->addWidget(caption_, 1);
    button("moveNext", MoveMark::Next, &DataRecordset::moveNext);
    button("moveLast", MoveMark::Last, &DataRecordset::moveLast);
}

// Only controls still pointing at this data control are cleared, so one rebound to another keeps
// its new source.
DataControl::~DataControl() {
    for (const auto& b : bound_)
        if (b.control && dataSourceOf(b.control) == this)
            b.control->setProperty(kDataSourceProperty, QVariant());
}

void DataControl::setConnector(std::shared_ptr<DataConnector> connector) {
    connector_ = std::move(connector);
}

void DataControl::setCaption(const QString& caption) {
    caption_->setText(caption);
}

QString DataControl::caption() const {
    return caption_->text();
}

// All state of the last opening is dropped before the connector is tried, so a failure leaves the
// control closed at position -1. opened() is emitted on every path so that bound lists read the
// source again. Bumping opening_ voids any count still queued for the old source.
void DataControl::refresh() {
    refreshed_ = true;
    source_.reset();
    ++opening_;
    countShown_ = false;
    position_ = -1;
    editing_ = false;
    pending_.clear();
    if (!connector_) {
        emit opened();
        throw DataError(3000, "El control de datos no tiene con qué abrir su base de datos.");
    }
    try {
        source_ = connector_->open(databaseName_, recordSource_);
    } catch (...) {
        emit opened();
        // With source_ null, showBound() empties the bound controls before the failure is raised
        // again.
        showBound();
        throw;
    }
    // Starts on row 0 when the first page has rows, else at -1; moved(-1) still emits reposition
    // for the empty opening.
    position_ = source_->rowsKnown() > 0 ? 0 : -1;
    // A source counted at once is marked shown, so rowsCounted() is never emitted for it.
    countShown_ = source_->counted();
    emit opened();
    moved(position_);
    if (!countShown_) {
        // The count comes on another thread; it is shown here, in this one.
        const int opening = opening_;
        source_->whenCounted([this, opening] {
            // The callback runs on another thread; the queued call runs the lambda on this
            // control's thread.
            QMetaObject::invokeMethod(
                this,
                [this, opening] {
                    // A count belonging to an earlier opening is ignored.
                    if (opening != opening_)
                        return;
                    // If nothing has shown the count yet, it emits rowsCounted() and reposition().
                    // If a rowCount() call already showed it and no move has emitted reposition
                    // since, the owed reposition is emitted now so the caption follows.
                    if (!countShown_) {
                        countArrived(true);
                    } else if (captionOwed_) {
                        captionOwed_ = false;
                        emit reposition();
                    }
                },
                Qt::QueuedConnection);
        });
    }
}

void DataControl::openAfterLoad() {
    // refreshed_ is set even by a failed refresh(), so a Refresh by code in Form_Load stops this
    // one.
    if (refreshed_ || recordSource_.isEmpty())
        return;
    try {
        refresh();
    } catch (const std::exception& error) {
        showError(error);
    }
}

long DataControl::rowCount() {
    if (!source_)
        return 0;
    // rowCount() waits for the count on an uncounted source; once it returns the count is known,
    // and countArrived(false) announces it.
    const long rows = source_->rowCount();
    countArrived(false);
    return rows;
}

bool DataControl::rowExists(long row) {
    if (!source_ || row < 0)
        return false;
    // Rows within the known page answer without waiting. While the source is uncounted, a row
    // beyond them waits for the count: with a page of 50, rowExists(60) calls rowCount().
    return row < source_->rowsKnown() || (!source_->counted() && row < rowCount());
}

// The grid grows to the count; the caption follows with a Reposition on the
// same row, unless a move that waited for the count runs its own.
void DataControl::countArrived(bool reposition) {
    // Nothing to do if already announced, closed or still uncounted. Without a reposition,
    // captionOwed_ is set so the queued handler emits it unless a move does first.
    if (countShown_ || !source_ || !source_->counted())
        return;
    countShown_ = true;
    captionOwed_ = !reposition;
    emit rowsCounted();
    if (reposition)
        emit this->reposition();
}

void DataControl::moved(long position) {
    // Every move drops the values set but not stored, so set() without update() is lost when the
    // row changes.
    position_ = position;
    captionOwed_ = false;
    editing_ = false;
    pending_.clear();
    // The bound controls show the new row before reposition() runs, so a Reposition handler reads
    // the new values.
    showBound();
    emit reposition();
}

void DataControl::showBound() {
    // A bound control's change handler may bind or unbind others.
    const std::vector<Bound> bound = bound_;
    for (const auto& b : bound)
        showBound(b);
}

void DataControl::showBound(const Bound& bound) {
    if (!bound.control || bound.field.isEmpty())
        return;
    QString text;
    // The recordset's BOF and EOF checks cover a closed control too, so source_ is read only with
    // a current row; otherwise the control shows "".
    if (!bound.field.isEmpty() && !recordset_.eof() && !recordset_.bof()) {
        const int at = source_->fieldPosition(bound.field);
        if (at >= 0)
            text = QString::fromStdString(source_->value(position_, at).to_text());
    }
    // Widgets of any other type are bound but show nothing.
    if (auto* box = qobject_cast<TextBox*>(bound.control))
        box->setText(text);
    else if (auto* box = qobject_cast<MultiLineTextBox*>(bound.control))
        box->setText(text);
    else if (auto* combo = qobject_cast<DataCombo*>(bound.control))
        combo->setBoundText(text);
    else if (auto* label = qobject_cast<QLabel*>(bound.control))
        label->setText(text);
}

void DataControl::bind(QWidget* control, const QString& field) {
    // Entries of destroyed controls are pruned here, and an earlier entry for the same control is
    // replaced, so each control is listed once.
    std::erase_if(bound_, [control](const Bound& b) { return !b.control || b.control == control; });
    bound_.push_back({control, field});
    // A closed control shows nothing yet; the next opening's moved() shows it.
    if (source_)
        showBound(bound_.back());
}

void DataControl::setBoundField(QWidget* control, const QString& field) {
    for (auto& b : bound_)
        if (b.control == control) {
            b.field = field;
            if (source_)
                showBound(Bound(b));
            return;
        }
    bind(control, field);
}

void DataControl::userMove(void (DataRecordset::*move)()) {
    try {
        // With no rows the buttons do nothing rather than raise.
        if (!rowExists(0))
            return;
        // The buttons stay on the first and the last row.
        if (move == &DataRecordset::moveNext && !rowExists(position_ + 1))
            return;
        if (move == &DataRecordset::movePrevious && position_ <= 0)
            return;
        (recordset_.*move)();
    } catch (const std::exception& error) {
        showError(error);
    }
}

void DataControl::showError(const std::exception& error) {
    // The message goes to the nearest enclosing Form; without one it is only logged.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* form = qobject_cast<Form*>(w)) {
            form->msgBox(failureText(error), msg::Exclamation);
            return;
        }
    qWarning("%s: %s", qPrintable(objectName()), error.what());
}

// Binding.

void setDataSource(QWidget* control, DataControl* data, const QString& field) {
    // The old data control keeps the entry with an empty field, which showBound() skips.
    if (DataControl* before = dataSourceOf(control); before && before != data)
        before->setBoundField(control, {});
    control->setProperty(kDataSourceProperty, QVariant::fromValue<QObject*>(data));
    if (data)
        data->bind(control, field);
}

void setDataField(QWidget* control, const QString& field) {
    // A control with no data source ignores the field.
    if (DataControl* data = dataSourceOf(control))
        data->setBoundField(control, field);
}

}  // namespace forms
