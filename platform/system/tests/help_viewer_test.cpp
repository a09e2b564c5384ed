/*
 * Drives HelpWindow with HTML files written into a temporary folder. It checks that a shown
 * document sets the window's name, title and text, and that later documents reuse the window. It
 * checks that a missing file creates no window, and that the placing function runs only when the
 * window goes from hidden to shown.
 */
#include "help_viewer.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextBrowser>

#include "temp_dir.h"

namespace {

using testsupport::TempDir;

TEST(HelpWindow, ShowsTheDocumentTitledWithItsTitle) {
    TempDir dir;
    const auto first = dir.write("Ternova.html",
                                 "<html><head><title>Ayuda de Ternova</title></head>"
                                 "<body><p>Boletas resueltas</p></body></html>");
    const auto second = dir.write("Otro.html", "<html><body><p>Segunda ayuda</p></body></html>");
    sys::HelpWindow help;
    // The title comes from the document's <title> element.
    ASSERT_TRUE(help.showHelp(QString::fromStdString(first.string())));
    QTextBrowser* window = help.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->objectName(), "HelpViewer");
    EXPECT_EQ(window->windowTitle(), "Ayuda de Ternova");
    EXPECT_TRUE(window->toPlainText().contains("Boletas resueltas"));

    // A second document reuses the one window; without a title it is named
    // after its file.
    ASSERT_TRUE(help.showHelp(QString::fromStdString(second.string())));
    // The same pointer shows the window was reused, not rebuilt.
    EXPECT_EQ(help.window(), window);
    // Otro.html has no title, so its file name without the extension is used.
    EXPECT_EQ(window->windowTitle(), "Otro");
    EXPECT_TRUE(window->toPlainText().contains("Segunda ayuda"));
}

TEST(HelpWindow, MissingDocumentShowsNothing) {
    TempDir dir;
    sys::HelpWindow help;
    // The file is never written, so showHelp fails before building a window.
    EXPECT_FALSE(help.showHelp(QString::fromStdString((dir.path() / "Ternova.html").string())));
    EXPECT_EQ(help.window(), nullptr);
}

TEST(HelpWindow, EscapeClosesItAndTheNextHelpPlacesItAgain) {
    TempDir dir;
    const auto document = dir.write("Ternova.html", "<html><body><p>Ayuda</p></body></html>");
    int placed = 0;
    sys::HelpWindow help([&](QWidget&) { ++placed; });
    ASSERT_TRUE(help.showHelp(QString::fromStdString(document.string())));
    EXPECT_EQ(placed, 1);
    ASSERT_TRUE(help.showHelp(QString::fromStdString(document.string())));
    // Still visible, so the second call must not place it.
    EXPECT_EQ(placed, 1) << "placed again while shown";
    // A bare Escape reaches the filter, which closes the window.
    QTest::keyClick(help.window(), Qt::Key_Escape);
    EXPECT_FALSE(help.window()->isVisible());
    ASSERT_TRUE(help.showHelp(QString::fromStdString(document.string())));
    EXPECT_TRUE(help.window()->isVisible());
    // Hidden after Escape, so this call places it a second time.
    EXPECT_EQ(placed, 2);
}

}  // namespace
