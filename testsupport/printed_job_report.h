#pragma once
// A long job's messages on standard output, "[title] text" a line, for the
// drivers that run a program's job without windows.

#include <iostream>
#include <string>
#include <utility>

#include "runtime/job_report.h"

namespace testsupport {

class PrintedJobReport : public runtime::NoJobReport {
public:
    explicit PrintedJobReport(std::string program_title)
        : program_title_(std::move(program_title)) {}
    void message(std::string_view text, int, std::optional<std::string_view> title) override {
        std::cout << "[" << (title ? *title : program_title_) << "] " << text << std::endl;
    }

private:
    std::string program_title_;
};

}  // namespace testsupport
