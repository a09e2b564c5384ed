#pragma once
// The old up-down arrows: a pair of arrow buttons bound to no box, with its
// own focus. Pressing an arrow takes the focus to the pair first (so the box
// the user was in loses it, and the pair's GotFocus may hand it back), then
// runs the arrow's click; an arrow held down repeats its click.
//
// A message box shown meanwhile (by the box's leaving, or by a click) takes
// the mouse's release: an arrow repeats only while the button is really
// held, and a press whose button was let go before the arrow saw it is one
// click.
//
// Events: upClick and downClick; GotFocus through forms::onGotFocus. A
// disabled pair takes no clicks and no focus.

#include <QWidget>

class QToolButton;

namespace forms {

class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    // The two arrows, for tests that press them.
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

signals:
    // The upper arrow pressed (the old UpClick).
    void upClick();
    // The lower arrow pressed (the old DownClick).
    void downClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace forms
