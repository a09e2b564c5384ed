/*
 * Turns a long job's report into calls on the window that runs it: its texts become message boxes,
 * and its busy states become pointers.
 */
#include "form_job_report.h"

#include <QString>

#include "long_job.h"
#include "program.h"

namespace forms {

namespace {
QString qt(std::string_view text) {
    // The view need not end in a null, so its length is passed along with its data.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

void FormJobReport::message(std::string_view text, int style,
                            std::optional<std::string_view> title) {
    form_.msgBox(qt(text), style, title ? qt(*title) : form_.program().title());
}

void FormJobReport::working(bool busy) {
    if (busy)
        form_.setCursor(Qt::WaitCursor);
    else
        form_.unsetCursor();
    refresh(&form_);
}

void FormJobReport::hourglass(bool waiting) {
    form_.setHourglass(waiting);
}

}  // namespace forms
