/*
 * Builds named controls and menus, and attaches event procedures that follow the old controls'
 * semantics on top of Qt signals and event filters. Each focus or key procedure gets a small
 * QObject that is a child of the control and installs itself as the control's event filter, so it
 * lives and dies with the control. The focus filters check isDestroying first. That check walks up
 * the parent chain looking for the property markDestroying sets, so marking the window silences
 * focus procedures for every control on it. Filters let events through to the control, except a
 * key the KeyPress procedure changed or swallowed.
 */
#include "controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace forms {

QString arrayName(const QString& name, int index) {
    return name + "(" + QString::number(index) + ")";
}

// Menus.

namespace {

QMenu* namedMenu(QMenu* menu, const QString& name) {
    menu->setObjectName(name);
    // Naming the menu's action as well lets a lookup of QActions by name find the submenu itself,
    // not only its entries.
    menu->menuAction()->setObjectName(name);
    return menu;
}

}  // namespace

QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption) {
    return namedMenu(bar->addMenu(caption), name);
}

QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption) {
    return namedMenu(parent->addMenu(caption), name);
}

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

QAction* addSeparator(QMenu* menu, const QString& name) {
    QAction* line = menu->addSeparator();
    line->setObjectName(name);
    return line;
}

// Destruction.

namespace {
const char kDestroying[] = "forms.destroying";
}

void markDestroying(QWidget* window) {
    window->setProperty(kDestroying, true);
}

bool isDestroying(const QWidget* control) {
    // A null control or an unmarked chain gives false.
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (w->property(kDestroying).toBool())
            return true;
    }
    return false;
}

// Clicks.

void onOptionClick(QAbstractButton* option, std::function<void()> handler) {
    // Connected to toggled rather than clicked, so setChecked from code also runs the handler. The
    // option is the context object, so the connection ends with the button. Deselection also emits
    // toggled and is ignored below.
    QObject::connect(option, &QAbstractButton::toggled, option,
                     [handler = std::move(handler)](bool selected) {
                         if (selected)
                             handler();
                     });
}

// Focus.

namespace {

// Focus that moves because another window took or gave back the keyboard
// (a message box, a dialog, a menu, another window) is not the old controls'
// focus change.
bool movesWithinWindow(const QFocusEvent* event) {
    switch (event->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return false;
        default:
            return true;
    }
}

class FocusHandler : public QObject {
public:
    // `withinWindow`: the focus moving between controls of the window, or
    // else coming back with the window.
    FocusHandler(QWidget* control, QEvent::Type type, bool withinWindow,
                 std::function<void()> handler)
        : QObject(control), type_(type), withinWindow_(withinWindow), handler_(std::move(handler)) {
        // Several handlers on one control each filter independently, and each one is deleted with
        // the control.
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The cast holds because this filter is installed only on the QWidget given to the
        // constructor.
        if (event->type() != type_ || isDestroying(static_cast<QWidget*>(watched)))
            return false;
        const auto* focus = static_cast<QFocusEvent*>(event);
        // GotFocus and LostFocus accept every reason except window activation, popups and the menu
        // bar. Focus back accepts only window activation, as when closing a message box
        // reactivates the window.
        if (withinWindow_ ? movesWithinWindow(focus)
                          : focus->reason() == Qt::ActiveWindowFocusReason)
            handler_();
        // Always false, so the control still handles its focus event.
        return false;
    }

private:
    QEvent::Type type_;
    bool withinWindow_;
    std::function<void()> handler_;
};

// The old code of a key: Enter 13, Escape 27, Backspace 8, Tab 9, else the
// character typed; 0 for keys that type nothing (arrows, function keys).
int keyAsciiOf(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        default:
            break;
    }
    // Ctrl or Alt combinations are shortcuts, not typed characters, so they give 0 and pass
    // through untouched.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    const QString text = event->text();
    // Only a single printable character counts: control characters and multi-unit text give 0.
    // Typing a gives 97.
    return text.size() == 1 && text[0].isPrint() ? text[0].unicode() : 0;
}

class KeyPressHandler : public QObject {
public:
    KeyPressHandler(QWidget* control, std::function<void(int&)> handler)
        : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // retyping_ lets the replacement event sent below reach the control without running the
        // handler a second time.
        if (event->type() != QEvent::KeyPress || retyping_)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int typed = keyAsciiOf(key);
        // Keys with no old code never reach the handler and go to the control unchanged.
        if (typed == 0)
            return false;
        int keyAscii = typed;
        handler_(keyAscii);
        // If the handler turns 97 into 65, a KeyPress with text "A" is sent instead. If it sets 0,
        // the key is simply eaten.
        if (keyAscii == typed)
            return false;
        if (keyAscii != 0) {
            // The handler typed another character instead.
            const QString text(QChar(static_cast<char16_t>(keyAscii)));
            // Key code 0 with only the text set, so the control inserts the character rather than
            // acting on a key.
            QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers(), text);
            retyping_ = true;
            QCoreApplication::sendEvent(watched, &replaced);
            retyping_ = false;
        }
        // True stops the original key, whether it was replaced or swallowed.
        return true;
    }

private:
    std::function<void(int&)> handler_;
    bool retyping_ = false;
};

}  // namespace

void onGotFocus(QWidget* control, std::function<void()> handler) {
    // Not leaked: the handler is parented to the control and freed with it.
    new FocusHandler(control, QEvent::FocusIn, true, std::move(handler));
}

void onLostFocus(QWidget* control, std::function<void()> handler) {
    new FocusHandler(control, QEvent::FocusOut, true, std::move(handler));
}

void onFocusBack(QWidget* control, std::function<void()> handler) {
    new FocusHandler(control, QEvent::FocusIn, false, std::move(handler));
}

void onKeyPress(QWidget* control, std::function<void(int& keyAscii)> handler) {
    new KeyPressHandler(control, std::move(handler));
}

}  // namespace forms
