// Makes a data folder hold a returning player (see tools/returning_player.h): a known device and
// user whose newbie run and tutorial chests are behind them, the title seen once before (so it
// waits for a tap). The window smoke test starts the game on it, so a click passes the title
// into the lobby and the chapter map's start button starts a run of the chapter, not the intro.
// Usage: qx_tool_lobby_returning_player DATA_FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/PlayerPrefs.h"
#include "core/CoreScene.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "profile/ProfileFormat.h"
#include "tools/returning_player.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: qx_tool_lobby_returning_player DATA_FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    qx::Settings& settings = qx::Settings::Current();
    settings.Load(qx::Resources::ContentDir() + "/config/settings.json", dir + "/settings.json");
    qx::Scene scene;
    qx::Platform::Install(scene, qx::Platform::Fakes(dir));
    auto db = PlayerPrefs::Open(scene, dir, settings.GetString("store.key"));
    ProfileFormat::Apply(*db);
    CoreScene::BuildStanding(scene);
    const bool saved = returning_player::Write(scene);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", dir.c_str());
    return saved ? 0 : 1;
}
