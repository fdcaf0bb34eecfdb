// A new player's whole first run, as `--headless --autoplay --chapter 0 --data-dir EMPTY`
// plays it with the default seed: it ends cleared or died. Its newbie intro shakes the play
// panel; the star ball once ran along the ceiling for ever after it and the run played on to
// the three-hour cap.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/app.h"

namespace {

TEST(ChapterRun, ANewPlayersFirstRunEnds) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qx_chapter_run_" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    qx::app::Options o;
    o.headless = o.autoplay = true;
    o.chapter = 0;
    o.dataDir = dir.string();
    qx::app::RunResult r;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(qx::app::Run(o, &r), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(r.result == "cleared" || r.result == "died") << r.result << " after " << r.frames << " frames";
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
