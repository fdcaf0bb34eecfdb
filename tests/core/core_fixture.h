// A fresh scene with the platform fakes and the shipped settings, for tests of the core
// services.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/HXConfig.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        qx::Settings::Current() = qx::Settings();
        qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        HXConfig::ResetToDefaults();
    }
    ~CoreTest() override { HXConfig::ResetToDefaults(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step();
    }
    qx::Platform& platform() { return qx::Platform::Of(scene); }

    std::unique_ptr<qx::Scene> owned = std::make_unique<qx::Scene>();
    qx::Scene& scene = *owned;
};
