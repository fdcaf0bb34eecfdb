// The reporting and server-timed actions against the stand-in: the progress counters and the
// ranking, the talent check from the fifth upgrade on, the supply claim, and the costume report.
#include <gtest/gtest.h>

#include "device_fixture.h"
#include "profile/ProfileTables.h"

namespace {

using devserver::Fault;

TEST_F(DeviceTest, CountersAndTheRankingReport) {
    StartServer();
    Boot(playerOnA, FolderA());
    // The gate comes first: before a login nothing is logged or sent.
    client().quellix_tutorial_do_counter_doing(1);
    client().quellix_stage_clear_counter_doing(1);
    client().quellix_start_playing_counter_doing();
    client().quellix_ranking_get_doing(10, 1);
    Settle(10);
    EXPECT_TRUE(links->events().empty());
    EXPECT_EQ(links->popups().size(), 1u);  // the ranking's gate shows its box; the counters are silent
    ASSERT_TRUE(StartCheck(false));
    const int before = Handled("quellix_tutorial_do_counter");

    client().quellix_tutorial_do_counter_doing(3);
    ASSERT_TRUE(PumpUntilHandled("quellix_tutorial_do_counter", before + 1));
    HXConfig::TUTORIAL_RECORD_PHASE = 0;  // the remote switch turns the counter off
    client().quellix_tutorial_do_counter_doing(4);

    client().quellix_stage_clear_counter_doing(7);
    ASSERT_TRUE(PumpUntil([&] { return DB_PlayerGameData::GetPrefInt("LAST_CLEAR_STAGE_NO", 0) == 7; }));
    client().quellix_stage_clear_counter_doing(5);  // below the last accepted: logged, not sent
    client().quellix_stage_clear_counter_doing(7);  // the same stage is sent again
    ASSERT_TRUE(PumpUntilHandled("quellix_stage_clear_counter", 2));
    devserver::Switches refuse;
    refuse.fault = Fault::Refuse;
    server->SetSwitches(refuse);
    client().quellix_stage_clear_counter_doing(12);
    ASSERT_TRUE(PumpUntilHandled("quellix_stage_clear_counter", 3));
    Settle();
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt("LAST_CLEAR_STAGE_NO", 0), 7);  // a refused report keeps it
    server->SetSwitches({});

    client().quellix_start_playing_counter_doing();
    ASSERT_TRUE(PumpUntilHandled("quellix_start_playing_counter", 1));
    Settle();
    EXPECT_EQ(links->events(), (std::vector<std::string>{"TUTORIAL_PLAY_NO_3", "TUTORIAL_STAGE_CLEAR_007",
                                                       "TUTORIAL_STAGE_CLEAR_005", "TUTORIAL_STAGE_CLEAR_007",
                                                       "TUTORIAL_STAGE_CLEAR_012"}));
    EXPECT_EQ(server->CounterValues(playerOnA.uid, "quellix_tutorial_do_counter"), (std::vector<std::string>{"o=3;"}));
    EXPECT_EQ(server->CounterValues(playerOnA.uid, "quellix_stage_clear_counter"),
              (std::vector<std::string>{"sno=7;", "sno=7;"}));
    EXPECT_EQ(Handled("quellix_tutorial_do_counter"), before + 1);

    // A rank in the table is the ranking; past it the server answers -1 and the percentage.
    client().quellix_ranking_get_doing(500, 1);
    ASSERT_TRUE(PumpUntil([&] { return links->playRankings().size() == 1; }));
    EXPECT_FLOAT_EQ(links->playRankings()[0], 1.0f);
    devserver::Switches percent;
    percent.rankedPlaces = 0;
    server->SetSwitches(percent);
    client().quellix_ranking_get_doing(250, 0);
    ASSERT_TRUE(PumpUntil([&] { return links->playRankings().size() == 2; }));
    EXPECT_FLOAT_EQ(links->playRankings()[1], 100.0f);  // rank 2 of 2: the last percent
}

TEST_F(DeviceTest, TheTalentCheckFromTheFifthUpgradeOn) {
    StartServer();
    serverNow = 1709294400 + 1000;  // the server runs 1000 s ahead of the device
    Boot(playerOnA, FolderA());
    DB_PlayerGameData& p = profile();
    p.setUserTalentTotalLevel(4);
    p.setSupplyTimer(1);
    // Without a login the panel's button is released and nothing is sent.
    client().quellix_talent_check_doing(p.getUserTalentNextTotalLevel());
    Settle(5);
    EXPECT_EQ(links->talentUpgradeClears(), 1);
    EXPECT_EQ(Handled("quellix_talent_check"), 0);

    ASSERT_TRUE(StartCheck(false));
    links->ClearPopups();
    client().quellix_talent_check_doing(p.getUserTalentNextTotalLevel());
    ASSERT_TRUE(PumpUntil([&] { return p.getUserTalentTotalLevel() == 5; }));
    EXPECT_EQ(p.links().getTimeNowSec(), serverNow);  // the clock follows the approval's time
    EXPECT_EQ(p.getSupplyTimer(), serverNow);     // and the supply timer restarts with it
    EXPECT_EQ(links->talentUpgradeClears(), 1);

    // Skipping a level, or one the device learns itself, is refused; the button is released.
    client().quellix_talent_check_doing(7);
    client().quellix_talent_check_doing(4);
    ASSERT_TRUE(PumpUntil([&] { return links->talentUpgradeClears() == 3; }));
    ASSERT_EQ(links->popups().size(), 2u);
    EXPECT_EQ(links->popups()[0].message, "quellix_talent_level_wrong\nERROR CODE : quellix_talent_level_wrong");
    EXPECT_EQ(p.getUserTalentTotalLevel(), 5);

    // An approval without a server time upgrades and leaves the clock and the timer alone.
    serverNow = 0;
    p.setSupplyTimer(42);
    client().quellix_talent_check_doing(p.getUserTalentNextTotalLevel());
    ASSERT_TRUE(PumpUntil([&] { return p.getUserTalentTotalLevel() == 6; }));
    EXPECT_EQ(p.getSupplyTimer(), 42);
    EXPECT_EQ(p.links().getTimeNowSec(), 1709294400 + 1000);
}

