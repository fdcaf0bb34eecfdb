// libFuzzer target: the stand-in server's reading of a request (the form body, then "d") and
// its whole answer path, digest check and actions included, on an in-memory database.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/resources.h"
#include "engine/settings.h"
#include "tools/devserver/dev_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static devserver::DevServer* server = [] {
        qx::Settings settings;
        settings.Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        auto config = devserver::Config::FromSettings(settings);
        return config ? new devserver::DevServer(*config, "") : nullptr;
    }();
    if (!server) return 0;
    const std::string d(reinterpret_cast<const char*>(data), size);
    (void)server->HandleAction(d);
    if (auto field = devserver::FormValue(d, "d")) (void)server->HandleAction(*field);
    // Well-formed cipher around fuzzed JSON, so the actions themselves are reached too.
    static const qx::StringCipher cipher = [] {
        qx::Settings settings;
        settings.Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        return qx::StringCipher(settings.GetString("cipher.default.key"), settings.GetString("cipher.default.iv"));
    }();
    if (auto b64 = cipher.Encrypt(d)) (void)server->HandleAction("abc" + *b64 + "xyz");
    return 0;
}
