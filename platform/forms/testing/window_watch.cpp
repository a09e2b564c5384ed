#include "window_watch.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QMoveEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <string>

#include "desktop_application.h"
#include "process.h"
#include "window_place.h"

namespace forms {

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::sendPostedEvents();
    }
    return true;
}

bool standsAbove(const QWidget& upper, const QWidget& lower) {
    // The managed windows, bottom first: "... # 0x400005, 0x600007".
    const testsupport::ProcessResult stacking =
        testsupport::desktop().xprop({"-root", "_NET_CLIENT_LIST_STACKING"});
    const QStringList ids =
        QString::fromStdString(stacking.out).section('#', 1).split(',', Qt::SkipEmptyParts);
    auto place = [&](const QWidget& window) {
        for (qsizetype i = 0; i < ids.size(); ++i)
            if (ids[i].trimmed().toULongLong(nullptr, 16) == window.winId())
                return i;
        return qsizetype(-1);
    };
    const qsizetype above = place(upper);
    return above >= 0 && place(lower) >= 0 && above > place(lower);
}

void drawPending() {
    for (int round = 0; round < 3; ++round) {
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

namespace {

// Qt's widgets keep their own copy of the window manager's frame, taken at
// the window's last move or resize. The window manager frames a window after
// Qt took that copy (with no frame yet, or from a frame window still 1x1)
// and keeps the inside where the program asked, so no move follows and the
// copy stays wrong. The QWindow reads the frame again once the window manager
// changed it: a move to the same place makes the widget copy it.
void takeFrameFromWindowSystem(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible() || bordersOf(window) == handle->frameMargins())
        return;
    QMoveEvent samePlace(handle->position(), handle->position());
    QCoreApplication::sendEvent(handle, &samePlace);
}

}  // namespace

bool settled(QWidget& window) {
    // The window manager answers a place or a size asked for in its own time:
    // a window is settled once its frame stayed put for a while.
    struct Seen {
        QPointer<QWidget> window;  // null for a window gone, whose address a new one took
        QRect frame;
        QElapsedTimer since;
    };
    static QHash<QWidget*, Seen> lastSeen;
    // A frame is the window system's, around the inside: a frame window the
    // window manager has not sized yet is no frame.
    takeFrameFromWindowSystem(window);
    const QRect frame = window.frameGeometry();
    if (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed() ||
        frame == window.geometry() || !frame.contains(window.geometry()) ||
        bordersOf(window) != window.windowHandle()->frameMargins()) {
        lastSeen.remove(&window);
        return false;
    }
    Seen& seen = lastSeen[&window];
    if (seen.window != &window || seen.frame != frame || !seen.since.isValid()) {
        seen.window = &window;
        seen.frame = frame;
        seen.since.start();
        return false;
    }
    return seen.since.elapsed() >= 300;
}

bool settledAndActive(QWidget& window) {
    if (!settled(window))
        return false;
    if (window.isActiveWindow())
        return true;
    window.activateWindow();
    return false;
}

QWidget* ownerOf(QWidget& window) {
    if (QWidget* parent = window.parentWidget())
        return parent->window();
    const QWindow* handle = window.windowHandle();
    const QWindow* owner = handle ? handle->transientParent() : nullptr;
    if (!owner)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == owner)
            return top;
    }
    return nullptr;
}

SeenWindow see(QWidget& window) {
    takeFrameFromWindowSystem(window);
    SeenWindow seen;
    seen.title = window.windowTitle();
    seen.frame = window.frameGeometry();
    seen.titleBarHeight = window.geometry().top() - seen.frame.top();
    if (QWidget* owner = ownerOf(window)) {
        takeFrameFromWindowSystem(*owner);
        seen.ownerFrame = owner->frameGeometry();
    }
    if (QWidget* focused = window.focusWidget())
        seen.focus = focused->objectName();
    return seen;
}

std::string titlesOf(const std::vector<SeenWindow>& seen) {
    std::string titles;
    for (const SeenWindow& window : seen)
        titles += (titles.empty() ? "\"" : ", \"") + window.title.toStdString() + "\"";
    return titles;
}

namespace {

std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

}  // namespace

std::string placementFaults(const SeenWindow& seen, int tolerance) {
    std::string faults;
    const std::string what = seen.title.toStdString() + ": ";
    const QRect screen = QApplication::primaryScreen()->geometry();
    if (!screen.contains(seen.frame))
        faults += what + "not wholly on the screen; ";
    if (!seen.ownerFrame.isValid())
        return faults + what + "no owner; ";
    const QPoint offset = seen.frame.center() - seen.ownerFrame.center();
    // Centred, unless the screen's edge pushed it.
    const QRect centred(
        seen.ownerFrame.center() - QPoint(seen.frame.width(), seen.frame.height()) / 2,
        seen.frame.size());
    if ((std::abs(offset.x()) > tolerance || std::abs(offset.y()) > tolerance) &&
        screen.contains(centred))
        faults += what + "not centred on its owner (off by " + std::to_string(offset.x()) + ", " +
                  std::to_string(offset.y()) + ": " + text(seen.frame) + " over " +
                  text(seen.ownerFrame) + "); ";
    return faults;
}

std::string titleFaults(const SeenWindow& seen) {
    // The window manager writes the title in bold beside its icon and three
    // buttons, each about as wide as the title bar is high.
    QFont font = QApplication::font();
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(seen.title) + 4 * seen.titleBarHeight;
    if (seen.frame.width() >= needed)
        return "";
    return seen.title.toStdString() + ": " + std::to_string(seen.frame.width()) +
           " pixels wide, its title needs " + std::to_string(needed) + "; ";
}

namespace {
std::vector<ModalAnswers*> alive;
}

ModalAnswers::ModalAnswers(std::vector<std::function<void(QWidget&)>> actions)
    : actions_(std::move(actions)), timer_(new QTimer(this)) {
    alive.push_back(this);
    connect(timer_, &QTimer::timeout, this, &ModalAnswers::look);
    timer_->start(50);
}

ModalAnswers::~ModalAnswers() {
    std::erase(alive, this);
}

void ModalAnswers::look() {
    if (alive.empty() || alive.back() != this)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == answered_)
        return;
    if (modal != waitingFor_) {
        waitingFor_ = modal;
        patience_ = QDeadlineTimer(20000);
    }
    if (!settledAndActive(*modal) && !patience_.hasExpired())
        return;
    answered_ = modal;
    seen.push_back(see(*modal));
    if (next_ < actions_.size())
        actions_[next_++](*modal);
    else
        modal->close();
}

// Screenshots for people, when the run asks for them.
void screenshot(const char* name) {
    const char* folder = std::getenv("WALK_SCREENSHOTS");
    if (!folder)
        return;
    drawPending();
    testsupport::desktop().screenshot(std::string(folder) + "/" + name + ".png");
}

void pressKey(QWidget& window, Qt::Key key) {
    QWidget* target = window.focusWidget();
    QTest::keyClick(target ? target : &window, key);
}

void typeInto(QWidget& window, const QString& text) {
    QWidget* target = window.focusWidget();
    QTest::keyClicks(target ? target : &window, text);
}

}  // namespace forms
