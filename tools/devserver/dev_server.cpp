#include "tools/devserver/dev_server.h"

#include <openssl/rand.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "engine/crypto/base64.h"
#include "engine/settings.h"
#include "server/ServerWire.h"
#include "tools/devserver/dev_http.h"

namespace devserver {
namespace {

// Writes two lowercase digits a byte, high half first, so the byte 15 gives "0f" and n bytes give
// 2n characters.
std::string Hex(const unsigned char* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[p[i] >> 4]);
        out.push_back(digits[p[i] & 15]);
    }
    return out;
}

// Takes the key and IV stored under the pair's name. It clears *ok on failure and never sets it,
// so several calls can share one flag without a later success hiding an earlier failure.
std::string Decipher(const qx::Settings& s, const char* pair, const char* setting, bool* ok) {
    qx::StringCipher cipher(s.GetString(std::string("cipher.") + pair + ".key"),
                            s.GetString(std::string("cipher.") + pair + ".iv"));
    // An unusable pair and a failed decryption both end as nullopt and so share the message below.
    auto text = cipher.valid() ? cipher.Decrypt(s.GetString(setting)) : std::nullopt;
    if (!text) {
        std::fprintf(stderr, "devserver: the setting %s cannot be deciphered with the %s pair\n", setting, pair);
        *ok = false;
        return {};
    }
    return *text;
}

int PortOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t colon = url.find(':', hostStart);
    if (colon == std::string::npos) return 0;
    return std::atoi(url.c_str() + colon + 1);
}

// An id can be missing in two ways, as empty text or as the word "null"; both count as none.
bool Has(const std::string& id) { return !id.empty() && id != "null"; }

// The talent upgrades the server authorises: the fifth to the last of the 81.
constexpr int kFirstServerTalentLevel = 5;
constexpr int kLastTalentLevel = 81;

// Gives -1 for anything but a hex digit, which FormDecode tests before it uses the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "a+b%3D1" into "a b=1". A percent sign without two hex digits after it is kept as it
// stands, so "50%" comes through unchanged and no input makes this fail.
std::string FormDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            // Passes the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

// Splits at the raw '&' and the first '=' before decoding, so an encoded separator inside a value
// stays part of it. The first field of that name wins. "d" and "d=" both give an empty string,
// while nullopt means that the key is absent.
std::optional<std::string> FormValue(std::string_view body, std::string_view key) {
    size_t at = 0;
    while (at <= body.size()) {
        size_t end = body.find('&', at);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view field = body.substr(at, end - at);
        const size_t eq = field.find('=');
        const std::string_view name = field.substr(0, eq);
        if (!field.empty() && FormDecode(name) == key)
            return eq == std::string_view::npos ? std::string() : FormDecode(field.substr(eq + 1));
        // After the last field end is body.size(), so this goes one past it and ends the loop.
        at = end + 1;
    }
    return std::nullopt;
}

// Goes on after a failure and gives up only at the end, so one run reports every setting that
// cannot be deciphered.
std::optional<Config> Config::FromSettings(const qx::Settings& s) {
    bool ok = true;
    Config c;
    c.defaultKey = s.GetString("cipher.default.key");
    c.defaultIv = s.GetString("cipher.default.iv");
    if (!qx::StringCipher(c.defaultKey, c.defaultIv).valid()) {
        std::fprintf(stderr, "devserver: the default cipher pair is unusable\n");
        ok = false;
    }
    c.clientVersion = Decipher(s, "game_server", "client_version_cipher", &ok);
    c.actionPath = Decipher(s, "game_server", "server.action_path_cipher", &ok);
    const std::string baseUrl = Decipher(s, "game_server", "server.base_url_cipher", &ok);
    // The client version is the tail of the salt, so it must be deciphered before this line.
    // Another version changes the digest HandleAction expects from a request.
    c.salt = Decipher(s, "server", "server.salt_cipher", &ok) + c.clientVersion;
    c.minClientVersion = s.GetString("devserver.min_client_version");
    // A setting of 0 or below is raised to 1.
    c.settingsVersion = std::max(1, static_cast<int>(s.GetNumber("devserver.settings_version", 1)));
    c.port = PortOf(baseUrl);
    if (!ok) return std::nullopt;
    return c;
}

