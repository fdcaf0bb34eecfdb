// Hitches on the game's own path: `quellix --headless --autoplay --seed S --frames 20000` run
// through the app itself (the title, the lobby, the bot's runs), each frame's step timed on its
// own. Reported per seed: the median, p99 and worst frame, the worst frame outside a run start
// (the frame a run's play screen is built or its first stage generated, and the game's first
// frame, which builds the title and the lobby), how many frames took
// more than 2 ms, and the worst stage window: the simulated seconds per wall second of the
// frames of one stage (its load included), over the stages played for at least one second, on
// the wall clock and on the game thread's processor time (which the machine's other load
// leaves alone; the wall clock counts the waits for a processor as well).
// The slowest frames are listed on stderr with the stage they fell in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include "app/app.h"
#include "engine/scene.h"
#include "lobby/UIManagerMain.h"
#include "run/UIManagerPlay.h"

namespace {

struct Frame {
    double ms = 0;
    double cpuMs = 0;  // the game thread's time on a processor, from the end of the last frame's timing
    long waits = 0;       // times the game thread went to sleep (a file sync, a lock) in it
    long preempted = 0;   // times another program took the processor from it
    int run = 0;    // 0 before the first run
    int stage = 0;  // 0 outside a stage
    bool runStart = false;
    bool stageLoad = false;  // the frame a new stage was generated in
};

struct Tracker {
    std::vector<Frame> frames;
    UIManagerMain* hub = nullptr;
    const UIManagerPlay* lastDirector = nullptr;
    int lastStage = 0;
    int run = 0;
    double cpuAt = -1;
    rusage usageAt{};

    static rusage Usage() {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return u;
    }

    static double CpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    void operator()(qx::Scene& scene, std::chrono::nanoseconds step) {
        const double cpu = CpuMs();
        const rusage usage = Usage();
        // Outside the timed step: finding the play screen costs the measured frame nothing.
        if (!hub) hub = scene.FindObjectOfType<UIManagerMain>(true);
        const UIManagerPlay* director = hub ? hub->play().director : nullptr;
        const int stage = director && !director->IsRunOver() ? director->StageNumber() : 0;
        Frame f;
        f.ms = std::chrono::duration<double, std::milli>(step).count();
        // The game's first frame builds the title and the lobby: start-up, counted with the run starts.
        f.runStart = frames.empty() || (director && director != lastDirector) || (stage == 1 && lastStage != 1);
        f.stageLoad = stage > 0 && stage != lastStage;
        if (stage == 1 && lastStage != 1) ++run;
        f.run = run;
        f.stage = stage;
        f.cpuMs = cpuAt < 0 ? f.ms : cpu - cpuAt;
        if (cpuAt >= 0) {
            f.waits = usage.ru_nvcsw - usageAt.ru_nvcsw;
            f.preempted = usage.ru_nivcsw - usageAt.ru_nivcsw;
        }
        frames.push_back(f);
        lastDirector = director;
        lastStage = stage;
        cpuAt = CpuMs();
        usageAt = Usage();
    }
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void BM_HeadlessAutoplayHitches(benchmark::State& state) {
    const int seed = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / ("qx_bench_hitches_" + std::to_string(seed));
    Tracker last;
    for (auto _ : state) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        Tracker tracker;
        qx::app::Options o;
        o.headless = o.autoplay = o.seedGiven = true;
        o.seed = seed;
        o.frames = 20000;
        o.dataDir = dir.string();
        o.afterStep = std::ref(tracker);
        const auto t0 = std::chrono::steady_clock::now();
        const int code = qx::app::Run(o);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (code != 0) {
            state.SkipWithError("the run failed");
            return;
        }
        last = std::move(tracker);
    }
    std::filesystem::remove_all(dir);

    std::vector<double> all, outsideStart, cpuOutsideStart, cpuAll;
    int over2 = 0, over2Outside = 0, sleptFrames = 0;
    double maxUnpreempted = 0;
    for (const Frame& f : last.frames) {
        sleptFrames += f.waits > 0;
        if (!f.runStart && f.preempted == 0) maxUnpreempted = std::max(maxUnpreempted, f.ms);
        all.push_back(f.ms);
        cpuAll.push_back(f.cpuMs);
        if (!f.runStart) cpuOutsideStart.push_back(f.cpuMs);
        if (f.ms > 2.0) ++over2;
        if (!f.runStart) {
            outsideStart.push_back(f.ms);
            if (f.ms > 2.0) ++over2Outside;
        }
    }
    // Stage windows: runs of frames in one stage of one run; on the wall clock, and on the
    // game thread's processor time (what the machine's other load does not change).
    double worstRatio = 0, worstCpuRatio = 0;
    int windows = 0, slowWindows = 0, worstStage = 0;
    for (size_t i = 0; i < last.frames.size();) {
        size_t j = i;
        double wall = 0, cpu = 0;
        while (j < last.frames.size() && last.frames[j].run == last.frames[i].run &&
               last.frames[j].stage == last.frames[i].stage) {
            cpu += last.frames[j].cpuMs;
            wall += last.frames[j++].ms;
        }
        const size_t n = j - i;
        if (last.frames[i].stage > 0 && n >= 60 && wall > 0) {
            const double ratio = static_cast<double>(n) / 60.0 / (wall / 1000.0);
            const double cpuRatio = static_cast<double>(n) / 60.0 / (std::max(cpu, 1e-6) / 1000.0);
            ++windows;
            if (ratio < 2000) ++slowWindows;
            if (worstRatio == 0 || ratio < worstRatio) {
                worstRatio = ratio;
                worstStage = last.frames[i].stage;
            }
            if (worstCpuRatio == 0 || cpuRatio < worstCpuRatio) worstCpuRatio = cpuRatio;
        }
        i = j;
    }
    std::vector<size_t> order(last.frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return last.frames[a].ms > last.frames[b].ms; });
    std::fprintf(stderr, "seed %d: slowest frames (frame: ms, run/stage)\n", seed);
    for (size_t k = 0; k < std::min<size_t>(8, order.size()); ++k) {
        const Frame& f = last.frames[order[k]];
        std::fprintf(stderr, "  %zu: %.2f ms (%.2f on a processor, %ld sleeps, %ld preemptions), run %d stage %d%s\n",
                     order[k], f.ms, f.cpuMs, f.waits, f.preempted, f.run, f.stage,
                     f.runStart ? " (run start)" : f.stageLoad ? " (stage load)" : "");
    }
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["p99_ms"] = Percentile(all, 0.99);
    state.counters["max_ms"] = Percentile(all, 1.0);
    state.counters["max_outside_start_ms"] = Percentile(outsideStart, 1.0);
    state.counters["max_cpu_outside_start_ms"] = Percentile(cpuOutsideStart, 1.0);
    state.counters["p99_cpu_ms"] = Percentile(cpuAll, 0.99);
    state.counters["max_unpreempted_outside_start_ms"] = maxUnpreempted;
    state.counters["frames_that_slept"] = sleptFrames;
    state.counters["over_2ms"] = over2;
    state.counters["over_2ms_outside_start"] = over2Outside;
    state.counters["stage_windows"] = windows;
    state.counters["windows_below_2000x"] = slowWindows;
    state.counters["worst_window_x"] = worstRatio;
    state.counters["worst_window_stage"] = worstStage;
    state.counters["worst_window_cpu_x"] = worstCpuRatio;
}
BENCHMARK(BM_HeadlessAutoplayHitches)
    ->Arg(1)
    ->Arg(3)
    ->Arg(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
