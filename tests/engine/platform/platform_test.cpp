// The platform stand-ins: data folder, device id, language, clocks, clipboard, URL opener,
// screen, haptics and the per-scene platform object.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/platform/platform.h"

namespace fs = std::filesystem;
using namespace qx;

namespace {

// A fresh folder under the system temp folder, removed afterwards.
class TempDir {
public:
    // Builds a name from the process id and a per-process counter, such as qx_platform_1234_0 and
    // then qx_platform_1234_1, so that test programs running side by side and several TempDirs in
    // one program do not collide.
    TempDir() {
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("qx_platform_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids are reused, so a folder left by an earlier run may already have this name.
        // Tests here rely on starting empty, for example when they check that a lock leaves no
        // file behind.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Only joins the names and creates nothing on disk, so a test can use it to name a path that
    // must not exist yet.
    fs::path operator/(const std::string& s) const { return path_ / s; }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller and not as an exception.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFolder, ResolvesFromOverrideThenXdgThenHome) {
    struct Case {
        const char* overrideDir;
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // Each row removes one source. An empty or relative XDG_DATA_HOME counts as not set and HOME
    // is used; with neither variable the result is a relative folder name. The environment comes
    // from FixedEnv, so the variables of the machine running the test play no part.
    const Case cases[] = {
        {"/tmp/mine", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/tmp/mine"},
        {"", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}}, "/x/data/quellix"},
        {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/quellix"},
        {"", {{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/h"}}, "/h/.local/share/quellix"},
        {"", {}, "quellix-data"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFolder::Resolve(c.overrideDir, FixedEnv(c.env)).path(), c.expected) << c.expected;
}

TEST(DataFolder, CreatesNestedFolderOnDemandAndReportsFailure) {
    TempDir tmp;
    DataFolder folder((tmp / "a/b/quellix").string());
    // Constructing a DataFolder must leave the disk alone; only EnsureExists makes the folder,
    // along with its missing parents a and b.
    EXPECT_FALSE(fs::exists(folder.path()));
    EXPECT_TRUE(folder.EnsureExists());
    EXPECT_TRUE(fs::is_directory(folder.path()));
    EXPECT_EQ(folder.File("device_id"), (tmp / "a/b/quellix/device_id").string());

    // A plain file where the folder should be: refused with a log line, not thrown.
    std::ofstream(tmp / "blocker") << "x";
    log::Capture capture;
    EXPECT_FALSE(DataFolder((tmp / "blocker/sub").string()).EnsureExists());
    EXPECT_GE(capture.lines(), 1);
}

TEST(DataFolderLock, OneHolderAtATimeInThisProcessOrAnother) {
    TempDir tmp;
    const std::string folder = tmp.str();
    {
        // The inner block sets the lock's lifetime: the checks after it depend on both lock
        // objects having been destroyed at its closing brace.
        DataFolderLock first = DataFolderLock::Acquire(folder);
        ASSERT_EQ(first.state(), DataFolderLock::State::Held) << first.why();
        // A second open of the folder in this process is refused too.
        EXPECT_EQ(DataFolderLock::Acquire(folder).state(), DataFolderLock::State::Busy);
        // So is another process.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child reports through its exit code, 0 for Busy and 1 for anything else. It must
        // leave with _exit: a normal return would run the TempDir destructor in the child and
        // delete the folder the parent is still using, and would carry on running the tests a
        // second time.
        if (child == 0) _exit(DataFolderLock::Acquire(folder).state() == DataFolderLock::State::Busy ? 0 : 1);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first; a
        // child killed by a signal then counts as a failure.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // A moved lock is still the one lock.
        DataFolderLock moved = std::move(first);
        // Both objects are still alive here, and the emptied one is destroyed last. Neither the
        // move nor that second destruction may release the folder early or twice.
        EXPECT_EQ(DataFolderLock::Acquire(folder).state(), DataFolderLock::State::Busy);
    }
    // Released with its holder; no file is left in the folder.
    EXPECT_EQ(DataFolderLock::Acquire(folder).state(), DataFolderLock::State::Held);
    EXPECT_TRUE(fs::is_empty(folder));

    // A folder that does not exist is told apart from one in use: the state is Unavailable, not
    // Busy, and why() names the path.
    DataFolderLock missing = DataFolderLock::Acquire((tmp / "absent").string());
    EXPECT_EQ(missing.state(), DataFolderLock::State::Unavailable);
    EXPECT_NE(missing.why().find("absent"), std::string::npos);
}

TEST(DeviceId, IsMadeOnceAndKeptAcrossStarts) {
    TempDir tmp;
    DataFolder folder((tmp / "data").string());
    // The temporary FileDeviceId is gone at the end of this statement, so the later match can only
    // come through the disk. The data folder does not exist beforehand either; asking for the id
    // has to create it.
    std::string first = FileDeviceId(folder).UniqueId();
    EXPECT_TRUE(IsValidDeviceId(first)) << first;
    // A new start reads the same id back from the file.
    FileDeviceId again(folder);
    EXPECT_EQ(again.UniqueId(), first);
    // The file holds the id and one line feed, while UniqueId returns the id without it.
    EXPECT_EQ(ReadAll(again.filePath()), first + "\n");
    // Another device (another folder) gets another id.
    EXPECT_NE(FileDeviceId(DataFolder((tmp / "other").string())).UniqueId(), first);
}

TEST(DeviceId, DamagedFileIsReplacedByAValidId) {
    TempDir tmp;
    DataFolder folder(tmp.str());
    std::ofstream(folder.File("device_id")) << "not-an-id";
    // Capturing has to start before UniqueId is called, since the damage is reported while the
    // file is being read.
    log::Capture capture;
    FileDeviceId id(folder);
    std::string value = id.UniqueId();
    EXPECT_TRUE(IsValidDeviceId(value));
    // A second object must find the replacement on disk. If the new id were kept only in memory,
    // this one would meet the damaged file again and make a different id.
    EXPECT_EQ(FileDeviceId(folder).UniqueId(), value);
    EXPECT_NE(capture.text().find("damaged"), std::string::npos);
}

TEST(DeviceId, ValidityCheck) {
    // A valid id is exactly 32 lowercase hexadecimal digits. The refused ones each break one part
    // of that: capital letters, 31 characters, and a final g.
    EXPECT_TRUE(IsValidDeviceId("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(IsValidDeviceId("0123456789ABCDEF0123456789abcdef"));
    EXPECT_FALSE(IsValidDeviceId("0123456789abcdef0123456789abcde"));
    EXPECT_FALSE(IsValidDeviceId("0123456789abcdef0123456789abcdeg"));
    EXPECT_NE(NewRandomDeviceId(), NewRandomDeviceId());
}

TEST(Language, FromLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // The encoding after a dot and the modifier after an at sign are ignored, as is letter case,
    // and a hyphen separates as well as an underscore. For zh the script decides first, then the
    // region; with neither, plain Chinese is the answer. The language code must match whole, so
    // eng is not taken for en.
    const Case cases[] = {
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"en_US.UTF-8", SystemLanguage::English},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"de_DE@euro", SystemLanguage::German},
        {"fr_CA", SystemLanguage::French},
        {"es", SystemLanguage::Spanish},
        {"it_IT.UTF-8", SystemLanguage::Italian},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},
        {"be_BY.UTF-8", SystemLanguage::Belarusian},
        {"sv_SE.UTF-8", SystemLanguage::Swedish},
        {"sv_FI", SystemLanguage::Swedish},
        {"hu_HU", SystemLanguage::Hungarian},
        {"ro_RO.UTF-8", SystemLanguage::Romanian},
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"lt_LT", SystemLanguage::Lithuanian},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK.Big5-HKSCS", SystemLanguage::ChineseTraditional},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh_Hant", SystemLanguage::ChineseTraditional},
        {"ZH-hant-cn", SystemLanguage::ChineseTraditional},  // the script beats the region
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"eng", SystemLanguage::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFromLocale(c.locale), c.expected)
            << c.locale << " gave " << LanguageName(LanguageFromLocale(c.locale));
}

TEST(Language, EnvironmentOrderIsLcAllThenLcMessagesThenLang) {
    EXPECT_EQ(LanguageFromEnvironment(FixedEnv({{"LC_ALL", "ja_JP"}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "de_DE"}})),
              SystemLanguage::Japanese);
    // An empty LC_ALL counts as not set, so the search moves on to LC_MESSAGES and does not stop
    // with Unknown.
    EXPECT_EQ(LanguageFromEnvironment(FixedEnv({{"LC_ALL", ""}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "de_DE"}})),
              SystemLanguage::Korean);
    EXPECT_EQ(LanguageFromEnvironment(FixedEnv({{"LANG", "zh_TW.UTF-8"}})), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(LanguageFromEnvironment(FixedEnv({})), SystemLanguage::Unknown);
    EXPECT_EQ(EnvLanguageSource(FixedEnv({{"LANG", "fr_FR"}})).Language(), SystemLanguage::French);
}

TEST(WallClock, LocalTimeAddsTheOffset) {
    FakeWallClock fake(1700000000.25, 9 * 3600);
    EXPECT_DOUBLE_EQ(fake.LocalSecondsSince1970(), 1700000000.25 + 32400);
    fake.advance(1.5);
    // setOffset replaces the nine hours and does not add to them. With the 1.5 seconds advanced,
    // UTC is 1700000001.75, and the local time is that less 18000.
    fake.setOffset(-5 * 3600);
    EXPECT_DOUBLE_EQ(fake.LocalSecondsSince1970(), 1700000001.75 - 18000);
}

TEST(WallClock, SystemOffsetFollowsTheTimeZone) {
    const char* saved = std::getenv("TZ");
    // The value is copied because the setenv calls below may invalidate the pointer from getenv.
    // Afterwards the pointer serves only to tell whether TZ was set at all.
    std::string savedValue = saved ? saved : "";
    struct Case {
        const char* tz;
        int offset;
    };
    // POSIX zone strings need no zone database: "XST-9" is nine hours east of UTC.
    for (const Case c : {Case{"XST-9", 32400}, Case{"YST+5", -18000}, Case{"UTC0", 0}}) {
        ::setenv("TZ", c.tz, 1);
        ::tzset();
        SystemWallClock clock;
        EXPECT_EQ(clock.UtcOffsetSeconds(), c.offset) << c.tz;
        double utc = clock.UtcSecondsSince1970();
        double local = clock.LocalSecondsSince1970();
        // The two times come from separate readings of the clock, so their difference can be
        // slightly off the exact offset.
        EXPECT_NEAR(local - utc, c.offset, 1.0) << c.tz;
        // std::time drops the fraction and may lag by almost a second, hence the wider tolerance.
        EXPECT_NEAR(utc, static_cast<double>(std::time(nullptr)), 2.0);
    }
    // TZ belongs to the whole process, so later tests would inherit the last zone. An unset TZ is
    // not the same as an empty one, so it is removed again if it was absent at the start.
    if (saved)
        ::setenv("TZ", savedValue.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(TickCount, WrapsLikeA32BitCounter) {
    EXPECT_EQ(WrapTicks(0), 0);
    EXPECT_EQ(WrapTicks(INT32_MAX), INT32_MAX);
    // The low 32 bits are kept and read as a signed number: one past the largest value becomes the
    // smallest, and 2 to the power 32 comes back to 0.
    EXPECT_EQ(WrapTicks(int64_t{INT32_MAX} + 1), INT32_MIN);
    EXPECT_EQ(WrapTicks(int64_t{1} << 32), 0);
    FakeTickCount fake(INT32_MAX - 5);
    fake.advance(10);
    // Five of the ten steps reach INT32_MAX, the sixth wraps to INT32_MIN, and the remaining four
    // give INT32_MIN + 4.
    EXPECT_EQ(fake.Milliseconds(), INT32_MIN + 4);

    SteadyTickCount steady;
    int32_t a = steady.Milliseconds();
    int32_t b = steady.Milliseconds();
    EXPECT_GE(a, 0);
    // Equal readings are allowed, as both calls can fall within the same millisecond.
    EXPECT_GE(b, a);
}

TEST(Clipboard, WithoutVideoTheTextIsKeptInTheGame) {
    SdlClipboard clipboard;
    clipboard.SetText("UID 12345\nline two");
    EXPECT_EQ(clipboard.GetText(), "UID 12345\nline two");
}

TEST(UrlCheck, AcceptsOnlyHttpHttpsAndMailto) {
    struct Case {
        const char* url;
        UrlCheck expected;
    };
    const Case cases[] = {
        {"https://example.com/terms", UrlCheck::Ok},
        {"http://example.com", UrlCheck::Ok},
        {"HTTPS://Example.com/a?b=c#d", UrlCheck::Ok},
        {"mailto:help@example.com?subject=Hi%20there", UrlCheck::Ok},
        {"https://example.com/a;b&c=$(id)|`x`", UrlCheck::Ok},  // odd but harmless without a shell
        {"", UrlCheck::Empty},
        {"file:///etc/passwd", UrlCheck::BadScheme},
        {"javascript:alert(1)", UrlCheck::BadScheme},
        {"ftp://example.com", UrlCheck::BadScheme},
        {"httpx://example.com", UrlCheck::BadScheme},
        {"https:example.com", UrlCheck::BadScheme},
        {"example.com", UrlCheck::BadScheme},
        {"--help", UrlCheck::LeadingDash},
        {"-https://example.com", UrlCheck::LeadingDash},
        {"https://example.com/a b", UrlCheck::ControlCharacter},
        {"https://example.com/\n--x", UrlCheck::ControlCharacter},
        {"https://example.com/\x7f", UrlCheck::ControlCharacter},
        {"https://", UrlCheck::NoTarget},
        {"https:///path", UrlCheck::NoTarget},
        {"mailto:", UrlCheck::NoTarget},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckUrl(c.url), c.expected) << '"' << c.url << '"';
    // The link is well formed apart from its 9020 characters, so length is the only possible
    // reason for refusal.
    EXPECT_EQ(CheckUrl("https://example.com/" + std::string(9000, 'a')), UrlCheck::TooLong);
}

TEST(UrlOpener, RefusedLinksAreLoggedAndNeverLaunched) {
    RecordingUrlOpener opener;
    log::Capture capture;
    EXPECT_TRUE(opener.Open("https://example.com/privacy"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("-o https://x"));
    EXPECT_TRUE(opener.Open("mailto:support@example.com"));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/privacy", "mailto:support@example.com"}));
    // One log line for each of the two refused links, and none for the accepted ones.
    EXPECT_EQ(capture.lines(), 2);
    EXPECT_NE(capture.text().find("file:///etc/passwd"), std::string::npos);
}

TEST(UrlOpener, DesktopOpenerPassesTheLinkAsOneArgumentWithoutAShell) {
    TempDir tmp;
    const fs::path script = tmp / "fake-opener";
    const fs::path out = tmp / "args";
    {
        // The stream lives in its own block so that the script is flushed and closed before it is
        // run; Linux refuses to execute a file that is still open for writing.
        std::ofstream s(script);
        // The script writes the number of its arguments and then the first one, each on its own
        // line. A link split in two would change the count, and an altered one would change the
        // second line.
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    // A shell would run the substitution and split at ';' and '&'.
    const std::string url = "https://example.com/q?a=1;touch${IFS}" + (tmp / "pwned").string() + "&b=$(id)'\"";
    XdgUrlOpener opener(script.string());
    ASSERT_TRUE(opener.Open(url));
    // The script runs as a separate process, so its output file can be read only once it has
    // finished.
    opener.WaitAll();
    EXPECT_EQ(ReadAll(out), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(tmp / "pwned"));
    EXPECT_EQ(opener.running(), 0u);
}

TEST(UrlOpener, MissingOpenerProgramIsLoggedNotThrown) {
    XdgUrlOpener opener("qx-no-such-opener-program");
    log::Capture capture;
    // The link itself is acceptable, so the false answer has to come from the failed launch, which
    // Open must learn about before it returns.
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_NE(capture.text().find("cannot launch"), std::string::npos);
}

TEST(Screen, DesktopScreenWithoutVideo) {
    DesktopScreen screen(720, 1280);
    EXPECT_EQ(screen.SafeArea(), (ScreenRect{0, 0, 720, 1280}));
    screen.SetWindowSize(1080, 1920);
    EXPECT_EQ(screen.SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
    EXPECT_FLOAT_EQ(screen.Dpi(), 96.0f);
    screen.SetKeepScreenOn(true);
    EXPECT_TRUE(screen.KeepScreenOn());
    EXPECT_FALSE(screen.quitRequested());
    // A quit request only sets a flag for others to read; the process keeps running.
    screen.RequestQuit();
    EXPECT_TRUE(screen.quitRequested());
}

TEST(Haptics, RumbleGrowsWithImpactAndUnknownPatternsAreSilent) {
    using R = GamepadRumbleHaptics;
    auto light = R::ForPattern(haptic::kLightImpact), medium = R::ForPattern(haptic::kMediumImpact),
         heavy = R::ForPattern(haptic::kHeavyImpact);
    // Only the order of the strengths is checked, not their values, so the rumble table can be
    // tuned without touching this test.
    EXPECT_LT(light.low, medium.low);
    EXPECT_LT(medium.low, heavy.low);
    EXPECT_LT(light.milliseconds, heavy.milliseconds);
    // A pattern outside the known ones gives a rumble of zero length, which is how silence is
    // expressed here.
    EXPECT_EQ(R::ForPattern(0).milliseconds, 0u);
    EXPECT_EQ(R::ForPattern(99).milliseconds, 0u);
    // Without SDL's controller support running, playing is a quiet no-op.
    R pad;
    pad.Prepare();
    pad.Play(haptic::kHeavyImpact);

    RecordingHaptics rec;
    rec.Prepare();
    rec.Play(haptic::kLightImpact);
    rec.Play(haptic::kHeavyImpact);
    // The recorder keeps the pattern numbers in the order played, 4 for light and 6 for heavy.
    // Prepare is counted separately and leaves no entry.
    EXPECT_EQ(rec.plays(), (std::vector<int>{4, 6}));
    EXPECT_EQ(rec.prepareCount(), 1);
}

TEST(Platform, EachSceneHasItsOwnAndFakesAreTheDefault) {
    Scene a;
    Platform& pa = Platform::Of(a);
    EXPECT_EQ(pa.kind, PlatformKind::Desktop);
    ASSERT_TRUE(pa.urls);
    // A scene that installed nothing gets the recording opener, so a test that forgets to set up
    // its platform cannot start a real browser.
    EXPECT_NE(dynamic_cast<RecordingUrlOpener*>(pa.urls.get()), nullptr);
    EXPECT_EQ(&Platform::Of(a), &pa);  // found again, not made twice
    EXPECT_EQ(pa.deviceId->UniqueId(), "0123456789abcdef0123456789abcdef");

    Scene b;
    // The set is changed before Install hands it to the scene; scene a already has its own set,
    // which must keep its English default.
    Platform fake = Platform::Fakes();
    fake.kind = PlatformKind::Android;
    auto lang = std::make_shared<FixedLanguageSource>(SystemLanguage::Korean);
    fake.language = lang;
    Platform::Install(b, fake);
    EXPECT_EQ(Platform::Ins().kind, PlatformKind::Android);  // b is the current scene
    EXPECT_EQ(Platform::Of(b).language->Language(), SystemLanguage::Korean);
    EXPECT_EQ(Platform::Of(a).language->Language(), SystemLanguage::English);
    Platform::Of(b).clipboard->SetText("x");
    // Each scene has its own clipboard object, so text set through b does not show up in a.
    EXPECT_EQ(Platform::Of(a).clipboard->GetText(), "");
}

TEST(Platform, DesktopSetUsesTheGivenDataFolder) {
    TempDir tmp;
    Platform p = Platform::Desktop({(tmp / "d").string(), 1080, 1920});
    EXPECT_EQ(p.dataFolder->path(), (tmp / "d").string());
    EXPECT_EQ(p.screen->Width(), 1080);
    std::string id = p.deviceId->UniqueId();
    EXPECT_TRUE(IsValidDeviceId(id));
    // Folder d was not created by the test, so asking for the id made both the folder and the
    // file, at the path given to Desktop.
    EXPECT_EQ(ReadAll(tmp / "d" / "device_id"), id + "\n");
}

}  // namespace

#include <sys/stat.h>

#include "engine/platform/analytics_sink.h"

namespace {

// The analytics file stays in the data folder whatever the setting names, and a pipe in its
// place is passed over rather than waited on.
TEST(JsonLinesAnalytics, TheFileStaysInTheDataFolderAndIsARegularFile) {
    qx::log::Capture capture;
    const std::string folder = "/data/q";
    EXPECT_EQ(qx::JsonLinesAnalytics::PathIn(folder, "events.jsonl"), "/data/q/events.jsonl");
    EXPECT_EQ(capture.lines(), 0);
    // Anything but a bare file name falls back to the default name, even sub/file, which would
    // stay inside the folder. Each of the seven names logs one line, which gives the count checked
    // after the loop.
    for (const char* outside : {"/etc/passwd", "../outside.jsonl", "..", ".", "", "a/../../b", "sub/file"}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(qx::JsonLinesAnalytics::PathIn(folder, outside), "/data/q/analytics.jsonl");
    }
    EXPECT_EQ(capture.lines(), 7) << capture.text();

    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and tmpl
    // holds the real folder name afterwards.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qx_analytics_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::string fifo = tmpl + "/pipe.jsonl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    qx::JsonLinesAnalytics toPipe(fifo);
    toPipe.SetCollectionEnabled(true);
    // Opening a pipe for writing normally blocks until somebody reads from it, and nobody does
    // here. A sink that waited would hang the test at this point instead of answering false.
    EXPECT_FALSE(toPipe.LogEvent("stage_clear", "", ""));
    qx::JsonLinesAnalytics toFile(tmpl + "/events.jsonl");
    toFile.SetCollectionEnabled(true);
    EXPECT_TRUE(toFile.LogEvent("stage_clear", "stage", "3"));
    // toFile is still alive while its file is read, so each line must have reached the file by the
    // time the call that wrote it returned.
    std::ifstream in(tmpl + "/events.jsonl");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // Switching collection on writes a record of its own, which puts the event on the second line.
    EXPECT_EQ(first, R"({"collection":true})");
    // The value is passed as the text "3" but written as a bare JSON number, without quotes.
    EXPECT_EQ(second, R"({"event":"stage_clear","params":{"stage":3}})");
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}

}  // namespace
