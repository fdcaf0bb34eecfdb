#include "app/app.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <climits>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <thread>

#include "app/replay_file.h"
#include "app/save_notice.h"
#include "lobby/LobbyScreen.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerTitle.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileFormat.h"
#include "profile/SC_EquipmentItem.h"
#include "run/BotSession.h"
#include "run/FieldDraw.h"
#include "run/PlayBot.h"
#include "run/PlayScreen.h"
#include "run/UIManagerPlay.h"
#include "stage/PrefabLoader.h"
#include "stage/StageController.h"
#include "core/CoreScene.h"
#include "core/GControl.h"
#include "base/HXConfig.h"
#include "core/HXManagerLayer.h"
#include "core/UI_Controller.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "server/HXServerAction.h"
#include "tables/DB_Chapter.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_backend.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/game_services.h"
#include "engine/platform/platform.h"
#include "engine/random/random.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/ui/ui_renderer.h"

namespace qx::app {

std::string Usage() {
    return "usage: quellix [--headless] [--frames N] [--seed S] [--screenshot FILE] [--data-dir DIR] [--server URL]\n"
           "               [--log TOPIC] [--autoplay] [--stage PATH] [--chapter K] [--record FILE] [--replay FILE]\n";
}

namespace {

// A whole number in decimal, nothing around it: no blanks, no '+', no digits past what the
// type holds (those would be cut or clamped without a word).
template <typename T>
bool ReadWhole(std::string_view text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && end != first;
}

constexpr size_t kMaxServerUrl = 2048;

// Why a game-server base address is refused, or empty when it is usable: an http or https
// address with a host, of a length a request line can carry, and nothing in it that would
// break or bend the request (blanks, control characters).
std::string ServerUrlProblem(std::string_view url) {
    if (url.size() > kMaxServerUrl) return "is longer than " + std::to_string(kMaxServerUrl) + " characters";
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return "holds a space or a control character";
    }
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    std::string_view rest;
    if (startsWith("https://")) rest = url.substr(8);
    else if (startsWith("http://")) rest = url.substr(7);
    else return "must start with http:// or https://";
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority, port;
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return "has an unclosed [ in its host";
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return "has text after its host";
        if (!after.empty()) port = after.substr(1);
        if (after.size() == 1) return "has an empty port";
    } else if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty()) return "has an empty port";
    }
    if (host.empty()) return "has no host";
    unsigned portNumber = 0;
    if (!port.empty() && (!ReadWhole(port, portNumber) || portNumber == 0 || portNumber > 65535))
        return "has a port that is not a number from 1 to 65535";
    return "";
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                o.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        // A file or folder flag: an empty one would quietly mean "none" (or the default folder).
        auto path = [&](const char* name, std::string& out) {
            const char* v = value(name);
            if (!v) return;
            if (*v == '\0') o.error = std::string(name) + " needs a non-empty path";
            else out = v;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (const char* v = value("--frames")) {
                long n = 0;
                if (!ReadWhole(v, n) || n < 0)
                    o.error = "--frames needs a whole number from 0 to " + std::to_string(LONG_MAX);
                else o.frames = n;
            }
        } else if (a == "--seed") {
            // The random sources take a 32-bit signed seed; a wider number would be cut and
            // replay some other seed's game.
            if (const char* v = value("--seed")) {
                int32_t s = 0;
                if (!ReadWhole(v, s))
                    o.error = "--seed needs a whole number from " + std::to_string(INT32_MIN) + " to " +
                              std::to_string(INT32_MAX);
                else {
                    o.seed = s;
                    o.seedGiven = true;
                }
            }
        } else if (a == "--screenshot") {
            path("--screenshot", o.screenshot);
        } else if (a == "--data-dir") {
            path("--data-dir", o.dataDir);
        } else if (a == "--server") {
            if (const char* v = value("--server")) {
                std::string problem = ServerUrlProblem(v);
                if (!problem.empty()) o.error = "--server URL " + problem;
                else o.server = v;
            }
        } else if (a == "--stage") {
            path("--stage", o.stage);
        } else if (a == "--chapter") {
            if (const char* v = value("--chapter")) {
                int k = -1;
                if (!ReadWhole(v, k) || k < 0 || k >= DB_Chapter::CHAPTER_COUNT)
                    o.error = "--chapter needs a chapter index from 0 to " + std::to_string(DB_Chapter::CHAPTER_COUNT - 1);
                else o.chapter = k;
            }
        } else if (a == "--record") {
            path("--record", o.record);
        } else if (a == "--replay") {
            path("--replay", o.replay);
        } else if (a == "--log") {
            if (const char* v = value("--log")) o.logTopics.emplace_back(v);
        } else {
            o.error = "unknown flag: " + std::string(a);
        }
        if (!o.error.empty()) break;
    }
    if (o.error.empty() && !o.record.empty() && !o.replay.empty()) o.error = "--record and --replay cannot go together";
    // A record replays offline from the chapter's start: a server's answers and a named stage
    // are not in it.
    if (o.error.empty() && !o.record.empty() && !o.server.empty())
        o.error = "--record plays offline and cannot go with --server";
    if (o.error.empty() && !o.record.empty() && !o.stage.empty()) o.error = "--record cannot go with --stage";
    // A record starts from a fresh profile, which its replay makes again: a folder's own
    // profile would play another game than the one replayed (and take the recorded run).
    if (o.error.empty() && !o.record.empty() && !o.dataDir.empty())
        o.error = "--record plays on a fresh profile and cannot go with --data-dir";
    // Its replay the same: on a folder's profile it would play another game, and keep the
    // replayed run's progress in that profile.
    if (o.error.empty() && !o.replay.empty() && !o.dataDir.empty())
        o.error = "--replay plays on a fresh profile and cannot go with --data-dir";
    if (o.error.empty() && !o.replay.empty() && !o.server.empty())
        o.error = "--replay plays offline and cannot go with --server";
    if (o.error.empty() && !o.replay.empty() && !o.stage.empty()) o.error = "--replay cannot go with --stage";
    // A headless run always ends: after 600 frames, or with the bot on a chapter at the run's
    // end; a replay plays its recorded frames.
    if (o.headless && o.frames < 0 && !(o.autoplay && o.chapter >= 0) && o.replay.empty()) o.frames = 600;
    return o;
}