TEST_F(DeviceTest, TheSupplyClaimPaysTheMinutesSinceTheLastOne) {
    StartServer();
    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(false));
    DB_PlayerGameData& p = profile();
    p.setCoin(0);
    auto claim = [&](float times) {
        const int inits = links->supplyPopupInits();
        client().quellix_supply_get_doing(times);
        return PumpUntil([&] { return links->supplyPopupInits() > inits; });
    };
    struct Case {
        int64_t timerAgo;
        float times;
        int gold;
    };
    const Case cases[] = {
        {90 * 60 + 59, 1.0f, 270},  // 90 whole minutes at 3 gold
        {90 * 60, 1.5f, 405},
        {5 * 86400, 1.0f, 4320 * 3},  // three days at most
        {-7200, 1.0f, 0},             // a timer in the future pays nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timerAgo);
        const int coins = p.getCoin();
        p.setSupplyTimer(serverNow - c.timerAgo);
        ASSERT_TRUE(claim(c.times));
        EXPECT_EQ(p.getCoin() - coins, c.gold);
        EXPECT_EQ(p.getSupplyTimer(), serverNow);  // restarts at the claim
        EXPECT_EQ(links->supplyPopupExits(), static_cast<int>(&c - cases) + 1);
    }
    // At a level that finds scrolls, the two supply streams replay: the same claim after a
    // restart from the same stored positions finds the same scrolls.
    p.setUserTalentTotalLevel(30);
    p.LoadTalent();
    ASSERT_GE(p.getUserTalentSupply(), 1);
    auto scrolls = [this] {
        DB_PlayerGameData& q = profile();
        return std::vector<int>{q.getUser_Scroll_Weapon(), q.getUser_Scroll_Armor(), q.getUser_Scroll_Accessory(),
                                q.getUser_Scroll_Pet(), q.getUser_Scroll_SmartWatch(), q.getUser_Scroll_Ball()};
    };
    const std::vector<int> none = scrolls();
    p.setSupplyTimer(serverNow - 3 * 86400);
    const int supplyAt = p.GACHA_RANDOM_USING_COUNT_SUPPLY();
    const int scrollAt = p.GACHA_RANDOM_USING_COUNT_SCROLL();
    ASSERT_TRUE(claim(1.0f));
    const std::vector<int> found = scrolls();
    EXPECT_NE(found, none);
    EXPECT_EQ(p.GACHA_RANDOM_USING_COUNT_SUPPLY(), supplyAt + 4320);
    EXPECT_GT(p.GACHA_RANDOM_USING_COUNT_SCROLL(), scrollAt);

    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(false));
    DB_PlayerGameData& again = profile();
    // As the profile's load does at start.
    again.setUserTalentTotalLevel(DB_PlayerGameData::GetPrefInt(HXConfig::USER_TALETN_TOTAL_LEVEL, 0));
    again.LoadTalent();
    ASSERT_EQ(scrolls(), found);  // kept in the file
    again.setUser_Scroll_Weapon(none[0]);
    again.setUser_Scroll_Armor(none[1]);
    again.setUser_Scroll_Accessory(none[2]);
    again.setUser_Scroll_Pet(none[3]);
    again.setUser_Scroll_SmartWatch(none[4]);
    again.setUser_Scroll_Ball(none[5]);
    again.GACHA_RANDOM_USING_COUNT_SUPPLY(supplyAt);
    again.GACHA_RANDOM_USING_COUNT_SCROLL(scrollAt);
    again.setSupplyTimer(serverNow - 3 * 86400);
    ASSERT_TRUE(claim(1.0f));
    EXPECT_EQ(scrolls(), found);

    // No server time: nothing is granted and the timer stays.
    serverNow = 0;
    again.setSupplyTimer(123);
    const int coins = again.getCoin();
    links->ClearToasts();
    ASSERT_TRUE(claim(1.0f));
    EXPECT_EQ(again.getCoin(), coins);
    EXPECT_EQ(again.getSupplyTimer(), 123);
    ASSERT_EQ(links->toasts().size(), 1u);
    EXPECT_EQ(links->toasts()[0].text, "Server time error : supply");
    EXPECT_FLOAT_EQ(links->toasts()[0].seconds, 5.0f);
}

TEST_F(DeviceTest, TheCostumeReportCarriesThePlayersState) {
    StartServer();
    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(false));
    DB_PlayerGameData& p = profile();
    p.setGem(640);
    p.setOpenChapter(3);
    client().quellix_analytics_buy_costume_doing(1, 4);
    ASSERT_TRUE(PumpUntilHandled("analytics/quellix_analytics_buy_costume", 1));
    Settle();
    EXPECT_EQ(server->CounterValues(playerOnA.uid, "analytics/quellix_analytics_buy_costume"),
              (std::vector<std::string>{"nn=Nova;t=1;n=4;lv=" + std::to_string(p.getUserLevel()) + ";pc=" +
                                        std::to_string(p.PlayCnt()) + ";mc=3;ms=" +
                                        std::to_string(p.getChapterStageCleared()) + ";di=640;"}));
    EXPECT_TRUE(links->popups().empty());
}

}  // namespace
