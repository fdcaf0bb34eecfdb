// The way into the lobby and back, on the game's own path: the scene built as the app builds
// it (standing services, lobby, title) over a fresh data folder, headless and offline, stepped
// frame by frame until the title has handed over. The target is 300 ms of wall time or less
// (the mean of ten starts).
// Then the peak memory of the process from the lobby through a bot-played run and back to the
// lobby; the target is 150 MB or less. A figure over its target marks the benchmark failed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/PlayerPrefs.h"
#include "core/CoreScene.h"
#include "engine/platform/clocks.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "lobby/LobbyScreen.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerTitle.h"
#include "profile/ProfileFormat.h"
#include "run/BotSession.h"
#include "run/PlayBot.h"
#include "run/UIManagerPlay.h"
#include "server/HXServerAction.h"

namespace {
namespace fs = std::filesystem;

struct Folder {
    fs::path dir;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "qx_bench_lobby_XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The game as the app starts it headless: fake clocks, the store in the folder, offline.
struct Game {
    std::unique_ptr<qx::Scene> scene = std::make_unique<qx::Scene>();
    std::shared_ptr<qx::PrefDatabase> db;
    std::shared_ptr<qx::FakeTickCount> ticks;
    LobbyScreen lobby;
    long frames = 0;

    explicit Game(const fs::path& dir) {
        qx::Platform p = qx::Platform::Fakes(dir.string());
        p.wallClock = std::make_shared<qx::FakeWallClock>(1'767'225'600.0, 0);
        ticks = std::make_shared<qx::FakeTickCount>(BotSession::TicksAt(3, 0));
        p.ticks = ticks;
        qx::Platform::Install(*scene, p);
        db = PlayerPrefs::Open(*scene, dir.string(), qx::Settings::Current().GetString("store.key"));
        ProfileFormat::Apply(*db);
        CoreScene::BuildStanding(*scene);
        qx::Random cosmetic(3);
        lobby = LobbyScreen::Build(*scene, &cosmetic);
        UIManagerTitle::Build(*scene);
    }
    ~Game() {
        scene->SendApplicationQuit();
        scene.reset();
    }
    void Step() {
        ticks->set(BotSession::TicksAt(3, ++frames));
        scene->Step();
    }
    // The title has handed over and taken itself down (a new player's lobby opens straight
    // into the first tutorial run).
    bool handedOver() { return !UIManagerTitle::Ins(); }
};

void Prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
    HXServerAction::SetServerBaseUrl("");
}

double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1.0;
}

void BM_StartUpToTheLobby(benchmark::State& state) {
    Prepare();
    double worst = 0.0, total = 0.0;
    long frames = 0;
    bool handedOver = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<Folder>();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        auto game = std::make_unique<Game>(folder->dir);
        while (!game->handedOver() && game->frames < 3000) game->Step();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        frames = game->frames;
        handedOver = handedOver && game->handedOver();
        worst = std::max(worst, ms);
        total += ms;
        game.reset();
        folder.reset();
        state.ResumeTiming();
    }
    if (!handedOver) state.SkipWithError("the title never handed over");
    state.counters["frames"] = static_cast<double>(frames);
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["mean_ms"] = mean;
    state.counters["worst_ms"] = worst;
    // The mean is held to the target: a single start can be slowed by a busy machine.
    if (mean > 300.0) state.SkipWithError("start-up to the lobby took more than 300 ms");
}
BENCHMARK(BM_StartUpToTheLobby)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LobbyRunAndBackPeakMemory(benchmark::State& state) {
    Prepare();
    int runs = 0;
    for (auto _ : state) {
        Folder folder;
        Game game(folder.dir);
        game.scene->CreateObject("AutoPlay")->AddComponent<PlayBot>();
        // Into the lobby, through the first run (the bot plays it) and back, then one run
        // started from the chapter map and back.
        UIManagerMain* hub = game.lobby.hub;
        while (game.frames < 60000 && hub->runsReturned() < 2) {
            game.Step();
            if (hub->play().director && hub->play().director->IsRunOver() && hub->play().director->HasGotoMain()) {
                // The result box's confirm, as the bot presses it.
                for (int i = 0; i < 3; ++i) game.Step();
            }
        }
        runs = hub->runsReturned();
        if (runs < 1) state.SkipWithError("no run came back to the lobby");
    }
    const double peak = PeakMegabytes();
    state.counters["peak_MB"] = peak;
    state.counters["runs_back"] = runs;
    if (peak > 150.0) state.SkipWithError("peak memory above 150 MB");
}
BENCHMARK(BM_LobbyRunAndBackPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
