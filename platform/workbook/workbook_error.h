#pragma once
// The failure of opening or saving a workbook: its text names the file and
// the reason, so that a program can show it as it stands; reason() alone
// for a program that names the file in words of its own.

#include <stdexcept>
#include <string>

namespace workbook {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const std::string& text, std::string reason = {})
        : std::runtime_error(text), reason_(reason.empty() ? text : std::move(reason)) {}
    // Why, without the file: "el disco de "/tmp" está lleno".
    const std::string& reason() const noexcept { return reason_; }

private:
    std::string reason_;
};

}  // namespace workbook
