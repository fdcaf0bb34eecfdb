// The application: flags, the window or headless frame loop, and the start of the game.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qx {
class Scene;
}

namespace qx::app {

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until the window closes
    int seed = 0;
    bool seedGiven = false;
    std::string screenshot;
    std::string dataDir;
    std::string server;  // base URL of the game server (a local stand-in, say)
    std::vector<std::string> logTopics;
    std::string error;  // set when the flags could not be read
    bool help = false;
    bool autoplay = false;  // start a run at once and let the bot play it
    std::string stage;      // the stage template a run starts at (a resource path); empty: the chapter's first
    int chapter = -1;       // the chapter index a run plays (-1: index 0); headless with the bot, a whole run
    std::string record;     // write the seed and the input of the run here
    std::string replay;     // play a recorded run back and check its digests
    // Called after each frame's step with the wall time the step took (a benchmark's timer).
    std::function<void(Scene&, std::chrono::nanoseconds)> afterStep;
};

Options ParseOptions(int argc, char** argv);
std::string Usage();
struct RunResult {
    long frames = 0;
    uint64_t digest = 0;   // the play digest: the field and the run's stats, what the seed decides
    uint64_t screens = 0;  // the screens digest: the UI (labels, layout, panels, the lobby)
    int cleared = -1;  // stages cleared by play in every run so far (a whole run of a chapter: that run's); -1 when no run was started
    std::string result;  // "cleared", "died" or "unfinished" (a run) or empty
    long divergedAt = -1;  // a replay's first frame whose digests differ from the record
};

// Runs the game with these options; a headless run prints "frames=N digest=PLAY screens=HEX" at
// its end ("frames=N cleared=K digest=PLAY screens=HEX" with the bot playing; with --chapter, a
// whole run's line "chapter=K frames=N cleared=C result=R digest=PLAY screens=HEX"). A replay
// whose digests differ from its record at a checkpoint says where and returns 3.
int Run(const Options& options, RunResult* result = nullptr);
int Main(int argc, char** argv);

}  // namespace qx::app
