// The application shell: flags, and headless runs that repeat exactly.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include "app/app.h"
#include "base/CS_Crypto.h"
#include "engine/resources.h"
#include "engine/settings.h"

namespace {

qx::app::Options Parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    static std::string prog = "quellix";
    argv.push_back(prog.data());
    for (auto& a : args) argv.push_back(a.data());
    return qx::app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(AppFlags, ReadsEveryFlagAndRefusesBadOnes) {
    auto o = Parse({"--headless", "--frames", "120", "--seed", "-7", "--screenshot", "a.png", "--data-dir", "/tmp/x",
                    "--log", "LOG_UI", "--server", "http://127.0.0.1:8080"});
    EXPECT_TRUE(o.error.empty());
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, -7);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.logTopics, std::vector<std::string>{"LOG_UI"});
    EXPECT_EQ(o.server, "http://127.0.0.1:8080");
    EXPECT_EQ(Parse({"--headless"}).frames, 600);  // a headless run always ends
    EXPECT_FALSE(o.autoplay);
    EXPECT_TRUE(Parse({"--autoplay"}).autoplay);
    // A chapter with the bot headless is a whole run: it has no frame count of its own.
    auto whole = Parse({"--headless", "--autoplay", "--chapter", "7"});
    EXPECT_EQ(whole.chapter, 7);
    EXPECT_EQ(whole.frames, -1);
    EXPECT_EQ(Parse({"--headless", "--chapter", "0"}).frames, 600);
    EXPECT_EQ(Parse({"--record", "r.txt"}).record, "r.txt");
    EXPECT_EQ(Parse({"--replay", "r.txt"}).replay, "r.txt");

    // The edges of what each flag takes are read as given.
    EXPECT_EQ(Parse({"--frames", "0"}).frames, 0);
    EXPECT_EQ(Parse({"--headless", "--frames", "0"}).frames, 0);  // zero frames is not "unset"
    EXPECT_EQ(Parse({"--frames", "9223372036854775807"}).frames, 9223372036854775807L);
    EXPECT_EQ(Parse({"--seed", "2147483647"}).seed, 2147483647);
    EXPECT_EQ(Parse({"--seed", "-2147483648"}).seed, -2147483647 - 1);
    EXPECT_EQ(Parse({"--seed", "0"}).seed, 0);
    EXPECT_TRUE(Parse({"--seed", "0"}).seedGiven);
    for (std::string url : {"https://example.org", "http://localhost:8080/api/", "http://[::1]:9000",
                            "HTTP://10.0.0.1?x=1", "http://u@host:1", "http://host:65535#top"}) {
        auto parsed = Parse({"--server", url});
        EXPECT_TRUE(parsed.error.empty()) << url << ": " << parsed.error;
        EXPECT_EQ(parsed.server, url);
    }
    std::string longestUrl = "http://h/" + std::string(2048 - 9, 'a');
    EXPECT_EQ(Parse({"--server", longestUrl}).server, longestUrl);

    // Each bad value is refused with a line that names its flag, never cut, clamped or
    // replaced by a default.
    std::string tooLongUrl = longestUrl + "a";
    std::string hugeUrl = "http://h/" + std::string(100 * 1024, 'a');
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--frames"},
             {"--autoplay", "3"},
             {"--frames", "ten"},
             {"--frames", "-3"},
             {"--frames", ""},
             {"--frames", " 5"},
             {"--frames", "5 "},
             {"--frames", "+5"},
             {"--frames", "9223372036854775808"},  // one past the largest
             {"--frames", "99999999999999999999999"},
             {"--seed", "1.5"},
             {"--seed", "2147483648"},
             {"--seed", "-2147483649"},
             {"--seed", "4294967297"},  // would alias seed 1
             {"--seed", "4294967289"},  // would alias seed -7
             {"--seed", "0x10"},
             {"--seed", ""},
             {"--screenshot", ""},
             {"--data-dir", ""},
             {"--stage", ""},
             {"--server", ""},
             {"--server", "file:///etc/passwd"},
             {"--server", "127.0.0.1:8080"},
             {"--server", "ftp://host"},
             {"--server", "http://"},
             {"--server", "https:///path"},
             {"--server", "http://:8080"},
             {"--server", "http://host:"},
             {"--server", "http://host:0"},
             {"--server", "http://host:65536"},
             {"--server", "http://host:80x"},
             {"--server", "http://[::1"},
             {"--server", "http://host/a b"},
             {"--server", "http://host/\ta"},
             {"--server", "http://host/\r\nX-Evil: 1"},
             {"--server", "http://host/\x7f"},
             {"--server", tooLongUrl},
             {"--server", hugeUrl},
             {"--chapter", "-1"},
             {"--chapter", "11"},
             {"--chapter", "1.0"},
             {"--chapter"},
             {"--record", ""},
             {"--replay", ""},
             {"--record", "a", "--replay", "b"},
             {"--windowed"}}) {
        auto parsed = Parse(bad);
        std::string what = bad[0] + (bad.size() > 1 ? " \"" + bad[1].substr(0, 40) + "\"" : "");
        EXPECT_FALSE(parsed.error.empty()) << what;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << what;
        if (bad[0] != "--autoplay" && bad[0] != "--windowed") {
            EXPECT_EQ(parsed.error.rfind(bad[0], 0), 0u) << what << ": " << parsed.error;
        }
        EXPECT_TRUE(parsed.server.empty() && parsed.screenshot.empty() && parsed.dataDir.empty()) << what;
        EXPECT_FALSE(parsed.seedGiven) << what;
    }
    // A record replays offline from the chapter's start, so what it cannot hold is refused.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--record", "r", "--server", "http://127.0.0.1:9"},
                                         {"--server", "http://127.0.0.1:9", "--record", "r"},
                                         {"--record", "r", "--stage", "Prefabs/Chapter/Chapter001/StageController_C01_010A"},
                                         {"--data-dir", "d", "--record", "r"},
                                         {"--record", "r", "--data-dir", "d"}})
        EXPECT_EQ(Parse(bad).error.rfind("--record", 0), 0u) << bad[0] << " " << bad[2];
    // Its replay the same: a folder's profile would play another game and keep the replayed
    // run's progress.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--replay", "r", "--data-dir", "d"},
                                         {"--data-dir", "d", "--replay", "r"},
                                         {"--replay", "r", "--server", "http://127.0.0.1:9"},
                                         {"--replay", "r", "--stage", "Prefabs/Chapter/Chapter001/StageController_C01_010A"}}) {
        const auto parsed = Parse(bad);
        EXPECT_EQ(parsed.error.rfind("--replay", 0), 0u) << bad[0] << " " << bad[2] << ": " << parsed.error;
    }
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("quellix-app-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    qx::app::RunResult Play(int seed, long frames, std::string screenshot = "", bool autoplay = false,
                            int exitCode = 0) {
        qx::app::Options o;
        o.autoplay = autoplay;
        o.headless = true;
        o.frames = frames;
        o.seed = seed;
        o.seedGiven = true;
        // An autoplay run makes a fresh folder of its own when given none.
        if (!autoplay) o.dataDir = dir.string();
        o.screenshot = std::move(screenshot);
        qx::app::RunResult r;
        EXPECT_EQ(qx::app::Run(o, &r), exitCode);
        return r;
    }
    std::filesystem::path dir;
};

