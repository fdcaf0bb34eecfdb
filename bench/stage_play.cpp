// Headless play of a whole stage with the bot at the controls: simulated seconds of play per
// wall second (the "sim_seconds" rate), with frames per second beside it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/log.h"
#include "run/BotSession.h"

namespace {

void BM_StagePlayedByTheBot(benchmark::State& state) {
    const auto dir = (std::filesystem::temp_directory_path() / "qx_bench_stage_play").string();
    double frames = 0;
    long stages = 0;
    int seed = 3;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<BotSession>(dir, seed++);
        state.ResumeTiming();
        // One stage from the serve to the clear (a run that ends first counts what it played).
        long played = run->PlayUntilCleared(run->cleared() + 1, 60L * 60 * 10);
        frames += static_cast<double>(played);
        stages += run->cleared();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["sim_seconds"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["stages_cleared"] = benchmark::Counter(static_cast<double>(stages));
}
BENCHMARK(BM_StagePlayedByTheBot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
