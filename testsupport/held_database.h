#pragma once
// Another program holding a database file, as a sqlite3 shell in BEGIN
// EXCLUSIVE or a second copy of a program committing a large import does:
// nobody else reads or writes the file until it lets go. Or only reading it
// in a transaction, as a shell after "begin; select ...;", a backup or a
// viewer does: others read and write, but no COMMIT goes through until it
// lets go.
//
//     testsupport::HeldDatabase held(file);                  // held from here
//     held.releaseAfter(std::chrono::milliseconds(300));     // lets go meanwhile
//     ... the program waits for it ...
//     held.release();                                       // or at once

#include <chrono>
#include <filesystem>
#include <thread>

struct sqlite3;

namespace testsupport {

class HeldDatabase {
public:
    enum class Hold { Exclusive, Reading };

    // Opens the file on a connection of its own and takes its exclusive lock
    // (or begins a transaction and reads in it); throws std::runtime_error
    // when it cannot.
    explicit HeldDatabase(const std::filesystem::path& file, Hold hold = Hold::Exclusive);
    ~HeldDatabase();  // lets go
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

    // Lets go after `delay`, on a thread of its own, while this thread waits
    // for the lock.
    void releaseAfter(std::chrono::milliseconds delay);
    // Lets go now (after a releaseAfter, once its thread has let go).
    void release();

private:
    sqlite3* handle_ = nullptr;
    std::thread releaser_;
};

}  // namespace testsupport
