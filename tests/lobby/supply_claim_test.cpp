// The supply preview is the claim: what the popup shows for the gathered minutes is what the
// server action grants, played against the stand-in server.
#include "../server/device_fixture.h"
#include "core/HXADs.h"
#include "engine/platform/game_services.h"
#include "engine/ui/events.h"
#include "lobby/LobbyItemSlot.h"
#include "lobby/PopupSupplyTimerReward.h"
#include "tables/DB_Item.h"

namespace {
int ScrollsOf(DB_PlayerGameData& p, size_t kind) {
    switch (kind) {
        case 0: return p.getUser_Scroll_Weapon();
        case 1: return p.getUser_Scroll_Armor();
        case 2: return p.getUser_Scroll_Accessory();
        case 3: return p.getUser_Scroll_Pet();
        case 4: return p.getUser_Scroll_SmartWatch();
        default: return p.getUser_Scroll_Ball();
    }
}
}  // namespace

class SupplyClaimTest : public DeviceTest {};

TEST_F(SupplyClaimTest, TheClaimGrantsExactlyThePreview) {
    StartServer();
    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(false));
    DB_PlayerGameData& p = profile();
    p.setTalentLevel(7, 3);  // 6 gold a minute; 15 minutes in 1000 give a scroll
    p.GACHA_RANDOM_USING_COUNT_SUPPLY(1234);
    const int64_t now = p.links().getTimeNowSec();
    p.setSupplyTimer(now - 2 * 86400 - 1800);  // 2 days 30 minutes: 2910 minutes

    qx::Object* holder = scene().CreateObject("Popups");
    PopupSupplyTimerReward* supply = PopupSupplyTimerReward::Build(scene(), holder);
    supply->Show();
    owned->Step();
    ASSERT_NE(supply->supplyHour(), 0);
    const int coin = supply->scEtcItemCoin()->amount();
    EXPECT_EQ(coin, 2910 * 6);
    std::array<int, 6> shown{};
    for (size_t k = 0; k < 6; ++k)
        if (supply->scEtcItemScroll()[k]->object()->activeSelf()) shown[k] = supply->scEtcItemScroll()[k]->amount();
    int total = 0;
    for (int n : shown) total += n;
    EXPECT_GT(total, 0);
    // Shown twice, the same scrolls.
    supply->Init();
    for (size_t k = 0; k < 6; ++k) {
        if (shown[k] > 0) {
            EXPECT_EQ(supply->scEtcItemScroll()[k]->amount(), shown[k]);
        }
    }

    const int coinsBefore = p.getCoin();
    std::array<int, 6> before{};
    for (size_t k = 0; k < 6; ++k) before[k] = ScrollsOf(p, k);
    qx::Object* get = supply->object()->FindChild("Grid_Button")->FindChild("Button_Reward_Get");
    ASSERT_TRUE(qx::UI::Click(get));
    ASSERT_TRUE(qx::UI::Click(get));  // a second press while the first is under way
    ASSERT_TRUE(PumpUntil([&] { return links->supplyPopupExits() > 0; }));
    EXPECT_EQ(Handled("quellix_supply_get"), 1);
    EXPECT_EQ(p.getCoin() - coinsBefore, coin);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(ScrollsOf(p, k) - before[k], shown[k]) << k;
    EXPECT_EQ(p.getSupplyTimer(), p.links().getTimeNowSec());
}

// The video claim: the video's reward sends the claim with one and a half times the preview
// (each amount's fraction dropped); a video closed before its reward grants nothing and lets
// the player claim again. The ad-free owner gets the reward without a video.
TEST_F(SupplyClaimTest, TheVideoClaimGrantsOneAndAHalfTimesThePreviewOnlyAfterTheReward) {
    StartServer();
    Boot(playerOnA, FolderA());
    ASSERT_TRUE(StartCheck(false));
    DB_PlayerGameData& p = profile();
    p.setTalentLevel(7, 3);
    p.GACHA_RANDOM_USING_COUNT_SUPPLY(777);
    p.setSupplyTimer(p.links().getTimeNowSec() - 86400 - 61 * 60);  // 1501 minutes
    qx::StandInAdService::Options o;
    o.videoSeconds = 0.5;
    auto ads = std::make_shared<qx::StandInAdService>(o);
    qx::GameServices::Of(scene()).ads = ads;
    HXADs::Ins()->Init();
    for (int i = 0; i < 75; ++i) owned->Step();  // the first video loads

    PopupSupplyTimerReward* supply = PopupSupplyTimerReward::Build(scene(), scene().CreateObject("Popups"));
    supply->Show();
    owned->Step();
    const int coin = supply->scEtcItemCoin()->amount();
    ASSERT_EQ(coin, 1501 * 6);
    std::array<int, 6> shown{};
    for (size_t k = 0; k < 6; ++k)
        if (supply->scEtcItemScroll()[k]->object()->activeSelf()) shown[k] = supply->scEtcItemScroll()[k]->amount();
    const int coinsBefore = p.getCoin();
    std::array<int, 6> before{};
    for (size_t k = 0; k < 6; ++k) before[k] = ScrollsOf(p, k);

    // Closed before its reward: nothing sent, and the claim is free again.
    ASSERT_TRUE(qx::UI::Click(supply->object()->FindChild("Grid_Button")->FindChild("Button_Ads_Reward_Get")));
    ASSERT_TRUE(supply->isPressGet());
    EXPECT_EQ(ads->shows(), 1);
    ads->Close();
    for (int i = 0; i < 80; ++i) owned->Step();  // the next video loads a second after the close
    EXPECT_FALSE(supply->isPressGet());
    EXPECT_EQ(Handled("quellix_supply_get"), 0);

    ASSERT_TRUE(qx::UI::Click(supply->object()->FindChild("Grid_Button")->FindChild("Button_Ads_Reward_Get")));
    EXPECT_EQ(ads->shows(), 2);
    ASSERT_TRUE(PumpUntil([&] { return links->supplyPopupExits() > 0; }));
    EXPECT_EQ(Handled("quellix_supply_get"), 1);
    EXPECT_EQ(p.getCoin() - coinsBefore, coin * 3 / 2);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(ScrollsOf(p, k) - before[k], shown[k] * 3 / 2) << k;
    EXPECT_EQ(p.getSupplyTimer(), p.links().getTimeNowSec());

    // Ad-free: the reward at once, no third video.
    p.setAdFree(HXConfig::AD_FREE_PURCHASED);
    p.setSupplyTimer(p.links().getTimeNowSec() - 2 * 3600);
    supply->Show();
    owned->Step();
    const int coin2 = supply->scEtcItemCoin()->amount();
    const int coins2 = p.getCoin();
    const int exits = links->supplyPopupExits();
    supply->Press_Ads_Reward_Get();
    ASSERT_TRUE(PumpUntil([&] { return links->supplyPopupExits() > exits; }));
    EXPECT_EQ(ads->shows(), 2);
    EXPECT_EQ(p.getCoin() - coins2, coin2 * 3 / 2);
    // The close button closes the popup without a claim.
    supply->Show();
    ASSERT_TRUE(qx::UI::Click(supply->object()->FindChild("Button_Exit")));
    EXPECT_FALSE(supply->object()->activeSelf());
}
