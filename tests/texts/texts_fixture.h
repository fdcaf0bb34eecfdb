// A fresh scene with the platform fakes and a device language of the test's choosing, for
// tests of the text object.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/PlayerPrefs.h"
#include "engine/platform/platform.h"
#include "engine/scene.h"
#include "texts/TD.h"

class TextsTest : public ::testing::Test {
protected:
    void SetDevice(qx::SystemLanguage language) {
        qx::Platform::Of(scene).language = std::make_shared<qx::FixedLanguageSource>(language);
    }

    std::unique_ptr<qx::Scene> owned = std::make_unique<qx::Scene>();
    qx::Scene& scene = *owned;
};
