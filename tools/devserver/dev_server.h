// The local stand-in game server: speaks the game's wire protocol on loopback (form field "d",
// filler, cipher, digest, "D:::" answers, the plain server-time script), keeps accounts, login
// keys, cloud snapshots, counters and scores in SQLite, and can be switched to misbehave in
// every way the client must survive. It reads the same settings file the game reads.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/crypto/string_cipher.h"
#include "engine/net/wire_json.h"
#include "tools/devserver/http_limits.h"
#include "tools/devserver/dev_store.h"

namespace qx {
class Settings;
}
class DB_Chapter;
namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

class HttpFront;
using Json = qx::net::Json;

struct Config {
    std::string defaultKey, defaultIv;  // the pair of every request and answer
    std::string salt;                   // fixed secret + client version
    std::string clientVersion;
    std::string actionPath;             // e.g. "/quellix/quellix_action.php"
    std::string minClientVersion;       // older clients are asked to update; empty: none
    int settingsVersion = 1;            // "gsv" of the remote settings set (at least 1)
    int port = 0;                       // from the base URL setting, when it names one

    // Deciphers what the settings keep enciphered. Fails (nullopt, with a line on stderr that
    // names the setting, never its value) when a pair or a cipher text is unusable.
    static std::optional<Config> FromSettings(const qx::Settings& settings);
};

// One season of the stand-in's season pass (see SeasonAt).
struct StandInSeason {
    int number = 1;
    int64_t lastSecond = 0;
};

// What the server is switched to do, for tests.
enum class Fault {
    None,
    Refuse,         // RESULT "false" with refusalCode
    ServerFault,    // RESULT "SE"
    Http500,        // status 500
    Maintenance,    // RESULT "GM_SERVER_MAINTAINANCE" with maintenanceSeconds
    UpdateDemand,   // RESULT "NEW_VERSION_GAME"
    NoMarker,       // a body without "D:::"
    GarbageCipher,  // "D:::" followed by text that is no cipher text
    FailureMarker,  // a body holding the second failure marker
    Stall,          // waits stallMs before answering normally
    Drop,           // closes the connection without an answer
};

struct Switches {
    Fault fault = Fault::None;
    std::string refusalCode = "TEST";
    long long maintenanceSeconds = 3725;
    int stallMs = 2000;
    bool alsoServerTime = true;  // the server-time script misbehaves too (where it can)
    bool softUpdate = false;     // the start check answers "nup" 1: a newer client is out
    int rankedPlaces = 100;      // ranks up to this one are answered as "ro"; past it, "rp"
};

// The largest form body the server reads (a cloud save carries the whole profile).
inline constexpr std::size_t kMaxFormBytes = 1u << 20;

// The first value of a field in an application/x-www-form-urlencoded body ("+" is a space,
// %XX a byte; a broken escape stays as it is); nullopt when the field is not there.
std::optional<std::string> FormValue(std::string_view body, std::string_view key);

// Turns the form value "d" into the request object: unframe, Base64, decipher, strip NULs,
// parse one line of JSON. Anything malformed gives nullopt. Bounded, never throws.
std::optional<Json> DecodeRequest(std::string_view d, const qx::StringCipher& cipher);
// "D:::" + filler + Base64(cipher(compact JSON)) + filler.
std::string EncodeAnswer(const Json& container, const qx::StringCipher& cipher, std::mt19937& rng);
// True when version a is older than b ("1.2.10" > "1.2.9"); non-numeric parts compare as 0.
bool VersionOlder(const std::string& a, const std::string& b);

class DevServer {
public:
    // dataDir empty: an in-memory database.
    DevServer(Config config, std::string dataDir);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Whether the database opened and takes writes; when not, why (for the start message).
    bool storeOpen() const { return storeOpen_; }
    const std::string& storeError() const { return storeError_; }

    // Binds 127.0.0.1:port (0 picks a free port) and serves on a thread of its own. Refuses
    // (false) when the database is not usable or the port cannot be bound.
    bool Start(int port, const HttpLimits& limits = {});
    void Stop();
    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void SetSwitches(const Switches& s);
    // Replaces the remote settings set (a designer's edit); its "gsv" is the version a start
    // check compares with the client's.
    void SetRemoteSettings(Json settings);
    Json remoteSettings();
    // Seconds since 1970 (UTC); the system clock unless set.
    void SetClock(std::function<int64_t()> now);

    // The answer body for one action request (the whole protocol minus HTTP); status 0 means
    // "drop the connection".
    struct Outcome {
        int status = 200;
        std::string body;
        int stallMs = 0;
    };
    Outcome HandleAction(const std::string& d);
    Outcome HandleServerTime();

    // For tests: how many requests of an action were answered, and the store.
    int Handled(const std::string& action);
    int CounterCount(const std::string& action);
    std::vector<std::string> CounterValues(const std::string& uid, const std::string& action);

private:
    Json Answer(const std::string& result, const std::string& message = "");
    Json Dispatch(const std::string& action, const Json& request, int64_t now);
    Json StartChecker(const Json& request, int64_t now);
    Json CloudSave(const Json& request, const Account& account);
    Json CloudLoad(const Account& account);
    Json Ranking(const Json& request, const Account& account);
    Json TalentCheck(const Json& request, const Account& account, int64_t now);
    void AddSnapshot(Json& answer, const Account& account);
    std::string NewLoginKey();
    void Serve(httplib::Response& res, bool serverTime, const std::string& d);

    Config config_;
    std::string dataDir_;
    qx::StringCipher cipher_;
    DevStore store_;
    bool storeOpen_ = false;
    std::string storeError_;
    std::mutex mutex_;  // the store, the switches, the random source and the counts
    Switches switches_;
    std::function<int64_t()> now_;
    std::mt19937 rng_;
    std::map<std::string, int> handled_;
    Json remoteSettings_;
    // The set is the built-in one (no designer's edit replaced it): its season follows the clock.
    bool builtInSettings_ = true;
    StandInSeason season_;
    void followSeason(int64_t now);

    std::unique_ptr<HttpFront> http_;
    std::thread thread_;
    int port_ = 0;
    std::mutex stallMutex_;
    std::condition_variable stallWake_;
    std::atomic<bool> stopping_{false};
};

// The remote game settings the start check sends with a new "gsv": the game's built-in values.
Json RemoteSettings(int version);
// The stand-in's own seasons of the season pass: 28 days each, the first from 2026-01-01
// 00:00:00 UTC (a time before it lies in the first). The season running at `now`, its last
// second, and the built-in set with it: its number and end, and a "gsv" that moves on with the
// season (version x 1000 + season), so a client's cached set follows each new season.
StandInSeason SeasonAt(int64_t now);
Json WithSeason(Json settings, int version, const StandInSeason& season);
// The same set over a chapter table and enemy experience of the caller's (the constants are
// read as they stand).
Json RemoteSettingsOf(int version, const DB_Chapter& table, const std::array<int, 10>& expGrades);

}  // namespace devserver
