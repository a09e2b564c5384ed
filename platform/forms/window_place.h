#pragma once
// Where a window appears when it is shown: over the window that opened it
// (its owner), back where it stood when it was shown before, or where the
// window it replaces stood; always wholly on the screen.

#include <QMargins>
#include <QRect>

class QWidget;

namespace forms {

// Rectangles on the screen.
// `frame` moved as little as it takes to lie wholly inside `screen`; a frame
// larger than the screen keeps its top-left corner on it.
QRect clampedTo(const QRect& frame, const QRect& screen);
// A frame of `size` centred over `over`, then clamped to `screen`.
QRect centredOver(const QSize& size, const QRect& over, const QRect& screen);

// The screen that shows `where` (the primary screen when none does).
QRect screenAreaAt(const QPoint& where);

// The window manager's borders around a shown window (none before it shows).
QMargins bordersOf(const QWidget& window);

// Placing a window that is about to show (it is hidden now).
// What the window is placed against: the frame of its owner, or of the
// window it replaces, and that frame's borders (a new window gets the same
// from the window manager); an invalid `over` leaves a new window to the
// window manager.
struct ShowingPlace {
    QRect over;
    QMargins borders;
};
// Places `window` before it shows: back where it stood when shown before
// (`former`: its frame and borders then), else where its own code put it,
// else centred over `place`; a window with none of these is left to the
// window manager. The frame is kept on the screen.
void placeForShowing(QWidget& window, const ShowingPlace& place, const ShowingPlace& former);

// Makes `owner` the window that `window` stays on top of (the window
// system's transient parent); null makes it stand alone.
void setOwnerWindow(QWidget& window, const QWidget* owner);

}  // namespace forms
