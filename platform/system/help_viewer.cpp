/*
 * Shows an HTML help document in a single QTextBrowser that HelpWindow builds on the first
 * successful call and keeps. showHelp checks the file, builds the window once with an Escape
 * filter, loads the document, titles the window, and calls the placing function only while the
 * window is hidden before showing it and bringing it forward.
 */
#include "help_viewer.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>

namespace sys {

namespace {

// Escape closes the help window, as it closes the programs' own windows.
class ClosesOnEscape : public QObject {
public:
    using QObject::QObject;

protected:
    // Only a bare Escape closes; returning true keeps the browser from seeing the key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            static_cast<QWidget*>(watched)->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

HelpWindow::HelpWindow(std::function<void(QWidget&)> place) : place_(std::move(place)) {}
HelpWindow::~HelpWindow() = default;

bool HelpWindow::showHelp(const QString& htmlFile) {
    const QFileInfo file(htmlFile);
    if (!file.isFile() || !file.isReadable())
        return false;
    if (!window_) {
        // Built only after the file check, so a missing document leaves no window.
        window_ = std::make_unique<QTextBrowser>();
        window_->setObjectName("HelpViewer");
        window_->setOpenLinks(true);
        window_->resize(640, 480);
        // Parented to the browser, so the filter goes with it.
        window_->installEventFilter(new ClosesOnEscape(window_.get()));
    }
    window_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    const QString title = window_->documentTitle();
    // documentTitle() is read after setSource; without one, "Otro.html" is titled "Otro".
    window_->setWindowTitle(title.isEmpty() ? file.completeBaseName() : title);
    // Placing only while hidden leaves a shown window where it is.
    if (!window_->isVisible() && place_)
        place_(*window_);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

}  // namespace sys
