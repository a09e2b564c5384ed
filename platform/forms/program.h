#pragma once
// The running program as the old forms runtime kept it: its title, its
// services, and the bookkeeping of its windows.
//
// - One instance per form: load<T>() makes the window and runs its
//   Form_Load once; later calls find the loaded one.
// - show<T>(Modeless) shows it and goes on; show<T>(Modal) returns only when
//   the window is hidden or unloaded. Showing makes the window the active one
//   and runs its Form_Activate unless it was the active window already.
// - unload() runs Form_QueryUnload and Form_Unload (either may cancel), hides
//   the window and forgets it; the next load<T>() makes a fresh one. The
//   object itself goes when no handler of it can still be running.
// - end() ends the program at once: no unload handler runs, every window goes.
// - When the last window is unloaded the program ends, once the code that
//   unloaded it has finished (a handler may unload itself and show another).
// - A window whose Form_Load raises is not loaded: the exception goes on to
//   the code that loaded it, and no half-made window stays behind.

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "form.h"
#include "services.h"
#include "window_place.h"

class QObject;

namespace forms {

enum ShowMode {
    Modeless = 0,
    Modal = 1,
};

class Program {
public:
    // The program's title (the old App.Title) names it in message boxes and
    // settings. Throws std::invalid_argument when a service is missing.
    Program(QString title, Services services);
    virtual ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const QString& title() const { return title_; }
    Services& services() { return services_; }

    // The program made last, while it lives: the one whose windows message
    // boxes belong to, and whose message service shows what no handler
    // caught (application.h); null once it is gone.
    static Program* current();
    // The critical message of an exception no handler caught, in the
    // program's message box with its title; nothing once the program ended.
    void showUnhandled(const QString& cause);

    // Loading and showing windows by their class; the window's constructor
    // takes the program and then `args`, which are used only when the window
    // is not loaded yet. Each returns the window, or null when it is no
    // longer loaded afterwards (it unloaded itself, or the program ended).
    template <class T, class... Args>
    T* load(Args&&... args);
    template <class T, class... Args>
    T* show(ShowMode mode, Args&&... args);
    template <class T>
    T* find() const;

    // Shows a loaded window again; false when it is not loaded afterwards.
    bool show(Form& form, ShowMode mode = Modeless);
    // Unloads a window; false when it was not loaded or a handler cancelled.
    bool unload(Form& form, UnloadMode mode = UnloadMode::Code);
    template <class T>
    bool unload();
    // Unloads every loaded window but `keeper`, the last loaded first.
    void unloadOthers(const Form& keeper);

    bool isLoaded(const Form* form) const;
    // The loaded windows in the order they were loaded (the old Forms).
    std::vector<Form*> forms() const;
    int count() const { return static_cast<int>(loaded_.size()); }

    // Ends the program at once (the old End).
    void end(int exitCode = 0);
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

    // Runs the event loop until the program ends; returns at once when it
    // ended already or has no window.
    int run();

    // The shown window that a window, a dialog or a message box opened now
    // belongs to: the one the user worked in last (null when none is shown).
    Form* ownerOfNewWindows(const Form* opening = nullptr) const;

    // Called by the windows on the window system's events.
    void windowActivated(Form& form);
    void windowHidden(Form& form);
    // Before a window shows: over its owner (on top of it, for a dialog),
    // else where the window it replaces stood, or back where it was; the
    // program's first window is centred on the screen.
    // `former` is where it stood when hidden last (nothing when never shown).
    void placeForShowing(Form& form, const ShowingPlace& former);
    // Before a window of the program that is no form shows (the help
    // window): placed as a new form is, or back where it stood.
    void placeWindowApart(QWidget& window) const;

private:
    // Where a new window is centred: over its owner, else over the window
    // hidden last, else on the screen.
    ShowingPlace placeOfNewWindow(const Form* owner) const;
    Form* adopt(std::unique_ptr<Form> form);
    void activate(Form& form);
    void retire(std::unique_ptr<Form> form);
    void forgetActivation(const Form* form);
    void handOverActivation();
    void endWhenNoWindowIsLeft();
    // Runs `call` once control is back in the event loop (after a long job).
    void afterThisCode(std::function<void()> call);

    QString title_;
    Services services_;
    std::vector<std::unique_ptr<Form>> loaded_;
    // Unloaded while a modal window was open: they go when it closes.
    std::vector<std::unique_ptr<Form>> retiring_;
    QPointer<Form> lastActive_;
    // The windows in the order they were last activated, the latest last.
    std::vector<QPointer<Form>> activations_;
    // The frame and borders of the window hidden last, for the one shown
    // in its place.
    QRect hiddenFrame_;
    QMargins hiddenBorders_;
    // Activations the program asked for, which the window system reports later.
    std::vector<QPointer<Form>> expectedActivations_;
    std::vector<QPointer<Form>> unloading_;
    std::unique_ptr<QObject> context_;  // for calls queued to the event loop
    int modalDepth_ = 0;
    bool ended_ = false;
    int exitCode_ = 0;
};

template <class T, class... Args>
T* Program::load(Args&&... args) {
    if (T* loaded = find<T>())
        return loaded;
    if (ended_)
        return nullptr;
    return static_cast<T*>(adopt(std::make_unique<T>(*this, std::forward<Args>(args)...)));
}

template <class T, class... Args>
T* Program::show(ShowMode mode, Args&&... args) {
    T* form = load<T>(std::forward<Args>(args)...);
    if (!form)
        return nullptr;
    QPointer<Form> guard(form);
    if (!show(*form, mode) || !guard)
        return nullptr;
    return form;
}

template <class T>
T* Program::find() const {
    for (const auto& form : loaded_) {
        const Form& loaded = *form;  // the dynamic type of the form itself
        if (typeid(loaded) == typeid(T))
            return static_cast<T*>(form.get());
    }
    return nullptr;
}

template <class T>
bool Program::unload() {
    T* form = find<T>();
    return form && unload(*form);
}

}  // namespace forms
