/*
 * Tests the form controls built on Qt widgets. Text boxes emit changed only when the text differs.
 * Option buttons run their click handler whether code or the user checks them. Focus handlers
 * follow moves within the window but not a trip to a message box. Key-press handlers see character
 * codes and may rewrite them, accelerators click buttons or move to a label's buddy, and menus are
 * actions found by name. TwoBoxes gives the focus, key and accelerator tests a window with two
 * placed boxes, and TestProgram owns the windows each test shows.
 */
#include "controls.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "form.h"
#include "qt_printers.h"
#include "status_bar.h"
#include "test_program.h"
#include "text_box.h"

namespace {

// A window with two boxes, for the focus and key tests.
struct TwoBoxes : forms::Form {
    // Both boxes are 1035 by 285 twips, 69 by 19 pixels at fifteen twips to a pixel, and the
    // second stands 480 twips below the first; the client size is set last, at 3000 by 1500 twips.
    explicit TwoBoxes(forms::Program& p) : Form(p, "TwoBoxes") {
        first = forms::control<forms::TextBox>("txtboleta1", client());
        second = forms::control<forms::TextBox>("txtboleta2", client());
        forms::placeTwips(first, 120, 120, 1035, 285);
        forms::placeTwips(second, 120, 600, 1035, 285);
        setClientSizeTwips(3000, 1500);
    }
    // Pointers to the boxes the constructor created; the tests set focus and send keys through
    // them.
    forms::TextBox* first;
    forms::TextBox* second;
};

// Shows the window and waits until it has the keyboard.
TwoBoxes* shownAndActive(forms::TestProgram& app) {
    // Modeless, so the call returns at once and the test can drive the window; a timed-out
    // activation fails only the expectation, and the window is returned either way.
    TwoBoxes* window = app.show<TwoBoxes>(forms::Modeless);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return window;
}

TEST(Controls, ChangeRunsForTypedTextAndForTextSetByCode) {
    forms::TextBox box;
    QStringList changes;
    // Records each text the signal carries, so the list shows both the order and that a repeat
    // emitted nothing.
    QObject::connect(&box, &forms::TextBox::changed, [&](const QString& t) { changes << t; });
    box.setText("a123");
    box.setText("a123");  // the same text is no change
    // Typing emits changed too, with the whole new text, a1234.
    QTest::keyClicks(&box, "4");
    box.setText("");
    // Three entries: the repeated setText added none, and clearing to empty still counts as a
    // change.
    EXPECT_EQ(changes, QStringList({"a123", "a1234", ""}));
}

TEST(Controls, AnOptionSetFromCodeRunsItsClick) {
    QWidget frame;
    // Both options share a parent, so Qt's auto-exclusive radio buttons clear one when the other
    // is checked.
    auto* first = forms::control<QRadioButton>(forms::arrayName("Option1", 0), &frame);
    auto* second = forms::control<QRadioButton>(forms::arrayName("Option1", 1), &frame);
    QStringList clicks;
    forms::onOptionClick(first, [&] { clicks << "0"; });
    forms::onOptionClick(second, [&] { clicks << "1"; });

    first->setChecked(true);  // by code
    second->click();          // by the user: option 0 is cleared, without a click
    first->setChecked(true);
    // Clearing option 0 when option 1 was clicked added no entry, and checking option 0 by code
    // again counts as a click.
    EXPECT_EQ(clicks, QStringList({"0", "1", "0"}));
    // arrayName built the object name Option1(1) for index 1.
    EXPECT_EQ(frame.findChild<QRadioButton*>("Option1(1)"), second);
    // Checking option 0 cleared option 1 through their shared parent.
    EXPECT_FALSE(second->isChecked());
}

TEST(Controls, LeaveRunsWhenTheFocusMovesWithinTheWindow) {
    forms::TestProgram app;
    TwoBoxes* window = shownAndActive(app);
    QStringList events;
    // Only these two handlers are registered, so a move in the other direction records nothing.
    forms::onLostFocus(window->first, [&] { events << "first.LostFocus"; });
    forms::onGotFocus(window->second, [&] { events << "second.GotFocus"; });
    window->first->setFocus();
    // Tab moves the focus from the first box to the second within the window, running both
    // handlers once.
    QTest::keyClick(window->first, Qt::Key_Tab);
    EXPECT_TRUE(window->second->hasFocus());
    window->first->setFocus();  // by code, as the windows do after a refusal
    // Moving back adds nothing because the second box has no LostFocus handler and the first no
    // GotFocus one.
    EXPECT_EQ(events, QStringList({"first.LostFocus", "second.GotFocus"}));
}

TEST(Controls, LeaveDoesNotRunBecauseAMessageBoxOpened) {
    forms::TestProgram app;
    TwoBoxes* window = shownAndActive(app);
    window->first->setFocus();
    ASSERT_TRUE(window->first->hasFocus());
    QStringList events;
    forms::onLostFocus(window->first, [&] { events << "first.LostFocus"; });
    forms::onGotFocus(window->first, [&] { events << "first.GotFocus"; });

    // A real message box takes the keyboard, then gives it back.
    QMessageBox box(QMessageBox::Information, "Ternova", "La fecha no es válida.", QMessageBox::Ok,
                    window);
    // open() shows the box window-modal and returns at once, unlike exec(), so the test keeps
    // running while the box holds the keyboard.
    box.open();
    // Waits until the focus has really left the first box for the message box.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return box.isActiveWindow() && !window->first->hasFocus(); }));
    box.accept();
    // Closing the box and activating the window again gives the focus back to the first box.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->first->hasFocus(); }));
    // Neither handler ran: the focus went to another window and came back, which these handlers
    // ignore; the joined list names any that did run.
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();

    // The same box still reports a move within its window.
    QTest::keyClick(window->first, Qt::Key_Tab);
    // Only LostFocus is recorded, since GotFocus was registered on the first box, which Tab
    // leaves.
    EXPECT_EQ(events, QStringList({"first.LostFocus"}));
}

TEST(Controls, KeyPressSeesTheOldCodesAndCanSwallowOrReplaceAKey) {
    forms::TextBox box;
    std::vector<int> codes;
    // The handler gets the character code by reference: setting it to 0 drops the key, and
    // changing it changes the character typed.
    forms::onKeyPress(&box, [&](int& keyAscii) {
        codes.push_back(keyAscii);
        if (keyAscii == 'x')
            keyAscii = 0;  // refused
        else if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 'a' - 'A';  // typed in capitals
    });
    int enters = 0;
    QObject::connect(&box, &QLineEdit::returnPressed, [&] { ++enters; });
    // Typing a, x and 1 leaves A1: x is refused and a is raised.
    QTest::keyClicks(&box, "ax1");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Left);  // types nothing: no KeyPress
    QTest::keyClick(&box, Qt::Key_Backspace);
    // Return arrives as code 13 and Backspace as 8.
    EXPECT_EQ(codes, (std::vector<int>{'a', 'x', '1', 13, 8}));
    EXPECT_EQ(box.text(), "1");  // "A1", then the character before the cursor erased
    EXPECT_EQ(enters, 1);        // Enter is not swallowed
}

