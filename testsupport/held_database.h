#pragma once
// Another program holding a database file in an exclusive transaction, as a
// sqlite3 shell does after BEGIN EXCLUSIVE: no other connection reads or
// writes the file until it lets go. Header only: its users link SQLite
// through the database library.

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

namespace testsupport {

class HeldDatabase {
public:
    explicit HeldDatabase(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(handle_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(handle_);
            throw std::runtime_error("could not hold " + file.string());
        }
    }
    ~HeldDatabase() { release(); }
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

    // Lets go: the open transaction is rolled back.
    void release() {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }

private:
    sqlite3* handle_ = nullptr;
};

}  // namespace testsupport
