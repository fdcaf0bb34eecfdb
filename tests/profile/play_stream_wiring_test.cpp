// The run's table draws (skill offers, merchant prices) go through the profile's stored play
// stream, so a run resumed after a restart is offered and charged exactly the same.
#include <vector>

#include "profile_fixture.h"
#include "tables/DB_Item.h"
#include "tables/DB_Skill.h"
#include "tables/TablesRandom.h"

namespace {

using I = DB_Item;

// One stage's worth of draws through the tables, as the run makes them.
std::vector<int> StageDraws() {
    std::vector<int> out;
    const DB_Skill::RunState state;
    for (int i = 0; i < 3; ++i) out.push_back(static_cast<int>(DB_Skill::Angel_Left_Skill(state)));
    for (int i = 0; i < 4; ++i) {
        auto price = I::DarkMerchantPurchasePrice(0, 0, I::ITEM_TYPE_SCROLL_WEAPON, TablesRandom::PlayRange);
        out.push_back(price[0] * 100000 + price[1]);
    }
    for (int i = 0; i < 3; ++i) out.push_back(TablesRandom::PlayRange(0, 1'000'000));
    return out;
}

void StartStage(DB_PlayerGameData& p, int seed) {
    p.setPlayRandomSeed(seed);
    p.setPlayRandomUsingCount(0);
    p.setPlayRandomBeroeUsingCount(0);
    p.setSavePlayRandomUsingCount(0);
    p.setSavePlayRandomBefroeUsingCount(0);
}

TEST_F(ProfileTest, TableDrawsReplayFromTheStoredPlayStreamAfterARestart) {
    StartStage(profile(), 4242);
    const std::vector<int> first = StageDraws();
    EXPECT_EQ(profile().getPlayRandomBeforeUsingCount(), static_cast<int>(first.size()));  // each draw took a position

    Restart();  // killed mid-stage: the positions were never saved
    EXPECT_EQ(StageDraws(), first);

    // Another seed gives another run: the draws do come from the stream, not a fixed source.
    Restart();
    StartStage(profile(), 4243);
    EXPECT_NE(StageDraws(), first);
}

TEST_F(ProfileTest, AnInstalledPlayDrawWinsOverTheProfile) {
    StartStage(profile(), 4242);
    TablesRandom::SetPlay([](int min, int) { return min; });
    EXPECT_EQ(TablesRandom::PlayRange(5, 100), 5);
    EXPECT_EQ(profile().getPlayRandomBeforeUsingCount(), 0);
    TablesRandom::SetPlay({});
    TablesRandom::PlayRange(5, 100);
    EXPECT_EQ(profile().getPlayRandomBeforeUsingCount(), 1);
}

}  // namespace