TEST_F(HeadlessRun, SameSeedSameDigestOtherSeedOtherDigest) {
    // Each on a fresh folder: a later start on the same device is another game (its title
    // counts the starts, its login knows the player).
    auto a = Play(7, 240);
    std::filesystem::remove_all(dir);
    auto b = Play(7, 240);
    std::filesystem::remove_all(dir);
    auto c = Play(8, 240);
    EXPECT_EQ(a.frames, 240);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.screens, b.screens);
    // Still on the title without the bot: no field yet, so the seed shows on the screens alone.
    EXPECT_EQ(a.digest, c.digest);
    EXPECT_NE(a.screens, c.screens);
    // The profile store was made in the data folder.
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
}

// --stage starts the bot's run at that stage template; a path that names no stage template
// (none at all, or one without a stage driver) is refused before anything starts.
TEST_F(HeadlessRun, StageFlagStartsTheRunThereOrIsRefused) {
    qx::app::Options o;
    o.headless = o.autoplay = true;
    o.frames = 1500;
    o.seed = 3;
    o.seedGiven = true;
    o.stage = "Prefabs/Chapter/Chapter001/StageController_C01_010A";
    qx::app::RunResult r;
    EXPECT_EQ(qx::app::Run(o, &r), 0);
    EXPECT_EQ(r.cleared, 1);  // the chapter's boss, beaten by the bot
    for (const char* bad : {"Prefabs/Chapter/Chapter001/StageController_C01_999A", "Prefabs/Boss/Boss_Base"}) {
        o.stage = bad;
        r = {};
        EXPECT_EQ(qx::app::Run(o, &r), 2) << bad;
        EXPECT_EQ(r.frames, 0) << bad;
    }
}

