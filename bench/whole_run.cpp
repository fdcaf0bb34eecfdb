// A whole run as a player meets it: the bot plays chapter index 0 from its start room to the
// result on the real play screen (the scene the app builds): the lever, the elevator rides, the
// clears and the offers after them. The session's set-up stays outside the time. Reported:
// simulated seconds of play per wall second ("sim_per_wall"), the frames the run took, the
// stages cleared and whether the run was cleared (1) or lost (0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "run/BotSession.h"
#include "run/UIManagerPlay.h"

namespace {

constexpr int kSeed = 3;
constexpr long kMaxFrames = 60L * 60 * 60;

void BM_WholeChapterRun(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int chapter = static_cast<int>(state.range(0));
    const auto dir = (std::filesystem::temp_directory_path() / "qx_bench_whole_run").string();
    double frames = 0, wall = 0, cleared = 0, won = 0;
    for (auto _ : state) {
        auto run = std::make_unique<BotSession>(dir, kSeed, true, true, chapter);
        const auto t0 = Clock::now();
        const long played = run->PlayWholeRun(kMaxFrames);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (!run->runOver()) {
            state.SkipWithError("the bot's run did not end");
            break;
        }
        state.SetIterationTime(seconds);
        frames += static_cast<double>(played);
        wall += seconds;
        cleared += run->cleared();
        won += run->result() == "cleared" ? 1 : 0;
        run.reset();
    }
    if (wall > 0) {
        const double n = static_cast<double>(state.iterations());
        state.counters["sim_per_wall"] = benchmark::Counter(frames / 60.0 / wall);
        state.counters["run_frames"] = benchmark::Counter(frames / n);
        state.counters["cleared"] = benchmark::Counter(cleared / n);
        state.counters["won"] = benchmark::Counter(won / n);
    }
}
BENCHMARK(BM_WholeChapterRun)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