TEST(Controls, AcceleratorsPressButtonsAndMoveToALabelsBox) {
    forms::TestProgram app;
    // Loaded but not shown, so the button and the label can be added before the window appears.
    TwoBoxes* window = app.load<TwoBoxes>();
    auto* accept = forms::control<QPushButton>("cmdaceptar", window->client());
    // The ampersand makes Alt+A the button's accelerator.
    accept->setText("&Aceptar");
    forms::placeTwips(accept, 1500, 120, 1215, 375);
    auto* label = forms::control<QLabel>("Label1", window->client());
    label->setText("&Boleta:");
    // A label cannot take the focus, so its Alt+B moves the focus to its buddy, the second box.
    label->setBuddy(window->second);
    int clicks = 0;
    QObject::connect(accept, &QPushButton::clicked, [&] { ++clicks; });
    app.show(*window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The first box holds the focus so that Alt+B's move to the second box can be seen.
    window->first->setFocus();

    // The button shows itself pressed for a moment, then clicks.
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
    // Waited for, because the click comes after the button shows itself pressed, not during
    // keyClick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }));
    QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(window->second->hasFocus());
}

TEST(TextBox, PasswordCharacterShowsStarsAndKeepsTheText) {
    forms::TextBox box;
    box.setPasswordChar('*');
    QTest::keyClicks(&box, "clave");
    EXPECT_EQ(box.text(), "clave");
    // One star for each of the five characters.
    EXPECT_EQ(box.displayText(), "*****");
    // A null QChar turns the mask off again.
    box.setPasswordChar(QChar());
    EXPECT_EQ(box.displayText(), "clave");
}

TEST(TextBox, ALockedBoxTakesNoTypingButCodeStillSetsIt) {
    forms::TextBox box;
    box.setText("15");
    box.setLocked(true);
    // The typed 9 is refused.
    QTest::keyClicks(&box, "9");
    EXPECT_EQ(box.text(), "15");
    box.setText("30");
    EXPECT_EQ(box.text(), "30");
    EXPECT_TRUE(box.locked());
    // Locked is not disabled: the box keeps a focus policy, so it still takes the focus.
    EXPECT_NE(box.focusPolicy(), Qt::NoFocus);
}

TEST(TextBox, TextSetByCodeShowsItsStartAndTypingKeepsTheCursor) {
    forms::TextBox box;
    // At 60 pixels the box is narrower than its text, so which part shows depends on the cursor.
    box.resize(60, 24);
    box.setText("CENTRAL SUR - INSTALACION");
    // Text set by code puts the cursor at 0, so the start of the text shows.
    EXPECT_EQ(box.cursorPosition(), 0);
    box.setCursorPosition(box.text().size());
    QTest::keyClicks(&box, "ES");
    EXPECT_EQ(box.text(), "CENTRAL SUR - INSTALACIONES");
    // Typing leaves the cursor after the typed characters.
    EXPECT_EQ(box.cursorPosition(), box.text().size());
    box.setText("CENTRAL NORTE - REPARACION");
    EXPECT_EQ(box.cursorPosition(), 0);
}

TEST(MultiLineTextBox, KeepsTheLineEndsCodeWroteAndReadsTypedLinesAsCrLf) {
    forms::MultiLineTextBox box;
    QStringList changes;
    QObject::connect(&box, &forms::MultiLineTextBox::changed,
                     [&](const QString& t) { changes << t; });
    // The text ends in \n\r, a pair the editor does not keep as written.
    const QString comment = "1) Boleta a1 cambiada por motivo.\n\r";
    box.setText(comment);
    box.setText(comment);
    // text() answers the exact string the code set, while toPlainText() shows what the editor
    // holds, with the \r dropped.
    EXPECT_EQ(box.text(), comment);
    EXPECT_EQ(box.toPlainText(), "1) Boleta a1 cambiada por motivo.\n");
    // The second setText, with the same text, emitted nothing.
    EXPECT_EQ(changes.size(), 1);

    box.clear();
    QTest::keyClicks(&box, "uno");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, "dos");
    // A typed line break reads back as \r\n.
    EXPECT_EQ(box.text(), "uno\r\ndos");
    EXPECT_EQ(changes.last(), "uno\r\ndos");
}

