// The client's half of the stand-in's framing, for programs that talk to it without the game
// (the load benchmark, the fuzz targets, raw-socket tests): the envelope members every request
// starts with, the "d" value of a request, and the answer object of a body.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/crypto/string_cipher.h"
#include "tools/devserver/dev_server.h"

namespace devserver {

// "cv" to "sum" as the game writes them; lk is left out when empty, as before a first login.
Json RequestEnvelope(const Config& config, const std::string& action, const std::string& uid,
                     const std::string& loginKey = "");
// Adds "chk" after the members in their order, enciphers the compact JSON and frames it: the
// value of the form field "d".
std::string EncodeRequest(Json request, const std::string& salt, const qx::StringCipher& cipher, std::mt19937& rng);
// The answer object of an answer body ("D:::", filler, cipher text); nullopt when unreadable.
std::optional<Json> DecodeAnswer(std::string_view body, const qx::StringCipher& cipher);

}  // namespace devserver
