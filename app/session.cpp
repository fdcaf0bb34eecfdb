#include "app/session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/record_replay.h"
#include "app/save_notice.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "core/CoreScene.h"
#include "core/UI_Controller.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_backend.h"
#include "engine/input/input.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/platform/game_services.h"
#include "engine/resources.h"
#include "engine/sdl_on_use.h"
#include "engine/shared_library.h"
#include "engine/settings.h"
#include "engine/store/pref_database.h"
#include "lobby/LobbyScreen.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerTitle.h"
#include "profile/ProfileFormat.h"
#include "run/BotSession.h"
#include "run/PlayBot.h"
#include "server/HXServerAction.h"
#include "stage/PrefabLoader.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"

namespace qx::app {

namespace {

// A headless run shorter than this lays no text out.
constexpr long kFramesBeforeFirstText = 30;

// Whether a resource path names a template with a stage driver at its root: built once in a
// scene of its own, which goes before the game's scene is made.
bool IsStageTemplate(const std::string& path) {
    prefabs::RegisterAll();
    if (!Resources::HasPrefab(path)) return false;
    Scene probe;
    Object* root = Resources::Instantiate(path, nullptr);
    return root && root->GetComponent<StageController>();
}

// The chapter indices a run can play: those the chapter table opens to players whose every
// stage position has a template (the position itself, or its first variant or boss order).
// The chapters still in development have none yet. Read in a scene of its own, as the
// stage check is, before the game's scene is made.
std::vector<int> PlayableChapters() {
    prefabs::RegisterAll();
    Scene probe;
    auto* table = probe.CreateObject("DB_Chapter")->AddComponent<DB_Chapter>();
    std::vector<int> playable;
    for (int k = 0; k < static_cast<int>(table->CHAPTER().size()); ++k) {
        const ::Chapter& row = table->CHAPTER()[static_cast<size_t>(k)];
        if (row.chapterStatus() != ChapterStatus::OPENABLE || !row.chapterStagePath() || row.chapterStagePath()->empty())
            continue;
        bool whole = true;
        for (const std::string& stage : *row.chapterStagePath())
            if (!Resources::HasPrefab(stage) && !Resources::HasPrefab(stage + "_1")) whole = false;
        if (whole) playable.push_back(k);
    }
    return playable;
}

// "0 to 7", "0, 2 and 5": a list of chapter indices as a sentence says it.
std::string SayIndices(const std::vector<int>& v) {
    if (v.empty()) return "none";
    bool run = true;
    for (size_t i = 1; i < v.size(); ++i) run = run && v[i] == v[i - 1] + 1;
    if (run && v.size() > 2) return std::to_string(v.front()) + " to " + std::to_string(v.back());
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0) out += i + 1 == v.size() ? " and " : ", ";
        out += std::to_string(v[i]);
    }
    return out;
}

bool ApplyLogTopics(const Options& o) {
    for (const std::string& t : o.logTopics) {
        if (t == "all") {
            OS_Support::SetAllLogSwitches(true);
        } else if (!OS_Support::SetLogSwitch(t, true)) {
            std::fprintf(stderr, "unknown log topic: %s\n", t.c_str());
            return false;
        }
    }
    return true;
}

