/*
 * Runs a private X display for window tests. The constructor starts Xvfb with -displayfd 1, which
 * sends the display number it chose to Xvfb's standard output, here a temporary file. It reads
 * that number and then starts openbox on ":N". It polls xprop until the root window names a window
 * manager, giving each stage 30 seconds. The destructor stops openbox, then Xvfb. Every child gets
 * only DISPLAY plus PATH, HOME, XDG_RUNTIME_DIR and LC_ALL from the test's environment.
 */
#include "desktop.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "process.h"

namespace testsupport {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(30);

// Xvfb is called with an empty DISPLAY, since it has no display of its own yet.
std::map<std::string, std::string> environment_for(const std::string& display) {
    std::map<std::string, std::string> env{{"DISPLAY", display}};
    for (const char* name : {"PATH", "HOME", "XDG_RUNTIME_DIR", "LC_ALL"}) {
        if (const char* value = std::getenv(name))
            env[name] = value;
    }
    return env;
}

// Xvfb writes the display number it took, then a line end, to its standard
// output once it accepts clients.
std::string read_display_number(const std::string& output) {
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(output);
        std::string line;
        // A line counts only when a line end follows it. A number Xvfb has only half written,
        // which stops at end of file, is read again after 50 ms.
        if (std::getline(in, line) && !in.eof())
            return line;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // An empty result means the timeout passed. The constructor treats that as Xvfb not starting.
    return "";
}

}  // namespace

Desktop::Desktop(int width, int height) {
    char output[] = "/tmp/desktop-display-XXXXXX";
    // mkstemp replaces the XXXXXX with a unique name and creates the file. Only the path is
    // needed, so the descriptor is closed at once.
    const int fd = mkstemp(output);
    if (fd < 0)
        throw std::runtime_error("Desktop: no file for the display number");
    close(fd);
    // With the defaults this gives "1280x1024x24", a 24-bit screen.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ =
        start_process({"Xvfb",
                       {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
                       environment_for(""),
                       "",
                       ""},
                      output);
    const std::string number = read_display_number(output);
    unlink(output);
    if (number.empty()) {
        stop_process(server_);
        throw std::runtime_error("Desktop: Xvfb did not start");
    }
    // If Xvfb wrote "99", the display is ":99".
    display_ = ":" + number;
    window_manager_ =
        start_process({"openbox", {"--sm-disable"}, environment_for(display_), "", ""});
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (!windowManagerRuns()) {
        if (std::chrono::steady_clock::now() > deadline) {
            stop_process(window_manager_);
            stop_process(server_);
            throw std::runtime_error("Desktop: openbox did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

Desktop::~Desktop() {
    stop_process(window_manager_);
    stop_process(server_);
}

bool Desktop::windowManagerRuns() const {
    const ProcessResult check = xprop({"-root", "_NET_SUPPORTING_WM_CHECK"});
    // An EWMH window manager sets _NET_SUPPORTING_WM_CHECK on the root window, and xprop then
    // prints "window id".
    return check.status == 0 && check.out.find("window id") != std::string::npos;
}

ProcessResult Desktop::xprop(const std::vector<std::string>& args) const {
    return run_process({"xprop", args, environment_for(display_), "", ""});
}

bool Desktop::screenshot(const std::string& png_file) const {
    const ProcessResult shot =
        run_process({"import", {"-window", "root", png_file}, environment_for(display_), "", ""});
    return shot.status == 0;
}

}  // namespace testsupport
