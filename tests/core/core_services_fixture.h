// A fresh scene with the core services built as the game's scene holds them, the recording
// audio backend, fixed platform clocks and a signed-in player id.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core_links_recorder.h"
#include "core/CoreScene.h"
#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "texts/TD.h"

// Gives each test its own scene and first resets the shared settings and HXConfig, which outlive a
// single test. The constructor installs the fakes, the player id, the link recorder and the
// language before it builds the core services, then steps one frame. Tests move time with Frames
// and Seconds and read the results from links, audio() and profile().
class CoreServicesTest : public ::testing::Test {
protected:
    CoreServicesTest() {
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        HXConfig::ResetToDefaults();
        qx::Platform p = qx::Platform::Fakes(::testing::TempDir() + "quellix-core-services");
        p.wallClock = clock;
        qx::Platform::Install(scene, p);
        OS_Support::identity().UID = "tester";
        links = CoreLinksRecorder::Install(scene);
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
        core = CoreScene::Build(scene);
        Frames(1);
    }
    ~CoreServicesTest() override { HXConfig::ResetToDefaults(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step();
    }
    // Sixty steps count as one second, and adding 0.5 before the cast rounds to the nearest frame:
    // 1.5 s gives 90.5, cut to 90.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    qx::RecordingAudioBackend& audio() { return *qx::AudioSystem::Of(scene).recorder(); }
    DB_PlayerGameData& profile() { return *DB_PlayerGameData::Ins(); }

    std::shared_ptr<qx::FakeWallClock> clock = std::make_shared<qx::FakeWallClock>(1.7e9, 0);
    std::unique_ptr<qx::Scene> owned = std::make_unique<qx::Scene>();
    // Refers to the object that owned holds, so owned has to stay declared above it.
    qx::Scene& scene = *owned;
    std::shared_ptr<CoreLinksRecorder> links;
    CoreScene core;
};
