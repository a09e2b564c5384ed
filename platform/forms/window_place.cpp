#include "window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace forms {

QRect clampedTo(const QRect& frame, const QRect& screen) {
    QRect placed = frame;
    placed.moveLeft(
        std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width())));
    placed.moveTop(
        std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height())));
    return placed;
}

QRect centredOver(const QSize& size, const QRect& over, const QRect& screen) {
    QRect placed(QPoint(0, 0), size);
    placed.moveTopLeft(over.topLeft() + QPoint((over.width() - size.width()) / 2,
                                               (over.height() - size.height()) / 2));
    return clampedTo(placed, screen);
}

QRect screenAreaAt(const QPoint& where) {
    QScreen* screen = QGuiApplication::screenAt(where);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The whole screen: the work area the window system reports lags behind
    // at times (a box placed against it landed in a corner of its owner).
    return screen ? screen->geometry() : QRect();
}

QMargins bordersOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

void placeForShowing(QWidget& window, const ShowingPlace& place, const ShowingPlace& former) {
    QRect frame;
    QMargins borders = place.borders;
    if (former.over.isValid()) {
        // Back where it stood.
        borders = former.borders;
        frame = QRect(former.over.topLeft(), window.size().grownBy(borders));
    } else if (window.testAttribute(Qt::WA_Moved)) {
        // Where its code put it (a move places the frame).
        frame = QRect(window.pos(), window.size().grownBy(borders));
    } else if (place.over.isValid()) {
        frame = centredOver(window.size().grownBy(borders), place.over,
                            screenAreaAt(place.over.center()));
    } else {
        return;
    }
    frame = clampedTo(frame, screenAreaAt(frame.center()));
    // The inside's place, which the window system takes as the program's
    // whatever it knows of the frame yet; given again when unchanged, or the
    // window manager would choose anew.
    const QRect inside(frame.topLeft() + QPoint(borders.left(), borders.top()), window.size());
    window.setGeometry(inside);
    if (QWindow* handle = window.windowHandle())
        handle->setGeometry(inside);
}

void setOwnerWindow(QWidget& window, const QWidget* owner) {
    if (!owner && !window.windowHandle())
        return;
    window.winId();  // the native window the window system knows
    QWindow* ownerHandle = owner ? owner->windowHandle() : nullptr;
    if (window.windowHandle())
        window.windowHandle()->setTransientParent(ownerHandle);
}

}  // namespace forms