TEST(StatusBar, HasNumberedPanelsWithTextAndAlignment) {
    forms::StatusBar bar;
    // Panels are numbered from 1 to the count; with three, 0 and 4 throw std::out_of_range.
    bar.setPanelCount(3);
    ASSERT_EQ(bar.panelCount(), 3);
    bar.setPanelText(1, "Generando Archivos...");
    bar.setPanelAlignment(1, forms::StatusBar::Centre);
    EXPECT_EQ(bar.panelText(1), "Generando Archivos...");
    // Each panel is a QLabel named Panel followed by its number.
    EXPECT_EQ(bar.findChild<QLabel*>("Panel1"), bar.panel(1));
    EXPECT_TRUE(bar.panel(1)->alignment() & Qt::AlignHCenter);
    // A panel never given text answers empty.
    EXPECT_EQ(bar.panelText(3), "");
    EXPECT_THROW(bar.panel(0), std::out_of_range);
    EXPECT_THROW(bar.panel(4), std::out_of_range);
}

// The last panel keeps off the window's right edge as the first keeps off
// its left one, and none touches the bottom edge.
TEST(StatusBar, ThePanelsKeepRoomFromTheWindowsEdges) {
    QMainWindow window;
    // No parent is given: setStatusBar makes the main window its owner.
    auto* bar = new forms::StatusBar;
    bar->setPanelCount(3);
    window.setStatusBar(bar);
    window.resize(480, 200);
    window.show();
    // Lets the layout run so the panels have their final geometry.
    QApplication::processEvents();
    const QRect first = bar->panel(1)->geometry();
    const QRect last = bar->panel(3)->geometry();
    EXPECT_GE(first.left(), 2);
    // right() is the last pixel column, so width - 1 - right() is the gap on the right, compared
    // with the gap on the left.
    EXPECT_GE(bar->width() - 1 - last.right(), first.left());
    EXPECT_GE(bar->height() - 1 - last.bottom(), 2);
}

TEST(Menus, EveryMenuAndEntryIsAnActionUnderItsOldName) {
    forms::TestProgram app;
    TwoBoxes* window = app.load<TwoBoxes>();
    // Each menu and entry is given a name for its action, so findChild reaches it from the window.
    QMenu* file = forms::addMenu(window->menuBar(), "mnuarch", "&Archivo");
    QMenu* technicians = forms::addMenu(file, "mnutecnico", "&Técnico");
    QAction* add = forms::addMenuItem(technicians, "mnutecagr", "&Agregar");
    forms::addSeparator(file, "mnuraya");
    QAction* exit = forms::addMenuItem(file, "mnusalir", "&Salir");
    int exits = 0;
    QObject::connect(exit, &QAction::triggered, [&] { ++exits; });

    // The submenu is found as a QAction by its name, and disabling that action disables the menu's
    // entry.
    QAction* submenu = window->findChild<QAction*>("mnutecnico");
    ASSERT_NE(submenu, nullptr);
    submenu->setEnabled(false);
    EXPECT_FALSE(technicians->menuAction()->isEnabled());
    EXPECT_EQ(window->findChild<QAction*>("mnutecagr"), add);
    // A separator is an action as well, found by its own name.
    EXPECT_TRUE(window->findChild<QAction*>("mnuraya")->isSeparator());
    window->findChild<QAction*>("mnusalir")->trigger();
    EXPECT_EQ(exits, 1);
}

}  // namespace
