#pragma once
// What a long job (an import, the weekly run) shows the user while it runs
// and when it ends. The job knows nothing of windows: the window that runs
// it gives these over the program's services (forms::FormJobReport), and
// tests record them.

#include <optional>
#include <string_view>

namespace runtime {

class JobReport {
public:
    virtual ~JobReport() = default;

    // Messages.

    // A message box with that text (UTF-8) and the old runtime's style
    // number (its buttons and icon: 0 OK only, 16 critical, 64 information).
    // Without a title it carries the program's own, as the runtime titled a
    // box that was given none.
    virtual void message(std::string_view text, int style = 0,
                         std::optional<std::string_view> title = std::nullopt) = 0;

    // Progress.

    // The window that runs the job shows that it works (true) or no longer
    // (false): its own pointer is the hourglass, and whatever else it shows
    // while a job reads (a label), repainted at once.
    virtual void working(bool busy) = 0;
    // The hourglass over every window of the program (the screen's pointer).
    virtual void hourglass(bool waiting) = 0;
};

// A job without a screen (a benchmark, a fuzz target) shows nothing.
class NoJobReport : public JobReport {
public:
    void message(std::string_view, int, std::optional<std::string_view>) override {}
    void working(bool) override {}
    void hourglass(bool) override {}
};

}  // namespace runtime
