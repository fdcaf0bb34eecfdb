// The autoplay bot: it clears stages through the input path alone, and a seed gives one game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/input.h"
#include "field/SC_Ball.h"
#include "run/BotSession.h"
#include "run/PlayBot.h"
#include "run/UIManagerPlay.h"
#include "stage/PlayController.h"
#include "stage/SC_Player.h"

namespace {

std::string Folder(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("qx_bot_test_" + name)).string();
}

TEST(PlayBotAim, PredictsWhereTheBallCrossesAHeight) {
    struct Case {
        const char* what;
        qx::Vec2 pos, dir;
        float y, expect;
    };
    const float s = 0.70710678f;
    const float limit = 352.0f;
    const Case cases[] = {
        {"straight down", {120, 300}, {0, -1}, -420, 120},
        {"slanted, no wall", {0, 100}, {s, -s}, 0, 100},
        // 100 across from x 300: 52 to the right limit and 48 back.
        {"off the right limit", {300, 100}, {s, -s}, 0, 304},
        {"off the left limit", {-300, 100}, {-s, -s}, 0, -304},
        // 1408 across is once to each limit and back to the start.
        {"off both limits", {0, 1508}, {s, -s}, 100, 0},
        {"rising: stays at its x", {50, 0}, {0, 1}, -400, 50},
    };
    for (const Case& c : cases) {
        float got = PlayBot::PredictX(c.pos, c.dir, limit, c.y);
        EXPECT_NEAR(got, c.expect, 0.05f) << c.what;
    }
}

TEST(PlayBot, ClearsTheFirstStagesThroughTheControllerOnly) {
    BotSession run(Folder("clears"), 3);
    SC_Player* hero = run.play().hero;
    ASSERT_NE(hero, nullptr);
    long frames = run.PlayUntilCleared(3, 3 * 60 * 60 * 2);  // two minutes a stage at most
    EXPECT_GE(run.cleared(), 3) << "after " << frames << " frames";
    EXPECT_FALSE(run.play().director->isRunOver);
    // It served each stage and walked there by keys: a serve press per stage at least.
    EXPECT_GE(run.bot()->serves(), 3);
    EXPECT_GT(hero->shotCount, 0);
}

TEST(PlayBot, KeepsItsHandsOffWhenTheControlsAreLocked) {
    BotSession run(Folder("locked"), 5);
    run.Step();
    run.play().controller->Controller_Not_Available();
    qx::Vec2 before = run.play().hero->object()->localPosition();
    for (int i = 0; i < 120; ++i) run.Step();
    // The bot's keys go through the controller, which refuses them: no serve, no walk.
    EXPECT_TRUE(run.play().hero->isServeReady);
    EXPECT_EQ(run.play().hero->object()->localPosition().x, before.x);
}

TEST(PlayBot, SameSeedSameGame) {
    uint64_t digest[3];
    int cleared[3];
    const int seeds[3] = {3, 3, 11};
    for (int i = 0; i < 3; ++i) {
        BotSession run(Folder("seed" + std::to_string(i)), seeds[i]);
        for (int f = 0; f < 5000; ++f) run.Step();
        digest[i] = run.digest();
        cleared[i] = run.cleared();
    }
    EXPECT_EQ(digest[0], digest[1]);
    EXPECT_EQ(cleared[0], cleared[1]);
    EXPECT_NE(digest[0], digest[2]);
}

}  // namespace