TEST_F(HeadlessRun, WritesAScreenshotOfTheLastFrame) {
    auto png = dir / "start.png";
    std::filesystem::create_directories(dir);
    Play(3, 30, png.string());
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    // A screenshot that cannot be written (its folder is missing), or whose frame is never
    // drawn, fails the run; the run itself still plays its frames.
    auto nowhere = dir / "missing" / "shot.png";
    EXPECT_EQ(Play(3, 30, nowhere.string(), false, 1).frames, 30);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    Play(3, 0, (dir / "never.png").string(), false, 1);
}

// The sound mixer, the picture writer and the network library are opened when first needed:
// a headless run offline maps none of them, and the first screenshot brings the picture
// writer in. (Each test runs in a process of its own.)
TEST_F(HeadlessRun, LibrariesOfSoundPicturesAndTheNetworkLoadOnlyWhenNeeded) {
    auto mapped = [](const char* name) {
        std::ifstream maps("/proc/self/maps");
        std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
        return all.find(name) != std::string::npos;
    };
    Play(3, 60, "", true);
    for (const char* lib : {"libSDL2_mixer", "libSDL2_image", "libcurl"}) EXPECT_FALSE(mapped(lib)) << lib;
    std::filesystem::create_directories(dir);
    Play(3, 2, (dir / "shot.png").string());
    EXPECT_TRUE(mapped("libSDL2_image"));
    EXPECT_FALSE(mapped("libSDL2_mixer"));
    EXPECT_FALSE(mapped("libcurl"));
}

// The window, input and font libraries (SDL2 and SDL_ttf, with some fifty behind them) are not
// loaded with the program either: asking whether SDL's video is started loads nothing, and a
// headless run brings them in for its text. (Each test runs in a process of its own.)
TEST_F(HeadlessRun, TheWindowAndFontLibrariesLoadWhenFirstUsed) {
    auto mapped = [](const char* name) {
        std::ifstream maps("/proc/self/maps");
        std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
        return all.find(name) != std::string::npos;
    };
    for (const char* lib : {"libSDL2-2.0", "libSDL2_ttf", "libfreetype", "libX11"}) EXPECT_FALSE(mapped(lib)) << lib;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_FALSE(mapped("libSDL2-2.0"));
    const auto r = Play(3, 600, "", true);
    EXPECT_EQ(r.frames, 600);
    for (const char* lib : {"libSDL2-2.0", "libSDL2_ttf", "libfreetype"}) EXPECT_TRUE(mapped(lib)) << lib;
}

TEST_F(HeadlessRun, TheBotClearsStagesAndTwoRunsAgree) {
    auto a = Play(3, 6000, "", true);
    auto b = Play(3, 6000, "", true);
    EXPECT_EQ(a.frames, 6000);
    EXPECT_GE(a.cleared, 2);
    EXPECT_EQ(a.cleared, b.cleared);
    EXPECT_EQ(a.digest, b.digest);
    // Without the bot, in its first second the game is still on its title: no run yet.
    EXPECT_EQ(Play(3, 60).cleared, -1);
}

TEST_F(HeadlessRun, TheBotClearsTheFirstFiveStagesByPlayAndSaysSoInOneLine) {
    ::testing::internal::CaptureStdout();
    auto r = Play(3, 20000, "", true);
    std::string out = ::testing::internal::GetCapturedStdout();
    // The angel slot among them is passed over, not cleared: these are five played clears.
    EXPECT_GE(r.cleared, 5);
    char digests[64];
    std::snprintf(digests, sizeof digests, "digest=%016" PRIx64 " screens=%016" PRIx64, r.digest, r.screens);
    EXPECT_EQ(out, "frames=20000 cleared=" + std::to_string(r.cleared) + " " + digests + "\n");
}

