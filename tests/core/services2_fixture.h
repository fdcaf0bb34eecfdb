// A fresh scene over a real preference file in a temporary folder, with the platform fakes,
// English texts and scripted platform services (sign-in, ads, analytics, notifications), for
// the tests of the login, the box draw, ads and reminders. Restart() opens the same file in a
// new scene, the way the app starts again.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "core_links_recorder.h"
#include "engine/platform/game_services.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "profile/DB_PlayerGameData.h"
#include "texts/TD.h"

class Services2Test : public ::testing::Test {
protected:
    Services2Test() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qx_core4_XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        HXConfig::ResetToDefaults();
        Start();
    }
    ~Services2Test() override {
        db.reset();
        owned.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        HXConfig::ResetToDefaults();
    }

    virtual void Start() {
        owned = std::make_unique<qx::Scene>();
        qx::Platform p = qx::Platform::Fakes(dir);
        p.wallClock = clock;
        p.deviceId = std::make_shared<qx::FixedDeviceId>(deviceId);
        qx::Platform::Install(*owned, p);
        db = PlayerPrefs::Open(*owned, dir, "core4-test-key");
        links = CoreLinksRecorder::Install(*owned);
        signIn = std::make_shared<qx::ScriptedSignIn>();
        analytics = std::make_shared<qx::RecordingAnalytics>();
        auto& gs = qx::GameServices::Of(*owned);
        gs.signIn = signIn;
        gs.analytics = analytics;
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
    }
    void Restart() {
        db.reset();
        owned.reset();
        Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) owned->Step();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    qx::Scene& scene() { return *owned; }
    DB_PlayerGameData& profile() { return *DB_PlayerGameData::Ins(); }
    // A player whose identity is set, as after a login.
    void SignedInPlayer(const std::string& uid = "player-1") {
        OS_Support::identity().UID = uid;
        OS_Support::identity().GAME_SERVICE_LOGINED = true;
    }

    std::string dir;
    std::string deviceId = "0123456789abcdef0123456789abcdef";
    std::shared_ptr<qx::FakeWallClock> clock = std::make_shared<qx::FakeWallClock>(1'700'000'000.0, 0);
    std::shared_ptr<qx::PrefDatabase> db;
    std::unique_ptr<qx::Scene> owned;
    std::shared_ptr<CoreLinksRecorder> links;
    std::shared_ptr<qx::ScriptedSignIn> signIn;
    std::shared_ptr<qx::RecordingAnalytics> analytics;
};
