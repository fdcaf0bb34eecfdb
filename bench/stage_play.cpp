// The boss stages, one at a time: each boss stage built so far is started on its own on a
// fresh run on the real play screen (the scene the app builds) and the bot plays it until it
// is cleared or ten minutes of play have passed. The session's start and the stage's first
// frame stay outside the timed part ("start_ms" reports them). Reported per stage: simulated
// seconds of play per wall second ("sim_per_wall") and the frames the stage took. The game's
// step frame by frame over whole runs and late stages, with percentiles, is play_frames.cpp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "run/BotSession.h"

namespace {

constexpr int kSeed = 3;
constexpr long kMaxFramesPerStage = 60L * 60 * 10;

bool Over(BotSession& run) { return run.runOver(); }

// The boss stages of the bosses built so far: the first of each chapter index 0 to 7 (all three
// of chapter index 7's first list), then those of the classes with a skill of their own.
const char* const kBossStages[] = {
    "Prefabs/Chapter/Chapter001/StageController_C01_010A", "Prefabs/Chapter/Chapter001/StageController_C01_020A",
    "Prefabs/Chapter/Chapter003/StageController_C02_010A", "Prefabs/Chapter/Chapter004/StageController_C03_005A",
    "Prefabs/Chapter/Chapter005/StageController_C04_010A", "Prefabs/Chapter/Chapter006/StageController_C05_010A",
    "Prefabs/Chapter/Chapter007/StageController_C06_005A", "Prefabs/Chapter/Chapter008/StageController_C07_001A_1",
    "Prefabs/Chapter/Chapter008/StageController_C07_001A_2", "Prefabs/Chapter/Chapter008/StageController_C07_001A_3",
    "Prefabs/Chapter/Chapter001/StageController_C01_030A", "Prefabs/Chapter/Chapter001/StageController_C01_040A",
    "Prefabs/Chapter/Chapter003/StageController_C02_030A", "Prefabs/Chapter/Chapter004/StageController_C03_010A",
    "Prefabs/Chapter/Chapter004/StageController_C03_015A", "Prefabs/Chapter/Chapter005/StageController_C04_020A",
    "Prefabs/Chapter/Chapter007/StageController_C06_015A", "Prefabs/Chapter/Chapter008/StageController_C07_006A_1",
    "Prefabs/Chapter/Chapter008/StageController_C07_006A_3", "Prefabs/Chapter/Chapter003/StageController_C02_020A",
    "Prefabs/Chapter/Chapter008/StageController_C07_006A_2", "Prefabs/Chapter/Chapter006/StageController_C05_020A",
    "Prefabs/Chapter/Chapter005/StageController_C04_030A", "Prefabs/Chapter/Chapter008/StageController_C07_006A_4",
    "Prefabs/Chapter/Chapter007/StageController_C06_010A", "Prefabs/Chapter/Chapter008/StageController_C07_010A",
    "Prefabs/Chapter/Chapter006/StageController_C05_030A",
};

void BM_BossStage(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const char* stage = kBossStages[state.range(0)];
    state.SetLabel(std::filesystem::path(stage).filename().string());
    const auto dir = (std::filesystem::temp_directory_path() / "qx_bench_boss_stage").string();
    double frames = 0, wall = 0, start = 0;
    for (auto _ : state) {
        auto run = std::make_unique<BotSession>(dir, kSeed, true, true, stage);
        const auto s0 = Clock::now();
        run->Step();
        start += std::chrono::duration<double>(Clock::now() - s0).count();
        long played = 0;
        double seconds = 0;
        while (run->cleared() == 0 && !Over(*run) && played < kMaxFramesPerStage) {
            const auto t0 = Clock::now();
            run->Step();
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
            ++played;
        }
        state.SetIterationTime(seconds);
        frames += static_cast<double>(played);
        wall += seconds;
        run.reset();
    }
    if (wall > 0) {
        state.counters["sim_per_wall"] = benchmark::Counter(frames / 60.0 / wall);
        state.counters["stage_frames"] = benchmark::Counter(frames / static_cast<double>(state.iterations()));
        state.counters["start_ms"] = benchmark::Counter(start * 1000.0 / static_cast<double>(state.iterations()));
    }
}
BENCHMARK(BM_BossStage)->DenseRange(0, static_cast<int>(std::size(kBossStages)) - 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
