/*
 * Keeps the hook running during one long blocking call. The work runs on a worker thread, which
 * sets a done flag under a mutex. Meanwhile the calling thread waits on a condition variable in 10
 * ms slices and calls still_working() after each timeout. An exception from the work is carried
 * across and rethrown after the join.
 */
#include "still_working.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace runtime {

namespace {

// Finer than the 50 ms between two rounds of window events.
constexpr std::chrono::milliseconds kBetweenCalls{10};

}  // namespace

void still_working_during(const std::function<void()>& work) {
    if (!detail::still_working_hook) {
        work();
        return;
    }
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // The worker writes failure outside the lock; it is read only after join(), which
            // orders that write before the read.
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex);
        done = true;
        ended.notify_one();
    });
    std::unique_lock lock(mutex);
    while (!ended.wait_for(lock, kBetweenCalls, [&] { return done; })) {
        // The hook runs with the mutex released, so the worker can take it and mark itself done in
        // the meantime.
        lock.unlock();
        still_working();
        lock.lock();
    }
    lock.unlock();
    // The join must come before the rethrow, because a std::thread destroyed while still joinable
    // calls std::terminate.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace runtime
