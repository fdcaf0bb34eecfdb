/*
 * Builds the two kinds of lookup: one asks getenv at each call, the other answers from a map it
 * owns.
 */
#include "engine/platform/env.h"

#include <cstdlib>

namespace qx {

EnvLookup SystemEnv() {
    return [](const char* name) -> std::optional<std::string> {
        // A variable set to nothing yields an empty string, which differs from unset.
        if (const char* v = std::getenv(name)) return std::string(v);
        return std::nullopt;
    };
}

EnvLookup FixedEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace qx