// What the options name exists: the stage template, a chapter that can be played. False,
// said on stderr, when one does not.
bool NamedContentExists(const Options& o) {
    if (!o.stage.empty() && !IsStageTemplate(o.stage)) {
        std::fprintf(stderr, "--stage %s names no stage template (a resource path such as "
                             "Prefabs/Chapter/Chapter001/StageController_C01_010A)\n", o.stage.c_str());
        return false;
    }
    if (o.chapter >= 0) {
        const std::vector<int> playable = PlayableChapters();
        if (std::find(playable.begin(), playable.end(), o.chapter) == playable.end()) {
            std::fprintf(stderr, "quellix: chapter %d has no stages to play yet (it is still in development); "
                                 "the chapters that can be played are %s\n", o.chapter, SayIndices(playable).c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

void Session::ScratchFolder::Remove() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
    path.clear();
}

void Session::EndWithoutTeardown() {
    if (db) db->Close();
    scratch.Remove();
}

int Session::SetUp(const Options& o, RecordAndReplay& records) {
    const bool recording = records.recording();
    if (o.headless) {
        // No window and no sound device, whatever the machine has.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!ApplyLogTopics(o) || !NamedContentExists(o)) return 2;
    // A call up the folder order that no folder serves would do nothing without a word.
    for (const std::string& slot : UnfilledSlots()) log::Error("[Links] no folder fills " + slot);

    openFolder(o, recording);
    if (folderLock->state() == DataFolderLock::State::Busy) {
        std::fprintf(stderr, "quellix: another copy of the game is already running on the data folder %s\n",
                     dataFolder.c_str());
        return 1;
    }
    if (folderLock->state() == DataFolderLock::State::Unavailable)
        log::Warning("[App] " + folderLock->why() + "; another copy of the game would not be kept off it");

    Settings::Current().Load(Resources::ContentDir() + "/config/settings.json", dataFolder + "/settings.json");
    scene.emplace();
    installClocks(o, recording);
    Platform::Install(*scene, platform);
    if (!openWindowAndSound(o, recording)) return 1;
    openProfileAndScreens(o);
    records.Attach(Input::Of(*scene));
    return 0;
}

// The platform on its data folder, and the folder's lock.
void Session::openFolder(const Options& o, bool recording) {
    Platform::DesktopOptions desk;
    desk.dataDir = o.dataDir;
    // The bot never plays on the player's own profile: a headless autoplay run without a data
    // folder gets a fresh one for the run, so two runs with one seed play the same game.
    if (o.dataDir.empty() && ((o.headless && o.autoplay) || recording || !o.replay.empty())) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quellix-autoplay-XXXXXX").string();
        if (mkdtemp(tmpl.data())) scratch.path = desk.dataDir = tmpl;
    }
    platform = Platform::Desktop(desk);
    dataFolder = platform.dataFolder->path();
    if (!platform.dataFolder->EnsureExists())
        log::Error("[App] the data folder " + dataFolder + " cannot be made; the profile lives in memory only");
    // Two copies writing one profile would each overwrite the other's progress.
    folderLock.emplace(DataFolderLock::Acquire(dataFolder));
}

// Headless and recorded runs are repeatable: their clocks and the device's identity come from
// the seed and the frame count.
void Session::installClocks(const Options& o, bool recording) {
    if (!o.headless && !recording) return;
    // The wall clock moves on with the frames too, as a device's does while it is played:
    // what waits on the time of day (points coming back, timers) comes in its time.
    fakeWall = std::make_shared<FakeWallClock>(kFakeWallStart, 0);
    platform.wallClock = fakeWall;
    // The tick count moves on with the frames as a device's does; the seed picks its start,
    // and with it the run's randomness.
    fakeTicks = std::make_shared<FakeTickCount>(BotSession::TicksAt(o.seed, 0));
    platform.ticks = fakeTicks;
    // Nor the machine's identity: a new device here is the same device in every run of a
    // seed (the user id shows in the settings; a stored one is kept, as always).
    char id[40];
    std::snprintf(id, sizeof id, "%08x%08x%08x%08x", static_cast<unsigned>(o.seed), 0x71e5eedu, 0xc0ffee1u,
                  static_cast<unsigned>(o.seed) ^ 0x5a5a5a5au);
    platform.deviceId = std::make_shared<FixedDeviceId>(id);
}

// The window with its sound, or headless an off-screen picture when a screenshot is asked
// for. False, said on stderr, when no window opens.
bool Session::openWindowAndSound(const Options& o, bool recording) {
    if (o.headless) {
        if (!o.screenshot.empty()) renderer = Renderer::CreateOffscreen();
        return true;
    }
    renderer = Renderer::CreateWindowed();
    if (!renderer) {
        std::fprintf(stderr, "quellix: no window could be opened (is a display available?); "
                             "try --headless\n");
        return false;
    }
    std::string why;
    // A recorded run plays silent: with a sound device the sources' playing state follows
    // the device, and play that reads it could not be replayed headless.
    if (recording) {
        log::Plain("[App] recording: the run plays without sound so that it replays as played");
    } else if (auto mixer = MixerAudioBackend::Open(MixerAudioBackend::kDefaultChannels, &why))
        AudioSystem::Of(*scene).UseBackend(std::move(mixer));
    else
        log::Warning("[App] no sound: " + why);
    return true;
}

// The services, the profile, the title and the lobby behind it, and the bot.
void Session::openProfileAndScreens(const Options& o) {
    Scene& s = *scene;
    const Settings& settings = Settings::Current();
    // Analytics events go to a file in the data folder, a line each.
    GameServices::Of(s).analytics = std::make_shared<JsonLinesAnalytics>(JsonLinesAnalytics::PathIn(
        dataFolder, settings.GetString("analytics.file", JsonLinesAnalytics::kDefaultName)));
    // Without --server the game plays offline, in the window as headless: it contacts no
    // address of its own (and a headless run stays repeatable, as a network answer arrives at a
    // moment of the real clock).
    HXServerAction::SetServerBaseUrl(o.server);

    // The scratch folder goes at the end: nothing in it waits for the disk.
    db = PlayerPrefs::Open(s, dataFolder, settings.GetString("store.key"),
                           scratch.path.empty() ? PrefDatabase::Durability::Kept : PrefDatabase::Durability::Scratch);
    // The first label laid out needs the font engine: headless, loading it (some fifty
    // libraries) goes on while the screens are made. Not for a run of half a second or less,
    // which ends before its first text (half a second in, with the bot), so would load it for
    // nothing. After the store's threads are started: a thread's start waits while a library
    // is being loaded.
    if (o.headless && (o.frames < 0 || o.frames > kFramesBeforeFirstText))
        fontEngineOpening = std::jthread([] { FontEngineLibrary().Load(nullptr); });
    // Before anything reads the profile: an older save is carried forward to today's form.
    ProfileFormat::Apply(*db);
    // The window opens full screen when the player left it so.
    if (renderer && !o.headless && UI_Controller::StoredFullscreen()) platform.screen->RequestFullscreen(true);
    CoreScene::BuildStanding(s);
    if (renderer) CoreScene::WarmTextFaces();

    // The game opens on its title; the lobby stands behind it, shown once the title hands over.
    cosmetic.Seed(o.seedGiven ? o.seed : 0);
    hub = LobbyScreen::Build(s, &cosmetic).hub;
    UIManagerTitle::Build(s, SaveNotice(*db));
    WatchSaving(s, db);
    // --stage: the run the lobby starts begins at that stage template.
    if (hub && !o.stage.empty()) hub->StartRunsAtStage(o.stage);
    // --chapter: the runs the lobby starts play that chapter.
    if (hub && o.chapter >= 0) hub->StartRunsInChapter(o.chapter);
    // The bot plays as a player would, from the title through the lobby into every run. What
    // it does (its serves and dashes) is the player's part of play: the play digest has it.
    if (o.autoplay) {
        Object* bot = s.CreateObject("AutoPlay");
        bot->setPlayDigest(true);
        bot->AddComponent<PlayBot>()->keysFromReplay = !o.replay.empty();
    }
}

}  // namespace qx::app
