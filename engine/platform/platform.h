// The platform services the game talks to, gathered in one object: the app builds the
// desktop set and installs it in the scene; tests install fakes. A scene with nothing
// installed gets the fakes, so headless runs never touch the desktop by accident.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/clipboard.h"
#include "engine/platform/clocks.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device_id.h"
#include "engine/platform/haptics.h"
#include "engine/platform/language.h"
#include "engine/platform/screen.h"
#include "engine/platform/url_opener.h"
#include "engine/scene.h"

namespace qx {

enum class PlatformKind { Android, IPhone, Editor, Desktop, Other };
const char* PlatformKindName(PlatformKind kind);

struct Platform {
    PlatformKind kind = PlatformKind::Desktop;
    std::shared_ptr<DataFolder> dataFolder;
    std::shared_ptr<DeviceId> deviceId;
    std::shared_ptr<LanguageSource> language;
    std::shared_ptr<WallClock> wallClock;
    std::shared_ptr<TickCount> ticks;
    std::shared_ptr<Clipboard> clipboard;
    std::shared_ptr<UrlOpener> urls;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<HapticsBackend> haptics;

    // What this build runs on.
    static constexpr PlatformKind kBuildKind = PlatformKind::Desktop;

    struct DesktopOptions {
        std::string dataDir;  // --data-dir; empty: from the environment
        int windowWidth = 720;
        int windowHeight = 1280;
    };
    static Platform Desktop(const DesktopOptions& options);
    // Every service a fake: fixed id and language, clocks at zero, recording opener and
    // haptics, a memory clipboard. The data folder is the one given (not created here).
    static Platform Fakes(std::string dataDir = "quellix-test-data");

    // The platform of a scene; installs the fakes there on first use.
    static Platform& Of(Scene& scene);
    static Platform& Ins() { return Of(Scene::Get()); }
    static void Install(Scene& scene, Platform platform);
};

// Holds a scene's platform; found through Scene::service like any other Ins service.
class PlatformService final : public Behaviour {
public:
    Platform platform = Platform::Fakes();
};

}  // namespace qx
