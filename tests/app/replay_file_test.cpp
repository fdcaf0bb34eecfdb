// A run's record is replayed only when it is one the game writes: well formed, within range
// and with its checkpoints; anything else is refused with the reason.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/replay_file.h"

namespace {

namespace fs = std::filesystem;

// Checks the refusals at three depths: Parse on text, Read on a path, and the whole game through
// Run. One good record, written by the game's own Write, is the base for most bad ones, each
// differing from it by a small edit, so a refusal can be put down to that edit. Each test works in
// its own temporary folder, which goes away with the TempFolder object. Refusals are matched on
// part of their reason, so a record refused for some other cause still fails the test.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "qx_replay_file_XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempFolder() {
        // The error code form of remove_all does not throw on a failed removal, which in a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The text of a record of 300 frames with two touches and its three checkpoints.
std::string GoodRecord(const fs::path& folder) {
    qx::app::ReplayRecord r;
    r.seed = 5;
    r.chapter = 1;
    r.autoplay = false;
    r.frames = 300;
    qx::InputEvent e;
    // Positions are written as the hex bits of the float: 12.5 becomes 41480000, the word the bad
    // cases look for.
    e.uiPosition = {12.5f, -300.0f};
    r.events.emplace_back(10, e);
    // The same event is added again with only its phase changed, so its position appears twice in
    // the text.
    e.phase = qx::TouchPhase::Ended;
    r.events.emplace_back(12, e);
    // Checkpoints stand at 120, 240 and the last frame, 300. The cases below take them out one by
    // one or all together, and each digest is written as 16 hex digits.
    r.digests = {{120, {0x1111, 0xaaaa}}, {240, {0x2222, 0xbbbb}}, {300, {0x3333, 0xcccc}}};
    const fs::path file = folder / "good.rec";
    EXPECT_TRUE(r.Write(file.string()));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first occurrence only, so a touch edit hits the event at frame 10 and leaves the one
// at frame 12 intact. A missing pattern fails the test, since the text would otherwise go on
// unchanged as a good record.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ReplayFile, OnlyAWellFormedRecordWithinRangeAndWithCheckpointsIsRead) {
    TempFolder dir;
    const std::string good = GoodRecord(dir.path);
    {
        qx::app::ReplayRecord r;
        std::string why;
        // The unedited text has to parse first, or the refusals below would prove nothing about
        // their edits.
        ASSERT_TRUE(r.Parse(good, &why)) << why << "\n" << good;
        EXPECT_EQ(r.seed, 5);
        EXPECT_EQ(r.chapter, 1);
        EXPECT_EQ(r.frames, 300);
        ASSERT_EQ(r.events.size(), 2u);
        EXPECT_EQ(r.events[0].second.uiPosition.x, 12.5f);
        EXPECT_EQ(r.events[1].second.phase, qx::TouchPhase::Ended);
        ASSERT_EQ(r.digests.size(), 3u);
        EXPECT_EQ(r.digests[1].second, (qx::SceneDigests{0x2222, 0xbbbb}));
    }
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    // Near neighbours are told apart by their reasons. 7fc00000 is readable hex but the bits of a
    // NaN, so it is out of range rather than unreadable. 999999999999 frames fits a 64-bit integer
    // and is refused as a count, while the 23-digit one fits none and makes the line unreadable.
    // An event at 301 is one frame past the end of a 300-frame run.
    const Case cases[] = {
        {"a touch position that is no hex", Replace(good, " 41480000 ", " zz480000 "), "an event it cannot read"},
        {"a touch position that is no number", Replace(good, " 41480000 ", " 7fc00000 "), "an event out of range"},
        {"no checkpoints",
         Replace(Replace(Replace(good, "d 120 0000000000001111 000000000000aaaa\n", ""), "d 240 0000000000002222 000000000000bbbb\n", ""),
                 "d 300 0000000000003333 000000000000cccc\n", ""),
         "has no checkpoints"},
        {"a checkpoint left out", Replace(good, "d 240 0000000000002222 000000000000bbbb\n", ""), "where none belongs"},
        {"the end's checkpoint left out", Replace(good, "d 300 0000000000003333 000000000000cccc\n", ""), "lacks checkpoints"},
        {"a checkpoint past the end", good + "d 300 0000000000003333 000000000000cccc\n", "past the run's end"},
        {"a chapter the game has not", Replace(good, "chapter 1\n", "chapter 99\n"), "names chapter 99"},
        {"a negative chapter", Replace(good, "chapter 1\n", "chapter -1\n"), "names chapter -1"},
        {"days of frames", Replace(good, "frames 300\n", "frames 999999999999\n"), "runs 999999999999 frames"},
        {"frames past any number", Replace(good, "frames 300\n", "frames 99999999999999999999999\n"),
         "frames line it cannot read"},
        {"a seed past 32 bits", Replace(good, "seed 5\n", "seed 99999999999\n"), "seed line it cannot read"},
        {"two seeds", Replace(good, "seed 5\n", "seed 5\nseed 6\n"), "seed line it cannot read"},
        {"no autoplay line", Replace(good, "autoplay 0\n", ""), "lacks its seed, chapter, autoplay or frames"},
        {"an autoplay of 2", Replace(good, "autoplay 0\n", "autoplay 2\n"), "neither 0 nor 1"},
        {"an event past the end", good + "e 301 0 0 0 00000000 00000000 0 0\n", "an event out of range"},
        {"an event of no kind", good + "e 30 7 0 0 00000000 00000000 0 0\n", "an event out of range"},
        {"a word too many", Replace(good, "seed 5\n", "seed 5 6\n"), "seed line it cannot read"},
        {"an unknown line", good + "x 1\n", "a line it cannot read"},
        {"a checkpoint with one digest", Replace(good, "d 240 0000000000002222 000000000000bbbb\n", "d 240 0000000000002222\n"),
         "a checkpoint it cannot read"},
        {"a record of the earlier version", Replace(good, "quellix-replay 2\n", "quellix-replay 1\n"),
         "an earlier version of the game"},
        {"no header", "seed 5\n", "is not a run record"},
        {"empty", "", "is not a run record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qx::app::ReplayRecord r;
        std::string why;
        EXPECT_FALSE(r.Parse(c.text, &why)) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        // Many of these texts go wrong only after good events or checkpoints, so this also holds
        // that a refused parse leaves none of them behind.
        EXPECT_TRUE(r.events.empty() && r.digests.empty());
    }
}

// The file itself: a pipe, a device or a file beyond the size bound is never read.
TEST(ReplayFile, OnlyARegularFileWithinTheBoundIsOpened) {
    TempFolder dir;
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(mkfifo((dir.path / "pipe.rec").c_str(), 0600), 0);
    // /dev/zero never reaches an end, and the link gives it an ordinary-looking name.
    fs::create_symlink("/dev/zero", dir.path / "zero.rec");
    std::ofstream(dir.path / "huge.rec") << "quellix-replay 2\n";
    // Grows the file to one byte over the bound. Its header is a valid one, so the size has to be
    // the reason given.
    fs::resize_file(dir.path / "huge.rec", qx::app::ReplayRecord::kMaxFileBytes + 1);
    const std::pair<const char*, const char*> cases[] = {
        {"pipe.rec", "not a regular file"},
        {"zero.rec", "not a regular file"},
        {"huge.rec", "larger than"},
        {"absent.rec", "does not exist"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        qx::app::ReplayRecord r;
        std::string why;
        EXPECT_FALSE(r.Read((dir.path / name).string(), &why));
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
}

// The game refuses such a record before anything runs, with exit code 2 and the reason.
TEST(ReplayFile, TheGameRefusesABadRecordWithExitCodeTwo) {
    TempFolder dir;
    const fs::path file = dir.path / "bad.rec";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before Run opens it.
    std::ofstream(file) << Replace(GoodRecord(dir.path), " 41480000 ", " zz480000 ");
    qx::app::Options o;
    o.replay = file.string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(qx::app::Run(o), 2);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("has an event it cannot read (line 6)"), std::string::npos) << err;
}

}  // namespace