// The size is checked before any unframing or decrypting is done. Every failure gives nullopt,
// which HandleAction answers with 400. Plain text that parses as an array or a number is refused
// too, because the actions look members up by name.
std::optional<Json> DecodeRequest(std::string_view d, const qx::StringCipher& cipher) {
    if (d.size() > kMaxFormBytes) return std::nullopt;
    const std::string inner = ServerWire::Unframe(d);
    if (inner.empty()) return std::nullopt;
    auto plain = cipher.Decrypt(inner);
    if (!plain) return std::nullopt;
    auto json = qx::net::ParseJson(*plain, kMaxFormBytes, 16);
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

std::string EncodeAnswer(const Json& container, const qx::StringCipher& cipher, std::mt19937& rng) {
    const std::string b64 = cipher.Encrypt(qx::net::DumpCompact(container)).value_or("");
    // The framing draws its random numbers through the callback. The distribution includes both
    // its ends, hence n - 1: for n = 10 it gives 0 to 9. The generator is shared, so the caller
    // must hold the lock that guards it.
    return std::string(ServerWire::kAnswerMarker) +
           ServerWire::Frame(b64, [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); });
}

// Compares part by part as numbers, so "1.9" is older than "1.10", which a text comparison would
// get wrong. A part that does not start with a number counts as 0.
bool VersionOlder(const std::string& a, const std::string& b) {
    auto parts = [](const std::string& v) {
        std::vector<long> out;
        std::stringstream ss(v);
        std::string item;
        while (std::getline(ss, item, '.')) out.push_back(std::strtol(item.c_str(), nullptr, 10));
        return out;
    };
    auto pa = parts(a), pb = parts(b);
    const size_t n = std::max(pa.size(), pb.size());
    // Padding with zeros makes "1.2" equal to "1.2.0"; without it the shorter one would count as
    // older.
    pa.resize(n, 0);
    pb.resize(n, 0);
    return pa < pb;
}

DevServer::DevServer(Config config, std::string dataDir)
    : config_(std::move(config)), dataDir_(std::move(dataDir)), cipher_(config_.defaultKey, config_.defaultIv),
      rng_(std::random_device{}()), remoteSettings_(RemoteSettings(config_.settingsVersion)) {
    // With no data directory the accounts live in memory and go with the server. A failed open
    // does not throw: Start then refuses to run, and HandleAction answers "SE".
    storeOpen_ = store_.Open(dataDir_.empty() ? std::string(":memory:") : dataDir_ + "/devserver.sqlite", &storeError_);
    now_ = [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
    };
    // Needs the clock and the built-in settings to be in place, so it comes last.
    followSeason(now_());
}

// Does not lock: SetClock and StartChecker call it with mutex_ held, and the constructor before
// the object is shared.
void DevServer::followSeason(int64_t now) {
    // Settings given through SetRemoteSettings replace the built-in ones for good, and no change
    // of season may alter them.
    if (!builtInSettings_) return;
    season_ = SeasonAt(now);
    remoteSettings_ = WithSeason(std::move(remoteSettings_), config_.settingsVersion, season_);
}

DevServer::~DevServer() { Stop(); }

void DevServer::SetSwitches(const Switches& s) {
    std::lock_guard lock(mutex_);
    switches_ = s;
}

void DevServer::SetRemoteSettings(Json settings) {
    std::lock_guard lock(mutex_);
    builtInSettings_ = false;
    remoteSettings_ = std::move(settings);
}

// Returns a copy, so the caller can read it after the lock is gone.
Json DevServer::remoteSettings() {
    std::lock_guard lock(mutex_);
    return remoteSettings_;
}

// The season is worked out again at once, so a clock set back also takes effect; StartChecker by
// itself only notices a season that has ended. The function runs with mutex_ held and must not
// call back into methods that lock it.
void DevServer::SetClock(std::function<int64_t()> now) {
    std::lock_guard lock(mutex_);
    now_ = std::move(now);
    followSeason(now_());
}

