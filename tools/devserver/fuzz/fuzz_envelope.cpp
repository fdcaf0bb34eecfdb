// libFuzzer target: the stand-in's actions behind valid envelopes. An input is a short session
// of requests by two players of its own (new names each time, on one in-memory server, which
// is much cheaper than a server per input): each picks a player, an action, a login key and
// its own members, and is wrapped as the game wraps it (members in order, digest, cipher, filler),
// so the digest check passes and each action's handler reads fuzzed values. Every answer must
// still be what the protocol promises; a broken promise stops the run like a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <iterator>

#include "engine/resources.h"
#include "engine/settings.h"
#include "server/ServerWire.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/wire_peer.h"

namespace {

using devserver::Json;

const char* const kActions[] = {
    "quellix_start_checker",         "quellix_cloud_save",          "quellix_cloud_load",
    "quellix_ranking_get",           "quellix_talent_check",        "quellix_supply_get",
    "quellix_tutorial_do_counter",   "quellix_stage_clear_counter", "quellix_start_playing_counter",
    "analytics/quellix_analytics_buy_costume",
};
// Member names the actions read, and names of the envelope and the answer, which a member may
// collide with.
const char* const kNames[] = {"firstLogin", "tl", "sc", "nr", "rt", "gsv", "uid", "uidGPGS", "lk", "cv", "sum",
                              "action", "chk", "RESULT", "MESSAGE", "save", "nup", "st", "ro", "rp", "nickname",
                              "level", "exp"};
const char* const kValues[] = {"0", "1", "2", "-1", "81", "82", "100", "9223372036854775807", "1e3", "",
                               "null", "true", " 5 ", "1.5"};

void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_envelope: %s: %s\n", what, detail.c_str());
    __builtin_trap();
}

bool IsLoginKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

struct Shared {
    devserver::Config config;
    qx::StringCipher cipher;
    devserver::DevServer server;
    long long sessions = 0;
};

Shared* Setup() {
    qx::Settings settings;
    settings.Load(qx::Resources::ContentDir() + "/config/settings.json", "");
    auto config = devserver::Config::FromSettings(settings);
    if (!config) return nullptr;
    auto* s = new Shared{*config, qx::StringCipher(config->defaultKey, config->defaultIv), {*config, ""}};
    s->server.SetClock([] { return 1709294400LL; });
    return s;
}

// The input read a byte at a time, so that even the few bytes of libFuzzer's first inputs
// make whole requests; past the end every byte reads 0.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool more() const { return p_ < end_; }
    unsigned next() { return p_ < end_ ? *p_++ : 0u; }
    std::string text(size_t maxLength) {
        const size_t n = std::min<size_t>(next() % (maxLength + 1), static_cast<size_t>(end_ - p_));
        std::string out(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return out;
    }
private:
    const uint8_t* p_;
    const uint8_t* end_;
};

Json Value(Bytes& in) {
    const unsigned kind = in.next();
    if (kind < 160) return kValues[kind % std::size(kValues)];
    if (kind < 200) return in.text(64);
    if (kind < 230) {
        // Any JSON the decoder's depth allows: numbers, arrays, objects.
        auto json = qx::net::ParseJson(in.text(64), 4096, 8);
        return json ? *json : Json(nullptr);
    }
    int64_t v = 0;
    for (int i = 0; i < 8; ++i) v = static_cast<int64_t>((static_cast<uint64_t>(v) << 8) | in.next());
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Shared* shared = Setup();
    if (!shared) return 0;
    Bytes in(data, size);
    devserver::DevServer& server = shared->server;
    std::mt19937 rng(7);
    const std::string session = std::to_string(shared->sessions++);
    const std::string players[] = {"fuzz-a-" + session, "fuzz-b-" + session};
    std::string keys[2];

    auto send = [&](Json envelope) -> Json {
        // What travels is the compact text, with broken UTF-8 already replaced; the digest
        // is over what the server will read.
        auto sent = qx::net::ParseJson(qx::net::DumpCompact(envelope), devserver::kMaxFormBytes, 16);
        if (!sent) Broken("the envelope does not read back", qx::net::DumpCompact(envelope));
        const auto out = server.HandleAction(devserver::EncodeRequest(*sent, shared->config.salt, shared->cipher, rng));
        if (out.status != 200) Broken("a valid envelope was not answered", std::to_string(out.status));
        auto answer = devserver::DecodeAnswer(out.body, shared->cipher);
        if (!answer) Broken("the answer does not decode", out.body);
        const std::string result = ServerWire::ReadText(*answer, "RESULT");
        if (result != "true" && result != "false") Broken("the answer's RESULT", qx::net::DumpCompact(*answer));
        return *answer;
    };
    auto login = [&](int p, const std::string& firstLogin) {
        auto envelope = devserver::RequestEnvelope(shared->config, "quellix_start_checker", players[p]);
        envelope["firstLogin"] = firstLogin;
        const Json answer = send(std::move(envelope));
        const std::string lk = ServerWire::ReadText(answer, "lk");
        if (ServerWire::ReadText(answer, "RESULT") != "true" || !IsLoginKey(lk))
            Broken("a start check of a known player", qx::net::DumpCompact(answer));
        const std::string save = ServerWire::ReadText(answer, "save");
        if (save != "0" && save != "1") Broken("the start check's save flag", qx::net::DumpCompact(answer));
        keys[p] = lk;
    };

    for (int r = 0; r < 8 && in.more(); ++r) {
        const unsigned how = in.next();
        const unsigned who = how % 3;  // 2: a player of its own making
        const unsigned p = who < 2 ? who : 0;
        const unsigned keyMode = (how / 3) % 4;
        const unsigned actionByte = in.next();
        const std::string action = actionByte < 240 ? kActions[actionByte % std::size(kActions)] : in.text(40);
        const std::string uid = who < 2 ? players[who] : in.text(40);
        std::string key;
        if (keyMode == 2) {
            key = in.text(40);
        } else if (keyMode < 2 && who < 2) {
            if (keys[p].empty()) login(p, keyMode == 0 ? "0" : "1");
            key = keys[p];
        }
        Json envelope = devserver::RequestEnvelope(shared->config, action, uid, key);
        const unsigned members = in.next() % 9;
        for (unsigned m = 0; m < members; ++m) {
            const unsigned nameByte = in.next();
            const std::string name = nameByte < 200 ? kNames[nameByte % std::size(kNames)] : in.text(24);
            envelope[name] = Value(in);
        }
        const Json answer = send(std::move(envelope));
        if (action == "quellix_start_checker" && ServerWire::ReadText(answer, "RESULT") == "true") {
            const std::string lk = ServerWire::ReadText(answer, "lk");
            if (!IsLoginKey(lk)) Broken("a start check's login key", qx::net::DumpCompact(answer));
            if (who < 2) keys[p] = lk;
        }
    }
    // However the session went, both players can still log in and are given their save.
    for (int p = 0; p < 2; ++p) login(p, "1");
    return 0;
}
