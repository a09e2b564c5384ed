#pragma once
// A long job's report given over the window that runs it: its messages in
// the program's message boxes, titled with the program's title unless the
// job names one; the window's own pointer while it works; the program's
// hourglass over every window.

#include "form.h"
#include "runtime/job_report.h"

namespace forms {

class FormJobReport : public runtime::JobReport {
public:
    explicit FormJobReport(Form& form) : form_(form) {}

    void message(std::string_view text, int style, std::optional<std::string_view> title) override;
    // The window's pointer, repainted at once; a window that shows more
    // while a job works adds it here.
    void working(bool busy) override;
    void hourglass(bool waiting) override;

private:
    Form& form_;
};

}  // namespace forms
