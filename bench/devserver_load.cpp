// The stand-in game server under load on loopback, with its database in a file as the program
// keeps it: one client on one kept-alive connection, one client opening a new connection for
// every request, and fifty kept-alive clients at once. Each client logs in (the start check,
// which issues a new login key) and then sends cloud saves of a whole player snapshot, each a
// little different; afterwards every client logs in again on a connection of its own, asking
// for its snapshot, and must get back exactly the last save it sent, or the benchmark reports
// an error.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/crypto/string_cipher.h"
#include "engine/net/http_client.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "server/ServerWire.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/wire_peer.h"

namespace {

namespace fs = std::filesystem;

struct LoadServer {
    fs::path dir;
    std::optional<devserver::Config> config;
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<qx::StringCipher> cipher;

    LoadServer() {
        std::string tmpl = (fs::temp_directory_path() / "qx_bench_devserver_XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
        qx::Settings settings;
        settings.Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        config = devserver::Config::FromSettings(settings);
        if (!config || dir.empty()) return;
        cipher = std::make_unique<qx::StringCipher>(config->defaultKey, config->defaultIv);
        server = std::make_unique<devserver::DevServer>(*config, dir.string());
        if (!server->Start(0)) server.reset();
    }
    ~LoadServer() {
        server.reset();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

// The 73 members of a cloud snapshot, in the order the game sends them.
const char* const kSnapshotMembers[] = {
    "nickname", "level", "exp", "levelTalent", "clearChapterMax", "clearStageMax", "playCnt", "dieCnt",
    "clearStageQuest", "gold", "diamond", "keySilver", "keyGold", "scrollWeapon", "scrollArmor", "scrollAccessory",
    "scrollPet", "scrollWatch", "scrollBall", "kitResurrection", "eventPackageBuyCnt", "actionPoint",
    "timeActionPoint", "timeBoxNormal", "timeBoxPremium", "timeSupply", "timeDailyReward", "timeAttendance",
    "gachaRndSeedNormal", "gachaRndUsingCntNormal", "gachaRndSeedPremium", "gachaRndUsingCntPremium",
    "gachaPremiumOpenCnt", "gachaRndSeedSupply", "gachaRndUsingCntSupply", "gachaRndSeedScroll",
    "gachaRndUsingCntScroll", "playingTotalCountNormal", "inventory", "dailyR1", "dailyR2", "dailyR3", "tuReward",
    "payReward", "bpSeasonNo", "bpPassOn", "bpRwdN", "bpRwdP", "bpDestory", "pieceDiamond", "pieceScroll",
    "pieceKeySilver", "pieceKeyGold", "attendanceReward", "adFree", "d1", "d2", "d3", "d4", "d5", "d6", "dp1", "dp2",
    "eTwp", "eTar", "eTa1", "eTa2", "eTp1", "eTp2", "eTsw", "eTba", "conType", "specialRouletteCnt"};
static_assert(std::size(kSnapshotMembers) == 73);

// A snapshot of a player who owns forty items; `save` tells one save from the next.
devserver::Json Snapshot(int player, int save) {
    devserver::Json s = devserver::Json::object();
    std::string inventory = "[";
    for (int i = 0; i < 40; ++i) {
        if (i) inventory += ",";
        inventory += R"({"T":)" + std::to_string(100000 + i % 6) + R"(,"E":)" + std::to_string(i < 8 ? 1 : 0) +
                     R"(,"G":)" + std::to_string(1 + i % 6) + R"(,"C":)" + std::to_string(1 + i % 4) + R"(,"U":)" +
                     std::to_string(1 + (i * 7 + save) % 20) + "}";
    }
    inventory += "]";
    int n = 0;
    for (const char* m : kSnapshotMembers) {
        const std::string member = m;
        if (member == "nickname") s[member] = "Player " + std::to_string(player);
        else if (member == "inventory") s[member] = inventory;
        else if (member == "gold") s[member] = std::to_string(save);
        else s[member] = std::to_string(1000 * player + 17 * n + save);
        ++n;
    }
    return s;
}

// One player on one HTTP client: logs in, then sends numbered cloud saves.
class Player {
public:
    Player(LoadServer& s, int number, bool keepAlive)
        : s_(s), number_(number), uid_("bench-" + std::to_string(number)), http_("127.0.0.1", s.server->port()),
          rng_(std::random_device{}()) {
        http_.set_keep_alive(keepAlive);
        http_.set_tcp_nodelay(true);  // as the game's libcurl transport does
        http_.set_read_timeout(10, 0);
    }

    bool Login() {
        auto answer = Post(http_, devserver::RequestEnvelope(*s_.config, "quellix_start_checker", uid_));
        if (!answer || ServerWire::ReadText(*answer, "RESULT") != "true") return false;
        loginKey_ = ServerWire::ReadText(*answer, "lk");
        return !loginKey_.empty();
    }

    // One save; false when the answer is not a success.
    bool Save() {
        auto envelope = devserver::RequestEnvelope(*s_.config, "quellix_cloud_save", uid_, loginKey_);
        const devserver::Json snapshot = Snapshot(number_, next_);
        for (auto& [k, v] : snapshot.items()) envelope[k] = v;
        auto answer = Post(http_, std::move(envelope));
        if (!answer || ServerWire::ReadText(*answer, "RESULT") != "true") return false;
        ++next_;
        return true;
    }

    // A first login on a connection of its own brings back the last save, member for member.
    bool LastSaveReadable() {
        httplib::Client fresh("127.0.0.1", s_.server->port());
        fresh.set_read_timeout(10, 0);
        auto envelope = devserver::RequestEnvelope(*s_.config, "quellix_start_checker", uid_);
        envelope["firstLogin"] = "1";
        auto answer = Post(fresh, std::move(envelope));
        if (!answer || ServerWire::ReadText(*answer, "save") != "1") return false;
        const devserver::Json last = Snapshot(number_, next_ - 1);
        for (auto& [k, v] : last.items())
            if (ServerWire::ReadText(*answer, k) != v.get<std::string>()) return false;
        return true;
    }

    int saved() const { return next_; }

private:
    std::optional<devserver::Json> Post(httplib::Client& http, devserver::Json envelope) {
        const std::string d = devserver::EncodeRequest(std::move(envelope), s_.config->salt, *s_.cipher, rng_);
        auto res = http.Post(s_.config->actionPath.c_str(), "d=" + qx::net::FormEscape(d),
                             "application/x-www-form-urlencoded");
        if (!res || res->status != 200) return std::nullopt;
        return devserver::DecodeAnswer(res->body, *s_.cipher);
    }

    LoadServer& s_;
    int number_;
    std::string uid_;
    httplib::Client http_;
    std::mt19937 rng_;
    std::string loginKey_;
    int next_ = 0;
};

// clients players, each logging in and sending `perClient` saves an iteration on its own thread.
void RunLoad(benchmark::State& state, int clients, int perClient, bool keepAlive) {
    LoadServer s;
    if (!s.server) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < clients; ++i) players.push_back(std::make_unique<Player>(s, i, keepAlive));
    long long requests = 0;
    double seconds = 0;
    std::atomic<int> failures{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (auto& p : players)
            threads.emplace_back([&p, &failures, perClient] {
                if (!p->Login()) {
                    failures.fetch_add(1);
                    return;
                }
                for (int i = 0; i < perClient; ++i)
                    if (!p->Save()) failures.fetch_add(1);
            });
        for (auto& t : threads) t.join();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds += took.count();
        requests += static_cast<long long>(clients) * (1 + perClient);
    }
    if (failures.load() > 0) {
        state.SkipWithError("a login or a save was not acknowledged");
        return;
    }
    long long saves = 0;
    for (const auto& p : players) {
        saves += p->saved();
        if (!p->LastSaveReadable()) {
            state.SkipWithError("a player's last save does not read back whole");
            return;
        }
    }
    if (s.server->Handled("quellix_cloud_save") != saves) {
        state.SkipWithError("the server answered another number of saves than were acknowledged");
        return;
    }
    state.counters["requests_per_second"] = seconds > 0 ? static_cast<double>(requests) / seconds : 0.0;
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["clients"] = clients;
}

void BM_OneClientKeptAlive(benchmark::State& state) { RunLoad(state, 1, 200, true); }
void BM_OneClientNewConnectionEach(benchmark::State& state) { RunLoad(state, 1, 200, false); }
void BM_FiftyKeptAliveClients(benchmark::State& state) { RunLoad(state, 50, 20, true); }

}  // namespace

BENCHMARK(BM_OneClientKeptAlive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneClientNewConnectionEach)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FiftyKeptAliveClients)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
