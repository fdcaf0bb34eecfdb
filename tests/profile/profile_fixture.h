// A profile over a real preference file in a temporary folder, with the platform fakes, a
// known user id and a recording UI; Restart() ends the scene and opens the same file in a new
// one, the way the app starts again.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "engine/platform/platform.h"
#include "engine/scene.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"

// Watches the profile's screen slots: which were called, in order, with the top bar's labels.
struct RecordingUi {
    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> topBar;
    int needUpgradeCoin = 0;
    int count(const std::string& c) const {
        int n = 0;
        for (const auto& s : calls) n += s == c;
        return n;
    }
    // Fills the scene's slots; the recorder must outlive the scene's use of them.
    void Install(ProfileLinks& l) {
        auto call = [this](std::string c) { calls.push_back(std::move(c)); };
        l.UserDataInit = [this, call](int kind, int value) {
            topBar.emplace_back(kind, value);
            call("UserDataInit");
        };
        l.EtcPiece = [call] { call("EtcPiece"); };
        l.Piece_LC = [call] { call("Piece_LC"); };
        l.Init_Talent = [call] { call("Init_Talent"); };
        l.PressTabButton_Planet = [call] { call("Planet"); };
        l.Show_Daily_Attendance_Check = [call] { call("Attendance"); };
        l.TalentSlotSelect = [call](int slot) { call("Select" + std::to_string(slot)); };
        l.SetTouchBlock = [call](float s) { call("TouchBlock" + std::to_string(static_cast<int>(s))); };
        l.NeedUpgradeCoin = [this] { return needUpgradeCoin; };
    }
};

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qx_profile_test_XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
        HXConfig::ResetToDefaults();
        Start();
    }
    ~ProfileTest() override {
        owned.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        HXConfig::ResetToDefaults();
    }

    void Start() {
        owned = std::make_unique<qx::Scene>();
        qx::Platform platform = qx::Platform::Fakes(dir);
        platform.wallClock = clock;
        platform.ticks = ticks;
        qx::Platform::Install(*owned, platform);
        db = PlayerPrefs::Open(*owned, dir, storeKey);
        OS_Support::identity().UID = uid;
        OS_Support::identity().GAME_SERVICE_LOGINED = true;
        ui = std::make_shared<RecordingUi>();
        ui->Install(profile().links());
    }
    // The app ends (the store is closed as at quit) and starts again on the same file.
    void Restart() {
        db.reset();
        owned.reset();
        Start();
    }
    DB_PlayerGameData& profile() { return *DB_PlayerGameData::Ins(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) owned->Step();
    }
    // A second connection to the file: what a fresh start would read from the disk once the
    // store's writer has written what it was handed.
    std::unique_ptr<qx::PrefDatabase> PeekFile() {
        if (db) db->Flush();
        return std::make_unique<qx::PrefDatabase>(qx::PrefDatabase::FileIn(dir), qx::DerivePrefKey("profile-test-key"));
    }

    std::string dir;
    std::string storeKey = "profile-test-key";  // the store.key setting the next Start uses
    std::string uid = "u1";
    std::shared_ptr<qx::FakeWallClock> clock = std::make_shared<qx::FakeWallClock>(1'700'000'000.0);
    std::shared_ptr<qx::FakeTickCount> ticks = std::make_shared<qx::FakeTickCount>(1234);
    std::shared_ptr<qx::PrefDatabase> db;
    std::unique_ptr<qx::Scene> owned;
    std::shared_ptr<RecordingUi> ui;
};
