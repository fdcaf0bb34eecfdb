// A run's record keeps the application's focus and pause changes with the keys and touches, so
// a replay pauses where the recorded run did; a kind of event it does not know is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/replay_file.h"

namespace {

TEST(ReplayEvents, FocusAndPauseChangesRoundTripAndUnknownKindsAreRefused) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("qx_replay_events_" + std::to_string(::getpid()))).string();
    qx::app::ReplayRecord rec;
    rec.seed = 7;
    rec.frames = 300;
    qx::InputEvent away;
    away.kind = qx::InputEvent::Kind::Focus;
    away.down = false;
    qx::InputEvent paused;
    paused.kind = qx::InputEvent::Kind::Pause;
    paused.down = true;
    qx::InputEvent full;
    full.kind = qx::InputEvent::Kind::Key;
    full.key = qx::Key::Fullscreen;
    full.down = true;
    rec.events = {{40, away}, {40, paused}, {90, full}};
    rec.digests = {{120, {1, 4}}, {240, {2, 5}}, {300, {3, 6}}};  // a record carries its checkpoints
    ASSERT_TRUE(rec.Write(file));
    qx::app::ReplayRecord back;
    std::string why;
    ASSERT_TRUE(back.Read(file, &why)) << why;
    ASSERT_EQ(back.events.size(), 3u);
    EXPECT_EQ(back.events[0].second.kind, qx::InputEvent::Kind::Focus);
    EXPECT_FALSE(back.events[0].second.down);
    EXPECT_EQ(back.events[1].second.kind, qx::InputEvent::Kind::Pause);
    EXPECT_TRUE(back.events[1].second.down);
    EXPECT_EQ(back.events[2].second.key, qx::Key::Fullscreen);

    std::ofstream(file, std::ios::app) << "e 50 4 0 0 00000000 00000000 0 1\n";
    EXPECT_FALSE(back.Read(file, &why));
    std::filesystem::remove(file);
}

}  // namespace
