// The qx_devserver program's options and start, apart from main() so that tests run them:
//   qx_devserver [--port N] [--data-dir DIR] [--settings FILE]
// Everything is checked before anything listens: the port, the settings, the data folder and
// its database (which must open and take writes).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/dev_server.h"

namespace devserver {

struct Options {
    std::optional<int> port;   // none: the port of the base URL setting, else a free one; 0: a free one
    std::string dataDir;       // empty: an in-memory database
    std::string settingsFile;  // the game's settings; DIR/settings.json goes over it when present
};

inline constexpr const char* kUsage = "[--port N] [--data-dir DIR] [--settings FILE]";

// The arguments after the program name. A flag that is unknown, given twice or without its
// value, or a port that is no whole number from 0 to 65535, gives nullopt and the reason.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
// A port text: decimal digits only, 0 to 65535.
std::optional<int> ParsePort(const std::string& text);

// Loads the settings, makes the data folder when it is missing, opens its database and starts
// listening on 127.0.0.1. nullptr and the reason when any step fails; nothing listens then.
std::unique_ptr<DevServer> Launch(const Options& options, std::string* error);

}  // namespace devserver
