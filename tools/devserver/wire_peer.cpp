/*
 * Plays the client's end of the wire: a request is filled in, signed, encrypted and framed, and an
 * answer is decrypted back to its JSON object.
 */
#include "tools/devserver/wire_peer.h"

#include "server/ServerWire.h"

namespace devserver {

Json RequestEnvelope(const Config& config, const std::string& action, const std::string& uid,
                     const std::string& loginKey) {
    Json data = Json::object();
    data["cv"] = config.clientVersion;
    // Without a login key the member is left out, not sent empty.
    if (!loginKey.empty()) data["lk"] = loginKey;
    data["uidGPGS"] = "null";
    data["uid"] = uid;
    data["uidGPGSnew"] = "0";
    data["gsv"] = std::to_string(config.settingsVersion);
    data["os"] = "ETC";
    data["lt"] = "ENG";
    data["action"] = action;
    data["sum"] = "0";
    return data;
}

std::string EncodeRequest(Json request, const std::string& salt, const qx::StringCipher& cipher, std::mt19937& rng) {
    // An old digest must go before the new one is taken, and a member changed after that no longer
    // matches it.
    if (request.is_object()) request.erase("chk");
    request["chk"] = ServerWire::Digest(request, salt);
    const std::string b64 = cipher.Encrypt(qx::net::DumpCompact(request)).value_or("");
    // The distribution includes both ends, hence n - 1.
    return ServerWire::Frame(b64, [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); });
}

std::optional<Json> DecodeAnswer(std::string_view body, const qx::StringCipher& cipher) {
    auto plain = cipher.Decrypt(ServerWire::AnswerCipherText(body));
    if (!plain) return std::nullopt;
    auto json = qx::net::ParseJson(*plain);
    if (!json) return std::nullopt;
    const Json* answer = ServerWire::LastElement(*json);
    if (!answer || !answer->is_object()) return std::nullopt;
    // Returned as a copy, since the parsed document ends with this call.
    return *answer;
}

}  // namespace devserver
