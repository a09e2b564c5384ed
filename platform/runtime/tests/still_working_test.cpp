// Long library calls on a thread of their own while the caller keeps the
// windows answered through the hook.

#include "runtime/still_working.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

std::atomic<int> hookCalls{0};
std::atomic<std::thread::id> hookThread;

void countingHook() {
    hookThread = std::this_thread::get_id();
    ++hookCalls;
}

class StillWorkingDuring : public ::testing::Test {
protected:
    void SetUp() override {
        hookCalls = 0;
        previous_ = runtime::set_still_working_hook(&countingHook);
    }
    void TearDown() override { runtime::set_still_working_hook(previous_); }

private:
    runtime::StillWorkingHook previous_ = nullptr;
};

// The work ends only once the hook has run three times: it can, as the
// caller's thread keeps calling it meanwhile.
TEST_F(StillWorkingDuring, TheCallerKeepsCallingTheHookWhileTheWorkRuns) {
    std::thread::id workThread;
    runtime::still_working_during([&] {
        workThread = std::this_thread::get_id();
        while (hookCalls < 3)
            std::this_thread::yield();
    });
    EXPECT_GE(hookCalls, 3);
    EXPECT_EQ(hookThread.load(), std::this_thread::get_id());
    EXPECT_NE(workThread, std::this_thread::get_id());
}

TEST_F(StillWorkingDuring, WhatTheWorkThrowsReachesTheCaller) {
    EXPECT_THROW(runtime::still_working_during([] { throw std::runtime_error("disco lleno"); }),
                 std::runtime_error);
}

TEST_F(StillWorkingDuring, WithoutAHookTheWorkRunsOnTheCallersThread) {
    runtime::set_still_working_hook(nullptr);
    std::thread::id workThread;
    runtime::still_working_during([&] { workThread = std::this_thread::get_id(); });
    EXPECT_EQ(workThread, std::this_thread::get_id());
    EXPECT_EQ(hookCalls, 0);
}

}  // namespace
