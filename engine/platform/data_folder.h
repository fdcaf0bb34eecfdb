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

}  // namespace qx
