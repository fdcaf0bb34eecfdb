// The game's own play loop, stage by stage, as a player meets it: the bot plays a fresh run of
// chapter index 0 on the real play screen, and one stage of it is timed from the moment it is
// loaded to the moment the next one is. Getting there (a new session, the stages before it) is
// set-up and stays outside the timed part, so late, crowded stages weigh as much as the first.
// Reported per stage: simulated seconds of play per wall second ("sim_per_wall"), frames per
// wall second and the frames the stage took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "run/BotSession.h"
#include "run/UIManagerPlay.h"

namespace {

constexpr int kSeed = 3;
constexpr long kMaxFramesPerStage = 60L * 60 * 10;

int StageNumber(BotSession& run) {
    const UIManagerPlay* ui = run.play().director;
    return ui ? ui->iStageNumber : 0;
}

bool Over(BotSession& run) { return run.runOver(); }

// Steps until the stage number reaches `stage`; false when the run ends first.
bool PlayUpTo(BotSession& run, int stage) {
    for (long guard = 0; guard < kMaxFramesPerStage * 12; ++guard) {
        if (StageNumber(run) >= stage) return StageNumber(run) == stage;
        if (Over(run)) return false;
        run.Step();
    }
    return false;
}

void BM_ChapterStage(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const auto dir = (std::filesystem::temp_directory_path() / "qx_bench_stage_play").string();
    double frames = 0, wall = 0;
    for (auto _ : state) {
        auto run = std::make_unique<BotSession>(dir, kSeed);
        if (!PlayUpTo(*run, stage)) {
            state.SkipWithError("the bot's run never reached this stage");
            break;
        }
        long played = 0;
        const auto t0 = std::chrono::steady_clock::now();
        while (StageNumber(*run) == stage && !Over(*run) && played < kMaxFramesPerStage) {
            run->Step();
            ++played;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(seconds);
        frames += static_cast<double>(played);
        wall += seconds;
        run.reset();
    }
    if (wall > 0) {
        state.counters["sim_per_wall"] = benchmark::Counter(frames / 60.0 / wall);
        state.counters["frames_per_s"] = benchmark::Counter(frames / wall);
        state.counters["stage_frames"] =
            benchmark::Counter(frames / static_cast<double>(state.iterations()));
    }
}
// Stage 1 is the start room; the first stage played is 2. The last of chapter index 0 is 9.
BENCHMARK(BM_ChapterStage)->DenseRange(2, 9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
