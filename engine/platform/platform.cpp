/*
 * Assembles the service sets and attaches one to a scene. Desktop and Fakes fill the same fields
 * with different implementations, and Of reaches the set held by the scene's PlatformService.
 * Install goes through Of, so it works whether or not the scene already has that service.
 */
#include "engine/platform/platform.h"

namespace qx {

const char* PlatformKindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return "Android";
        case PlatformKind::IPhone: return "IPhone";
        case PlatformKind::Editor: return "Editor";
        case PlatformKind::Desktop: return "Desktop";
        case PlatformKind::Other: return "Other";
    }
    return "Other";
}

Platform Platform::Desktop(const DesktopOptions& options) {
    Platform p;
    p.kind = kBuildKind;
    // An empty dataDir makes Resolve use the environment.
    p.dataFolder = std::make_shared<DataFolder>(DataFolder::Resolve(options.dataDir));
    // The id service gets its own copy of the folder, so replacing dataFolder later does not move
    // the id file.
    p.deviceId = std::make_shared<FileDeviceId>(*p.dataFolder);
    p.language = std::make_shared<EnvLanguageSource>();
    p.wallClock = std::make_shared<SystemWallClock>();
    p.ticks = std::make_shared<SteadyTickCount>();
    p.clipboard = std::make_shared<SdlClipboard>();
    p.urls = std::make_shared<XdgUrlOpener>();
    p.screen = std::make_shared<DesktopScreen>(options.windowWidth, options.windowHeight);
    p.haptics = std::make_shared<GamepadRumbleHaptics>();
    return p;
}

Platform Platform::Fakes(std::string dataDir) {
    Platform p;
    p.kind = kBuildKind;
    p.dataFolder = std::make_shared<DataFolder>(std::move(dataDir));
    // A constant of 32 lowercase hex digits, so it passes IsValidDeviceId and stays the same
    // between runs.
    p.deviceId = std::make_shared<FixedDeviceId>("0123456789abcdef0123456789abcdef");
    p.language = std::make_shared<FixedLanguageSource>(SystemLanguage::English);
    p.wallClock = std::make_shared<FakeWallClock>();
    p.ticks = std::make_shared<FakeTickCount>();
    p.clipboard = std::make_shared<MemoryClipboard>();
    p.urls = std::make_shared<RecordingUrlOpener>();
    p.screen = std::make_shared<FakeScreen>();
    p.haptics = std::make_shared<RecordingHaptics>();
    return p;
}

// A newly created PlatformService starts with Fakes as its member's initial value.
Platform& Platform::Of(Scene& scene) { return scene.FindOrCreate<PlatformService>("Platform")->platform; }

// Assigns into the existing object: a Platform reference taken earlier sees the new services,
// while a shared_ptr copied from it still holds the old one.
void Platform::Install(Scene& scene, Platform platform) { Of(scene) = std::move(platform); }

}  // namespace qx