TEST_F(HeadlessRun, AScreenshotDuringPlayShowsTheField) {
    // The same frame with and without a run: the field replaces the start screen. (What the
    // field's picture holds is checked pixel by pixel with the field drawing.)
    auto field = dir / "field.png", start = dir / "start.png";
    std::filesystem::create_directories(dir);
    Play(3, 900, field.string(), true);
    Play(3, 900, start.string());
    ASSERT_TRUE(std::filesystem::exists(field));
    ASSERT_TRUE(std::filesystem::exists(start));
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string a = read(field), b = read(start);
    EXPECT_GT(a.size(), 1000u);
    EXPECT_NE(a, b);
}

}  // namespace

#include <grp.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "app/save_notice.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/platform/data_folder.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/store/pref_database.h"
#include "engine/store/pref_format.h"
#include "engine/audio/recording_backend.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/store/faulty_vfs.h"
#include "lobby/UIManagerTitle.h"
#include "texts/TD.h"

namespace {

// What the title says about the saved data, for each state the store can be in.
TEST(TitleNotice, EveryTroubleWithTheSaveIsShown) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "qx_notice_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    const qx::PrefKey key = qx::DerivePrefKey("notice test");
    qx::log::Capture quiet;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<qx::PrefDatabase>(const fs::path& folder)> make;
        std::vector<std::string> shown;  // empty: no notice at all
    };
    auto open = [&](const fs::path& folder) { return std::make_unique<qx::PrefDatabase>(qx::PrefDatabase::FileIn(folder), key); };
    auto saved = [&](const fs::path& folder, const qx::PrefKey& k) {
        qx::PrefDatabase db(qx::PrefDatabase::FileIn(folder), k);
        db.encrypted().SetInt("coins", 5);
        db.Save();
    };
    auto withFormat = [](qx::PrefDatabase& db, int stored, bool failingStep) {
        db.plain().SetInt("FORMAT", stored);
        qx::PrefFormat f;
        f.versionKey = "FORMAT";
        f.current = 2;
        f.steps.push_back([failingStep](qx::PrefDatabase&, std::string& why) {
            why = "a value of an unknown form";
            return !failingStep;
        });
        qx::ApplyFormat(db, f);
    };
    const Case cases[] = {
        {"all well", [&](const fs::path& f) { return open(f); }, {}},
        {"a damaged file",
         [&](const fs::path& f) {
             fs::create_directories(f);
             std::ofstream(qx::PrefDatabase::FileIn(f)) << std::string(4096, 'x');
             return open(f);
         },
         {"could not be read and was set aside", "not a database"}},
        {"values under another key",
         [&](const fs::path& f) {
             saved(f, qx::DerivePrefKey("the key before"));
             return open(f);
         },
         {"Saved values that could not be opened: 1 (", "store key", "kept in a copy", "prefs.db.unopened-1"}},
        {"a full disk at start",
         [&](const fs::path& f) {
             saved(f, key);
             qxtest::FaultyVfs vfs;
             qxtest::FaultyVfs::full = true;
             return open(f);
         },
         {"can be read but not written right now (is the disk full?)", "Progress will not be saved.",
          "disk I/O error"}},
        {"values under another key on a full disk",
         [&](const fs::path& f) {
             saved(f, qx::DerivePrefKey("the key before"));
             qxtest::FaultyVfs vfs;
             qxtest::FaultyVfs::full = true;
             return open(f);
         },
         {"Saved values that could not be opened: 1 (", "They are kept in the save as they were.",
          "can be read but not written right now"}},
        {"a folder that cannot be written",
         [&](const fs::path& f) {
             auto db = open(f);
             // The state a read-only folder leaves (the store's own tests make one for real).
             db->SetReadOnly(qx::PrefDatabase::ReadOnly::NotWritable, "the folder cannot be written: Permission denied");
             return db;
         },
         {"cannot be written. Progress will not be saved.", "Permission denied"}},
        {"a newer save",
         [&](const fs::path& f) {
             auto db = open(f);
             withFormat(*db, 3, false);
             return db;
         },
         {"newer version of the game", "Progress will not be saved."}},
        {"a save that cannot be carried forward",
         [&](const fs::path& f) {
             auto db = open(f);
             withFormat(*db, 1, true);
             return db;
         },
         {"could not be brought up to date", "Progress will not be saved.", "unknown form"}},
        {"no file at all",
         [&](const fs::path& f) {
             std::ofstream(f.string() + "-blocker") << "x";
             return open(fs::path(f.string() + "-blocker") / "quellix");
         },
         {"No save file could be used. Progress will not be saved."}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qx::Scene scene;
        TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::ENG);
        auto db = c.make(dir / std::to_string(n++));
        std::string notice = qx::app::SaveNotice(*db);
        for (const std::string& text : c.shown) EXPECT_NE(notice.find(text), std::string::npos) << notice;
        UIManagerTitle::Build(scene, notice);
        qx::Object* label = scene.Find("Label_Notice");
        if (c.shown.empty()) {
            EXPECT_EQ(notice, "");
            EXPECT_EQ(label, nullptr);
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetComponent<qx::UILabel>()->text(), notice);
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The game on a data folder: one copy at a time, the format version written, a newer save
// and a folder that cannot be written both played without a write.
class DataFolderRun : public HeadlessRun {
protected:
    int RunIn(long frames, bool autoplay = true) {
        qx::app::Options o;
        o.headless = true;
        o.autoplay = autoplay;
        o.frames = frames;
        o.seed = 3;
        o.seedGiven = true;
        o.dataDir = dir.string();
        ::testing::internal::CaptureStdout();
        int rc = qx::app::Run(o);
        ::testing::internal::GetCapturedStdout();
        return rc;
    }
    // Every row of the preference file, as an outside program reads it.
    std::map<std::pair<int, std::string>, std::string> Rows() {
        std::map<std::pair<int, std::string>, std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(qx::PrefDatabase::FileIn(dir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT ns, key, CAST(value AS BLOB) FROM prefs", -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                rows[{sqlite3_column_int(st, 0), reinterpret_cast<const char*>(sqlite3_column_text(st, 1))}] =
                    std::string(static_cast<const char*>(sqlite3_column_blob(st, 2)), sqlite3_column_bytes(st, 2));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return rows;
    }
    // The store under the game's own key, as the game opens it.
    std::unique_ptr<qx::PrefDatabase> Store() {
        qx::Settings settings;
        settings.Load(qx::Resources::ContentDir() + "/config/settings.json", "");
        return std::make_unique<qx::PrefDatabase>(qx::PrefDatabase::FileIn(dir),
                                                  qx::DerivePrefKey(settings.GetString("store.key")));
    }
    int StoredFormat() { return Store()->plain().GetInt("PROFILE_FORMAT_VERSION", -1); }
};

TEST_F(DataFolderRun, ASecondCopyOnTheSameDataFolderRefusesInOneLine) {
    std::filesystem::create_directories(dir);
    // The first copy, running.
    qx::DataFolderLock first = qx::DataFolderLock::Acquire(dir.string());
    ASSERT_EQ(first.state(), qx::DataFolderLock::State::Held);
    ::testing::internal::CaptureStderr();
    int rc = RunIn(30, false);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(rc, 0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("another copy of the game is already running"), std::string::npos) << err;
    EXPECT_NE(err.find(dir.string()), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(qx::PrefDatabase::FileIn(dir)));  // the second copy touched nothing
}

TEST_F(DataFolderRun, TheFormatIsWrittenAndANewerSaveIsPlayedWithoutAWrite) {
    ASSERT_EQ(RunIn(3000), 0);
    EXPECT_EQ(StoredFormat(), 1);
    auto first = Rows();
    ASSERT_EQ(RunIn(3000), 0);
    auto second = Rows();
    EXPECT_NE(first, second);  // a run of the bot changes the profile

    {
        auto db = Store();
        db->plain().SetInt("PROFILE_FORMAT_VERSION", 2);
        ASSERT_TRUE(db->Save());
    }
    auto newer = Rows();
    ASSERT_EQ(RunIn(3000), 0);
    EXPECT_EQ(Rows(), newer);
    EXPECT_EQ(StoredFormat(), 2);
}

// The program ends a headless run offline without tearing the game down. The folder's store
// holds what a full teardown leaves there, the writes after the quit included (the bot's lent
// pet taken back), and a bot's scratch folder is gone.
TEST_F(DataFolderRun, TheProgramsQuickEndSavesWhatATeardownSavesAndLeavesNoScratchFolder) {
    // The program's own entry in a child process, as a script starts it.
    auto runProgram = [](std::vector<std::string> args, const std::filesystem::path& tmp) {
        const pid_t child = fork();
        if (child == 0) {
            setenv("TMPDIR", tmp.c_str(), 1);
            if (!std::freopen("/dev/null", "w", stdout)) _exit(90);
            std::vector<char*> argv;
            static std::string prog = "quellix";
            argv.push_back(prog.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            _exit(qx::app::Main(static_cast<int>(argv.size()) - 1, argv.data()));
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // The rows as the game reads them: sealed values are sealed afresh at every write.
    auto profile = [&] {
        std::map<std::pair<int, std::string>, std::string> rows = Rows();
        auto store = Store();
        for (auto& [key, value] : rows)
            if (key.first == 1)
                value = store->encrypted().GetString(key.second, "?") + "|" +
                        std::to_string(store->encrypted().GetLong(key.second, -1));
        return rows;
    };
    // The files left in the folder: the store closed as at a teardown leaves no log beside it.
    auto files = [&] {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    };
    ASSERT_EQ(RunIn(900), 0);
    const auto tornDown = profile();
    const auto tornDownFiles = files();
    ASSERT_FALSE(tornDown.empty());
    std::filesystem::remove_all(dir);
    ASSERT_EQ(runProgram({"--headless", "--autoplay", "--seed", "3", "--frames", "900", "--data-dir", dir.string()}, "/tmp"), 0);
    EXPECT_EQ(files(), tornDownFiles);
    EXPECT_EQ(profile(), tornDown);

    const std::filesystem::path tmp = dir.string() + "-tmp";
    std::filesystem::create_directories(tmp);
    EXPECT_EQ(runProgram({"--headless", "--autoplay", "--seed", "3", "--frames", "300"}, tmp), 0);
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the scratch folder was left behind";
    std::filesystem::remove_all(tmp);
}

TEST_F(DataFolderRun, AFolderThatCannotBeWrittenIsPlayedOnTheSavedProfile) {
    namespace fs = std::filesystem;
    ASSERT_EQ(RunIn(3000), 0);
    auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    // As a user the permission bits stop (the super-user passes them all).
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(out[0]);
        std::string failure;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            failure = "cannot become an unprivileged user";
        } else {
            qx::log::SetEcho(false);
            qx::log::Capture capture;
            if (RunIn(3000) != 0) failure += "the run failed; ";
            if (capture.text().find("the saved data is loaded read-only") == std::string::npos)
                failure += "not loaded read-only: " + capture.text();
        }
        if (!failure.empty() && write(out[1], failure.data(), failure.size()) < 0) _exit(2);
        _exit(0);
    }
    close(out[1]);
    std::string failure;
    char buf[512];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) failure.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Rows(), rows);
}

}  // namespace

// ---- whole runs and their records -----------------------------------------------------------

namespace {

qx::app::RunResult RunWith(qx::app::Options o, int expectCode = 0) {
    qx::app::RunResult r;
    EXPECT_EQ(qx::app::Run(o, &r), expectCode);
    return r;
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("qx_app_" + std::to_string(::getpid()) + "_" + name)).string();
}

}  // namespace