int DevServer::Handled(const std::string& action) {
    std::lock_guard lock(mutex_);
    auto it = handled_.find(action);
    // Looks up with find, since operator[] would add an entry for an action that never came.
    return it == handled_.end() ? 0 : it->second;
}

int DevServer::CounterCount(const std::string& action) {
    std::lock_guard lock(mutex_);
    return store_.CounterCount(action);
}

std::vector<std::string> DevServer::CounterValues(const std::string& uid, const std::string& action) {
    std::lock_guard lock(mutex_);
    auto account = store_.Find(uid, "null");
    return account ? store_.CounterValues(account->id, action) : std::vector<std::string>{};
}

// The 16 bytes become a key of 32 hex digits. The caller holds mutex_, as rng_ may be used.
std::string DevServer::NewLoginKey() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        for (auto& b : bytes) b = static_cast<unsigned char>(rng_());
    }
    return Hex(bytes, sizeof bytes);
}

Json DevServer::Answer(const std::string& result, const std::string& message) {
    Json a = Json::object();
    a["RESULT"] = result;
    a["MESSAGE"] = message;
    return a;
}

// Copies the switches and the clock's time under the lock and builds the answer outside it. The
// request is counted even when a fault replaces its answer.
DevServer::Outcome DevServer::HandleServerTime() {
    Switches sw;
    int64_t now;
    {
        std::lock_guard lock(mutex_);
        sw = switches_;
        now = now_();
        ++handled_["server_time_check.php"];
    }
    Outcome out;
    // Faults leave the time check alone unless this switch is on, so a test can break the actions
    // while the client still gets the time.
    if (sw.alsoServerTime) {
        switch (sw.fault) {
            case Fault::Http500: return {500, "Internal Server Error", 0};
            case Fault::Drop: return {0, "", 0};
            case Fault::Stall: out.stallMs = sw.stallMs; break;
            case Fault::NoMarker:
            // The time goes out as plain text without marker or cipher, so these two faults come
            // to the same thing here.
            case Fault::GarbageCipher: return {200, "no time here", 0};
            case Fault::FailureMarker: return {200, std::string(ServerWire::kFailureMarker), 0};
            default: break;
        }
    }
    out.body = ServerWire::FormatDateTime(now);
    return out;
}

// A request that cannot be decoded gets 400 whatever fault is set, and is not counted. Decoding is
// done before the lock is taken.
DevServer::Outcome DevServer::HandleAction(const std::string& d) {
    auto request = DecodeRequest(d, cipher_);
    if (!request) return {400, "Bad Request", 0};
    std::lock_guard lock(mutex_);
    const Switches sw = switches_;
    const int64_t now = now_();
    const std::string action = ServerWire::ReadText(*request, "action");
    ++handled_[action];

    Outcome out;
    switch (sw.fault) {
        // The transport faults return here, before the digest is looked at. Status 0 is no HTTP
        // status; Serve takes it as an order to drop the connection.
        case Fault::Http500: return {500, "Internal Server Error", 0};
        case Fault::Drop: return {0, "", 0};
        case Fault::NoMarker: return {200, "<html>quellix</html>", 0};
        case Fault::GarbageCipher: return {200, "D:::abc%%%not base64 at all%%%xyz", 0};
        case Fault::FailureMarker: return {200, "Warning: " + std::string(ServerWire::kFailureMarker) + " in db.php", 0};
        // A stall only delays: the request is still carried out and answered in full.
        case Fault::Stall: out.stallMs = sw.stallMs; break;
        default: break;
    }

    Json answer;
    // The order decides which answer wins. Maintenance is reported even for a wrong digest, while
    // the version demand, the refusals and the actions need a right one.
    if (sw.fault == Fault::Maintenance) {
        answer = Answer("GM_SERVER_MAINTAINANCE");
        answer["scd"] = std::to_string(sw.maintenanceSeconds);
    } else if (ServerWire::ReadText(*request, "chk") != ServerWire::Digest(*request, config_.salt)) {
        answer = Answer("false", "quellix_check_validation_wrong_code");
    } else if (sw.fault == Fault::UpdateDemand ||
               (!config_.minClientVersion.empty() &&
                VersionOlder(ServerWire::ReadText(*request, "cv"), config_.minClientVersion))) {
        answer = Answer("NEW_VERSION_GAME");
    } else if (sw.fault == Fault::ServerFault) {
        answer = Answer("SE");
    } else if (sw.fault == Fault::Refuse) {
        answer = Answer("false", sw.refusalCode);
    } else if (!storeOpen_) {
        answer = Answer("SE");
    } else {
        answer = Dispatch(action, *request, now);
    }
    Json container = Json::array();
    // The client gets an array with the answer as its single element.
    container.push_back(std::move(answer));
    out.body = EncodeAnswer(container, cipher_, rng_);
    return out;
}

