// libFuzzer target: the settings merge the game and the stand-in server run on a player's
// settings.json (any bytes: malformed, deeply nested, huge numbers, odd strings), and the
// reads of what it kept. Any input must be merged or refused without a crash or a leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const qx::Settings shipped = [] {
        qx::log::SetEcho(false);  // a refused input is logged; thousands a second are noise
        qx::Settings s;
        s.Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        return s;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Over the shipped defaults, as the data folder's file is.
    qx::Settings s = shipped;
    const bool merged = s.MergeJson(text, "fuzz");
    // A refused file changes nothing.
    if (!merged && s.GetString("store.key") != shipped.GetString("store.key")) __builtin_trap();
    // Every reader on a value the input may have replaced, and on the input itself as a name.
    for (const std::string& name : {std::string("store.key"), std::string("server.request_timeout_ms"),
                                    std::string("server.allow_plain_http"), text.substr(0, 64)}) {
        (void)s.GetString(name);
        (void)s.GetNumber(name, -1);
        (void)s.GetBool(name, true);
        (void)s.Has(name);
    }
    // And a second merge over the first, as the override file is merged over the defaults.
    (void)s.MergeJson(text, "fuzz again");
    return 0;
}
