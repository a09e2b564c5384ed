// What no handler caught: an exception from a click, a timer or a window's
// Load reaches the program's message service as one critical message, and
// the program goes on with its event loop and its windows.

#include "application.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "controls.h"
#include "form.h"
#include "qt_printers.h"
#include "test_program.h"

namespace {

// This executable's application is the programs' own, not the tests' usual one.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<forms::Application>(argc_, argv_);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "qt-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<forms::Application> app_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// A window whose button fails while the database is held; `failing` says
// whether it still does.
class FrmFalla : public forms::Form {
public:
    explicit FrmFalla(forms::Program& program) : Form(program, "FrmFalla") {
        cmdfalla = forms::control<QPushButton>("cmdfalla", client());
        cmdfalla->setText("&Falla");
        connect(cmdfalla, &QPushButton::clicked, this, [] {
            throw std::runtime_error("La base de datos está bloqueada por otro programa.");
        });
    }
    QPushButton* cmdfalla;
};

// A window that cannot load while `loadFails` holds.
bool loadFails = true;
class FrmCarga : public forms::Form {
public:
    explicit FrmCarga(forms::Program& program) : Form(program, "FrmCarga") {}
    void Form_Load() override {
        if (loadFails)
            throw std::runtime_error("No se pudo leer la base de datos.");
    }
};

// An exception caught by the application crosses frames of Qt Widgets, which
// is built without exceptions: their destructors don't run, and the copies
// they held of the event (its points, a guarded pointer, a text) stay
// allocated. That is the price of a program that goes on after an error no
// handler caught; the leak checker is told of it for this test alone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Widgets.so\n"
           "leak:QArrayData::allocate\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n"
           "leak:QMutableEventPoint::detach\n"
           "leak:QEventPoint::QEventPoint\n";
}

const QString kCausa = "La base de datos está bloqueada por otro programa.";

TEST(Application, AnExceptionFromAClickShowsOneCriticalMessageAndTheWindowStaysUsable) {
    forms::TestProgram app("Ternova");
    FrmFalla* window = app.show<FrmFalla>(forms::Modeless);
    ASSERT_NE(window, nullptr);

    QTest::mouseClick(window->cmdfalla, Qt::LeftButton);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, forms::unhandledErrorText(kCausa));
    EXPECT_TRUE(app.messages.shown[0].text.endsWith("\n" + kCausa));
    EXPECT_EQ(app.messages.shown[0].style, forms::msg::Critical);
    EXPECT_EQ(app.messages.shown[0].title, "Ternova");
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(app.isLoaded(window));

    // The same click again: the same one message, the program still there.
    QTest::mouseClick(window->cmdfalla, Qt::LeftButton);
    EXPECT_EQ(app.messages.shown.size(), 2u);
    EXPECT_FALSE(app.ended());
}

TEST(Application, AnExceptionFromATimerLeavesTheEventLoopRunning) {
    forms::TestProgram app("riruzoz");
    FrmFalla* window = app.show<FrmFalla>(forms::Modeless);
    ASSERT_NE(window, nullptr);
    QEventLoop loop;
    bool after = false;
    QTimer::singleShot(0, window, [] { throw std::runtime_error("disco lleno"); });
    QTimer::singleShot(0, window, [&] {
        after = true;
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(after);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text, forms::unhandledErrorText("disco lleno"));
    EXPECT_EQ(app.messages.shown[0].title, "riruzoz");
}

TEST(Application, AWindowWhoseLoadFailsFromAClickIsNotLeftHalfLoaded) {
    forms::TestProgram app("Ternova");
    FrmFalla* window = app.show<FrmFalla>(forms::Modeless);
    ASSERT_NE(window, nullptr);
    QObject::disconnect(window->cmdfalla, nullptr, nullptr, nullptr);
    QObject::connect(window->cmdfalla, &QPushButton::clicked, window,
                     [&app] { app.show<FrmCarga>(forms::Modeless); });

    loadFails = true;
    QTest::mouseClick(window->cmdfalla, Qt::LeftButton);
    ASSERT_EQ(app.messages.shown.size(), 1u);
    EXPECT_EQ(app.messages.shown[0].text,
              forms::unhandledErrorText("No se pudo leer la base de datos."));
    EXPECT_EQ(app.find<FrmCarga>(), nullptr);
    EXPECT_EQ(app.count(), 1);

    // Once the cause is gone the same click opens it.
    loadFails = false;
    QTest::mouseClick(window->cmdfalla, Qt::LeftButton);
    EXPECT_EQ(app.messages.shown.size(), 1u);
    ASSERT_NE(app.find<FrmCarga>(), nullptr);
    EXPECT_TRUE(app.find<FrmCarga>()->isVisible());
}

}  // namespace
