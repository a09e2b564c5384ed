#include "up_down.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace forms {

namespace {

// An arrow that never holds the focus itself: a click on it gives the focus
// to the pair.
QToolButton* arrow(Qt::ArrowType type, const QString& name, QWidget* pair) {
    auto* button = new QToolButton(pair);
    button->setObjectName(name);
    button->setArrowType(type);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    up_ = arrow(Qt::UpArrow, "up", this);
    down_ = arrow(Qt::DownArrow, "down", this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &UpDown::upClick);
    connect(down_, &QToolButton::clicked, this, &UpDown::downClick);
    up_->installEventFilter(this);
    down_->installEventFilter(this);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    auto* arrow = qobject_cast<QToolButton*>(watched);
    if (!arrow || (arrow != up_ && arrow != down_))
        return false;
    const bool held = QGuiApplication::mouseButtons() & Qt::LeftButton;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The press reaches the arrow only after the focus moved, and a
            // message box the leaving showed took the release: no release
            // will come, so the press is the whole click.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !held &&
                arrow->isEnabled()) {
                emit(arrow == up_ ? upClick() : downClick());
                return true;
            }
            return false;
        case QEvent::Timer:
            // The repeat stops once the button is up, whoever got its release.
            if (arrow->isDown() && !held) {
                arrow->setDown(false);
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace forms
