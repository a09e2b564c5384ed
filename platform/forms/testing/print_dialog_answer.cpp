/*
 * Answers the next QPrintDialog from a zero-delay timer, which fires once events are next handled:
 * it finds the active modal widget, lets a step set the printer or file name, then accepts or
 * rejects it. The shared flag outlives the call so a test reads it after the blocking call
 * returns.
 */
#include "print_dialog_answer.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>

#include <functional>

namespace forms {

namespace {

enum class Answer { Accept, Cancel, NotPossible };

// Runs `answer` on the dialog once it is the modal window, then accepts or
// cancels it; the flag says whether the dialog was answered as asked.
std::shared_ptr<bool> answerNextDialog(std::function<Answer(QPrintDialog&)> answer) {
    auto answered = std::make_shared<bool>(false);
    QTimer::singleShot(0, [answered, answer = std::move(answer)] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        // If no print dialog is modal when the timer fires, nothing is answered, the flag stays
        // false and no retry follows.
        if (!dialog)
            return;
        const Answer given = answer(*dialog);
        *answered = given != Answer::NotPossible;
        if (given == Answer::Accept)
            dialog->accept();
        else
            dialog->reject();
    });
    return answered;
}

}  // namespace

std::shared_ptr<bool> choosePrinterInNextDialog(const QString& printer) {
    return answerNextDialog([printer](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>("printers");
        // -1 both when the combo box is absent and when no entry matches the name exactly.
        const int index = printers ? printers->findText(printer) : -1;
        if (index < 0)
            return Answer::NotPossible;
        printers->setCurrentIndex(index);
        return Answer::Accept;
    });
}

std::shared_ptr<bool> chooseFileInNextDialog(const QString& file) {
    return answerNextDialog([file](QPrintDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("filename");
        if (!name)
            return Answer::NotPossible;
        name->setText(file);
        return Answer::Accept;
    });
}

std::shared_ptr<bool> cancelNextPrintDialog() {
    return answerNextDialog([](QPrintDialog&) { return Answer::Cancel; });
}

}  // namespace forms