// Expects mutex_ held and the digest checked. The start check comes before the login key test
// because it is what issues the key.
Json DevServer::Dispatch(const std::string& action, const Json& request, int64_t now) {
    const std::string uid = ServerWire::ReadText(request, "uid");
    const std::string uidGpgs = ServerWire::ReadText(request, "uidGPGS");
    if (!Has(uid) && !Has(uidGpgs)) return Answer("false", "quellix_register_null_id_error");
    if (action == "quellix_start_checker") return StartChecker(request, now);

    // Every other action needs the login key of the account's last start check.
    auto account = store_.Find(uid, uidGpgs);
    const std::string lk = ServerWire::ReadText(request, "lk");
    // An account with an empty stored key is refused outright, so a request with an empty key
    // cannot match it.
    if (!account || account->loginKey.empty() || lk != account->loginKey)
        return Answer("false", "quellix_login_key_expired");

    if (action == "quellix_cloud_save") return CloudSave(request, *account);
    if (action == "quellix_cloud_load") return CloudLoad(*account);
    if (action == "quellix_ranking_get") return Ranking(request, *account);
    if (action == "quellix_talent_check") return TalentCheck(request, *account, now);
    if (action == "quellix_supply_get") {
        Json a = Answer("true");
        a["st"] = std::to_string(now);
        return a;
    }
    static const char* const kCounters[] = {"quellix_tutorial_do_counter", "quellix_stage_clear_counter",
                                            "quellix_start_playing_counter",
                                            "analytics/quellix_analytics_buy_costume"};
    for (const char* counter : kCounters) {
        if (action != counter) continue;
        std::string value;
        bool afterSum = false;
        // Gathers the members between "sum" and "chk": with sum, stage = 3, chk in that order the
        // value is "stage=3;". This relies on Json iterating in the order sent. The flag is set
        // after the append, which keeps "sum" itself out.
        for (auto it = request.begin(); it != request.end(); ++it) {
            if (it.key() == "chk") break;
            if (afterSum) value += it.key() + "=" + ServerWire::ReadText(request, it.key()) + ";";
            if (it.key() == "sum") afterSum = true;
        }
        store_.AddCounter(account->id, action, value, now);
        return Answer("true");
    }
    return Answer("false", "quellix_tarsel_developing");
}

// Finds or creates the account and gives it a new login key, so a key from an earlier start check
// stops working.
Json DevServer::StartChecker(const Json& request, int64_t now) {
    auto account = store_.FindOrCreate(ServerWire::ReadText(request, "uid"), ServerWire::ReadText(request, "uidGPGS"), now);
    if (!account) return Answer("SE");
    account->loginKey = NewLoginKey();
    if (!store_.SetLoginKey(account->id, account->loginKey)) return Answer("SE");
    Json a = Answer("true");
    a["lk"] = account->loginKey;
    // A restore needs both a first login and a stored snapshot; the "save" flag tells the client
    // which case it has.
    const bool restore = ServerWire::ReadText(request, "firstLogin") == "1" && !account->snapshot.empty();
    a["save"] = restore ? "1" : "0";
    a["nup"] = switches_.softUpdate ? "1" : "0";
    if (restore) AddSnapshot(a, *account);
    // Must come before the version comparison below, so that a client starting after the season's
    // end is compared with the new season's settings.
    if (builtInSettings_ && now > season_.lastSecond) followSeason(now);
    if (ServerWire::ReadText(request, "gsv") != ServerWire::ReadText(remoteSettings_, "gsv")) {
        // Adds only names the answer lacks. The snapshot went in earlier, so a restored member
        // wins over a remote setting of the same name.
        for (auto& [k, v] : remoteSettings_.items())
            if (!a.contains(k)) a[k] = v;
    }
    return a;
}

