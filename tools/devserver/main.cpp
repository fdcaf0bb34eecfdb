// The local stand-in game server as a program:
//   qx_devserver [--port N] [--data-dir DIR] [--settings FILE]
// It listens on 127.0.0.1 only. --port 0 picks a free port; the port is printed either way.
// The settings are the game's own file (content/config/settings.json), with DIR/settings.json
// over it when present, so both sides share the cipher pairs, salt and addresses.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/resources.h"
#include "engine/settings.h"
#include "tools/devserver/dev_server.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }
}  // namespace

int main(int argc, char** argv) {
    int port = -1;
    std::string dataDir, settingsFile = qx::Resources::ContentDir() + "/config/settings.json";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--port" && (v = value())) port = std::atoi(v);
        else if (a == "--data-dir" && (v = value())) dataDir = v;
        else if (a == "--settings" && (v = value())) settingsFile = v;
        else {
            std::fprintf(stderr, "usage: %s [--port N] [--data-dir DIR] [--settings FILE]\n", argv[0]);
            return 2;
        }
    }
    qx::Settings settings;
    settings.Load(settingsFile, dataDir.empty() ? "" : dataDir + "/settings.json");
    auto config = devserver::Config::FromSettings(settings);
    if (!config) return 1;
    if (port < 0) port = config->port > 0 ? config->port : 0;

    devserver::DevServer server(*config, dataDir);
    if (!server.Start(port)) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("devserver listening on %s (port %d)\n", server.baseUrl().c_str(), server.port());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
