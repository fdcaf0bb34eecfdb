// The application: flags, the window or headless frame loop, and the start of the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
};

Options ParseOptions(int argc, char** argv);
std::string Usage();
struct RunResult {
    long frames = 0;
    uint64_t digest = 0;
    int cleared = -1;  // stages cleared by play in every run so far; -1 when no run was started
};

// Runs the game with these options; a headless run prints "frames=N digest=HEX" at its end
// ("frames=N cleared=K digest=HEX" with the bot playing).
int Run(const Options& options, RunResult* result = nullptr);
int Main(int argc, char** argv);

}  // namespace qx::app
