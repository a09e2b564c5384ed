#pragma once
// A long job's report as a test reads it: the messages it gave, and every
// call in order ("working", "done", "hourglass", "no hourglass", and each
// message as "title|text", the program's title as "<program>").

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/job_report.h"

namespace testsupport {

struct JobMessage {
    std::optional<std::string> title;  // nullopt: the program's own title
    std::string text;
    int style = 0;
    bool operator==(const JobMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const JobMessage& message) {
    return out << '[' << (message.title ? *message.title : "<program>") << ", " << message.style
               << "] \"" << message.text << '"';
}

class RecordedJobReport : public runtime::JobReport {
public:
    void message(std::string_view text, int style, std::optional<std::string_view> title) override {
        messages.push_back(
            {title ? std::optional<std::string>(*title) : std::nullopt, std::string(text), style});
        events.push_back(std::string(title ? *title : "<program>") + "|" + std::string(text));
    }
    void working(bool on) override {
        busy = on;
        events.push_back(on ? "working" : "done");
    }
    void hourglass(bool on) override {
        waiting = on;
        events.push_back(on ? "hourglass" : "no hourglass");
    }

    std::vector<JobMessage> messages;
    std::vector<std::string> events;
    // As the last calls left them.
    bool busy = false;
    bool waiting = false;
};

}  // namespace testsupport
