#pragma once
// A desktop of its own for a test: a virtual X display (Xvfb, on a free
// display number) with the openbox window manager, so that windows are
// placed, framed, titled and focused as a user sees them.

#include <string>
#include <vector>

#include <sys/types.h>

#include "process.h"

namespace testsupport {

class Desktop {
public:
    // Starts the display and the window manager and waits until openbox
    // manages the screen. Throws std::runtime_error when either fails.
    explicit Desktop(int width = 1280, int height = 1024);
    // Stops both.
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }

    // Runs xprop on this display: window properties read or set.
    ProcessResult xprop(const std::vector<std::string>& args) const;

    // Saves an image of the whole screen as a PNG file (ImageMagick's
    // import); false when it could not.
    bool screenshot(const std::string& png_file) const;

private:
    bool windowManagerRuns() const;

    std::string display_;
    pid_t server_ = -1;
    pid_t window_manager_ = -1;
};

}  // namespace testsupport