TEST(WholeRun, AChapterRunEndsWithItsResultInOneLineTheSameTwice) {
    qx::app::Options o;
    o.headless = o.autoplay = true;
    o.chapter = 0;
    o.seed = 3;
    o.seedGiven = true;
    ::testing::internal::CaptureStdout();
    auto a = RunWith(o);
    std::string first = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    auto b = RunWith(o);
    std::string second = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(first, second);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.screens, b.screens);
    EXPECT_TRUE(a.result == "cleared" || a.result == "died") << a.result;
    if (a.result == "cleared") {
        // A new player's run: the intro at stage 1 and the ten stages after it, all by play.
        EXPECT_EQ(a.cleared, 11);
    }
    char digests[64];
    std::snprintf(digests, sizeof digests, "digest=%016" PRIx64 " screens=%016" PRIx64, a.digest, a.screens);
    EXPECT_EQ(first, "chapter=0 frames=" + std::to_string(a.frames) + " cleared=" + std::to_string(a.cleared) +
                         " result=" + a.result + " " + digests + "\n");
}

// A record replays to the same digests, whether it was made headless or in the window (the
// window path as the app runs it, on a display-less video driver: offline and unpaced like the
// replay), played by the bot or left without input; and a record whose input was changed is
// caught at the first checkpoint after the change.
TEST(Replay, RecordsFromHeadlessAndTheWindowReplayAndAChangedOneIsCaught) {
    struct Case {
        bool window, autoplay;
        long frames;
    };
    for (Case c : {Case{false, true, 1800}, Case{true, true, 1800}, Case{true, false, 600}}) {
        const std::string name = std::string(c.window ? "window" : "headless") + (c.autoplay ? "-bot" : "-idle");
        SCOPED_TRACE(name);
        const std::string file = TempPath(name + ".rec");
        qx::app::Options rec;
        rec.headless = !c.window;
        rec.autoplay = c.autoplay;
        rec.frames = c.frames;  // with the bot: the title, the lobby, the start room and a first stage
        rec.seed = 5;
        rec.seedGiven = true;
        rec.record = file;
        if (c.window) setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto recorded = RunWith(rec);
        if (c.window) unsetenv("SDL_VIDEODRIVER");
        if (c.autoplay) {
            ASSERT_GT(recorded.cleared, 0) << "the run played";
        }

        qx::app::Options play;
        play.replay = file;
        ::testing::internal::CaptureStdout();
        auto replayed = RunWith(play);
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(replayed.digest, recorded.digest);
        EXPECT_EQ(replayed.screens, recorded.screens);
        EXPECT_EQ(replayed.frames, recorded.frames);
        EXPECT_EQ(replayed.divergedAt, -1);
        const std::string matched = "replay matched: frames=" + std::to_string(c.frames) +
                                    " checkpoints=" + std::to_string(c.frames / 120 + 1) + " ";
        EXPECT_EQ(out.rfind(matched, 0), 0u) << out;
        if (!c.autoplay) {
            std::filesystem::remove(file);
            continue;
        }

        // Move the first key press one frame earlier: the replay stops where it parts.
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string body = text.str();
        size_t at = body.find("\ne ");
        ASSERT_NE(at, std::string::npos);
        size_t numberAt = at + 3, numberEnd = body.find(' ', numberAt);
        long frame = std::stol(body.substr(numberAt, numberEnd - numberAt));
        body.replace(numberAt, numberEnd - numberAt, std::to_string(frame - 1));
        const std::string changed = file + ".changed";
        std::ofstream(changed) << body;
        play.replay = changed;
        ::testing::internal::CaptureStdout();
        auto parted = RunWith(play, 3);
        ::testing::internal::GetCapturedStdout();
        EXPECT_GE(parted.divergedAt, frame - 1);
        EXPECT_LE(parted.divergedAt, ((frame - 1) / 120 + 1) * 120 + 120);
        // A checkpoint whose screens digest alone differs is caught there too.
        std::string screensChanged = text.str();
        const size_t d600 = screensChanged.find("\nd 600 ");
        ASSERT_NE(d600, std::string::npos);
        const size_t lastDigit = screensChanged.find('\n', d600 + 1) - 1;
        screensChanged[lastDigit] = screensChanged[lastDigit] == '0' ? '1' : '0';
        std::ofstream(changed) << screensChanged;
        ::testing::internal::CaptureStdout();
        auto screensParted = RunWith(play, 3);
        const std::string said = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(screensParted.divergedAt, 600);
        EXPECT_EQ(said.rfind("replay diverged at frame 600: recorded digest=", 0), 0u) << said;
        std::filesystem::remove(file);
        std::filesystem::remove(changed);
    }
    // A file that is no record is refused before anything runs.
    const std::string junk = TempPath("junk.rec");
    std::ofstream(junk) << "not a record\n";
    qx::app::Options bad;
    bad.replay = junk;
    EXPECT_EQ(qx::app::Run(bad), 2);
    std::filesystem::remove(junk);
}

// Without --server the window game plays offline as a headless run does: it contacts no address,
// not even one the data folder's settings name.
TEST(Offline, TheWindowGameWithoutAServerContactsNoAddress) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    socklen_t len = sizeof at;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port));

    qx::Settings::Current() = qx::Settings();
    qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
    const std::string dir = TempPath("offline_window");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/settings.json")
        << "{\"server.base_url_cipher\": \""
        << CS_Crypto::EncryptString(url, CS_Crypto::SettingKey("game_server"), CS_Crypto::SettingIV("game_server"))
        << "\"}\n";

    qx::app::Options o;
    o.frames = 150;  // the title's login and its start check (about frame 60)
    o.dataDir = dir;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RunWith(o);
    unsetenv("SDL_VIDEODRIVER");
    pollfd p{listener, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 300), 0) << "a connection reached " << url;
    ::close(listener);
    std::filesystem::remove_all(dir);
}
