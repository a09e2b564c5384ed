/*
 * Drives a browser from tests by turning a list of PageStep values into a JSON array. drive_page
 * passes that array as one argument to page_driver.js under node. The child gets a fresh temporary
 * HOME and TMPDIR, a fixed PATH and a UTF-8 C locale. The script's standard output, the final
 * document, is returned, and a non-zero exit throws with the script's standard error.
 */
#include "page_driver.h"

#include <cstdio>
#include <stdexcept>

#include "process.h"
#include "temp_dir.h"

namespace testsupport {
namespace {

std::string json_string(const std::string& text) {
    std::string quoted = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

// Each step becomes an object keyed by its kind; only Fill adds "value".
std::string json_step(const PageStep& step) {
    switch (step.kind) {
        case PageStep::Goto:
            return "{\"goto\":" + json_string(step.target) + "}";
        case PageStep::Fill:
            return "{\"fill\":" + json_string(step.target) +
                   ",\"value\":" + json_string(step.value) + "}";
        case PageStep::Press:
            return "{\"press\":" + json_string(step.target) + "}";
        case PageStep::Probe:
            return "{\"probe\":" + json_string(step.target) + "}";
        case PageStep::Await:
            return "{\"await\":" + json_string(step.target) + "}";
    }
    // This is reached only for a kind outside the enum.
    return "{}";
}

}  // namespace

PageStep open_page(const std::string& url) {
    return {PageStep::Goto, url, ""};
}
PageStep type_into(const std::string& selector, const std::string& text) {
    return {PageStep::Fill, selector, text};
}
PageStep press(const std::string& selector) {
    return {PageStep::Press, selector, ""};
}
PageStep await_page(const std::string& url_pattern) {
    return {PageStep::Await, url_pattern, ""};
}
PageStep probe(const std::string& expression) {
    return {PageStep::Probe, expression, ""};
}

std::string drive_page(const std::vector<PageStep>& steps) {
    std::string json = "[";
    for (const auto& step : steps)
        json += (json.size() > 1 ? "," : "") + json_step(step);
    json += "]";
    // This folder serves as the browser's HOME and TMPDIR for this call only, so no profile
    // carries over between calls.
    TempDir home;
    ProcessSpec command{"node",
                        {std::string(BROWSER_DRIVER_DIR) + "/page_driver.js", json},
                        {{"HOME", home.path().string()},
                         {"PATH", "/usr/bin:/bin"},
                         {"LC_ALL", "C.UTF-8"},
                         {"TMPDIR", home.path().string()}},
                        "",
                        ""};
    auto result = run_process(command);
    if (result.status != 0)
        throw std::runtime_error("page driver failed: " + result.err);
    return result.out;
}

}  // namespace testsupport
