// The local stand-in game server as a program:
//   qx_devserver [--port N] [--data-dir DIR] [--settings FILE]
// It listens on 127.0.0.1 only. --port 0 picks a free port; the port listened on is printed
// either way. The settings are the game's own file (content/config/settings.json), with
// DIR/settings.json over it when present, so both sides share the cipher pairs, salt and
// addresses. Any option or start fault is said on stderr and ends the program with status 2
// (options) or 1 (start) before anything listens.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/launch.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = devserver::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "devserver: %s\nusage: %s %s\n", error.c_str(), argv[0], devserver::kUsage);
        return 2;
    }
    auto server = devserver::Launch(*options, &error);
    if (!server) {
        std::fprintf(stderr, "devserver: %s\n", error.c_str());
        return 1;
    }
    std::printf("devserver listening on %s (port %d)\n", server->baseUrl().c_str(), server->port());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server->Stop();
    return 0;
}
