// The per-user folder the game keeps its files in (preferences, device id, analytics):
// $XDG_DATA_HOME/quellix, else ~/.local/share/quellix, unless --data-dir names another.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/env.h"

namespace qx {

class DataFolder {
public:
    explicit DataFolder(std::string path) : path_(std::move(path)) {}

    // The folder for this user. An empty override means "use the environment". Relative
    // $XDG_DATA_HOME values are ignored, as the base-directory rules ask; with neither it
    // nor $HOME the folder is "./quellix-data".
    static DataFolder Resolve(std::string_view overrideDir = {}, const EnvLookup& env = SystemEnv());

    const std::string& path() const { return path_; }
    // Creates the folder (and its parents) when missing; false and a log line on failure.
    bool EnsureExists() const;
    // The path of a file inside the folder (the folder is not created).
    std::string File(std::string_view name) const;

private:
    std::string path_;
};

// Keeps a second copy of the game off a data folder while one runs on it: an advisory lock
// on the folder itself, held for the life of the object. The folder is locked rather than a
// file in it, so the lock works where the folder cannot be written. The lock belongs to one
// open of the folder: a second lock in the same process is refused as well.
class DataFolderLock {
public:
    enum class State {
        Held,         // this object holds the folder
        Busy,         // another copy of the game holds it
        Unavailable,  // the folder could not be opened or locked at all
    };
    static DataFolderLock Acquire(const std::string& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State state() const { return state_; }
    // What went wrong, for Unavailable.
    const std::string& why() const { return why_; }

private:
    DataFolderLock() = default;
    void release();
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string why_;
};

}  // namespace qx
