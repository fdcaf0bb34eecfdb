// A scene built as the app builds its own (the standing services, the lobby, optionally the
// title) over a real store in a temporary folder, with fake clocks, a scripted sign-in and the
// server client offline. The server clock's state is set by the test. Restart() opens the same
// folder in a new scene, the way the app starts again.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "core/CoreScene.h"
#include "core/UI_PopUp.h"
#include "engine/platform/game_services.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/ui/events.h"
#include "lobby/LobbyScreen.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerTitle.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileFormat.h"
#include "server/HXServerAction.h"
#include "texts/TD.h"

class LobbyTest : public ::testing::Test {
protected:
    LobbyTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = (std::filesystem::temp_directory_path() /
               ("qx_lobby_" + std::to_string(::getpid()) + "_" + info->name()))
                  .string();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir, ec);
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        HXServerAction::SetServerBaseUrl("");  // offline: requests are refused at once
        HXConfig::ResetToDefaults();
    }
    ~LobbyTest() override {
        owned.reset();
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        HXConfig::ResetToDefaults();
    }

    // The scene as the app builds it; with the title, the game starts from it.
    void Start(bool withTitle = false) {
        owned = std::make_unique<qx::Scene>();
        qx::Platform p = qx::Platform::Fakes(dir);
        p.wallClock = clock;
        qx::Platform::Install(*owned, p);
        signIn = std::make_shared<qx::ScriptedSignIn>();
        qx::GameServices::Of(*owned).signIn = signIn;
        db = PlayerPrefs::Open(*owned, dir, "lobby-test-key");
        ProfileFormat::Apply(*db);
        CoreScene::BuildStanding(*owned);
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
        lobby = LobbyScreen::Build(*owned);
        if (withTitle) title = UIManagerTitle::Build(*owned);
    }
    void Restart(bool withTitle = false) {
        if (owned) owned->SendApplicationQuit();
        owned.reset();
        db.reset();
        Start(withTitle);
    }
    // A signed-in player whose profile has loaded, the lobby shown on the chapter map.
    void LoadedLobby(int clockStatus = HXConfig::SERVER_TIME_CONNECTED) {
        Start();
        OS_Support::identity().UID = "player-1";
        OS_Support::identity().GAME_SERVICE_LOGINED = true;
        profile().Init_Start();
        Seconds(1.0);
        HXServerAction::TIME_SERVER_STATUS() = clockStatus;
        hub()->FirstShow();
        hub()->PressTabButton_Planet();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) owned->Step();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    qx::Scene& scene() { return *owned; }
    DB_PlayerGameData& profile() { return *DB_PlayerGameData::Ins(); }
    UIManagerMain* hub() { return lobby.hub; }
    bool Shown(const char* name) {
        qx::Object* o = owned->FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    std::string LabelText(const qx::Ref<qx::UILabel>& l) { return l.get() ? l->text() : "<none>"; }
    // Answers the standing message boxes with OK, one after another as a player would (a box
    // that waited its turn stands as the one before it closes); returns how many.
    int CloseBoxes() {
        int closed = 0;
        for (int guard = 0; guard < 16; ++guard) {
            UI_PopUp* standing = nullptr;
            for (UI_PopUp* b : owned->FindObjectsOfType<UI_PopUp>())
                if (!b->object()->pendingDestroy()) standing = b;
            if (!standing) break;
            standing->CLICK_OK();
            ++closed;
        }
        return closed;
    }

    // Closes the day's check-in when it stands (the map's first showing opens it while a claim
    // is due), as a player does before pressing anything on the map under it.
    void CloseCheckIn() {
        PopupDailyAttendance* checkIn = PopupDailyAttendance::Ins();
        if (checkIn && checkIn->object()->activeInHierarchy()) checkIn->Exit();
        Frames(1);
    }

    std::string dir;
    std::shared_ptr<qx::FakeWallClock> clock = std::make_shared<qx::FakeWallClock>(1'767'225'600.0, 0);
    std::shared_ptr<qx::PrefDatabase> db;
    std::unique_ptr<qx::Scene> owned;
    std::shared_ptr<qx::ScriptedSignIn> signIn;
    LobbyScreen lobby;
    UIManagerTitle* title = nullptr;
};
