// The whole game process as a player or a script starts it: build/quellix spawned, start-up,
// play and exit included, timed on the wall clock from the spawn to its end.
//   BM_Process/Autoplay/seed:S  --headless --autoplay --seed S --frames 20000: the bot plays
//                               333 s of game time; the target is 2,000x real time or more
//                               (166 ms or less), for seeds 1, 3 and 5
//   BM_Process/OneFrame         --headless --frames 1: start, one frame, exit; target 50 ms
// Each repetition is one run; the figures are the runs' median, p90 and worst, with the
// child's peak memory (target 150 MB). A machine shared with other work shows in the spread:
// compare runs taken in the same minutes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

extern char** environ;

namespace {

// One run of the game; the wall time in seconds (negative when it failed) and its peak memory.
double RunGame(const std::vector<std::string>& args, double& peakMb) {
    std::vector<char*> argv;
    std::string program = QX_GAME_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Its one line of result and its log go nowhere: only the time counts here.
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = p * static_cast<double>(v.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(at)), hi = static_cast<size_t>(std::ceil(at));
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

void Time(benchmark::State& state, const std::vector<std::string>& args, double gameSeconds) {
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        seconds = RunGame(args, peak);
        if (seconds < 0) {
            state.SkipWithError("the game did not run to its end");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["peak_MB"] = peak;
    // Game seconds per wall second of this run (each statistic row takes it over the runs).
    if (gameSeconds > 0) state.counters["x_real_time"] = gameSeconds / seconds;
}

void BM_ProcessAutoplay(benchmark::State& state) {
    const std::string seed = std::to_string(state.range(0));
    Time(state, {"--headless", "--autoplay", "--seed", seed, "--frames", "20000"}, 20000.0 / 60.0);
}

void BM_ProcessOneFrame(benchmark::State& state) { Time(state, {"--headless", "--frames", "1"}, 0); }

void Stats(benchmark::internal::Benchmark* b, int repetitions) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repetitions)->ReportAggregatesOnly(true);
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return Percentile(v, 0.0); });
    b->ComputeStatistics("p90", [](const std::vector<double>& v) { return Percentile(v, 0.9); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return Percentile(v, 1.0); });
}

BENCHMARK(BM_ProcessAutoplay)->ArgName("seed")->Arg(1)->Arg(3)->Arg(5)->Apply([](benchmark::internal::Benchmark* b) {
    Stats(b, 15);
});
BENCHMARK(BM_ProcessOneFrame)->Apply([](benchmark::internal::Benchmark* b) { Stats(b, 30); });

}  // namespace
