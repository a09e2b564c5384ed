/*
 * Tests that a FixedSingle border keeps the size its code set against the user's resizes, the
 * window system's resizes and maximising, while a Sizable border follows resizes. Window sets its
 * border style before its client size of 4800 by 2400 twips, which is 320 by 160 pixels at fifteen
 * twips to a pixel.
 */
#include "form.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "program.h"
#include "test_program.h"

namespace {

struct Window : forms::Form {
    Window(forms::Program& program, forms::BorderStyle style) : Form(program, "Window") {
        setBorderStyle(style);
        setClientSizeTwips(4800, 2400);
    }
};

TEST(BorderStyle, AFixedWindowKeepsTheSizeItsCodeGivesIt) {
    forms::TestProgram app;
    auto* fixed = app.show<Window>(forms::Modeless, forms::BorderStyle::FixedSingle);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fixed));
    const QSize given(320, 160);
    EXPECT_EQ(fixed->size(), given);
    EXPECT_FALSE(fixed->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(fixed->windowFlags() & Qt::WindowCloseButtonHint);

    // The user's resize and the maximise box change nothing. The window
    // system's resize is undone a moment after it arrives.
    fixed->resize(900, 700);
    EXPECT_EQ(fixed->size(), given);
    // Counts the resizes and state changes the window receives, so the waits know the request
    // arrived before checking it was undone.
    forms::WindowNews news(fixed);
    // Resizing the window handle acts as the window system would, without going through the
    // widget's own resize.
    fixed->windowHandle()->resize(900, 700);
    EXPECT_TRUE(QTest::qWaitFor([&] { return news.resizes > 0 && fixed->size() == given; }, 5000))
        << fixed->width();
    fixed->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return news.stateChanges > 0 && !fixed->isMaximized() && fixed->size() == given; },
        5000))
        << fixed->width();

    // Its code may still size it.
    fixed->setClientSizeTwips(6000, 3000);
    // 6000 by 3000 twips is 400 by 200 pixels.
    EXPECT_EQ(fixed->size(), QSize(400, 200));
}

TEST(BorderStyle, ASizableWindowFollowsTheUser) {
    forms::TestProgram app;
    auto* sizable = app.show<Window>(forms::Modeless, forms::BorderStyle::Sizable);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sizable));
    sizable->resize(500, 300);
    EXPECT_EQ(sizable->size(), QSize(500, 300));
}

}  // namespace
