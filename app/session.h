// Everything a run of the app is set up with: the data folder and its lock, the platform, the
// scene with the profile, the title and the lobby in it, the seeded clocks of a repeatable
// run, the window or the off-screen picture. Made in this order and torn down the other way.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/app.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/platform.h"
#include "engine/random/random.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"

class UIManagerMain;

namespace qx {
class PrefDatabase;
}

namespace qx::app {

class RecordAndReplay;

struct Session {
    // A headless or recorded run's wall clock starts at 2026-01-01 and moves on with the frames,
    // as a device's does while it is played.
    static constexpr double kFakeWallStart = 1'767'225'600.0;

    // The fresh data folder of a bot's, a recorded or a replayed run without --data-dir;
    // removed at the end, after everything that writes in it.
    struct ScratchFolder {
        std::string path;
        void Remove();
        ~ScratchFolder() { Remove(); }
    } scratch;
    Platform platform;
    std::string dataFolder;
    // One copy of the game per data folder, held until the store has closed.
    std::optional<DataFolderLock> folderLock;
    std::optional<Scene> scene;
    // Set on a headless or recorded run: nothing in it may read the real clocks.
    std::shared_ptr<FakeTickCount> fakeTicks;
    std::shared_ptr<FakeWallClock> fakeWall;
    std::unique_ptr<Renderer> renderer;  // the window, an off-screen picture for a screenshot, or none
    std::shared_ptr<PrefDatabase> db;
    Random cosmetic;                // the lobby's looks, seeded by --seed
    UIManagerMain* hub = nullptr;   // the lobby's hub, which starts the runs
    // Headless, the font engine's libraries are opened beside the set-up, ready for the first
    // text laid out (engine/sdl_on_use.h).
    std::jthread fontEngineOpening;

    // Sets the game up as the options ask, after checking what they name (log topics, a stage
    // template, a chapter that can be played): 0, or the exit code of what stopped it (2 for a
    // request that cannot be met, 1 for a busy data folder or no window), said on stderr.
    int SetUp(const Options& o, RecordAndReplay& records);
    // For a program about to end without tearing the session down: what must still happen,
    // the store's last save and close and the scratch folder's removal (the folder's lock
    // goes with the process).
    void EndWithoutTeardown();

private:
    void openFolder(const Options& o, bool recording);
    void installClocks(const Options& o, bool recording);
    bool openWindowAndSound(const Options& o, bool recording);
    void openProfileAndScreens(const Options& o);
};

}  // namespace qx::app