void DevServer::AddSnapshot(Json& answer, const Account& account) {
    answer["uid"] = account.uid;
    answer["uidGPGS"] = account.uidGpgs;
    auto snapshot = qx::net::ParseJson(account.snapshot);
    // A snapshot that is not a JSON object adds nothing; the answer keeps the two ids set above.
    if (!snapshot || !snapshot->is_object()) return;
    // The answer's own members (RESULT, the login key, the save flag, the ids) stay as they
    // are: a saved member of the same name must not turn a restore into a refusal.
    for (auto& [k, v] : snapshot->items())
        if (!answer.contains(k)) answer[k] = v;
}

// Stores the members between "sum" and "chk", the same span the counters use, but with their JSON
// types kept. The new snapshot is built from empty, so members of an earlier save do not linger.
Json DevServer::CloudSave(const Json& request, const Account& account) {
    Json snapshot = Json::object();
    bool afterSum = false;
    for (auto it = request.begin(); it != request.end(); ++it) {
        if (it.key() == "chk") break;
        if (afterSum) snapshot[it.key()] = *it;
        if (it.key() == "sum") afterSum = true;
    }
    if (!store_.SetSnapshot(account.id, qx::net::DumpCompact(snapshot))) return Answer("SE");
    return Answer("true");
}

Json DevServer::CloudLoad(const Account& account) {
    // Without this test an account that never saved would get a success with no data.
    if (account.snapshot.empty()) return Answer("false", "quellix_cloud_no_save");
    Json a = Answer("true");
    AddSnapshot(a, account);
    return a;
}

// Gives a place as "ro" when the rank is within rankedPlaces, otherwise "ro" = -1 and a percentage
// as "rp".
Json DevServer::Ranking(const Json& request, const Account& account) {
    const long long score = ServerWire::ReadLong(request, "sc");
    // Recorded before ranking, so the count already includes this score. Without the flag the
    // score is ranked but not kept.
    if (ServerWire::ReadText(request, "nr") == "1") store_.RecordScore(account.id, score);
    const int64_t rank = store_.RankOf(score);
    // A score that was not recorded can rank past the count. Taking the larger keeps the
    // percentage at 100 or below and the divisor above zero: rank 1 with nobody recorded gives a
    // total of 1.
    const int64_t total = std::max<int64_t>(store_.RankedCount(), rank);
    Json a = Answer("true");
    if (rank <= switches_.rankedPlaces) {
        a["ro"] = std::to_string(rank);
    } else {
        a["ro"] = "-1";
        char buf[32];
        // Rank 150 of 400 gives "37.5".
        std::snprintf(buf, sizeof buf, "%.1f", 100.0 * static_cast<double>(rank) / static_cast<double>(total));
        a["rp"] = buf;
    }
    return a;
}

// With level 7 stored, 7 and 8 are approved and 9 is refused; with 0 stored, any level from 5 to
// 81 is.
Json DevServer::TalentCheck(const Json& request, const Account& account, int64_t now) {
    const int tl = ServerWire::ReadInt(request, "tl");
    // The first four upgrades are learned on the device, so the first approval takes any level
    // from the fifth; after that each must be the next one (or the same again, for a client
    // that lost the answer).
    const bool ok = tl >= kFirstServerTalentLevel && tl <= kLastTalentLevel &&
                    (account.talentLevel == 0 || tl == account.talentLevel + 1 || tl == account.talentLevel);
    if (!ok) return Answer("false", "quellix_talent_level_wrong");
    store_.SetTalentLevel(account.id, tl);
    Json a = Answer("true");
    a["st"] = std::to_string(now);
    return a;
}

