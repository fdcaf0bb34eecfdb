// A run's record keeps the application's focus and pause changes and the mouse wheel's turns
// with the keys and touches, so a replay pauses and scrolls where the recorded run did; a kind
// of event it does not know, or a wheel turn out of range, is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
    qx::InputEvent wheel;
    wheel.kind = qx::InputEvent::Kind::Wheel;
    wheel.uiPosition = {-12.5f, 300.25f};
    wheel.wheelSteps = -3;
    rec.events = {{40, away}, {40, paused}, {90, full}, {95, wheel}};
    rec.digests = {{120, {1, 4}}, {240, {2, 5}}, {300, {3, 6}}};  // a record carries its checkpoints
    ASSERT_TRUE(rec.Write(file));
    qx::app::ReplayRecord back;
    std::string why;
    ASSERT_TRUE(back.Read(file, &why)) << why;
    ASSERT_EQ(back.events.size(), 4u);
    EXPECT_EQ(back.events[0].second.kind, qx::InputEvent::Kind::Focus);
    EXPECT_FALSE(back.events[0].second.down);
    EXPECT_EQ(back.events[1].second.kind, qx::InputEvent::Kind::Pause);
    EXPECT_TRUE(back.events[1].second.down);
    EXPECT_EQ(back.events[2].second.key, qx::Key::Fullscreen);
    EXPECT_EQ(back.events[3].first, 95);
    EXPECT_EQ(back.events[3].second.kind, qx::InputEvent::Kind::Wheel);
    EXPECT_EQ(back.events[3].second.wheelSteps, -3);
    EXPECT_EQ(back.events[3].second.fingerId, 0);
    EXPECT_EQ(back.events[3].second.uiPosition, (qx::Vec2{-12.5f, 300.25f}));

    std::ifstream in(file);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* bad : {"e 50 5 0 0 00000000 00000000 0 1\n",   // no such kind
                            "e 50 4 0 0 00000000 00000000 0 0\n",   // a wheel turn of no notches
                            "e 50 4 101 0 00000000 00000000 0 0\n",  // more than a turn may carry
                            "e 50 4 -101 0 00000000 00000000 0 0\n"}) {
        std::ofstream(file, std::ios::trunc) << good << bad;
        EXPECT_FALSE(back.Read(file, &why)) << bad;
    }
    std::ofstream(file, std::ios::trunc) << good << "e 50 4 100 0 00000000 00000000 0 0\n";
    EXPECT_TRUE(back.Read(file, &why)) << why;
    std::filesystem::remove(file);
}

}  // namespace
