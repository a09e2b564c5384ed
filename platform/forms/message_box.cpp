#include "message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>

#include "program.h"
#include "window_place.h"

namespace forms {

Buttons buttonsOf(int style) {
    switch (style & 7) {
        case msg::OkCancel:
            return {{msg::Ok, msg::Cancel, 0}, 2};
        case msg::AbortRetryIgnore:
            return {{msg::Abort, msg::Retry, msg::Ignore}, 3};
        case msg::YesNoCancel:
            return {{msg::Yes, msg::No, msg::Cancel}, 3};
        case msg::YesNo:
            return {{msg::Yes, msg::No, 0}, 2};
        case msg::RetryCancel:
            return {{msg::Retry, msg::Cancel, 0}, 2};
        default:
            return {};
    }
}

int defaultAnswer(int style) {
    const Buttons buttons = buttonsOf(style);
    int index = 0;
    if (style & msg::DefaultButton3)
        index = 2;
    else if (style & msg::DefaultButton2)
        index = 1;
    return buttons.answers[index < buttons.count ? index : 0];
}

namespace {

QMessageBox::StandardButton standardButton(int answer) {
    switch (answer) {
        case msg::Cancel:
            return QMessageBox::Cancel;
        case msg::Abort:
            return QMessageBox::Abort;
        case msg::Retry:
            return QMessageBox::Retry;
        case msg::Ignore:
            return QMessageBox::Ignore;
        case msg::Yes:
            return QMessageBox::Yes;
        case msg::No:
            return QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
        case msg::Critical:
            return QMessageBox::Critical;
        case msg::Question:
            return QMessageBox::Question;
        case msg::Exclamation:
            return QMessageBox::Warning;
        case msg::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

QString withLineBreaks(QString text) {
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

// The window the box belongs to: the modal window, else the program's window
// shown or worked in last (a progress window a job just showed, which the
// window system has not given the keyboard yet, or the window the user came
// back to), else the active one.
QWidget* ownerWindow() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    if (Program* program = Program::current()) {
        if (Form* form = program->ownerOfNewWindows())
            return form;
    }
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

// A box centred over its owner's frame. Qt centres a dialog by the client
// areas, which puts it a title bar too high under a window manager.
class OwnedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // the box takes its size here
        centreOverOwner();
    }
    // Once framed and given the keyboard, the box stands where it was meant
    // to, whatever the window manager did with the place asked before.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
            activatedOnce_ = true;
            centreOverOwner();
        }
        return QMessageBox::event(event);
    }
    // The box settles its size once more after it showed, and the window
    // system may report a size while it still places the box: the box is
    // centred again once that event is over.
    void resizeEvent(QResizeEvent* event) override {
        QMessageBox::resizeEvent(event);
        if (testAttribute(Qt::WA_WState_Visible))
            QTimer::singleShot(0, this, [this] { centreOverOwner(); });
    }

private:
    void centreOverOwner() {
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (!owner || !owner->isVisible())
            return;
        const QRect over = owner->frameGeometry();
        const QMargins borders = bordersOf(*owner);
        // The box's own size: the window system may report for a moment the
        // size the window was made with, before the box's fixed one.
        const QSize boxSize = size().expandedTo(minimumSize());
        const QRect frame =
            centredOver(boxSize.grownBy(borders), over, screenAreaAt(over.center()));
        // The inside's place: the window system takes it as the program's
        // whatever it knows of the frame yet.
        const QRect inside(frame.topLeft() + QPoint(borders.left(), borders.top()), boxSize);
        setGeometry(inside);
        if (QWindow* handle = windowHandle())
            handle->setGeometry(inside);
    }

    bool activatedOnce_ = false;
};

// Room in the title bar beside the title: the window manager's icon and
// buttons.
constexpr int kTitleBarButtonsRoom = 120;

// A box with a short text is narrower than its title; the window manager
// would cut the title. The title is measured in bold, as title bars write it.
void makeRoomForTitle(QMessageBox& box, const QString& title) {
    QFont font = box.font();
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtonsRoom;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int QtMessageBox::show(const QString& text, int style, const QString& title) {
    OwnedMessageBox box(iconOf(style), title, withLineBreaks(text), QMessageBox::NoButton,
                        ownerWindow());
    box.setWindowModality(Qt::ApplicationModal);
    const Buttons buttons = buttonsOf(style);
    QPushButton* pressedByDefault = nullptr;
    for (int i = 0; i < buttons.count; ++i) {
        QPushButton* button = box.addButton(standardButton(buttons.answers[i]));
        if (buttons.answers[i] == defaultAnswer(style))
            pressedByDefault = button;
    }
    box.setDefaultButton(pressedByDefault);
    makeRoomForTitle(box, title);
    box.exec();
    for (int i = 0; i < buttons.count; ++i) {
        if (box.clickedButton() == box.button(standardButton(buttons.answers[i])))
            return buttons.answers[i];
    }
    return defaultAnswer(style);
}

}  // namespace forms
