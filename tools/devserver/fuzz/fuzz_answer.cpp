// libFuzzer target: the client's reading of an answer body (marker, filler, Base64, decipher,
// JSON, the answer object and its members). Any input must be read without a crash or a leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/crypto/string_cipher.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "server/ServerWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const qx::StringCipher cipher = [] {
        qx::Settings settings;
        settings.Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        return qx::StringCipher(settings.GetString("cipher.default.key"), settings.GetString("cipher.default.iv"));
    }();
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto plain = cipher.Decrypt(ServerWire::AnswerCipherText(body));
    // Also feed the raw input to the JSON side, which the cipher would otherwise shield.
    const std::string* texts[] = {plain ? &*plain : nullptr, &body};
    for (const std::string* text : texts) {
        if (!text) continue;
        auto json = qx::net::ParseJson(*text);
        if (!json) continue;
        if (const auto* answer = ServerWire::LastElement(*json)) {
            (void)ServerWire::ReadBoolText(*answer, "RESULT");
            (void)ServerWire::ReadLong(*answer, "scd");
            (void)ServerWire::ReadFloat(*answer, "rp");
            (void)ServerWire::MaintenanceRemaining(ServerWire::ReadLong(*answer, "scd"));
        }
    }
    (void)ServerWire::ParseDateTime(body);
    (void)ServerWire::ScriptName(body);
    return 0;
}
