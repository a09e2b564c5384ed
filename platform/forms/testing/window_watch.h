#pragma once
// Looking at windows under a real window manager, for the walks: waiting
// until a window is framed and settled, what it looked like, and answering
// the modal windows that a blocking call opens.

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

class QTimer;
class QWidget;

namespace forms {

// Handles events until `done` holds; false when `timeoutMs` passed first.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 30000);

// Lets every window draw what changed (before a screenshot).
void drawPending();
// A screenshot of the whole desktop as `name`.png in the folder that
// WALK_SCREENSHOTS names, for people to look at; nothing without it.
void screenshot(const char* name);

// A key pressed, or a text typed, in the window's focused control (in the
// window itself when none has the focus), as a user does.
void pressKey(QWidget& window, Qt::Key key);
void typeInto(QWidget& window, const QString& text);

// Whether the window is shown, framed by the window manager and has kept its
// frame for a moment (call it again until it holds).
bool settled(QWidget& window);
// Whether the window is settled and has the keyboard; asks the window system
// for it once settled (input a test sends gives no window the keyboard).
bool settledAndActive(QWidget& window);

// The program's window of class T once it is shown, settled and active;
// null, and a failure of the test, when it never is.
template <class T, class Program>
T* settledWindow(Program& program) {
    T* shown = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        shown = program.template find<T>();
        return shown && settledAndActive(*shown);
    })) << typeid(T).name()
        << " never settled";
    return shown;
}

// A window as it was seen.
struct SeenWindow {
    QString title;
    QRect frame;       // the window manager's frame included
    QRect ownerFrame;  // the frame of the window it stands on, if any
    int titleBarHeight = 0;
    QString focus;  // the objectName of the control with the focus
};
SeenWindow see(QWidget& window);
// The titles of windows seen, one after another; "" for none.
std::string titlesOf(const std::vector<SeenWindow>& seen);

// Whether the window manager stacks `upper` above `lower` (both shown).
bool standsAbove(const QWidget& upper, const QWidget& lower);

// The window that `window` stays on top of (its parent, or the window
// system's transient parent); null when none.
QWidget* ownerOf(QWidget& window);

// What is wrong with where a dialog stands, "" when nothing: centred over
// its owner within `tolerance` pixels, wholly on the screen, wide enough for
// its title beside the window manager's icon and buttons.
std::string placementFaults(const SeenWindow& seen, int tolerance = 4);
std::string titleFaults(const SeenWindow& seen);

// Answers the modal windows opened while it lives, one action each, in
// order: each new modal window is seen once settled, then the action runs
// on it (pressing a key, a button). A modal window beyond the actions is
// seen and closed; one that never settles is seen and acted upon after a
// while all the same, so that no test waits for ever. Of several alive, the one made last answers:
// a test keeps one without actions for the windows it did not expect.
class ModalAnswers : public QObject {
public:
    explicit ModalAnswers(std::vector<std::function<void(QWidget&)>> actions);
    ~ModalAnswers() override;

    std::vector<SeenWindow> seen;
    bool done() const { return next_ >= actions_.size(); }

private:
    void look();

    std::vector<std::function<void(QWidget&)>> actions_;
    std::size_t next_ = 0;
    QPointer<QWidget> answered_;
    QPointer<QWidget> waitingFor_;
    QDeadlineTimer patience_;
    QTimer* timer_;
};

}  // namespace forms
