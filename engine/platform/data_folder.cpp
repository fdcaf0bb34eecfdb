/*
 * Chooses the folder for the game's data, creates it on demand, and guards it with an advisory
 * lock on the directory itself, so no lock file is left behind. The lock lives as long as its
 * descriptor: Acquire opens it, moves hand it on, and destruction closes it.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/log.h"

namespace qx {

DataFolder DataFolder::Resolve(std::string_view overrideDir, const EnvLookup& env) {
    if (!overrideDir.empty()) return DataFolder(std::string(overrideDir));
    // A relative XDG_DATA_HOME is passed over, as an empty one is, and HOME is tried next.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
        return DataFolder((std::filesystem::path(*xdg) / "quellix").string());
    if (auto home = env("HOME"); home && !home->empty())
        return DataFolder((std::filesystem::path(*home) / ".local" / "share" / "quellix").string());
    // With neither variable usable, the folder is relative to the working directory.
    return DataFolder("quellix-data");
}

bool DataFolder::EnsureExists() const {
    std::error_code ec;
    if (std::filesystem::is_directory(path_, ec)) return true;
    std::filesystem::create_directories(path_, ec);
    if (ec || !std::filesystem::is_directory(path_)) {
        log::Error("data folder: cannot create " + path_ + ": " + ec.message());
        return false;
    }
    return true;
}

std::string DataFolder::File(std::string_view name) const {
    return (std::filesystem::path(path_) / std::string(name)).string();
}

DataFolderLock DataFolderLock::Acquire(const std::string& folder) {
    DataFolderLock lock;
    // Close-on-exec: a program the game starts (a browser for a link) must not keep holding
    // the folder after the game has gone.
    lock.fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.fd_ < 0) {
        lock.why_ = "cannot open " + folder + ": " + std::strerror(errno);
        return lock;
    }
    int rc;
    do {
        // LOCK_NB makes a folder held elsewhere answer at once instead of waiting; only an
        // interrupting signal leads to another try.
        rc = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        lock.state_ = State::Held;
        return lock;
    }
    // Saved first, because the close inside release may overwrite errno before it is examined.
    int err = errno;
    lock.release();
    if (err == EWOULDBLOCK) {
        lock.state_ = State::Busy;
    } else {
        lock.why_ = "cannot lock " + folder + ": " + std::strerror(err);
    }
    return lock;
}

// The source is left with -1, so its destructor closes nothing and the lock survives the move.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), why_(std::move(other.why_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // Whatever this object held is let go before the new descriptor replaces it; otherwise the
        // old one would leak and keep its folder locked.
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        why_ = std::move(other.why_);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() { release(); }

void DataFolderLock::release() {
    // Closing the only descriptor of the open ends the lock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace qx
