// The bot against each chapter's first boss, each fight started on its own stage: it wins
// every one headless, and a seed plays the same fight twice.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bosses/SC_Boss.h"
#include "profile/DB_PlayerGameData.h"
#include "run/BotSession.h"
#include "run/UIManagerPlay.h"
#include "stage/StageController.h"

namespace {
// The process id in the name keeps two test processes running at once out of each other's folders.
std::string Folder(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("qx_boss_bot_" + std::to_string(::getpid()) + "_" + name)).string();
}
// The chapter index each stage's run is played in (the chapter table's, found from the path).
const int kChapter[] = {0, 1, 2, 3, 4, 5, 6, 7, 7, 7};
// Runs parallel to kChapter by position, so a stage added or moved here needs the same change
// there. The folder number does not give the index: both Chapter001 stages are listed, the first
// with index 0 and the second with 1, while Chapter003 goes with 2.
const char* kFirstBossStages[] = {
    "Prefabs/Chapter/Chapter001/StageController_C01_010A", "Prefabs/Chapter/Chapter001/StageController_C01_020A",
    "Prefabs/Chapter/Chapter003/StageController_C02_010A", "Prefabs/Chapter/Chapter004/StageController_C03_005A",
    "Prefabs/Chapter/Chapter005/StageController_C04_010A", "Prefabs/Chapter/Chapter006/StageController_C05_010A",
    "Prefabs/Chapter/Chapter007/StageController_C06_005A", "Prefabs/Chapter/Chapter008/StageController_C07_001A_1",
    "Prefabs/Chapter/Chapter008/StageController_C07_001A_2", "Prefabs/Chapter/Chapter008/StageController_C07_001A_3",
};
constexpr long kLimit = 36000;  // ten minutes of play
}  // namespace

TEST(BossBot, BeatsEachChaptersFirstBossTheSameWayTwice) {
    int i = 0;
    for (const char* stage : kFirstBossStages) {
        SCOPED_TRACE(stage);
        const int chapter = kChapter[i++];
        long frames[2] = {0, 0};
        bool won = false;
        uint64_t digest[2] = {0, 0};
        for (int run = 0; run < 2; ++run) {
            // Only the folder differs between the two runs. The session lives for one pass, so the
            // second run starts from a new one.
            BotSession s(Folder("run" + std::to_string(run)), 3, true, true, stage);
            StageController* sc = s.play().director->CurrentStage();
            // A failed ASSERT leaves the whole test, so the remaining stages go unplayed; a lost
            // fight below is an EXPECT and lets them continue.
            ASSERT_NE(sc, nullptr);
            EXPECT_EQ(DB_PlayerGameData::Ins()->getSelectedChapter(), chapter);
            // The expected path drops a variant suffix: StageController_C07_001A_1 is cut just
            // after the A to StageController_C07_001A, while a path without "A_" is compared
            // whole.
            EXPECT_EQ(UIManagerPlay::StagePath(chapter, s.play().director->StageNumber()) ,
                      std::string(stage).substr(0, std::string(stage).find("A_") == std::string::npos ? std::string::npos
                                                                                                      : std::string(stage).find("A_") + 1));
            ASSERT_NE(sc->object()->GetComponentInChildren<SC_Boss>(true), nullptr);
            frames[run] = s.PlayUntilCleared(1, kLimit);
            won = s.cleared() == 1;
            EXPECT_TRUE(won) << (s.runOver() ? "lost" : "out of time") << " after " << frames[run] << " frames";
            digest[run] = s.digest();
        }
        EXPECT_EQ(frames[0], frames[1]);
        // Two fights could differ and still end on the same frame, so the digests are compared as
        // well as the frame counts.
        EXPECT_EQ(digest[0], digest[1]);
        std::printf("[ boss ] %s: %s in %ld frames\n", stage, won ? "won" : "not won", frames[0]);
    }
}
