/*
 * An application-wide event filter for Alt chords in Form windows. A key press that reaches a
 * widget with Alt alone and printable text is swallowed there, so the focused control never sees
 * it. A Shortcut event that Qt marks ambiguous opens the menu bar's menu with the same mnemonic
 * instead. keepAltChordsForAccessKeys() installs one such filter, parented to qApp.
 */
#include "access_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>

#include "form.h"

namespace forms {

namespace {

class UnclaimedAltChords : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Shortcut && watched->isWidgetType())
            return openSharedMenu(static_cast<QWidget*>(watched),
                                  *static_cast<QShortcutEvent*>(event));
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is masked out, so Alt+Shift+letter still counts. Adding Ctrl or Meta to Alt makes
        // it some other chord, which passes through.
        const Qt::KeyboardModifiers chord =
            key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        if (chord != Qt::AltModifier || key->text().isEmpty() || !key->text()[0].isPrint())
            return false;
        const auto* control = static_cast<QWidget*>(watched);
        // A key event reaching a control means no access key took it.
        return qobject_cast<const Form*>(control->window()) &&
               !qobject_cast<const QMenuBar*>(control);
    }

private:
    // A control's key that the window's menu bar shares opens the menu.
    static bool openSharedMenu(QWidget* control, const QShortcutEvent& shortcut) {
        auto* window = qobject_cast<Form*>(control->window());
        // Only a shortcut shared by several captions is ambiguous. An ordinary one is left to Qt.
        if (!shortcut.isAmbiguous() || !window || qobject_cast<QMenuBar*>(control))
            return false;
        auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
        if (!bar || !bar->isVisible())
            return false;
        for (QAction* menu : bar->actions()) {
            // Only enabled, visible menus are tried, and the first whose caption's mnemonic equals
            // the pressed key wins.
            if (menu->isEnabled() && menu->isVisible() &&
                QKeySequence::mnemonic(menu->text()) == shortcut.key()) {
                // Opening the menu and returning true marks the event handled, so Qt does not move
                // the focus among the captions that share the key.
                bar->setActiveAction(menu);
                return true;
            }
        }
        return false;
    }
};

}  // namespace

void keepAltChordsForAccessKeys() {
    // The QPointer empties itself if the filter is destroyed, so a later call installs a new one.
    // Without a qApp there is nothing to install on.
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new UnclaimedAltChords(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace forms
