// Reading the process environment through a replaceable lookup, so the services that
// depend on it ($XDG_DATA_HOME, $HOME, the locale variables) can be tested with any values.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace qx {

// Returns the value of a variable, or nothing when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The real environment of this process.
EnvLookup SystemEnv();
// A fixed set of variables; anything else reads as unset.
EnvLookup FixedEnv(std::map<std::string, std::string> vars);

}  // namespace qx
