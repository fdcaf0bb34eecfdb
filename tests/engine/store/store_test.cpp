#include "engine/log.h"
#include "engine/scene.h"
#include "engine/store/pref_database.h"
#include "engine/store/sealer.h"
#include "engine/store/faulty_vfs.h"

#include <grp.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "f" + std::to_string(i) trips a false -Wrestrict in g++ 12 at -O2; append instead.
std::string Numbered(const char* prefix, size_t i) {
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}


const qx::PrefKey kKey = qx::DerivePrefKey("store test key");
// A frame of play at its pace (60 frames a second).
constexpr std::chrono::microseconds kFrame{16'667};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qx_store_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        // A nested folder that does not exist yet: opening must create it.
        file_ = qx::PrefDatabase::FileIn(dir_ / "data" / "quellix");
    }
    void TearDown() override {
        std::error_code ec;
        // A test may have left a folder without write rights.
        for (const fs::path& p : {dir_, dir_ / "data", file_.parent_path()})
            fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    std::unique_ptr<qx::PrefDatabase> Open(const qx::PrefKey& key = kKey) {
        return std::make_unique<qx::PrefDatabase>(file_, key);
    }

    // Every byte SQLite keeps for the database: the file and, when present, its log.
    std::string RawBytes() const {
        std::string all;
        for (const fs::path& p : {file_, fs::path(file_.string() + "-wal")}) {
            std::ifstream in(p, std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    }

    // Runs SQL on the file through a connection of its own, as an outside program would.
    void RawExec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    int RawRowCount(int ns, const std::string& key) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE ns = ?1 AND key = ?2", -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_int(st, 1, ns);
        sqlite3_bind_text(st, 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }

    // The stored bytes of one row's value, as an outside program reads them.
    std::optional<std::string> RawValue(const fs::path& file, int ns, const std::string& key) {
        sqlite3* db = nullptr;
        std::optional<std::string> out;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE ns = ?1 AND key = ?2", -1, &st, nullptr);
            sqlite3_bind_int(st, 1, ns);
            sqlite3_bind_text(st, 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                out = std::string(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    // The names in a folder.
    static std::set<std::string> Listing(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir_;
    fs::path file_;
};

// Runs body in a child process under a user for whom permission bits count: the super-user
// passes every permission check, so as root the child becomes the unprivileged "nobody"
// first. The body returns what went wrong, empty when nothing did.
std::string InChildWithoutRootRights(const std::function<std::string()>& body) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(out[0]);
        qx::log::SetEcho(false);
        std::string failure;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            failure = "cannot become an unprivileged user";
        else
            failure = body();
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure += " (the child did not end cleanly)";
    return failure;
}

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }

TEST_F(StoreTest, EveryTypeSurvivesCloseAndReopen) {
    const std::string longText(100000, 'x');
    const std::string binaryText("a\0b\xff\x01", 5);
    {
        auto db = Open();
        EXPECT_FALSE(db->recovered());
        EXPECT_TRUE(db->problem().empty());
        EXPECT_TRUE(db->persistent());
        auto& e = db->encrypted();
        e.SetInt("int", -123456);
        e.SetLong("long", INT64_MIN);
        e.SetLong("long2", INT64_MAX);
        e.SetFloat("float", 0.1f);
        e.SetDouble("double", -1.0 / 3.0);
        e.SetBool("yes", true);
        e.SetBool("no", false);
        e.SetString("text", "inventory {\"a\":1} \xed\x95\x9c\xea\xb8\x80");
        e.SetString("empty", "");
        e.SetString("long text", longText);
        e.SetString("binary", binaryText);
        auto& p = db->plain();
        p.SetInt("START_COUNT_IN_DEVICE", 41);
        p.SetFloat("USER_GAME_SETTING_BGM", 0.35f);
        p.SetString("BEFORE_LOGIN_STATE", "guest");
        EXPECT_TRUE(db->Save());
    }
    auto db = Open();
    EXPECT_FALSE(db->recovered());
    auto& e = db->encrypted();
    EXPECT_EQ(e.GetInt("int", 0), -123456);
    EXPECT_EQ(e.GetLong("long", 0), INT64_MIN);
    EXPECT_EQ(e.GetLong("long2", 0), INT64_MAX);
    EXPECT_EQ(e.GetFloat("float", 0), 0.1f);
    EXPECT_EQ(Bits(e.GetDouble("double", 0)), Bits(-1.0 / 3.0));
    EXPECT_TRUE(e.GetBool("yes", false));
    EXPECT_FALSE(e.GetBool("no", true));
    EXPECT_EQ(e.GetString("text", "?"), "inventory {\"a\":1} \xed\x95\x9c\xea\xb8\x80");
    EXPECT_TRUE(e.HasKey("empty"));
    EXPECT_EQ(e.GetString("empty", "?"), "");
    EXPECT_EQ(e.GetString("long text", ""), longText);
    EXPECT_EQ(e.GetString("binary", ""), binaryText);
    auto& p = db->plain();
    EXPECT_EQ(p.GetInt("START_COUNT_IN_DEVICE", 0), 41);
    EXPECT_EQ(p.GetFloat("USER_GAME_SETTING_BGM", 1.0f), 0.35f);
    EXPECT_EQ(p.GetString("BEFORE_LOGIN_STATE", ""), "guest");
    // The two namespaces are separate: the same key in the other store is absent.
    EXPECT_FALSE(p.HasKey("int"));
    EXPECT_FALSE(e.HasKey("START_COUNT_IN_DEVICE"));
}

TEST_F(StoreTest, IntegersAreOneFamilyAndOtherTypesGiveTheDefault) {
    {
        auto db = Open();
        auto& e = db->encrypted();
        e.SetLong("level", 57);
        e.SetLong("exp", 5000000000LL);
        e.SetLong("debt", -5000000000LL);
        e.SetInt("small", -7);
        e.SetBool("flag", true);
        e.SetString("name", "12");
        e.SetFloat("rate", 2.0f);
        db->plain().SetString("vol", "loud");
        db->plain().SetInt("count", 3);
        EXPECT_TRUE(db->Save());
    }
    auto db = Open();
    auto& e = db->encrypted();
    EXPECT_EQ(e.GetInt("level", -1), 57);
    EXPECT_EQ(e.GetInt("exp", -1), INT32_MAX);   // saturated
    EXPECT_EQ(e.GetInt("debt", -1), INT32_MIN);  // saturated
    EXPECT_EQ(e.GetLong("exp", -1), 5000000000LL);
    EXPECT_EQ(e.GetLong("small", 0), -7);
    EXPECT_EQ(e.GetInt("flag", 0), 1);
    EXPECT_TRUE(e.GetBool("small", false));
    // Across families the caller's default comes back, as it does for an absent key.
    EXPECT_EQ(e.GetInt("name", -1), -1);
    EXPECT_EQ(e.GetInt("rate", -1), -1);
    EXPECT_EQ(e.GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(e.GetDouble("name", -1.0), -1.0);
    EXPECT_EQ(e.GetString("level", "def"), "def");
    EXPECT_FALSE(e.GetBool("name", false));
    EXPECT_EQ(e.GetInt("missing", 99), 99);
    EXPECT_EQ(e.GetString("missing", "none"), "none");
    EXPECT_EQ(db->plain().GetInt("vol", -1), -1);
    EXPECT_EQ(db->plain().GetFloat("count", 1.0f), 1.0f);
    EXPECT_EQ(db->plain().GetFloat("missing", 1.0f), 1.0f);
}

TEST_F(StoreTest, FloatsComeBackBitExact) {
    const float floats[] = {0.1f, 1.0f / 3.0f, -0.0f, FLT_MIN / 4, FLT_MAX, -FLT_MAX, HUGE_VALF, std::nanf("")};
    const double doubles[] = {0.1, 1e-310, DBL_MAX, -0.0, -HUGE_VAL};
    {
        auto db = Open();
        for (size_t i = 0; i < std::size(floats); ++i) {
            db->encrypted().SetFloat(Numbered("f", i), floats[i]);
            db->plain().SetFloat(Numbered("f", i), floats[i]);
        }
        for (size_t i = 0; i < std::size(doubles); ++i) db->encrypted().SetDouble(Numbered("d", i), doubles[i]);
        db->encrypted().SetDouble("huge", 1e300);
        EXPECT_TRUE(db->Save());
    }
    auto db = Open();
    for (size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bits(db->encrypted().GetFloat(Numbered("f", i), 7.0f)), Bits(floats[i]));
        EXPECT_EQ(Bits(db->plain().GetFloat(Numbered("f", i), 7.0f)), Bits(floats[i]));
        // A float read as double is the widened float.
        EXPECT_EQ(Bits(db->encrypted().GetDouble(Numbered("f", i), 7.0)), Bits(static_cast<double>(floats[i])));
    }
    for (size_t i = 0; i < std::size(doubles); ++i)
        EXPECT_EQ(Bits(db->encrypted().GetDouble(Numbered("d", i), 7.0)), Bits(doubles[i])) << i;
    EXPECT_EQ(db->encrypted().GetFloat("huge", 0.0f), HUGE_VALF);
}

TEST_F(StoreTest, WritesAndDeletesReachTheFileOnlyAtTheCommit) {
    auto db = Open();
    db->encrypted().SetInt("coins", 10);
    db->plain().SetInt("count", 1);
    EXPECT_TRUE(db->dirty());
    EXPECT_EQ(RawRowCount(1, "coins"), 0);
    EXPECT_TRUE(db->CommitIfDirty());
    EXPECT_TRUE(db->Flush());
    EXPECT_FALSE(db->dirty());
    EXPECT_EQ(RawRowCount(1, "coins"), 1);
    EXPECT_EQ(RawRowCount(0, "count"), 1);

    db->encrypted().DeleteKey("coins");
    db->plain().DeleteKey("count");
    EXPECT_FALSE(db->encrypted().HasKey("coins"));
    EXPECT_EQ(db->encrypted().GetInt("coins", -1), -1);
    EXPECT_FALSE(db->plain().HasKey("count"));
    EXPECT_EQ(RawRowCount(1, "coins"), 1);  // still in the file until the next commit
    EXPECT_TRUE(db->Save());
    EXPECT_EQ(RawRowCount(1, "coins"), 0);
    EXPECT_EQ(RawRowCount(0, "count"), 0);

    db.reset();
    db = Open();
    EXPECT_FALSE(db->encrypted().HasKey("coins"));
    EXPECT_FALSE(db->plain().HasKey("count"));
}

// A frame's writes go to the writer at its end; in play at its pace they are in the file by
// the end of the next frame, however slow the writer was.
TEST_F(StoreTest, TheEndOfFrameHookCommitsTheFramesWrites) {
    auto db = Open();
    qx::Scene scene;
    scene.addEndOfFrame([&db] { db->EndOfFrame(); });
    db->encrypted().SetLong("BEFORE_CLOUD_SAVE_TIME_SEC", 1700000000LL);
    EXPECT_EQ(RawRowCount(1, "BEFORE_CLOUD_SAVE_TIME_SEC"), 0);
    scene.Step();
    std::this_thread::sleep_for(kFrame);
    scene.Step();
    EXPECT_FALSE(db->dirty());
    EXPECT_EQ(RawRowCount(1, "BEFORE_CLOUD_SAVE_TIME_SEC"), 1);
    // The same value again is no change.
    db->encrypted().SetLong("BEFORE_CLOUD_SAVE_TIME_SEC", 1700000000LL);
    EXPECT_FALSE(db->dirty());
}

TEST_F(StoreTest, ACrashLosesOnlyTheLastFramesWrites) {
    fs::create_directories(file_.parent_path());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game process: two frames ended, a third under way, then it dies without any
        // clean-up. The first frame's writes are in the file by the end of the second.
        qx::log::SetEcho(false);
        auto* db = new qx::PrefDatabase(file_, kKey);
        db->encrypted().SetInt("committed", 11);
        db->plain().SetFloat("volume", 0.5f);
        db->EndOfFrame();
        std::this_thread::sleep_for(kFrame);
        db->encrypted().SetInt("last frame", 1);
        db->EndOfFrame();
        db->encrypted().SetInt("lost", 22);
        _exit(db->writeFailing() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto db = Open();
    EXPECT_FALSE(db->recovered()) << db->problem();
    EXPECT_EQ(db->encrypted().GetInt("committed", -1), 11);
    EXPECT_EQ(db->plain().GetFloat("volume", -1.0f), 0.5f);
    EXPECT_FALSE(db->encrypted().HasKey("lost"));
}

// A kill -9 at any moment: in play at its pace every frame but the last that ended is in the
// file; frames run as fast as they go (headless), every frame that ended 12 ms or more before.
TEST_F(StoreTest, AKillDuringPlayKeepsEveryFrameButTheLast) {
    using Clock = std::chrono::steady_clock;
    struct Report {
        int32_t frame;
        int64_t began, ended;  // microseconds: the frame's end began and returned
    };
    for (bool paced : {true, false}) {
        SCOPED_TRACE(paced ? "paced" : "as fast as it goes");
        std::error_code ec;
        fs::remove_all(file_.parent_path(), ec);
        fs::create_directories(file_.parent_path());
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const Clock::time_point start = Clock::now();
        auto micros = [start] {
            return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        };
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            qx::log::SetEcho(false);
            auto* db = new qx::PrefDatabase(file_, kKey);
            for (int32_t frame = 1;; ++frame) {
                db->encrypted().SetInt("frame", frame);
                db->plain().SetString("story", std::string(static_cast<size_t>(frame % 7) * 500, 's'));
                Report r{frame, micros(), 0};
                db->EndOfFrame();
                r.ended = micros();
                if (write(progress[1], &r, sizeof r) != sizeof r) _exit(2);
                if (paced) std::this_thread::sleep_for(kFrame);
            }
        }
        close(progress[1]);
        // Paced, 40 frames; as fast as they go, frames for 60 ms.
        std::vector<Report> reports;
        Report got{};
        auto enough = [&] {
            return paced ? reports.size() >= 40 : !reports.empty() && reports.back().began - reports.front().ended >= 60'000;
        };
        while (!enough() && read(progress[0], &got, sizeof got) == sizeof got) reports.push_back(got);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(progress[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(enough());
        // When the last report was sent, its frame's end had waited for these.
        const Report& last = reports.back();
        int32_t kept = paced ? last.frame - 1 : 0;
        for (const Report& r : reports)
            if (r.ended + 12'000 <= last.began) kept = std::max(kept, r.frame);
        auto db = Open();
        EXPECT_FALSE(db->recovered()) << db->problem();
        EXPECT_GE(db->encrypted().GetInt("frame", -1), kept);
        if (!paced) {
            EXPECT_GT(kept, 0) << "the run was too short to show anything";
        }
    }
}

TEST_F(StoreTest, AFailedCommitKeepsTheChangesAndRetries) {
    auto db = Open();
    db->encrypted().SetInt("coins", 1);
    ASSERT_TRUE(db->Save());

    // Another connection holds the write lock, as a second copy of the game might.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    qx::log::Capture capture;
    db->encrypted().SetInt("coins", 2);
    db->encrypted().DeleteKey("gone");
    db->CommitIfDirty();
    EXPECT_FALSE(db->Flush());
    EXPECT_FALSE(db->CommitIfDirty());
    EXPECT_FALSE(db->Save());
    EXPECT_TRUE(db->writeFailing());
    EXPECT_TRUE(db->dirty());
    EXPECT_EQ(capture.lines(), 1) << capture.text();
    EXPECT_EQ(db->encrypted().GetInt("coins", -1), 2);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    db->SetRetryInterval(std::chrono::milliseconds(0));
    db->CommitIfDirty();
    EXPECT_TRUE(db->Flush());
    EXPECT_FALSE(db->writeFailing());
    EXPECT_FALSE(db->dirty());
    EXPECT_NE(capture.text().find("works again"), std::string::npos) << capture.text();
    db.reset();
    EXPECT_EQ(Open()->encrypted().GetInt("coins", -1), 2);
}

// A full disk at start: SQLite cannot grow the log's shared-memory index and reports an I/O
// error. That is no damage: the profile is read as it stands, nothing is written to it or
// moved, and once there is space again the next start writes as usual.
TEST_F(StoreTest, AFullDiskAtStartReadsTheProfileAndSetsNothingAside) {
    {
        auto db = Open();
        db->encrypted().SetInt("coins", 5);
        db->plain().SetInt("count", 9);
        ASSERT_TRUE(db->Save());
    }
    const std::string before = RawBytes();
    qxtest::FaultyVfs vfs;
    qxtest::FaultyVfs::full = true;
    {
        qx::log::Capture capture;
        auto db = Open();
        EXPECT_GT(qxtest::FaultyVfs::refused.load(), 0) << "the full disk was never met";
        EXPECT_FALSE(db->recovered()) << capture.text();
        EXPECT_TRUE(db->movedAsideTo().empty());
        EXPECT_EQ(db->readOnly(), qx::PrefDatabase::ReadOnly::OpenFault) << capture.text();
        EXPECT_FALSE(db->persistent());
        EXPECT_NE(db->readOnlyReason().find("cannot be written now"), std::string::npos) << db->readOnlyReason();
        EXPECT_EQ(db->encrypted().GetInt("coins", -1), 5);
        EXPECT_EQ(db->plain().GetInt("count", -1), 9);
        db->encrypted().SetInt("coins", 6);
        EXPECT_FALSE(db->Save());
        EXPECT_EQ(db->encrypted().GetInt("coins", -1), 6);
    }
    EXPECT_TRUE(RawBytes() == before) << "the saved data was changed";
    for (const std::string& name : Listing(file_.parent_path()))
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    qxtest::FaultyVfs::full = false;
    auto db = Open();
    EXPECT_FALSE(db->recovered());
    EXPECT_EQ(db->readOnly(), qx::PrefDatabase::ReadOnly::No);
    EXPECT_EQ(db->encrypted().GetInt("coins", -1), 5);
    db->encrypted().SetInt("coins", 7);
    EXPECT_TRUE(db->Save());
}

// A kill leaves the last commits in the log beside the file; a full disk at the next start
// still reads them.
TEST_F(StoreTest, AFullDiskAfterAKillStillReadsTheLastCommits) {
    fs::create_directories(file_.parent_path());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        qx::log::SetEcho(false);
        auto* db = new qx::PrefDatabase(file_, kKey);
        db->encrypted().SetInt("committed", 11);
        db->CommitIfDirty();
        _exit(db->Flush() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(file_.string() + "-wal"));
    const std::string before = RawBytes();
    qxtest::FaultyVfs vfs;
    qxtest::FaultyVfs::full = true;
    qx::log::Capture quiet;
    {
        auto db = Open();
        EXPECT_FALSE(db->recovered());
        EXPECT_EQ(db->readOnly(), qx::PrefDatabase::ReadOnly::OpenFault);
        EXPECT_EQ(db->encrypted().GetInt("committed", -1), 11);
    }
    EXPECT_TRUE(RawBytes() == before) << "the file or its log was changed";
    qxtest::FaultyVfs::full = false;
    auto db = Open();
    EXPECT_EQ(db->readOnly(), qx::PrefDatabase::ReadOnly::No);
    EXPECT_EQ(db->encrypted().GetInt("committed", -1), 11);
}

// A fresh folder on a full disk holds nothing to keep: the game plays in memory, and leaves
// nothing behind that a later start would take for a damaged save.
TEST_F(StoreTest, AFullDiskWithoutASaveRunsInMemoryAndALaterStartMakesTheFile) {
    qxtest::FaultyVfs vfs;
    qxtest::FaultyVfs::full = true;
    {
        qx::log::Capture quiet;
        auto db = Open();
        EXPECT_FALSE(db->persistent());
        EXPECT_FALSE(db->recovered());
        EXPECT_FALSE(db->problem().empty());
        db->encrypted().SetInt("coins", 1);
        EXPECT_EQ(db->encrypted().GetInt("coins", -1), 1);
    }
    qxtest::FaultyVfs::full = false;
    auto db = Open();
    EXPECT_TRUE(db->persistent());
    EXPECT_FALSE(db->recovered()) << db->problem();
    db->encrypted().SetInt("coins", 2);
    EXPECT_TRUE(db->Save());
}

// A disk that fills during play: the commits fail, the changes wait in memory, the frame-end
// commit goes to the disk once per retry interval rather than every frame, and once there
// is space the next try writes everything.
TEST_F(StoreTest, ADiskThatFillsDuringPlayIsRetriedAtAnIntervalAndLosesNothing) {
    qxtest::FaultyVfs vfs;
    auto db = Open();
    db->encrypted().SetInt("coins", 1);
    ASSERT_TRUE(db->Save());
    qxtest::FaultyVfs::full = true;
    qx::log::Capture capture;
    db->encrypted().SetString("story", std::string(20000, 's'));
    db->encrypted().SetInt("coins", 2);
    db->EndOfFrame();
    EXPECT_FALSE(db->Flush());
    EXPECT_TRUE(db->writeFailing());
    EXPECT_TRUE(db->persistent());
    const int tried = qxtest::FaultyVfs::refused.load();
    EXPECT_GT(tried, 0);
    for (int frame = 0; frame < 1000; ++frame) {
        db->encrypted().SetInt("frame", frame);
        EXPECT_FALSE(db->CommitIfDirty());
        db->EndOfFrame();
    }
    EXPECT_FALSE(db->Flush());
    EXPECT_EQ(qxtest::FaultyVfs::refused.load(), tried) << "a frame-end commit went to the full disk before its time";
    EXPECT_EQ(capture.lines(), 1) << capture.text();
    // The interval is up: the next commit tries, and fails again.
    db->SetRetryInterval(std::chrono::milliseconds(0));
    EXPECT_FALSE(db->CommitIfDirty());
    EXPECT_FALSE(db->Flush());
    EXPECT_GT(qxtest::FaultyVfs::refused.load(), tried);
    db->SetRetryInterval(std::chrono::hours(1));
    EXPECT_FALSE(db->CommitIfDirty());
    // Space again: a save tries whatever the interval says.
    qxtest::FaultyVfs::full = false;
    EXPECT_TRUE(db->Save());
    EXPECT_FALSE(db->writeFailing());
    db.reset();
    db = Open();
    EXPECT_EQ(db->encrypted().GetInt("coins", -1), 2);
    EXPECT_EQ(db->encrypted().GetInt("frame", -1), 999);
    EXPECT_EQ(db->encrypted().GetString("story").size(), 20000u);
}

// Nothing waits for the disk on the game's thread: not the frame-end commits, not the copy of
// a long log into the file, not a save (which waits for the writer's sync instead).
TEST_F(StoreTest, NoFileSyncHappensOnTheGameThread) {
    qxtest::FaultyVfs vfs;
    auto db = Open();
    ASSERT_TRUE(db->persistent());
    const auto fresh = fs::file_size(file_);
    qxtest::FaultyVfs::watched = std::this_thread::get_id();
    for (int frame = 0; frame < 600; ++frame) {
        db->encrypted().SetInt("frame", frame);
        db->plain().SetString("story", std::string(6000, static_cast<char>('a' + frame % 26)));
        db->EndOfFrame();
        db->Flush();  // a commit a frame, as in play at its pace
    }
    EXPECT_TRUE(db->Flush());
    // The log passed 1,000 pages: the checkpointer copies it into the file.
    for (int waited = 0; fs::file_size(file_) <= fresh && waited < 500; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(fs::file_size(file_), fresh) << "the log was never copied into the file";
    EXPECT_TRUE(db->Save());
    EXPECT_GT(qxtest::FaultyVfs::syncs.load(), 0);
    EXPECT_EQ(qxtest::FaultyVfs::syncsOnWatched.load(), 0);
    db.reset();
    EXPECT_EQ(Open()->encrypted().GetInt("frame", -1), 599);
}

// A scratch file (thrown away when the program ends) is made, written, saved, copied into
// by the checkpointer and closed without a single wait for the disk, and still holds every
// write in the order made; a kept one waits for the disk at its save and at its close.
TEST_F(StoreTest, AScratchFileNeverWaitsForTheDiskYetKeepsEveryWrite) {
    using D = qx::PrefDatabase::Durability;
    for (D durability : {D::Scratch, D::Kept}) {
        SCOPED_TRACE(durability == D::Scratch ? "scratch" : "kept");
        fs::remove_all(file_.parent_path());
        qxtest::FaultyVfs vfs;
        qxtest::FaultyVfs::syncs = 0;
        const bool scratch = durability == D::Scratch;
        {
            qx::PrefDatabase db(file_, kKey, durability);
            ASSERT_TRUE(db.persistent());
            EXPECT_EQ(db.durability(), durability);
            const auto fresh = fs::file_size(file_);
            for (int frame = 0; frame < 600; ++frame) {
                db.encrypted().SetInt("frame", frame);
                db.plain().SetString("story", std::string(6000, static_cast<char>('a' + frame % 26)));
                db.EndOfFrame();
                db.Flush();
            }
            // The log passed 1,000 pages: the checkpointer copies it into the file.
            for (int waited = 0; fs::file_size(file_) <= fresh && waited < 500; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_GT(fs::file_size(file_), fresh) << "the log was never copied into the file";
            EXPECT_TRUE(db.Save());
            if (!scratch) {
                EXPECT_GT(qxtest::FaultyVfs::syncs.load(), 0);
            }
            db.plain().SetInt("after the save", 7);
            db.Close();
            // Closed: still read in memory, never written again.
            EXPECT_EQ(db.plain().GetInt("after the save", 0), 7);
            EXPECT_FALSE(db.persistent());
        }
        if (scratch) {
            EXPECT_EQ(qxtest::FaultyVfs::syncs.load(), 0);
        }
        auto again = Open();
        EXPECT_EQ(again->encrypted().GetInt("frame", -1), 599);
        EXPECT_EQ(again->plain().GetString("story"), std::string(6000, static_cast<char>('a' + 599 % 26)));
        EXPECT_EQ(again->plain().GetInt("after the save", 0), 7);
    }
}

TEST_F(StoreTest, SealedValuesAreNotInTheRawFile) {
    {
        auto db = Open();
        db->encrypted().SetString("inventory", "SECRET-MARKER-7f3a");
        db->encrypted().SetInt("gems", 0x5A5A5A5A);
        db->plain().SetString("note", "PLAIN-MARKER-19bc");
        EXPECT_TRUE(db->Save());
        // Checked while open (the log file holds the data) and again after the close.
        std::string raw = RawBytes();
        EXPECT_EQ(raw.find("SECRET-MARKER-7f3a"), std::string::npos);
        EXPECT_NE(raw.find("PLAIN-MARKER-19bc"), std::string::npos);
    }
    std::string raw = RawBytes();
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw.find("SECRET-MARKER-7f3a"), std::string::npos);
    EXPECT_EQ(raw.find(std::string(4, 'Z')), std::string::npos);  // 0x5A5A5A5A's bytes
    EXPECT_NE(raw.find("PLAIN-MARKER-19bc"), std::string::npos);   // the search itself works
}

TEST_F(StoreTest, MovedAlteredOrForeignSealedValuesReadAsAbsentAndAreLoggedOnce) {
    {
        auto db = Open();
        db->encrypted().SetInt("uidGOLD", 424242);
        db->encrypted().SetInt("uidGEMS", 7);
        db->encrypted().SetString("uidNAME", "hero");
        EXPECT_TRUE(db->Save());
    }
    // Another key's value copied over a row, copied into a new row, one byte flipped in a
    // third, and a sealed value relabelled as another type.
    RawExec(
        "UPDATE prefs SET value = (SELECT value FROM prefs WHERE key = 'uidGOLD') WHERE key = 'uidGEMS';"
        "INSERT INTO prefs SELECT ns, 'uidGOLD2', type, value FROM prefs WHERE key = 'uidGOLD';"
        "UPDATE prefs SET value = CAST(substr(value, 1, 14) ||"
        "  CASE WHEN substr(value, 15, 1) = X'00' THEN X'01' ELSE X'00' END || substr(value, 16) AS BLOB)"
        "  WHERE key = 'uidNAME';"
        "INSERT INTO prefs SELECT ns, 'uidGOLD3', 3, value FROM prefs WHERE key = 'uidGOLD';");
    {
        qx::log::Capture capture;
        auto db = Open();
        EXPECT_FALSE(db->recovered());
        EXPECT_EQ(db->encrypted().GetInt("uidGOLD", -1), 424242);
        EXPECT_EQ(db->encrypted().GetInt("uidGEMS", -1), -1);
        EXPECT_EQ(db->encrypted().GetInt("uidGOLD2", -1), -1);
        EXPECT_EQ(db->encrypted().GetString("uidNAME", "?"), "?");
        EXPECT_EQ(db->encrypted().GetString("uidGOLD3", "?"), "?");
        EXPECT_FALSE(db->encrypted().HasKey("uidGEMS"));
        EXPECT_EQ(capture.lines(), 1) << capture.text();
        EXPECT_NE(capture.text().find("4 encrypted entries"), std::string::npos) << capture.text();
        EXPECT_EQ(db->unopenedEntries(), 4);
        EXPECT_TRUE(fs::exists(db->unopenedCopy()));
        // A default written back leaves the altered bytes as they are.
        const auto flipped = RawValue(file_, 1, "uidNAME");
        db->encrypted().SetString("uidNAME", db->encrypted().GetString("uidNAME", "guest"));
        EXPECT_TRUE(db->Save());
        EXPECT_EQ(RawValue(file_, 1, "uidNAME"), flipped);
        for (const char* secret : {"uidGEMS", "uidNAME", "424242", "hero"})
            EXPECT_EQ(capture.text().find(secret), std::string::npos) << secret;
    }
    // Under another key nothing opens.
    qx::log::Capture capture;
    auto db = Open(qx::DerivePrefKey("another key"));
    EXPECT_EQ(db->encrypted().GetInt("uidGOLD", -1), -1);
    EXPECT_EQ(capture.lines(), 1) << capture.text();
}

TEST_F(StoreTest, DamagedFileIsMovedAsideReportedAndReplacedByAnEmptyStore) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
        {"garbage over the whole file",
         [](const fs::path& f) {
             std::ofstream out(f, std::ios::binary | std::ios::trunc);
             for (int i = 0; i < 8192; ++i) out.put(static_cast<char>((i * 7919) & 0xFF));
         }},
        {"garbage after a valid header",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(100);
             for (int i = 0; i < 4000; ++i) io.put(static_cast<char>(0xA5));
         }},
        {"a database of some other program",
         [](const fs::path& f) {
             fs::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a folder in its place",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(dir_ / "data", ec);
        {
            auto db = Open();
            db->encrypted().SetInt("coins", 5);
            db->plain().SetInt("count", 9);
        }
        c.damage(file_);
        std::string damagedBytes = fs::is_regular_file(file_) ? RawBytes() : std::string();
        {
            qx::log::Capture capture;
            auto db = Open();
            EXPECT_TRUE(db->recovered());
            EXPECT_TRUE(db->persistent());
            EXPECT_FALSE(db->problem().empty());
            EXPECT_NE(capture.text().find("moved aside"), std::string::npos) << capture.text();
            EXPECT_EQ(db->movedAsideTo(), fs::path(file_.string() + ".damaged-1"));
            EXPECT_TRUE(fs::exists(db->movedAsideTo()));
            if (!damagedBytes.empty()) {
                std::ifstream in(db->movedAsideTo(), std::ios::binary);
                std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                EXPECT_TRUE(kept == damagedBytes) << "the damaged file was changed before it was moved aside";
            }
            EXPECT_EQ(db->encrypted().GetInt("coins", -1), -1);
            EXPECT_EQ(db->plain().GetInt("count", -1), -1);
            db->encrypted().SetInt("coins", 6);
            EXPECT_TRUE(db->Save());
        }
        auto db = Open();
        EXPECT_FALSE(db->recovered());
        EXPECT_EQ(db->encrypted().GetInt("coins", -1), 6);
    }
}

TEST_F(StoreTest, EntriesThatDoNotOpenAreKeptWhileOnlyDefaultsAreWrittenBack) {
    {
        auto db = Open();
        auto& e = db->encrypted();
        e.SetInt("uidGOLD", 424242);
        e.SetString("uidINVENTORY", "[sword, shield]");
        e.SetBool("uidVIBRATION", false);
        e.SetDouble("uidCLOCK", 12.5);
        e.SetInt("uidGEMS", 7);
        e.SetInt("uidRUN", 3);
        ASSERT_TRUE(db->Save());
    }
    std::vector<std::string> keys = {"uidGOLD", "uidINVENTORY", "uidVIBRATION", "uidCLOCK", "uidGEMS", "uidRUN"};
    std::vector<std::optional<std::string>> stored;
    for (const auto& k : keys) stored.push_back(RawValue(file_, 1, k));

    const qx::PrefKey otherKey = qx::DerivePrefKey("a changed store.key setting");
    fs::path copy;
    {
        qx::log::Capture capture;
        auto db = Open(otherKey);
        EXPECT_FALSE(db->recovered());
        EXPECT_TRUE(db->persistent());
        EXPECT_EQ(db->unopenedEntries(), 6);
        copy = db->unopenedCopy();
        ASSERT_FALSE(copy.empty());
        EXPECT_TRUE(fs::exists(copy));
        EXPECT_EQ(capture.lines(), 1) << capture.text();
        EXPECT_NE(capture.text().find(copy.string()), std::string::npos) << capture.text();

        // The load writes back the defaults it read, as the profile's setters do; reads answer
        // those defaults.
        auto& e = db->encrypted();
        e.SetInt("uidGOLD", e.GetInt("uidGOLD", 200));
        e.SetString("uidINVENTORY", e.GetString("uidINVENTORY", "null"));
        e.SetBool("uidVIBRATION", e.GetBool("uidVIBRATION", true));
        e.SetDouble("uidCLOCK", e.GetDouble("uidCLOCK", 0.0));
        e.SetDouble("uidCLOCK", 0.0);  // twice is still the default
        EXPECT_EQ(e.GetInt("uidGOLD", -1), 200);
        EXPECT_EQ(e.GetString("uidINVENTORY", "?"), "null");
        EXPECT_TRUE(e.GetBool("uidVIBRATION", false));
        EXPECT_TRUE(db->unopened("uidGOLD"));
        // The player's own changes: a value of its own, and a delete.
        e.SetInt("uidGEMS", e.GetInt("uidGEMS", 0) + 5);
        e.DeleteKey("uidRUN");
        EXPECT_FALSE(db->unopened("uidGEMS"));
        e.SetInt("uidNEW", 1);
        EXPECT_TRUE(db->Save());
    }
    // The defaults never reached the file; the player's own changes did.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(RawValue(file_, 1, keys[i]), stored[i]) << keys[i];
    EXPECT_NE(RawValue(file_, 1, "uidGEMS"), stored[4]);
    EXPECT_FALSE(RawValue(file_, 1, "uidRUN").has_value());

    // Opening again under the changed key finds those entries in the copy it already has.
    EXPECT_EQ(Open(otherKey)->unopenedCopy(), copy);
    EXPECT_FALSE(fs::exists(file_.string() + ".unopened-2"));
    {
        // Back under the right key, everything but the player's own changes opens again.
        auto db = Open();
        auto& e = db->encrypted();
        EXPECT_EQ(e.GetInt("uidGOLD", -1), 424242);
        EXPECT_EQ(e.GetString("uidINVENTORY", "?"), "[sword, shield]");
        EXPECT_FALSE(e.GetBool("uidVIBRATION", true));
        EXPECT_EQ(e.GetDouble("uidCLOCK", -1), 12.5);
        EXPECT_EQ(db->unopenedEntries(), 2);  // the two written under the other key
    }
    // And the copy set aside before anything was written holds the whole profile.
    qx::PrefDatabase kept(copy, kKey);
    EXPECT_EQ(kept.unopenedEntries(), 0);
    EXPECT_EQ(kept.encrypted().GetInt("uidGEMS", -1), 7);
    EXPECT_EQ(kept.encrypted().GetInt("uidRUN", -1), 3);
    EXPECT_EQ(kept.encrypted().GetInt("uidGOLD", -1), 424242);
}

TEST_F(StoreTest, AFolderThatCannotBeWrittenIsReadAndChangesStayInMemory) {
    const fs::path folder = file_.parent_path();
    for (bool crashed : {false, true}) {
        SCOPED_TRACE(crashed ? "a log left by a crash" : "closed cleanly");
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_ / "data", ec);
        fs::create_directories(folder);
        if (!crashed) {
            auto db = Open();
            db->encrypted().SetInt("coins", 5);
            db->plain().SetInt("count", 9);
            ASSERT_TRUE(db->Save());
        } else {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                qx::log::SetEcho(false);
                auto* db = new qx::PrefDatabase(file_, kKey);
                db->encrypted().SetInt("coins", 5);
                db->plain().SetInt("count", 9);
                db->CommitIfDirty();
                _exit(db->Flush() ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            ASSERT_TRUE(fs::exists(file_.string() + "-wal"));
        }
        // Readable by everyone, writable by no one but the super-user.
        for (fs::path p = folder; p != dir_.parent_path(); p = p.parent_path())
            fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        const std::string bytes = RawBytes();
        const auto names = Listing(folder);

        std::string failure = InChildWithoutRootRights([&] {
            std::string f;
            qx::log::Capture capture;
            qx::PrefDatabase db(file_, kKey);
            if (db.readOnly() != qx::PrefDatabase::ReadOnly::NotWritable) f += "not read-only; ";
            if (db.persistent()) f += "claims its changes reach the file; ";
            if (db.recovered()) f += "moved aside; ";
            if (db.encrypted().GetInt("coins", -1) != 5) f += "the profile was not loaded; ";
            if (db.plain().GetInt("count", -1) != 9) f += "the plain store was not loaded; ";
            db.encrypted().SetInt("coins", 6);
            if (db.Save() || db.CommitIfDirty()) f += "a commit claimed to write; ";
            if (db.encrypted().GetInt("coins", -1) != 6) f += "the change was not kept in memory; ";
            if (capture.text().find("read-only") == std::string::npos) f += "not logged: " + capture.text();
            if (capture.lines() != 1) f += "logged more than once: " + capture.text();
            return f;
        });
        EXPECT_EQ(failure, "");
        EXPECT_EQ(RawBytes(), bytes);
        EXPECT_EQ(Listing(folder), names);
    }
}

TEST_F(StoreTest, CopiesOpeningOneFreshFileAtOnceAllGetAWorkingStore) {
    constexpr int kCopies = 6;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        std::error_code ec;
        fs::remove_all(dir_ / "data", ec);
        fs::create_directories(file_.parent_path());
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kCopies; ++i) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(gate[1]);
                char c;
                (void)!read(gate[0], &c, 1);  // returns when the gate closes, for all at once
                qx::log::SetEcho(false);
                qx::PrefDatabase db(file_, kKey);
                bool whole = db.persistent() && !db.recovered() && db.problem().empty();
                db.plain().SetInt(Numbered("copy", static_cast<size_t>(i)), i);
                // A commit that meets another copy's lock is kept and retried, as at frame ends.
                bool saved = false;
                for (int t = 0; t < 200 && !(saved = db.Save()); ++t) usleep(5000);
                _exit(whole && saved ? 0 : 1);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(gate[1]);
        int failed = 0;
        for (pid_t c : children) {
            int status = 0;
            waitpid(c, &status, 0);
            failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(failed, 0);
        auto db = Open();
        EXPECT_FALSE(db->recovered()) << db->problem();
        for (int i = 0; i < kCopies; ++i) EXPECT_EQ(db->plain().GetInt(Numbered("copy", static_cast<size_t>(i)), -1), i);
    }
}

TEST_F(StoreTest, AFileOfANewerLayoutIsReadAndNeverWrittenNorMovedAside) {
    {
        auto db = Open();
        db->encrypted().SetInt("coins", 5);
        ASSERT_TRUE(db->Save());
    }
    RawExec("PRAGMA user_version=2");
    const std::string bytes = RawBytes();
    auto db = Open();
    EXPECT_FALSE(db->recovered());
    EXPECT_EQ(db->readOnly(), qx::PrefDatabase::ReadOnly::NewerSave);
    EXPECT_EQ(db->encrypted().GetInt("coins", -1), 5);
    db->encrypted().SetInt("coins", 6);
    EXPECT_FALSE(db->Save());
    db.reset();
    EXPECT_EQ(RawBytes(), bytes);
    EXPECT_FALSE(fs::exists(file_.string() + ".damaged-1"));
}

TEST_F(StoreTest, RepeatedDamageGetsFreshNamesAside) {
    for (int round = 1; round <= 2; ++round) {
        fs::create_directories(file_.parent_path());
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << std::string(2048, '\x13');
        auto db = Open();
        EXPECT_TRUE(db->recovered());
        EXPECT_EQ(db->movedAsideTo(), fs::path(file_.string() + ".damaged-" + std::to_string(round)));
    }
    EXPECT_TRUE(fs::exists(file_.string() + ".damaged-1"));
    EXPECT_TRUE(fs::exists(file_.string() + ".damaged-2"));
}

TEST_F(StoreTest, KeysWithQuotesAndSqlTextRoundTrip) {
    const std::string keys[] = {
        "'; DROP TABLE prefs; --",
        "\"quoted\" key",
        "a'b\"c`d",
        "",
        "uid123' OR '1'='1",
        std::string("nul\0inside", 10),
        "%_*?\\",
    };
    {
        auto db = Open();
        for (size_t i = 0; i < std::size(keys); ++i) {
            db->encrypted().SetInt(keys[i], static_cast<int>(i) + 100);
            db->plain().SetString(keys[i], Numbered("v", i));
        }
        db->encrypted().SetInt("nul", -5);  // must not collide with the key that only starts so
        EXPECT_TRUE(db->Save());
    }
    auto db = Open();
    EXPECT_FALSE(db->recovered());
    for (size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(db->encrypted().GetInt(keys[i], -1), static_cast<int>(i) + 100);
        EXPECT_EQ(db->plain().GetString(keys[i], "?"), Numbered("v", i));
    }
    EXPECT_EQ(db->encrypted().GetInt("nul", 0), -5);
}

TEST_F(StoreTest, WithoutAUsableFolderTheStoreRunsInMemory) {
    // A plain file where the data folder should be.
    std::ofstream(dir_ / "blocker") << "x";
    qx::log::Capture capture;
    qx::PrefDatabase db(qx::PrefDatabase::FileIn(dir_ / "blocker" / "quellix"), kKey);
    EXPECT_FALSE(db.persistent());
    EXPECT_FALSE(db.problem().empty());
    db.encrypted().SetInt("coins", 3);
    EXPECT_EQ(db.encrypted().GetInt("coins", 0), 3);
    int linesBefore = capture.lines();
    EXPECT_FALSE(db.Save());
    EXPECT_FALSE(db.CommitIfDirty());
    EXPECT_TRUE(db.writeFailing());
    EXPECT_EQ(capture.lines(), linesBefore + 1);  // reported once, not every frame
    EXPECT_EQ(db.encrypted().GetInt("coins", 0), 3);
}

TEST(Sealer, SealsWithAFreshIvAndRejectsAnyChange) {
    // SHA-256("abc"), the standard test vector.
    const qx::PrefKey expected = {0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea, 0x41, 0x41, 0x40,
                                  0xde, 0x5d, 0xae, 0x22, 0x23, 0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17,
                                  0x7a, 0x9c, 0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad};
    EXPECT_EQ(qx::DerivePrefKey("abc"), expected);

    qx::Sealer sealer(kKey);
    std::string a, b, opened;
    ASSERT_TRUE(sealer.Seal("extra", "payload", a));
    ASSERT_TRUE(sealer.Seal("extra", "payload", b));
    EXPECT_EQ(a.size(), 7 + qx::Sealer::kOverhead);
    EXPECT_NE(a.substr(0, qx::Sealer::kIvBytes), b.substr(0, qx::Sealer::kIvBytes));
    ASSERT_TRUE(sealer.Open("extra", a, opened));
    EXPECT_EQ(opened, "payload");

    EXPECT_FALSE(sealer.Open("other", a, opened));
    EXPECT_TRUE(opened.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        std::string bad = a;
        bad[i] = static_cast<char>(bad[i] ^ 0x01);
        EXPECT_FALSE(sealer.Open("extra", bad, opened)) << "byte " << i;
    }
    EXPECT_FALSE(sealer.Open("extra", a.substr(0, a.size() - 1), opened));
    EXPECT_FALSE(sealer.Open("extra", "", opened));
    qx::Sealer other(qx::DerivePrefKey("abc"));
    EXPECT_FALSE(other.Open("extra", a, opened));
}

}  // namespace
