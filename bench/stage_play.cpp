// The game's own play loop, stage by stage, as a player meets it: the bot plays a fresh run of
// chapter index 0 on the real play screen (the scene the app builds), and one stage of it is
// timed frame by frame from the frame after it loaded to the frame before the next one loads.
// Getting there (a new session, the stages before it), the stage's first frame (its cells
// wake and fill their bullet pools) and loading the next stage are set-up and stay outside
// the timed part, so late, crowded stages weigh as much as the first; the load is reported
// on its own. Reported per stage: simulated seconds of play per wall second
// ("sim_per_wall"), frames per wall second, the frames the stage took and the milliseconds
// of the stage's first frame and the next stage's load together ("load_ms").
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "run/BotSession.h"
#include "run/StageShowcase.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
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
    using Clock = std::chrono::steady_clock;
    const int stage = static_cast<int>(state.range(0));
    const auto dir = (std::filesystem::temp_directory_path() / "qx_bench_stage_play").string();
    double frames = 0, wall = 0, load = 0;
    for (auto _ : state) {
        auto run = std::make_unique<BotSession>(dir, kSeed);
        if (!PlayUpTo(*run, stage)) {
            state.SkipWithError("the bot's run never reached this stage");
            break;
        }
        // The stage's first frame wakes its cells and fills their bullet pools: part of the
        // load, as in the other two benchmarks.
        {
            const auto l0 = Clock::now();
            run->Step();
            load += std::chrono::duration<double>(Clock::now() - l0).count();
        }
        long played = 0;
        double seconds = 0;
        while (StageNumber(*run) == stage && !Over(*run) && played < kMaxFramesPerStage) {
            const auto t0 = Clock::now();
            run->Step();
            const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
            if (StageNumber(*run) != stage) {
                load += dt;  // the frame that loaded the next stage
                break;
            }
            seconds += dt;
            ++played;
        }
        state.SetIterationTime(seconds);
        frames += static_cast<double>(played);
        wall += seconds;
        run.reset();
    }
    if (wall > 0) {
        const double n = static_cast<double>(state.iterations());
        state.counters["sim_per_wall"] = benchmark::Counter(frames / 60.0 / wall);
        state.counters["frames_per_s"] = benchmark::Counter(frames / wall);
        state.counters["stage_frames"] = benchmark::Counter(frames / n);
        state.counters["load_ms"] = benchmark::Counter(load * 1000.0 / n);
    }
}
// Stage 1 is the start room; the first stage played is 2. The last of chapter index 0 is 9.
BENCHMARK(BM_ChapterStage)->DenseRange(2, 9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A late ordinary stage of each openable chapter (the argument is the chapter index), put on a
// fresh run with its chapter's look and hit points and played by the bot from its serve until
// it is cleared or ten minutes of play have passed.
void BM_ChapterLateStage(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int chapter = static_cast<int>(state.range(0));
    int count = 0;
    const showcase::LateStage* stages = showcase::LateStages(count);
    const showcase::LateStage* s = nullptr;
    for (int i = 0; i < count; ++i)
        if (stages[i].chapter == chapter) s = &stages[i];
    if (!s) {
        state.SkipWithError("no late stage named for this chapter");
        return;
    }
    state.SetLabel(s->path);
    const auto dir = (std::filesystem::temp_directory_path() / "qx_bench_stage_play_late").string();
    double frames = 0, wall = 0, cleared = 0, load = 0;
    for (auto _ : state) {
        auto run = std::make_unique<BotSession>(dir, kSeed);
        for (int f = 0; f < 120; ++f) run->Step();
        StageController* sc = showcase::PlayStage(*run, s->chapter, s->path, s->stageNumber);
        if (!sc) {
            state.SkipWithError("the stage did not load");
            break;
        }
        qx::Ref<StageController> live(sc);
        // A first-level hero would fall to a late stage's monsters within seconds; kept alive,
        // the bot plays the whole stage, which is what is timed.
        if (SC_Player* hero = run->play().hero) hero->SetDontDie(true);
        // The stage's first frame wakes its cells and fills their bullet pools: that is the
        // load, reported on its own as the other benchmark does.
        const auto l0 = Clock::now();
        run->Step();
        load += std::chrono::duration<double>(Clock::now() - l0).count();
        long played = 0;
        const auto t0 = Clock::now();
        while (live && !live->isStageClear && !Over(*run) && played < kMaxFramesPerStage) {
            run->Step();
            ++played;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (live && live->isStageClear) cleared += 1;
        state.SetIterationTime(seconds);
        frames += static_cast<double>(played);
        wall += seconds;
        run.reset();
    }
    if (wall > 0) {
        const double n = static_cast<double>(state.iterations());
        state.counters["sim_per_wall"] = benchmark::Counter(frames / 60.0 / wall);
        state.counters["stage_frames"] = benchmark::Counter(frames / n);
        state.counters["cleared"] = benchmark::Counter(cleared / n);
        state.counters["load_ms"] = benchmark::Counter(load * 1000.0 / n);
    }
}
BENCHMARK(BM_ChapterLateStage)->DenseRange(0, 7)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
