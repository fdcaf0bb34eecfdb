// The character tab on a device of its own: a fresh scene over a preference file in a temporary
// folder, the shipped settings, the text object in English, the play screen (so a run can be
// started after equipping) and the tab built as the hub builds it; optionally the stand-in
// server on loopback with the client pointed at it. The scene's slots stay as the program
// fills them, so the tab serves the profile and the server client as it does in the game.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "character/PopUpMainCharacterEquipmentInfo.h"
#include "character/SC_Equipment.h"
#include "character/UIManagerMainCharacter.h"
#include "engine/links.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/ui/events.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "run/PlayScreen.h"
#include "server/HXServerAction.h"
#include "server/ServerLinks.h"
#include "tables/DB_Chapter.h"
#include "texts/TD.h"
#include "tools/devserver/dev_server.h"

namespace PT = ProfileTables;

class CharacterTest : public ::testing::Test {
protected:
    CharacterTest() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qx_character_test_XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        Boot();
    }
    ~CharacterTest() override {
        End();
        if (server) server->Stop();
        HXConfig::ResetToDefaults();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Starts the game on the folder: built-in values, the stored file, texts, chapter table,
    // the identity, the play screen, the tab, and the inventory loaded as the title loads it.
    void Boot() {
        End();
        HXConfig::ResetToDefaults();
        owned = std::make_unique<qx::Scene>();
        qx::Platform platform = qx::Platform::Fakes(dir + "/device");
        platform.wallClock = clock;
        qx::Platform::Install(*owned, platform);
        db = PlayerPrefs::Open(*owned, dir + "/device", "character-test-key");
        links = &qx::Links<ServerLinks>(*owned);
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
        owned->CreateObject("DB_Chapter")->AddComponent<DB_Chapter>();
        auto& id = OS_Support::identity();
        id.UID = "cccccccccccccccccccccccccccccccc";
        id.UID_GPGS = "gs-player-9";
        id.GPGS_NICKNAME = "Vela";
        id.GAME_SERVICE_LOGINED = true;
        EncryptedPlayerPrefs::SetString("UID", id.UID);
        EncryptedPlayerPrefs::SetString("UID_GPGS", id.UID_GPGS);
        HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
        screen = PlayScreen::Build(*owned);
        tab = UIManagerMainCharacter::Build(*owned, nullptr);
        profile().LoadEquipmentItemFromDBToList(true);
        tab->Show();
    }
    // The app ends: the file is saved and closed.
    void End() {
        if (!owned) return;
        PlayerPrefs::Save();
        owned.reset();
        db.reset();
        links = nullptr;
        tab = nullptr;
    }

    void StartServer() {
        auto config = devserver::Config::FromSettings(qx::Settings::Current());
        ASSERT_TRUE(config.has_value());
        server = std::make_unique<devserver::DevServer>(*config, dir);
        ASSERT_TRUE(server->Start(0));
        server->SetClock([this] { return serverNow; });
        HXServerAction::SetServerBaseUrl(server->baseUrl());
    }
    // The login's start check, run to its end.
    bool Login() {
        const int before = links->notificationResets();
        HXServerAction::Ins()->quellix_start_checker_doing(false);
        return PumpUntil([&] { return links->notificationResets() > before; });
    }
    int Handled(const std::string& action) { return server ? server->Handled(action) : 0; }
    bool PumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            owned->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) owned->Step();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    qx::Scene& scene() { return *owned; }
    DB_PlayerGameData& profile() { return *DB_PlayerGameData::Ins(); }
    PopUpMainCharacterEquipmentInfo& info() { return *tab->popUpMainCharacterEquipmentInfo().get(); }

    // A new unequipped item in the inventory (grade and code one-based).
    SC_EquipmentItem* Give(int type, int grade, int code, int level) {
        return profile().AddEquipmentItemFromGetting(PT::UNEQUIPED, type, grade, code, level, true).get();
    }
    // Taps the item's inventory cell and then a button of the information popup by name.
    bool TapItemThen(SC_EquipmentItem* item, const char* button) {
        SC_Equipment* cell = tab->CellOf(item);
        if (!cell || !qx::UI::Click(cell->object())) return false;
        return qx::UI::PressByName(scene(), button);
    }
    // Taps a slot and then a popup button.
    bool TapSlotThen(int slot, const char* button) {
        SC_Equipment* v = tab->slot(slot);
        if (!v || !qx::UI::Click(v->object())) return false;
        return qx::UI::PressByName(scene(), button);
    }

    std::string dir;
    std::shared_ptr<qx::FakeWallClock> clock = std::make_shared<qx::FakeWallClock>(1709294400.0, 0);
    int64_t serverNow = 1709294400;
    std::shared_ptr<qx::PrefDatabase> db;
    std::unique_ptr<qx::Scene> owned;
    ServerLinks* links = nullptr;
    PlayScreen screen;
    UIManagerMainCharacter* tab = nullptr;
    std::unique_ptr<devserver::DevServer> server;
};
