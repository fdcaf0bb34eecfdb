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

struct RecordingUi : IProfileUi {
    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> topBar;
    int needUpgradeCoin = 0;
    void UserDataInit(int kind, int value) override {
        topBar.emplace_back(kind, value);
        calls.push_back("UserDataInit");
    }
    void EtcPiece() override { calls.push_back("EtcPiece"); }
    void Piece_LC() override { calls.push_back("Piece_LC"); }
    void Init_Talent() override { calls.push_back("Init_Talent"); }
    void PressTabButton_Planet() override { calls.push_back("Planet"); }
    void Show_Daily_Attendance_Check() override { calls.push_back("Attendance"); }
    void TalentSlotSelect(int slot) override { calls.push_back("Select" + std::to_string(slot)); }
    void SetTouchBlock(float s) override { calls.push_back("TouchBlock" + std::to_string(static_cast<int>(s))); }
    int NeedUpgradeCoin() override { return needUpgradeCoin; }
    int count(const std::string& c) const {
        int n = 0;
        for (const auto& s : calls) n += s == c;
        return n;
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
        profile().setUi(ui);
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
    // A second connection to the file: what a fresh start would read from the disk right now.
    std::unique_ptr<qx::PrefDatabase> PeekFile() {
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
