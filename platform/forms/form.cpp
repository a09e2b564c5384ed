/*
 * Implements the window base class. The old runtime's calls (message box, beep, hourglass,
 * printing, unload) go to the Program and its Services. Sizes are converted between twips and
 * pixels, allowing for the frame and the menu bar. Return and Escape press the default and cancel
 * buttons. Showing, hiding, activation and the close box are reported to the Program. A
 * FixedSingle window is held to its size by a queued call that undoes any resize or maximise the
 * window manager makes.
 */
#include "form.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include "controls.h"
#include "program.h"
#include "window_place.h"

namespace forms {

Form::Form(Program& program, const QString& name)
    : QMainWindow(nullptr), program_(program), client_(new QWidget(this)) {
    setObjectName(name);
    client_->setObjectName(name + ".client");
    setCentralWidget(client_);
}

Form::~Form() {
    // setVisible() checks this mark and skips placement during destruction.
    markDestroying(this);
}

Services& Form::services() const {
    return program_.services();
}

void Form::Form_QueryUnload(bool& /*cancel*/, UnloadMode /*mode*/) {}

void Form::Form_Unload(bool& /*cancel*/) {}

// The old runtime's calls.

int Form::msgBox(const QString& text, int style) {
    // Without a title, the box shows the program's title.
    return msgBox(text, style, program_.title());
}

int Form::msgBox(const QString& text, int style, const QString& title) {
    return services().messageBox->show(text, style, title);
}

void Form::beep() {
    services().beep->beep();
}

void Form::setHourglass(bool waiting) {
    services().waitCursor->set(waiting);
}

bool Form::printForm() {
    return services().printer->printWidget(*client_, windowTitle());
}

bool Form::unloadMe() {
    return program_.unload(*this);
}

// Placement.

Placement Form::placement() const {
    // Measures the outer frame, title bar and borders included.
    const QRect frame = frameGeometry();
    return {toTwips(frame.x()), toTwips(frame.y()), toTwips(frame.width()),
            toTwips(frame.height())};
}

void Form::setPlacement(const Placement& placement) {
    // Placement sizes the frame while resizeTo() sizes the client, so the frame's extra pixels are
    // taken off first.
    const QSize frameExtra = frameGeometry().size() - size();
    move(toPixels(placement.left), toPixels(placement.top));
    resizeTo(toPixels(placement.width) - frameExtra.width(),
             toPixels(placement.height) - frameExtra.height());
}

int Form::heightTwips() const {
    return toTwips(frameGeometry().height());
}

void Form::setHeightTwips(int height) {
    const int frameExtra = frameGeometry().height() - this->height();
    resizeTo(width(), toPixels(height) - frameExtra);
}

int Form::menuBarHeight() const {
    const QWidget* bar = menuWidget();
    // A missing or hidden menu bar takes no height.
    return bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
}

void Form::setClientSizeTwips(int width, int height) {
    // The client size excludes the menu bar, so its height is added to the window's.
    resizeTo(toPixels(width), toPixels(height) + menuBarHeight());
}

void Form::setBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    if (style == BorderStyle::FixedSingle) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
        // Pins the present size; resizeTo() keeps moving that pin.
        setFixedSize(size());
    } else {
        // Lifts the limits that FixedSingle set.
        setWindowFlags(Qt::Window);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Form::resizeTo(int width, int height) {
    // A fixed window is resized by fixing the new size, so minimumSize() always matches it for
    // resizeEvent's check.
    if (borderStyle_ == BorderStyle::FixedSingle)
        setFixedSize(width, height);
    else
        resize(width, height);
}

int Form::clientWidthTwips() const {
    return toTwips(width());
}

int Form::clientHeightTwips() const {
    return toTwips(height() - menuBarHeight());
}

// Default and cancel buttons.

void Form::setDefaultButton(QPushButton* button) {
    defaultButton_ = button;
}

void Form::setCancelButton(QPushButton* button) {
    cancelButton_ = button;
}

namespace {

bool canPress(const QPushButton* button) {
    return button && button->isEnabled() && button->isVisible();
}

}  // namespace

// Only keys that no control took come here.
void Form::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out, so keypad Enter counts as a plain key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // A focused button is pressed before the default one; a disabled or hidden one is passed
        // over, and the key then goes to the base handler.
        QPushButton* pressed = canPress(focused) ? focused : defaultButton_;
        if (canPress(pressed)) {
            pressed->click();
            return;
        }
    } else if (plain && event->key() == Qt::Key_Escape && canPress(cancelButton_)) {
        cancelButton_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Showing.

void Form::setVisible(bool visible) {
    // Placement happens only when a hidden window is shown, from the frame and borders saved at
    // the last hide.
    if (visible && !isVisible() && !isDestroying(this)) {
        program_.placeForShowing(*this, {formerFrame_, formerBorders_});
        focusWhereTypingIsExpected();
    }
    QMainWindow::setVisible(visible);
}

namespace {

// Read-only text boxes and non-editable combos do not count; any spin box does.
bool takesTyping(const QWidget* control) {
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(control))
        return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QTextEdit*>(control))
        return !box->isReadOnly();
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(control) != nullptr;
}

}  // namespace

// The first box in the tab order, unless the focus is in a box already. Set
// while the window is hidden, the focus arrives with the window's
// activation, which is no focus change of the old controls.
void Form::focusWhereTypingIsExpected() {
    if (takesTyping(focusWidget()))
        return;
    QWidget* control = client_;
    // The walk starts after client_ and stops on coming back to it. Enabled and visible are judged
    // relative to this window, which may still be hidden.
    while ((control = control->nextInFocusChain()) != client_) {
        if (!isAncestorOf(control) || control->focusProxy())
            continue;
        if (takesTyping(control) && control->isEnabledTo(this) && control->isVisibleTo(this) &&
            (control->focusPolicy() & Qt::TabFocus)) {
            control->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

// Window-system events.

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        program_.windowActivated(*this);
    return QMainWindow::event(event);
}

void Form::closeEvent(QCloseEvent* event) {
    // The close box unloads the window through its handlers, which may refuse.
    event->ignore();
    if (program_.isLoaded(this))
        program_.unload(*this, UnloadMode::ControlMenu);
}

void Form::hideEvent(QHideEvent* event) {
    // Only a hide by code saves the frame for the next show; a spontaneous hide is a minimise.
    if (!event->spontaneous()) {
        formerFrame_ = frameGeometry();
        formerBorders_ = bordersOf(*this);
        // A hidden dialog belongs to no window: one that stayed its owner's
        // would pass for the active window while the owner is.
        setOwnerWindow(*this, nullptr);
    }
    QMainWindow::hideEvent(event);
    if (event->spontaneous())
        return;  // minimised: still shown as far as the program knows
    program_.windowHidden(*this);
    emit hiddenOrUnloaded();
}

void Form::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Under FixedSingle, a size other than minimumSize() came from the window manager; Form_Resize
    // is not called for it.
    if (borderStyle_ == BorderStyle::FixedSingle && size() != minimumSize()) {
        refuseResize();  // a window manager that ignored the fixed size
        return;
    }
    Form_Resize();
}

void Form::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && borderStyle_ == BorderStyle::FixedSingle &&
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        refuseResize();
}

void Form::refuseResize() {
    // Queued, so the correction runs after the current event: any maximised or full-screen state
    // is cleared and the window returns to its fixed size.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            resize(minimumSize());
        },
        Qt::QueuedConnection);
}

}  // namespace forms
