// Draws the title, the lobby's chapter map, the chapter selection and the settings panel
// headless, as the game builds them, in English and in Korean and German, and writes
// docs/lobby/<screen>_<LANG>.png for the README.
// Usage: qx_tool_lobby_shots [output folder]
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "core/CoreScene.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/ui/ui_renderer.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/LobbyScreen.h"
#include "lobby/PopUpMainActionPoint.h"
#include "lobby/PopUpMainLanguageSetting.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerMainPlanet.h"
#include "lobby/UIManagerMainQuest.h"
#include "lobby/UIManagerMainSetting.h"
#include "lobby/UIManagerTitle.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileFormat.h"
#include "server/HXServerAction.h"
#include "texts/TD.h"

namespace {

using namespace qx;

struct Game {
    std::string dir;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::shared_ptr<PrefDatabase> db;
    LobbyScreen lobby;
    UIManagerTitle* title = nullptr;

    explicit Game(std::string folder) : dir(std::move(folder)) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir, ec);
        Platform p = Platform::Fakes(dir);
        Platform::Install(*scene, p);
        db = PlayerPrefs::Open(*scene, dir, "lobby-shots-key");
        ProfileFormat::Apply(*db);
        CoreScene::BuildStanding(*scene);
        Random cosmetic(3);
        lobby = LobbyScreen::Build(*scene, &cosmetic);
        title = UIManagerTitle::Build(*scene);
    }
    ~Game() {
        scene.reset();
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Step();
    }
    bool Shoot(const std::string& path) {
        auto r = Renderer::CreateOffscreen();
        if (!r) return false;
        r->Clear(Color::Bytes(12, 16, 40));
        UIRenderer::Draw(*scene, *r);
        bool ok = r->SavePng(path);
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
        return ok;
    }
};

int ShootAll(const std::string& out, TD::LANGUAGE_TYPE lang) {
    const std::string tag = TD::LanguageTypeName(lang);
    Game g((std::filesystem::temp_directory_path() / ("qx_lobby_shots_" + tag)).string());
    TD::Ins()->ResetLanguage(lang);
    int failures = 0;
    g.title->isLoginStart = true;  // the title as it stands before a tap
    g.Frames(30);
    failures += !g.Shoot(out + "/title_" + tag + ".png");

    // A player some way into the game, signed in, the profile loaded.
    OS_Support::identity().UID = "3f9c2a71d0b84e6a9c51";
    OS_Support::identity().UID_GPGS = "g-20481";
    OS_Support::identity().GAME_SERVICE_LOGINED = true;
    EncryptedPlayerPrefs::SetInt("NEWBIE_STATE", 1);
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    p->Init_Start();
    g.Frames(60);
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    p->setOpenChapter(3);
    p->setSelectedChapter(2);
    p->setTutorialRewardCount(19);
    p->setCoin(12850);
    p->setGem(420);
    p->setUserLevel(7);
    p->setChapterStageCleared(27);
    p->setBattlePassTimeRemaining(4102444800LL);
    g.scene->Destroy(g.title->object());
    g.lobby.hub->FirstShow();
    g.lobby.quest->Init();
    g.lobby.planet->Init();
    // The day's check-in stands over the lobby on landing; closed, the lobby shows.
    if (PopupDailyAttendance* attendance = PopupDailyAttendance::Ins()) attendance->Exit();
    g.lobby.hub->PressTabButton_Skill();
    g.lobby.hub->PressTabButton_Planet();
    g.Frames(30);
    failures += !g.Shoot(out + "/lobby_" + tag + ".png");

    // The character and talent tabs as the hub hosts them.
    g.lobby.hub->PressTabButton_Character();
    g.Frames(10);
    failures += !g.Shoot(out + "/character_tab_" + tag + ".png");
    g.lobby.hub->PressTabButton_Skill();
    g.Frames(10);
    failures += !g.Shoot(out + "/talent_tab_" + tag + ".png");
    g.lobby.hub->PressTabButton_Planet();
    g.Frames(10);

    g.lobby.hub->PressTabButton_Planet_Select();
    g.lobby.planet->Step(1);
    g.Frames(10);
    failures += !g.Shoot(out + "/chapter_map_" + tag + ".png");

    g.lobby.hub->PressTabButton_Planet_Chapter_Stage_Quest_Select();
    g.Frames(10);
    failures += !g.Shoot(out + "/quests_" + tag + ".png");
    g.lobby.actionPoint->Show();
    g.Frames(10);
    failures += !g.Shoot(out + "/refill_" + tag + ".png");
    g.lobby.actionPoint->Exit();

    g.lobby.hub->PressTabButton_Setting();
    g.Frames(10);
    failures += !g.Shoot(out + "/settings_" + tag + ".png");
    g.lobby.setting->Language_Setting();
    g.Frames(10);
    failures += !g.Shoot(out + "/language_" + tag + ".png");
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string out = argc > 1 ? argv[1] : "docs/lobby";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    Settings::Current().Load(Resources::ContentDir() + "/config/settings.json", "");
    HXServerAction::SetServerBaseUrl("");
    int failures = 0;
    for (TD::LANGUAGE_TYPE lang : {TD::LANGUAGE_TYPE::ENG, TD::LANGUAGE_TYPE::KOR, TD::LANGUAGE_TYPE::GER})
        failures += ShootAll(out, lang);
    return failures == 0 ? 0 : 1;
}
