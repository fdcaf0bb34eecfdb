// Whole runs of the bot from the command line: every playable chapter is played to its end on
// a fresh folder and on the scratch profile alike (the same game on both), a chapter with no
// stages is refused, and a stored run is answered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/app.h"

namespace {

namespace fs = std::filesystem;

// An hour of play: a whole chapter takes far less; a bot that stands still runs past it.
constexpr long kHour = 60L * 60 * 60;

struct Folder {
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("qx_bot_runs_" + std::to_string(::getpid()) + "_" + name)) {
        fs::remove_all(path);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

qx::app::RunResult Chapter(int chapter, const fs::path& dir, long frames = -1, int seed = 0) {
    qx::app::Options o;
    o.headless = o.autoplay = true;
    o.chapter = chapter;
    o.frames = frames;
    o.seed = seed;
    o.seedGiven = true;
    o.dataDir = dir.string();  // empty: the scratch profile
    qx::app::RunResult r;
    EXPECT_EQ(qx::app::Run(o, &r), 0);
    return r;
}

bool Ended(const qx::app::RunResult& r) { return r.result == "cleared" || r.result == "died"; }

class PlayableChapter : public ::testing::TestWithParam<int> {};

TEST_P(PlayableChapter, IsPlayedToItsEndTheSameOnAFreshFolderAndOnTheScratchProfile) {
    Folder fresh("chapter" + std::to_string(GetParam()));
    const qx::app::RunResult onFolder = Chapter(GetParam(), fresh.path);
    const qx::app::RunResult onScratch = Chapter(GetParam(), {});
    for (const auto* r : {&onFolder, &onScratch}) {
        EXPECT_TRUE(Ended(*r)) << r->result << " after " << r->frames << " frames";
        EXPECT_LT(r->frames, kHour);
    }
    // The bot wears its lent pet on both, so the flags play one game.
    EXPECT_EQ(onFolder.digest, onScratch.digest);
    EXPECT_EQ(onFolder.frames, onScratch.frames);
}

INSTANTIATE_TEST_SUITE_P(Chapters, PlayableChapter, ::testing::Range(0, 8));

TEST(ChapterFlag, AChapterWithoutStagesIsRefusedBeforeAnythingStarts) {
    for (int chapter : {8, 9, 10}) {
        SCOPED_TRACE(chapter);
        qx::app::Options o;
        o.headless = o.autoplay = true;
        o.chapter = chapter;
        qx::app::RunResult r;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(qx::app::Run(o, &r), 2);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.frames, 0);
        EXPECT_NE(err.find("chapter " + std::to_string(chapter) + " has no stages"), std::string::npos) << err;
        EXPECT_NE(err.find("0 to 7"), std::string::npos) << err;
    }
}

// A folder whose last run was left unfinished: the bot answers the offer to continue it (the
// same chapter goes on, another starts anew) and plays the run to its end.
TEST(StoredRun, TheBotAnswersTheContinueOfferAndTheLineSaysHowTheRunEnded) {
    for (int next : {1, 2}) {
        SCOPED_TRACE(next);
        Folder dir("stored" + std::to_string(next));
        const qx::app::RunResult left = Chapter(1, dir.path, 3000);
        ASSERT_EQ(left.result, "unfinished");
        ASSERT_GT(left.cleared, 0) << "the first run got under way";
        const qx::app::RunResult r = Chapter(next, dir.path);
        EXPECT_TRUE(Ended(r)) << "'" << r.result << "' after " << r.frames << " frames";
        EXPECT_LT(r.frames, kHour);
    }
    // No run started at all (the title still stands): the line says unfinished too.
    ::testing::internal::CaptureStdout();
    const qx::app::RunResult early = Chapter(1, {}, 30);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(early.result, "unfinished");
    EXPECT_NE(out.find(" result=unfinished "), std::string::npos) << out;
}

}  // namespace
