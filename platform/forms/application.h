#pragma once
// The application object of the desktop programs: Qt's, with the event
// dispatch of the old runtime's unhandled error. An exception that no
// handler caught does not end the program, which would lose the user's
// unsaved work: the program's message service shows it once, as a critical
// message with its cause, and the event loop goes on. A session without a
// runtime folder gets a private one first (runtime_folder.h).
//
//     forms::Application app(argc, argv);      // in place of QApplication
//     forms::Program program("Ternova", forms::qtServices());

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

namespace forms {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // Delivers the event as Qt does; an exception it raises is shown and
    // goes no further (the event counts as not handled).
    bool notify(QObject* receiver, QEvent* event) override;

    // How a cause is told to the user; by default its what(). A program
    // whose errors carry a user's text of their own (a database error's
    // reason, without its statement) says so here.
    void describeCausesWith(std::function<QString(const std::exception&)> describe);

private:
    std::function<QString(const std::exception&)> describe_;
};

// The text of the message an unhandled exception shows: a line that says
// so, then its cause.
QString unhandledErrorText(const QString& cause);

}  // namespace forms
