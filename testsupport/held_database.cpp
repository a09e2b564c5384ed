/*
 * Plays another program holding a riruzozs file, for tests of how the program waits. The
 * constructor opens its own connection and begins either an exclusive transaction or a read
 * transaction, waiting up to 10 seconds for the program's connection. releaseAfter commits from a
 * background thread after a delay. release joins that thread, commits and closes. COMMIT errors
 * are ignored, so releasing a second time does nothing harmful.
 */
#include "held_database.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace testsupport {

HeldDatabase::HeldDatabase(const std::filesystem::path& file, Hold hold) {
    const char* const begin =
        hold == Hold::Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN; SELECT count(*) FROM sqlite_master;";
    // The program's own connection may be reading for a moment: wait for it.
    if (sqlite3_open_v2(file.c_str(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(handle_, 10000) != SQLITE_OK ||
        sqlite3_exec(handle_, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // handle_ can stay null when the open cannot even allocate a connection; then there is no
        // message to read.
        const std::string reason = handle_ ? sqlite3_errmsg(handle_) : "out of memory";
        sqlite3_close_v2(handle_);
        throw std::runtime_error("cannot hold " + file.string() + ": " + reason);
    }
}

HeldDatabase::~HeldDatabase() {
    release();
}

void HeldDatabase::releaseAfter(std::chrono::milliseconds delay) {
    // Only one delayed release is started, and none after the handle is closed.
    if (releaser_.joinable() || !handle_)
        return;
    // The thread uses this object's handle_, so release, which the destructor calls, joins it
    // before the handle closes.
    releaser_ = std::thread([this, delay] {
        std::this_thread::sleep_for(delay);
        sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr);
    });
}

void HeldDatabase::release() {
    // Joining first lets the thread's COMMIT finish before this thread commits and closes the same
    // connection.
    if (releaser_.joinable())
        releaser_.join();
    if (!handle_)
        return;
    sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

}  // namespace testsupport
