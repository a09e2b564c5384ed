// The walks' look at windows under a real window manager (Xvfb and openbox):
// the frame they see is the one the window system states, also when the
// window manager states it after Qt took its own copy and moves nothing.

#include <gtest/gtest.h>

#include <QDialog>
#include <QMargins>
#include <QWidget>
#include <QWindow>

#include <string>

#include "desktop_application.h"
#include "qt_printers.h"
#include "window_watch.h"

namespace {

using forms::settled;
using forms::waitUntil;

// States a window's frame as the window manager does (_NET_FRAME_EXTENTS:
// left, right, top, bottom), as it does when it frames a window late.
void stateFrame(const QWidget& window, const QMargins& frame) {
    const std::string extents = std::to_string(frame.left()) + ", " +
                                std::to_string(frame.right()) + ", " + std::to_string(frame.top()) +
                                ", " + std::to_string(frame.bottom());
    const auto set = testsupport::desktop().xprop({"-id", std::to_string(window.winId()), "-f",
                                                   "_NET_FRAME_EXTENTS", "32c", "-set",
                                                   "_NET_FRAME_EXTENTS", extents});
    ASSERT_EQ(set.status, 0) << set.err;
}

struct WindowWatch : ::testing::Test {
    QWidget owner;
    QDialog dialog{&owner};

    void SetUp() override {
        owner.setWindowTitle("Dueño");
        owner.resize(400, 300);
        owner.show();
        ASSERT_TRUE(waitUntil([&] { return settled(owner); }));
        dialog.setWindowTitle("Diálogo");
        dialog.resize(200, 100);
        dialog.show();
        ASSERT_TRUE(waitUntil([&] { return settled(dialog); }));
    }
};

TEST_F(WindowWatch, SeesTheFrameTheWindowManagerStatedLast) {
    const QMargins ownerFrame(3, 25, 4, 5);
    const QMargins dialogFrame(6, 30, 7, 8);
    stateFrame(owner, ownerFrame);
    stateFrame(dialog, dialogFrame);
    ASSERT_TRUE(waitUntil([&] { return dialog.windowHandle()->frameMargins() == dialogFrame; }));
    ASSERT_TRUE(waitUntil([&] { return settled(dialog); }));

    const forms::SeenWindow seen = forms::see(dialog);
    EXPECT_EQ(seen.frame, dialog.geometry().marginsAdded(dialogFrame));
    EXPECT_EQ(seen.titleBarHeight, 30);
    EXPECT_EQ(seen.ownerFrame, owner.geometry().marginsAdded(ownerFrame));
    EXPECT_EQ(owner.frameGeometry(), seen.ownerFrame);
}

// A frame window still smaller than the inside (as openbox's is for a moment
// after it took the window) is no frame yet.
TEST_F(WindowWatch, AFrameSmallerThanTheInsideIsNotSettled) {
    stateFrame(dialog, QMargins(0, 0, -150, -50));
    ASSERT_TRUE(waitUntil([&] { return dialog.windowHandle()->frameMargins().right() < 0; }));
    EXPECT_FALSE(waitUntil([&] { return settled(dialog); }, 1000));

    stateFrame(dialog, QMargins(1, 20, 1, 1));
    EXPECT_TRUE(waitUntil([&] { return settled(dialog); }));
    EXPECT_EQ(dialog.frameGeometry(), dialog.geometry().marginsAdded(QMargins(1, 20, 1, 1)));
}

}  // namespace