// Runs after the handlers have released mutex_, so a stalled answer does not block the other
// requests' work.
void DevServer::Serve(httplib::Response& res, bool serverTime, const std::string& d) {
    Outcome out = serverTime ? HandleServerTime() : HandleAction(d);
    if (out.stallMs > 0) {
        std::unique_lock lock(stallMutex_);
        // Ends at the timeout or as soon as Stop sets stopping_; the predicate also covers a stop
        // that came before the wait began.
        stallWake_.wait_for(lock, std::chrono::milliseconds(out.stallMs), [this] { return stopping_.load(); });
    }
    if (out.status == 0) {
        // Headers are not sent before the provider runs; failing it closes the connection.
        res.set_content_provider(
            1, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; }, nullptr);
        return;
    }
    res.status = out.status;
    res.set_content(out.body, "text/plain; charset=utf-8");
}

// Stops a running server first, so it can be called again to restart. Port 0 lets the system
// choose, and port_ then holds the one bound.
bool DevServer::Start(int port, const HttpLimits& limits) {
    Stop();
    // A port past 65535 would be cut to 16 bits by the socket call and listen somewhere else.
    if (!storeOpen_ || port < 0 || port > 65535) return false;
    // Stop leaves this true; without the reset a restarted server would skip its stalls.
    stopping_ = false;
    http_ = std::make_unique<HttpFront>(limits);
    http_->set_payload_max_length(kMaxFormBytes);
    // The body is read here rather than by the library, whose own form reading refuses any
    // form over 8 KiB whatever the payload limit says.
    http_->Post(R"(.*)", [this](const httplib::Request& req, httplib::Response& res,
                                const httplib::ContentReader& content) {
        std::string body;
        bool tooLarge = false;
        const bool read = content([&body, &tooLarge](const char* data, size_t n) {
            // Tested before appending, so body never grows past the limit; a body of exactly
            // kMaxFormBytes is accepted. Returning false ends the reading.
            tooLarge = body.size() + n > kMaxFormBytes;
            if (!tooLarge) body.append(data, n);
            return !tooLarge;
        });
        if (!read) {
            // The library has set 413 itself when the stated length is over the limit.
            if (res.status != 413) res.status = tooLarge ? 413 : 400;
            return;
        }
        const std::string& path = req.path;
        // Only the tail of the path is compared, so a client may use any prefix before it. An
        // empty tail would match every path, which is why actionPath is tested for it below.
        auto endsWith = [&path](const std::string& tail) {
            return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (endsWith("/server_time_check.php")) {
            Serve(res, true, "");
        } else if (!config_.actionPath.empty() && endsWith(config_.actionPath)) {
            std::optional<std::string> d;
            // Compares only the start of the header, so a charset after the type does not matter.
            // If the form has no "d", the request's own parameters are asked for it.
            if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
                d = FormValue(body, "d");
            Serve(res, false, d ? *d : req.get_param_value("d"));
        } else {
            res.status = 404;
        }
    });
    port_ = http_->Bind("127.0.0.1", port);
    if (port_ <= 0) {
        port_ = 0;
        return false;
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // A stop that comes before the loop runs would be lost and the join would never return.
    for (int i = 0; i < 2000 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // False if the loop has not come up after about two seconds of one-millisecond waits.
    return http_->is_running();
}

// Does nothing when no server exists, so Start and the destructor can call it freely. The
// listening thread uses http_ and this object, so it is joined before http_ is released.
void DevServer::Stop() {
    if (!http_) return;
    {
        // Setting the flag under the mutex the stalls wait on keeps a waiter from testing it,
        // missing the notify and sleeping out its full time. The stalls are woken before the
        // server is stopped so that the join need not wait for them.
        std::lock_guard lock(stallMutex_);
        stopping_ = true;
    }
    stallWake_.notify_all();
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

}  // namespace devserver
