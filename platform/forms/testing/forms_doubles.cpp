/*
 * Each double records what the program asked of it in public fields and answers from queues the
 * test filled beforehand, front first.
 */
#include "forms_doubles.h"

#include "form.h"

namespace forms {

int MessageBoxDouble::show(const QString& text, int style, const QString& title) {
    shown.push_back({text, style, title});
    if (whileShown)
        whileShown(shown.back());
    // An empty queue falls back to defaultAnswer(style), so an unscripted box still gets an
    // answer.
    if (answers.empty())
        return defaultAnswer(style);
    const int next = answers.front();
    answers.pop_front();
    return next;
}

void MessageBoxDouble::answer(std::initializer_list<int> next) {
    answers.insert(answers.end(), next.begin(), next.end());
}

void WaitCursorDouble::set(bool on) {
    waiting = on;
    changes.push_back(on);
}

QString FileDialogDouble::showOpen(const OpenFileRequest& request) {
    requests.push_back(request);
    return nextPath();
}

QString FileDialogDouble::showSave(const OpenFileRequest& request) {
    saveRequests.push_back(request);
    return nextPath();
}

QString FileDialogDouble::nextPath() {
    if (paths.empty())
        return QString();
    QString next = paths.front();
    paths.pop_front();
    return next;
}

void PrinterDouble::showSetup() {
    ++setups;
    if (onSetup)
        onSetup();
}

bool PrinterDouble::printImage(const QImage& image, const QString& jobName) {
    // A missing printer fails before anything is recorded; otherwise the image and job name are
    // kept even when succeeds is false.
    if (!missing.isEmpty())
        return false;
    images.push_back(image);
    jobs << jobName;
    return succeeds;
}

void ModalLoopDouble::run(Form& form) {
    shown << form.objectName();
    if (actions.empty())
        return;
    // The action leaves the queue before it runs, so an action that opens another modal window
    // leaves the next action for that window.
    Action next = std::move(actions.front());
    actions.pop_front();
    next(form);
}

}  // namespace forms
