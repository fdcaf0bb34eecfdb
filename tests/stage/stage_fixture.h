// A play screen in a fresh scene over a real profile store in a temporary folder: the field's
// templates registered, the chapter table built and a run started on chapter index 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/HXConfig.h"
#include "base/PlayerPrefs.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "profile/DB_PlayerGameData.h"
#include "run/PlayScreen.h"
#include "run/UIManagerPlay.h"
#include "stage/PrefabLoader.h"

// Open builds the scene, store and screen in that order, for the constructor and again for
// Restart. Restart keeps the folder and the process-wide settings, so a test can see what the
// store saved; pointers taken from the old scene or screen must be fetched again.
class StageTest : public ::testing::Test {
protected:
    StageTest() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qx_stage_test_XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so tmpl is copied only after it
        // succeeds.
        if (mkdtemp(tmpl.data())) dir = tmpl;
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        HXConfig::ResetToDefaults();
        Open();
    }
    ~StageTest() override {
        // Members outlive this body, so scene and store are released by hand before their folder
        // is removed.
        owned.reset();
        db.reset();
        // With ec, a failed removal does not throw a filesystem error out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        HXConfig::ResetToDefaults();
    }
    void Open() {
        owned = std::make_unique<qx::Scene>();
        qx::Platform::Install(*owned, qx::Platform::Fakes(dir));
        db = PlayerPrefs::Open(*owned, dir, "stage-test-key");
        screen = PlayScreen::Build(*owned);
    }
    void Restart() {
        // Open alone would construct the new scene while the old one still lived.
        owned.reset();
        db.reset();
        Open();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) owned->Step();
    }
    qx::Scene& scene() { return *owned; }
    DB_PlayerGameData& profile() { return *DB_PlayerGameData::Ins(); }

    std::string dir;
    std::shared_ptr<qx::PrefDatabase> db;
    std::unique_ptr<qx::Scene> owned;
    PlayScreen screen;
};
