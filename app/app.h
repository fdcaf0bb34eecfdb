// The application: flags, the window or headless frame loop, and the start of the game.
#pragma once

#include <string>

namespace qx::app {

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until the window closes
    int seed = 0;
    bool seedGiven = false;
    std::string screenshot;
    std::string dataDir;
    std::string error;  // set when the flags could not be read
    bool help = false;
};

Options ParseOptions(int argc, char** argv);
std::string Usage();
int Main(int argc, char** argv);

}  // namespace qx::app
