// The stand-in game server under load on loopback, with its database in a file as the program
// keeps it: one client on one kept-alive connection, one client opening a new connection for
// every request, and fifty kept-alive clients at once. Every request is a counter write of its
// player (the stage-clear counter with a sequence number); afterwards each write must read back
// from the store, or the benchmark reports an error.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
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
constexpr const char* kAction = "quellix_stage_clear_counter";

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

// One player on one HTTP client: logs in once, then sends numbered counter writes.
class Player {
public:
    Player(LoadServer& s, std::string uid, bool keepAlive)
        : s_(s), uid_(std::move(uid)), http_("127.0.0.1", s.server->port()), rng_(std::random_device{}()) {
        http_.set_keep_alive(keepAlive);
        http_.set_tcp_nodelay(true);  // as the game's libcurl transport does
        http_.set_read_timeout(10, 0);
    }

    bool Login() {
        auto answer = Post(devserver::RequestEnvelope(*s_.config, "quellix_start_checker", uid_));
        if (!answer || ServerWire::ReadText(*answer, "RESULT") != "true") return false;
        loginKey_ = ServerWire::ReadText(*answer, "lk");
        return !loginKey_.empty();
    }

    // One write; false when the answer is not a success.
    bool Write() {
        auto envelope = devserver::RequestEnvelope(*s_.config, kAction, uid_, loginKey_);
        envelope["stage"] = std::to_string(next_);
        auto answer = Post(std::move(envelope));
        if (!answer || ServerWire::ReadText(*answer, "RESULT") != "true") return false;
        ++next_;
        return true;
    }

    // Every acknowledged write is in the store, each once.
    bool AllWritesReadable() const {
        const auto values = s_.server->CounterValues(uid_, kAction);
        std::multiset<std::string> seen(values.begin(), values.end());
        if (seen.size() != static_cast<size_t>(next_)) return false;
        for (int i = 0; i < next_; ++i)
            if (seen.count("stage=" + std::to_string(i) + ";") != 1) return false;
        return true;
    }

    int written() const { return next_; }

private:
    std::optional<devserver::Json> Post(devserver::Json envelope) {
        const std::string d = devserver::EncodeRequest(std::move(envelope), s_.config->salt, *s_.cipher, rng_);
        auto res = http_.Post(s_.config->actionPath.c_str(), "d=" + qx::net::FormEscape(d),
                              "application/x-www-form-urlencoded");
        if (!res || res->status != 200) return std::nullopt;
        return devserver::DecodeAnswer(res->body, *s_.cipher);
    }

    LoadServer& s_;
    std::string uid_;
    httplib::Client http_;
    std::mt19937 rng_;
    std::string loginKey_;
    int next_ = 0;
};

// clients players, each with `perClient` writes an iteration on its own thread.
void RunLoad(benchmark::State& state, int clients, int perClient, bool keepAlive) {
    LoadServer s;
    if (!s.server) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < clients; ++i) {
        players.push_back(std::make_unique<Player>(s, "bench-" + std::to_string(i), keepAlive));
        if (!players.back()->Login()) {
            state.SkipWithError("a login failed");
            return;
        }
    }
    long long requests = 0;
    double seconds = 0;
    std::atomic<int> failures{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (auto& p : players)
            threads.emplace_back([&p, &failures, perClient] {
                for (int i = 0; i < perClient; ++i)
                    if (!p->Write()) failures.fetch_add(1);
            });
        for (auto& t : threads) t.join();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds += took.count();
        requests += static_cast<long long>(clients) * perClient;
    }
    if (failures.load() > 0) {
        state.SkipWithError("a write was not acknowledged");
        return;
    }
    for (const auto& p : players) {
        if (!p->AllWritesReadable()) {
            state.SkipWithError("an acknowledged write is missing from the store");
            return;
        }
    }
    state.counters["requests_per_second"] = seconds > 0 ? static_cast<double>(requests) / seconds : 0.0;
    state.counters["requests"] = static_cast<double>(requests);
}

void BM_OneClientKeptAlive(benchmark::State& state) { RunLoad(state, 1, 200, true); }
void BM_OneClientNewConnectionEach(benchmark::State& state) { RunLoad(state, 1, 200, false); }
void BM_FiftyKeptAliveClients(benchmark::State& state) { RunLoad(state, 50, 40, true); }

}  // namespace

BENCHMARK(BM_OneClientKeptAlive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneClientNewConnectionEach)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FiftyKeptAliveClients)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
