// One QApplication on a desktop of its own (desktop.h) for every test of a
// Qt test executable that looks at windows as a user sees them: link the
// object library qt_desktop_application instead of qt_test_application.
// The tests run on the xcb platform, whatever ctest set.

#include <QtCore/qtestsupport_core.h>
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "desktop.h"
#include "desktop_application.h"

namespace {

testsupport::Desktop* running_desktop = nullptr;

// openbox announces itself before it manages windows, and a window mapped in
// those first moments is never managed (never shown): the tests start once
// it framed a probe window, shown anew until it does.
bool windowManagerFramesWindows() {
    for (int attempt = 0; attempt < 10; ++attempt) {
        QWidget probe;
        probe.resize(16, 16);
        probe.show();
        if (QTest::qWaitFor(
                [&] {
                    return probe.windowHandle()->isExposed() &&
                           !probe.windowHandle()->frameMargins().isNull();
                },
                3000))
            return true;
    }
    return false;
}

class QtDesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        desktop_ = std::make_unique<testsupport::Desktop>();
        running_desktop = desktop_.get();
        setenv("DISPLAY", desktop_->display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        app_ = std::make_unique<QApplication>(argc_, argv_);
        QApplication::setQuitOnLastWindowClosed(false);
        ASSERT_TRUE(windowManagerFramesWindows()) << "openbox frames no window";
    }
    void TearDown() override {
        app_.reset();
        running_desktop = nullptr;
        desktop_.reset();
    }

private:
    int argc_ = 1;
    char name_[16] = "qt-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<testsupport::Desktop> desktop_;
    std::unique_ptr<QApplication> app_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtDesktopEnvironment);

}  // namespace

namespace testsupport {

Desktop& desktop() {
    return *running_desktop;
}

}  // namespace testsupport
