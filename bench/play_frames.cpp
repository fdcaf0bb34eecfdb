// The game's own step, frame by frame, on the real path: the bot plays each scenario of the
// shared list (showcase::Scenarios: every openable chapter's whole run from its start room,
// and a late stage of it, each with the kit of a player who has reached that chapter) on the
// play screen the app builds, as `--autoplay` does, and every frame's step is timed.
//
// One row per stage of a run ("c3-run/stage:07") and one per late stage ("c3-late"). A
// stage's frames run from the frame its number came up (the load: the frame that built it)
// to the last frame before the next one's; the stage's first frame is reported on its own as
// well. Reported per stage, in microseconds: the median frame ("p50_us"), the 99th percentile
// ("p99_us"), the worst frame ("worst_us", the load included), the load ("load_us"), then the
// frames played and the simulated seconds of play per wall second ("sim_per_wall"). The time
// column is the stage's wall time. A stage the run never reached (it was lost earlier) is
// skipped with the stage it ended at. Each scenario is played once per process: its rows
// share that play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/percentile.h"
#include "profile/ProfileTables.h"
#include "run/BotSession.h"
#include "run/StageShowcase.h"
#include "run/UIManagerPlay.h"
#include "stage/StageController.h"

namespace {

constexpr int kSeed = 3;
// A run's longest play (an hour of play) and a late stage's (ten minutes).
constexpr long kMaxRunFrames = 60L * 60 * 60;
constexpr long kMaxStageFrames = 60L * 60 * 10;

struct StageFrames {
    std::vector<double> seconds;  // each frame's step, in order; the first is the load
};

struct Played {
    std::map<int, StageFrames> stages;  // by stage number
    int lastStage = 0;
    std::string end;  // how the play ended
    bool failed = false;
};

int StageNumber(BotSession& run) {
    const UIManagerPlay* ui = run.play().director;
    return ui ? ui->StageNumber() : 0;
}

Played Play(const showcase::Scenario& s) {
    using Clock = std::chrono::steady_clock;
    Played out;
    const auto dir = (std::filesystem::temp_directory_path() / ("qx_bench_play_frames_" + s.name)).string();
    std::unique_ptr<BotSession> run = showcase::StartScenario(s, dir, kSeed);
    if (!run) {
        out.failed = true;
        out.end = "the scenario did not start";
        return out;
    }
    if (s.late()) {
        StageController* sc = run->play().director ? run->play().director->CurrentStage() : nullptr;
        qx::Ref<StageController> live(sc);
        StageFrames& st = out.stages[s.stageNumber];
        while (live && !live->isStageClear && !run->runOver() && static_cast<long>(st.seconds.size()) < kMaxStageFrames) {
            const auto t0 = Clock::now();
            run->Step();
            st.seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        }
        out.lastStage = s.stageNumber;
        out.end = live && live->isStageClear ? "cleared" : run->runOver() ? "lost" : "unfinished";
    } else {
        for (long f = 0; f < kMaxRunFrames && !run->runOver(); ++f) {
            const auto t0 = Clock::now();
            run->Step();
            const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
            const int stage = StageNumber(*run);
            out.stages[stage].seconds.push_back(dt);
            out.lastStage = std::max(out.lastStage, stage);
        }
        out.end = run->result();
    }
    // The session's teardown (the store's quit) stays outside the time, as its start does.
    run.reset();
    return out;
}

const Played& PlayedOnce(const showcase::Scenario& s) {
    static std::map<std::string, Played> played;
    auto it = played.find(s.name);
    if (it == played.end()) it = played.emplace(s.name, Play(s)).first;
    return it->second;
}

using bench::Percentile;

void BM_PlayFrames(benchmark::State& state, const showcase::Scenario* s, int stage) {
    const Played& p = PlayedOnce(*s);
    state.SetLabel(std::string(s->kit.name) + " hero, level " + std::to_string(s->kit.userLevel) + "; " + p.end +
                   (s->late() ? std::string(" ") + s->stagePath : std::string()));
    auto it = p.stages.find(stage);
    if (p.failed || it == p.stages.end() || it->second.seconds.empty()) {
        state.SkipWithError(p.failed ? p.end.c_str()
                                     : ("not reached: the run ended at stage " + std::to_string(p.lastStage) + ", " + p.end).c_str());
        for (auto _ : state) {
        }
        return;
    }
    const std::vector<double>& f = it->second.seconds;
    double wall = 0;
    for (double d : f) wall += d;
    for (auto _ : state) state.SetIterationTime(wall);
    state.counters["p50_us"] = Percentile(f, 0.50) * 1e6;
    state.counters["p99_us"] = Percentile(f, 0.99) * 1e6;
    state.counters["worst_us"] = *std::max_element(f.begin(), f.end()) * 1e6;
    state.counters["load_us"] = f.front() * 1e6;
    state.counters["frames"] = static_cast<double>(f.size());
    state.counters["sim_per_wall"] = wall > 0 ? static_cast<double>(f.size()) / 60.0 / wall : 0;
}

const bool kRegistered = [] {
    for (const showcase::Scenario& s : showcase::Scenarios()) {
        if (s.late()) {
            benchmark::RegisterBenchmark(("BM_PlayFrames/" + s.name).c_str(), BM_PlayFrames, &s, s.stageNumber)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
            continue;
        }
        // Stage 1 is the start room; the chapter's last stage is one past its stage count.
        const int last = ProfileTables::StageMaxCount[static_cast<size_t>(s.chapter)] + 1;
        for (int stage = 1; stage <= last; ++stage) {
            char name[64];
            std::snprintf(name, sizeof name, "BM_PlayFrames/%s/stage:%02d", s.name.c_str(), stage);
            benchmark::RegisterBenchmark(name, BM_PlayFrames, &s, stage)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
