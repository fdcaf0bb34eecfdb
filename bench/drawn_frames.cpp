// Drawn frames of real late stages through the software renderer, 720x1280, field and UI, as
// a window without a graphics card draws them: the late stage of every chapter from the
// shared scenarios (showcase::Scenarios, each with its chapter's kit) is played by the bot,
// and every frame of its first kFrames is drawn the way the app draws it (clear, field, UI)
// and timed.
//
// Each frame is drawn three times, on three renderers, in turn: as a player's window draws it
// ("kept": the renderer's kept pictures, the backdrop texture and the cells' pictures, and its
// own pixel routines), painting everything in place ("in_place": no kept pictures), and as
// the game drew before either existed ("sdl": in place, every primitive through SDL's
// software renderer). So the rows of a chapter come from the same frames in the same minutes.
// Reported per row, in milliseconds: the median frame (also the time column), the 95th and
// 99th percentiles and the worst frame of wall time, and the median and 99th percentile of
// the drawing thread's CPU time ("cpu_p50_ms", "cpu_p99_ms": on a shared machine the wall
// time also counts the time others held the core). The kept row adds how many of the
// compared frames (every 8th) differ by any pixel from the sdl row's ("differing", which must
// stay 0) and the pictures it keeps. Each chapter is played once per process: its rows share
// that play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/percentile.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_renderer.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/StageShowcase.h"

namespace {

constexpr int kSeed = 3;
constexpr int kFrames = 480;
constexpr int kCompareEvery = 8;

struct Times {
    std::vector<double> wall, cpu;  // milliseconds per frame
};

enum Mode { kKept, kInPlace, kSdl, kModes };
const char* const kModeNames[kModes] = {"kept", "in_place", "sdl"};

struct Drawn {
    Times times[kModes];
    int compared = 0, differing = 0;
    size_t pictures = 0;
    std::string end;
    bool failed = false;
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void DrawFrame(BotSession& run, qx::Renderer& r, Times& times) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    const double c0 = ThreadCpuMs();
    r.Clear(qx::Color::Bytes(12, 16, 40));
    fielddraw::Draw(run.scene(), r);
    qx::UIRenderer::Draw(run.scene(), r);
    times.cpu.push_back(ThreadCpuMs() - c0);
    times.wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
}

Drawn Draw(const showcase::Scenario& s) {
    Drawn out;
    const auto dir = (std::filesystem::temp_directory_path() / ("qx_bench_drawn_frames_" + s.name)).string();
    std::unique_ptr<BotSession> run = showcase::StartScenario(s, dir, kSeed);
    std::unique_ptr<qx::Renderer> r[kModes];
    for (auto& one : r) one = qx::Renderer::CreateOffscreen();
    if (!run || !r[kKept] || !r[kInPlace] || !r[kSdl]) {
        out.failed = true;
        out.end = run ? "no off-screen renderer" : "the scenario did not start";
        return out;
    }
    r[kInPlace]->setKeptPictures(false);
    r[kSdl]->setKeptPictures(false);
    r[kSdl]->setOwnPixels(false);
    for (int f = 0; f < kFrames && !run->runOver(); ++f) {
        run->Step();
        for (int i = 0; i < kModes; ++i) {
            const int m = (f + i) % kModes;
            DrawFrame(*run, *r[m], out.times[m]);
        }
        if (f % kCompareEvery == kCompareEvery - 1) {
            ++out.compared;
            if (r[kKept]->ReadPixels() != r[kSdl]->ReadPixels()) ++out.differing;
        }
    }
    out.pictures = r[kKept]->keptPictureCount();
    out.end = run->runOver() ? "the run ended" : "in play";
    return out;
}

const Drawn& DrawnOnce(const showcase::Scenario& s) {
    static std::map<std::string, Drawn> drawn;
    auto it = drawn.find(s.name);
    if (it == drawn.end()) it = drawn.emplace(s.name, Draw(s)).first;
    return it->second;
}

using bench::Percentile;

void BM_DrawnFrame(benchmark::State& state, const showcase::Scenario* s, int mode) {
    const Drawn& d = DrawnOnce(*s);
    const Times& t = d.times[mode];
    const std::vector<double>& f = t.wall;
    if (d.failed || f.empty()) {
        state.SkipWithError(d.failed ? d.end.c_str() : "no frame was drawn");
        for (auto _ : state) {
        }
        return;
    }
    const double p50 = Percentile(f, 0.50);
    for (auto _ : state) state.SetIterationTime(p50 / 1000.0);
    state.SetLabel(std::string(s->kit.name) + " hero, level " + std::to_string(s->kit.userLevel) + "; " + s->stagePath);
    state.counters["p50_ms"] = p50;
    state.counters["p95_ms"] = Percentile(f, 0.95);
    state.counters["p99_ms"] = Percentile(f, 0.99);
    state.counters["worst_ms"] = *std::max_element(f.begin(), f.end());
    state.counters["cpu_p50_ms"] = Percentile(t.cpu, 0.50);
    state.counters["cpu_p99_ms"] = Percentile(t.cpu, 0.99);
    state.counters["frames"] = static_cast<double>(f.size());
    if (mode == kKept) {
        state.counters["differing"] = d.differing;
        state.counters["compared"] = d.compared;
        state.counters["pictures"] = static_cast<double>(d.pictures);
    }
}

const bool kRegistered = [] {
    for (const showcase::Scenario* s : showcase::LateScenarios())
        for (int mode = 0; mode < kModes; ++mode)
            benchmark::RegisterBenchmark(("BM_DrawnFrame/" + s->name + "/" + kModeNames[mode]).c_str(), BM_DrawnFrame, s, mode)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