namespace {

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
    for (int k = 0; k < static_cast<int>(table->CHAPTER.size()); ++k) {
        const ::Chapter& row = table->CHAPTER[static_cast<size_t>(k)];
        if (row.chapterStatus != ChapterStatus::OPENABLE || !row.chapterStagePath || row.chapterStagePath->empty())
            continue;
        bool whole = true;
        for (const std::string& stage : *row.chapterStagePath)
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

}  // namespace

int Run(const Options& given, RunResult* result) {
    Options o = given;
    // A replay plays the recorded run headless, on a fresh profile, with its seed and chapter.
    ReplayRecord replay;
    if (!o.replay.empty()) {
        std::string why;
        if (!replay.Read(o.replay, &why)) {
            std::fprintf(stderr, "quellix: the replay %s %s\n", o.replay.c_str(), why.c_str());
            return 2;
        }
        o.headless = true;
        o.seed = replay.seed;
        o.seedGiven = true;
        o.chapter = replay.chapter;
        o.autoplay = replay.autoplay;
        o.frames = replay.frames;
    }
    const bool recording = !o.record.empty();
    ReplayRecord record;
    record.seed = o.seed;
    record.chapter = o.chapter < 0 ? 0 : o.chapter;
    record.autoplay = o.autoplay;
    if (o.headless) {
        // No window and no sound device, whatever the machine has.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!ApplyLogTopics(o)) return 2;
    if (!o.stage.empty() && !IsStageTemplate(o.stage)) {
        std::fprintf(stderr, "--stage %s names no stage template (a resource path such as "
                             "Prefabs/Chapter/Chapter001/StageController_C01_010A)\n", o.stage.c_str());
        return 2;
    }

    if (o.chapter >= 0) {
        const std::vector<int> playable = PlayableChapters();
        if (std::find(playable.begin(), playable.end(), o.chapter) == playable.end()) {
            std::fprintf(stderr, "quellix: chapter %d has no stages to play yet (it is still in development); "
                                 "the chapters that can be played are %s\n", o.chapter, SayIndices(playable).c_str());
            return 2;
        }
    }

    Platform::DesktopOptions desk;
    desk.dataDir = o.dataDir;
    // The bot never plays on the player's own profile: a headless autoplay run without a data
    // folder gets a fresh one for the run, so two runs with one seed play the same game.
    // Declared before the scene and the store, so it goes after them.
    struct ScratchFolder {
        std::string path;
        ~ScratchFolder() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    } scratch;
    if (o.dataDir.empty() && ((o.headless && o.autoplay) || recording || !o.replay.empty())) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quellix-autoplay-XXXXXX").string();
        if (mkdtemp(tmpl.data())) scratch.path = desk.dataDir = tmpl;
    }
    Platform platform = Platform::Desktop(desk);
    const std::string dataFolder = platform.dataFolder->path();
    if (!platform.dataFolder->EnsureExists())
        log::Error("[App] the data folder " + dataFolder + " cannot be made; the profile lives in memory only");
    // One copy of the game per data folder, held until the store has closed: two copies
    // writing one profile would each overwrite the other's progress.
    DataFolderLock folderLock = DataFolderLock::Acquire(dataFolder);
    if (folderLock.state() == DataFolderLock::State::Busy) {
        std::fprintf(stderr, "quellix: another copy of the game is already running on the data folder %s\n",
                     dataFolder.c_str());
        return 1;
    }
    if (folderLock.state() == DataFolderLock::State::Unavailable)
        log::Warning("[App] " + folderLock.why() + "; another copy of the game would not be kept off it");

    Settings& settings = Settings::Current();
    settings.Load(Resources::ContentDir() + "/config/settings.json", dataFolder + "/settings.json");

    Scene scene;
    std::shared_ptr<FakeTickCount> fakeTicks;
    // The wall clock moves on with the frames too, from 2026-01-01, as a device's does while it
    // is played: what waits on the time of day (points coming back, timers) comes in its time.
    constexpr double kFakeWallStart = 1'767'225'600.0;
    std::shared_ptr<FakeWallClock> fakeWall;
    if (o.headless || recording) {
        // Headless and recorded runs are repeatable: nothing in them may read the real clocks.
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
    Platform::Install(scene, platform);

    std::unique_ptr<Renderer> renderer;
    if (!o.headless) {
        renderer = Renderer::CreateWindowed();
        if (!renderer) {
            std::fprintf(stderr, "quellix: no window could be opened (is a display available?); "
                                 "try --headless\n");
            return 1;
        }
        std::string why;
        // A recorded run plays silent: with a sound device the sources' playing state follows
        // the device, and play that reads it could not be replayed headless.
        if (recording) {
            log::Plain("[App] recording: the run plays without sound so that it replays as played");
        } else if (auto mixer = MixerAudioBackend::Open(MixerAudioBackend::kDefaultChannels, &why))
            AudioSystem::Of(scene).UseBackend(std::move(mixer));
        else
            log::Warning("[App] no sound: " + why);
    } else if (!o.screenshot.empty()) {
        renderer = Renderer::CreateOffscreen();
    }

    // Analytics events go to a file in the data folder, a line each.
    GameServices::Of(scene).analytics = std::make_shared<JsonLinesAnalytics>(JsonLinesAnalytics::PathIn(
        dataFolder, settings.GetString("analytics.file", JsonLinesAnalytics::kDefaultName)));
    // Without --server the game plays offline, in the window as headless: it contacts no
    // address of its own (and a headless run stays repeatable, as a network answer arrives at a
    // moment of the real clock).
    HXServerAction::SetServerBaseUrl(o.server);

    auto db = PlayerPrefs::Open(scene, dataFolder, settings.GetString("store.key"));
    // Before anything reads the profile: an older save is carried forward to today's form.
    ProfileFormat::Apply(*db);
    // The window opens full screen when the player left it so.
    if (renderer && !o.headless && UI_Controller::StoredFullscreen()) platform.screen->RequestFullscreen(true);
    CoreScene::BuildStanding(scene);
    if (renderer) CoreScene::WarmTextFaces();

    // The game opens on its title; the lobby stands behind it, shown once the title hands over.
    Random cosmetic;
    cosmetic.Seed(o.seedGiven ? o.seed : 0);
    LobbyScreen lobby = LobbyScreen::Build(scene, &cosmetic);
    UIManagerTitle::Build(scene, SaveNotice(*db));
    WatchSaving(scene, db);
    UIManagerMain* hub = lobby.hub;
    // --stage: the run the lobby starts begins at that stage template.
    if (hub && !o.stage.empty()) hub->startStageAt = o.stage;
    // --chapter: the runs the lobby starts play that chapter.
    if (hub && o.chapter >= 0) hub->startChapter = o.chapter;
    // The bot plays as a player would, from the title through the lobby into every run.
    if (o.autoplay) scene.CreateObject("AutoPlay")->AddComponent<PlayBot>()->keysFromReplay = !o.replay.empty();
    bool botPetsLent = false;
    std::shared_ptr<SC_EquipmentItem> lentPet;

    Input& input = Input::Of(scene);
    if (recording) input.onApplied = [&](int64_t f, const InputEvent& e) { record.events.emplace_back(f, e); };
    for (const auto& [f, e] : replay.events) input.Schedule(f, e);
    size_t nextCheck = 0;
    long divergedAt = -1;
    uint64_t divergedWant = 0, divergedGot = 0;
    // A whole run of a chapter with the bot ends a little after its result shows.
    const bool wholeRun = o.headless && o.autoplay && o.chapter >= 0 && o.frames < 0 && o.replay.empty();
    constexpr long kWholeRunCap = 60L * 60 * 60 * 3;  // three hours of play
    long endAt = -1;
    std::string runOutcome;
    int runCleared = -1;
    // Without a display (a dummy video driver) there is nothing to pace for.
    const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
    const bool paced = !o.headless && !(videoDriver && std::string_view(videoDriver) == "dummy");
    const auto framePeriod = std::chrono::nanoseconds(1'000'000'000LL / 60);
    auto nextFrame = std::chrono::steady_clock::now();
    long frame = 0;
    bool running = true;
    // A screenshot that was asked for and not written fails the run, so a script sees it.
    bool screenshotTried = false, screenshotWritten = false;
    while (running) {
        if (o.frames >= 0 && frame >= o.frames) break;
        if (wholeRun && (frame >= kWholeRunCap || (endAt >= 0 && frame >= endAt))) break;
        if (!o.headless && !input.PumpSdlEvents()) break;
        if (fakeTicks) fakeTicks->set(BotSession::TicksAt(o.seed, frame + 1));
        if (fakeWall) fakeWall->set(kFakeWallStart + static_cast<double>(frame + 1) / 60.0);
        if (o.afterStep) {
            const auto t0 = std::chrono::steady_clock::now();
            scene.Step();
            o.afterStep(scene, std::chrono::steady_clock::now() - t0);
        } else {
            scene.Step();
        }
        ++frame;
        // The bot's own pet, on any profile that wears none, once the profile's load has brought
        // the owned items in: the same flags play the same game on the scratch profile and on a
        // given folder. It is taken back at the end, so a folder's profile does not keep it.
        if (o.autoplay && !botPetsLent && DB_PlayerGameData::isInited()) {
            lentPet = BotSession::WearBotPets(o.seed);
            botPetsLent = true;
        }
        if (platform.screen->quitRequested()) running = false;
        if (auto full = platform.screen->TakeFullscreenRequest(); full && renderer && !o.headless)
            platform.screen->SetFullscreenShown(renderer->SetFullscreen(*full));
        if (wholeRun && endAt < 0 && hub && hub->play.director && hub->play.director->isRunOver) {
            endAt = frame + 60;
            const UIManagerPlay* ui = hub->play.director;
            runOutcome = ui->isAllClear ? "cleared" : "died";
            runCleared = ui->stagesCleared;
        }
        if (frame % ReplayRecord::kCheckpointFrames == 0) {
            if (recording) record.digests.emplace_back(frame, scene.ComputeDigest());
            while (nextCheck < replay.digests.size() && replay.digests[nextCheck].first < frame) ++nextCheck;
            if (nextCheck < replay.digests.size() && replay.digests[nextCheck].first == frame) {
                const uint64_t got = scene.ComputeDigest();
                if (got != replay.digests[nextCheck].second && divergedAt < 0) {
                    divergedAt = frame;
                    divergedWant = replay.digests[nextCheck].second;
                    divergedGot = got;
                    running = false;
                }
                ++nextCheck;
            }
        }

        bool lastFrame = !running || (o.frames >= 0 && frame >= o.frames);
        if (renderer && (!o.headless || lastFrame)) {
            renderer->Clear(Color::Bytes(12, 16, 40));
            if (hub && hub->play.director) fielddraw::Draw(scene, *renderer);
            UIRenderer::Draw(scene, *renderer);
            if (lastFrame && !o.screenshot.empty()) {
                screenshotTried = true;
                screenshotWritten = renderer->SavePng(o.screenshot);
                if (screenshotWritten) log::Plain("[App] screenshot written to " + o.screenshot);
                else log::Error("[App] the screenshot could not be written to " + o.screenshot);
            }
            if (!o.headless) renderer->Present();
        }
        if (paced) {
            nextFrame += framePeriod;
            auto now = std::chrono::steady_clock::now();
            if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
            else if (now - nextFrame > framePeriod * 10) nextFrame = now;  // fell far behind
        }
    }
    // Closing the window or reaching the frame count is a quit: the stores are saved.
    scene.SendApplicationQuit();
    uint64_t digest = scene.ComputeDigest();
    // After the digest, which is then the same on a given folder as on the scratch one.
    if (lentPet && scratch.path.empty()) BotSession::ReturnBotPet(lentPet);
    // By play (passed stages are not clears), over every run since the start; a whole run of a
    // chapter reports the run as it ended.
    int cleared = hub ? hub->StagesClearedSoFar() : -1;
    std::string outcome = runOutcome;
    if (hub && hub->play.director && outcome.empty())
        outcome = hub->play.director->isAllClear ? "cleared" : (hub->play.director->isRunOver ? "died" : "unfinished");
    if (wholeRun && runCleared >= 0) cleared = runCleared;
    // A chapter's run that never started (the game stood before it to the end) is unfinished too.
    if (o.chapter >= 0 && o.autoplay && outcome.empty()) outcome = "unfinished";
    if (result) *result = RunResult{frame, digest, cleared, outcome, divergedAt};
    if (recording) {
        record.frames = frame;
        record.digests.emplace_back(frame, digest);
        if (!record.Write(o.record)) {
            log::Error("[App] the run's record could not be written to " + o.record);
            return 1;
        }
    }
    // The last checkpoint is the run's end, after the quit.
    if (!replay.digests.empty() && divergedAt < 0 && replay.digests.back().first == frame &&
        replay.digests.back().second != digest) {
        divergedAt = frame;
        divergedWant = replay.digests.back().second;
        divergedGot = digest;
        if (result) result->divergedAt = divergedAt;
    }
    if (divergedAt >= 0) {
        std::printf("replay diverged at frame %ld: recorded %016" PRIx64 ", played %016" PRIx64 "\n", divergedAt,
                    divergedWant, divergedGot);
        return 3;
    }
    if (!o.replay.empty()) {
        std::printf("replay matched: frames=%ld checkpoints=%zu digest=%016" PRIx64 "\n", frame, replay.digests.size(),
                    digest);
    } else if (o.headless && o.autoplay && o.chapter >= 0)
        std::printf("chapter=%d frames=%ld cleared=%d result=%s digest=%016" PRIx64 "\n", o.chapter, frame, cleared,
                    outcome.c_str(), digest);
    else if (o.headless && o.autoplay)
        std::printf("frames=%ld cleared=%d digest=%016" PRIx64 "\n", frame, cleared, digest);
    else if (o.headless)
        std::printf("frames=%ld digest=%016" PRIx64 "\n", frame, digest);
    if (!o.screenshot.empty() && !screenshotWritten) {
        if (!screenshotTried)
            log::Error("[App] no screenshot was written to " + o.screenshot + ": the last frame was never drawn");
        return 1;
    }
    return 0;
}

int Main(int argc, char** argv) {
    // A file-size limit (ulimit -f) would kill the game at the write that passes it; the
    // write fails instead, and the store handles it like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    Options o = ParseOptions(argc, argv);
    if (o.help || !o.error.empty()) {
        if (!o.error.empty()) std::fprintf(stderr, "%s\n", o.error.c_str());
        std::fputs(Usage().c_str(), o.error.empty() ? stdout : stderr);
        return o.error.empty() ? 0 : 2;
    }
    return Run(o);
}

}  // namespace qx::app
