/*
 * Implements both flock() locks. Shared locks are pooled in a process-wide registry keyed by
 * device and inode, so every SharedFileLock on one file, under any path to it, shares one
 * descriptor and one flock, counted, and the descriptor closes with the last holder. The
 * registry's mutex serializes opening and closing across threads. ExclusiveFileLock opens its own
 * descriptor and asks for LOCK_EX without waiting, so it fails while any shared lock is held,
 * including this process's own.
 */
#include "file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "database_error.h"

namespace db {

// The descriptors that carry the process's shared locks, by device and inode.
struct LockRegistry {
    struct Holder {
        int fd = -1;
        int count = 0;
    };
    std::mutex mutex;
    std::map<std::pair<unsigned long long, unsigned long long>, Holder> holders;
};

namespace {

// Every lock keeps the registry alive: a database still open when the
// program's statics are destroyed (a global one, left open on the way out)
// lets go of its lock whatever was destroyed first.
std::shared_ptr<LockRegistry> shared_registry() {
    static const std::shared_ptr<LockRegistry> registry = std::make_shared<LockRegistry>();
    return registry;
}

[[noreturn]] void unreadable(const std::filesystem::path& file) {
    throw Error(kGeneralError, "No se puede leer la base de datos '" + file.string() +
                                   "': " + std::strerror(errno));
}

}  // namespace

SharedFileLock::SharedFileLock(const std::filesystem::path& file) : registry_(shared_registry()) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        unreadable(file);
    device_ = info.st_dev;
    inode_ = info.st_ino;
    std::lock_guard<std::mutex> guard(registry_->mutex);
    auto& holders = registry_->holders;
    // operator[] inserts a zero-count holder for a file not yet locked; each failure path below
    // erases it, so a failed open leaves no entry holding fd -1.
    LockRegistry::Holder& holder = holders[{device_, inode_}];
    if (holder.count == 0) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            holders.erase({device_, inode_});
            unreadable(file);
        }
        // LOCK_NB makes this fail at once, instead of waiting, while another program holds the
        // file exclusively.
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
            ::close(fd);
            holders.erase({device_, inode_});
            throw Error(kGeneralError, "La base de datos '" + file.string() +
                                           "' está bloqueada por otro programa.");
        }
        holder.fd = fd;
    }
    // Counted only after the lock is in place, so a throw above never leaves a count behind.
    ++holder.count;
}

SharedFileLock::~SharedFileLock() {
    std::lock_guard<std::mutex> guard(registry_->mutex);
    auto& holders = registry_->holders;
    auto it = holders.find({device_, inode_});
    if (it == holders.end())
        return;
    // The descriptor closes only with the last holder; closing it earlier would drop the record
    // locks SQLite holds on the same file.
    if (--it->second.count == 0) {
        ::close(it->second.fd);
        holders.erase(it);
    }
}

ExclusiveFileLock::ExclusiveFileLock(const std::filesystem::path& file) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        // A missing file gets its own message; every other open failure reports errno.
        if (errno == ENOENT)
            throw Error(kGeneralError, "No se encontró la base de datos '" + file.string() + "'.");
        unreadable(file);
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
        throw Error(kGeneralError, "La base de datos '" + file.string() + "' está abierta.");
    }
}

ExclusiveFileLock::~ExclusiveFileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace db
