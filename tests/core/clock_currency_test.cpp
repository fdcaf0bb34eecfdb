// The server-synchronised clock, the daily reset, the countdown texts, the currency checks and
// the costume prices and derived values.
#include "base/BaseLinks.h"
#include "engine/links.h"
#include "base/HXConfig.h"
#include "core/SCGlobal.h"
#include "core/SC_PopupMessage.h"
#include "core/UI_Feedback.h"
#include "core_services_fixture.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"
#include "../profile/profile_test_access.h"

// Shared base of the clock tests and, through CurrencyTest, of the currency tests.
class ServerClockTest : public CoreServicesTest {
protected:
    SCGlobal& g() { return *SCGlobal::Ins(); }
    // Asks for the countdown to a moment left seconds from now. Timer takes an absolute time, so
    // the current clock value is added first, and its empty result is turned into the word null so
    // that a case table can hold it as plain text.
    std::string Timer(int64_t left, int mode) {
        auto t = g().Timer(g().getTimeNowSec() + left, mode);
        return t ? *t : "null";
    }
};

TEST_F(ServerClockTest, ClockFollowsTheServerOffsetOnLocalTime) {
    clock->setOffset(7200);  // the device's time zone is applied
    // The expected local time is built by hand: the fixture's start of 1.7e9 seconds plus the
    // two-hour zone offset.
    const int64_t device = static_cast<int64_t>(1.7e9) + 7200;
    EXPECT_EQ(g().getTimeNowSec(), device);
    g().setDiffServerClientTimeSec(static_cast<double>(device + 3600));
    EXPECT_EQ(g().getTimeNowSec(), device + 3600);
    clock->advance(60);
    // The device clock has moved on by 60 s while the server time is unchanged, so the stored
    // difference must shrink from 3600 to 3540. Keeping the old difference would give device +
    // 3660.
    g().setDiffServerClientTimeSec(static_cast<double>(device + 3600));  // same server time, a minute later
    EXPECT_EQ(g().getTimeNowSec(), device + 3600);
    clock->advance(0.9);
    EXPECT_EQ(g().getTimeNowSec(), device + 3600);  // whole seconds, truncated
}

TEST_F(ServerClockTest, DailyResetRunsOncePerServerDayAndNeverBeforeAServerTime) {
    // The three daily values start in their used-up state, so a reset that ran too early would
    // show up in the count below.
    profile().setResurrectionFreeCount(0);
    profile().setActionpointAdsRemainingCount(0);
    profile().setDailyPakageSupply(HXConfig::PAKAGE_PURCHASED);
    EXPECT_EQ(g().getDailyRewardDay(), 0);  // no server time yet: the stored day, no reset
    EXPECT_EQ(profile().getResurrectionFreeCount(), 0);

    // The last reset is stored as day 19000, and the server time set below falls 500 s into day
    // 19001, so exactly one day boundary has been crossed. The day field goes back to -1 first
    // because the call above has already run once.
    DB_PlayerGameData::SetPrefLong(HXConfig::USER_DAILY_REWARD_TIME, 19000);
    g().setDailyRewardDayField(-1);
    HXServerAction::TIME_SERVER_DATETIME() = 19001LL * 86400 + 500;
    EXPECT_EQ(g().getDailyRewardDay(), 19001);
    EXPECT_EQ(profile().getResurrectionFreeCount(), 1);
    EXPECT_EQ(profile().getActionpointAdsRemainingCount(), 4);
    EXPECT_EQ(profile().getDailyPakageSupply(), HXConfig::PAKAGE_DONT_PURCHASED);
    EXPECT_EQ(DB_PlayerGameData::GetPrefLong(HXConfig::USER_DAILY_REWARD_TIME, 0), 19001);

    // Uses the count up again so that a second reset would be visible. Second 80000 is still below
    // 86400, so the server day stays 19001 and the count must stay at 0.
    profile().setResurrectionFreeCount(0);
    HXServerAction::TIME_SERVER_DATETIME() = 19001LL * 86400 + 80000;
    EXPECT_EQ(g().getDailyRewardDay(), 19001);
    EXPECT_EQ(profile().getResurrectionFreeCount(), 0);
}

TEST_F(ServerClockTest, CountdownTextForEveryMode) {
    struct Case {
        int64_t left;
        int mode;
        const char* text;
    };
    // The modes differ at the edges. Mode 1 goes over to days only above 86400 s: 90061 is one day
    // plus 3661 s, shown as 1D 01:01, while 86400 itself still reads 24H00M00S. Modes 1, 2 and -1
    // give no text once time has run out, but 0, 3, 4 and 5 still print zeros. In mode 3 a
    // negative rest keeps its sign in the seconds. An unlisted mode such as 9 gives the same form
    // as mode 2.
    const Case cases[] = {
        {90061, 1, "[B][55ff55]1D [ffffff]01:01"},
        {86400, 1, "[B]24H00M00S"},
        {3599, 1, "[B]59:59"},
        {59, 1, "[B]59S"},
        {0, 1, "null"},
        {-5, 1, "null"},
        {59, 5, "[B]00M59S"},
        {3600, 5, "[B]01H00M00S"},
        {0, 5, "[B]00M00S"},
        {3661, 2, "[B]01:01:01"},
        {61, 2, "[B]01:01"},
        {0, 2, "null"},
        {3600, 0, "[B][55ff55]0D [ffffff]01:00"},
        {0, 0, "[B][55ff55]0D [ffffff]00:00"},
        {59, 3, "[B]00H00M59S"},
        {0, 4, "[B]00H00M00S"},
        {-5, 3, "[B]00H00M-05S"},
        {61, 9, "[B]01:01"},
        {-5, -1, "null"},
        {100000, -1, "[B][55ff55]1D [ffffff]03:46"},
    };
    for (const Case& c : cases) EXPECT_EQ(Timer(c.left, c.mode), c.text) << c.left << " s, mode " << c.mode;
}

TEST_F(ServerClockTest, CountdownUsesTheLanguageUnitWords) {
    TD::Ins()->ResetLanguage(TD::LANGUAGE_TYPE::KOR);
    const TD& td = *TD::Ins();
    EXPECT_EQ(Timer(3600, 5), "[B]01" + td.HOUR + "00" + td.MINUTE + "00" + td.SECOND);
    // Guards the check above: if the language had not changed, the unit words would still be the
    // English ones and the comparison would prove nothing about translation.
    EXPECT_NE(td.HOUR, "H");
}

// The grant target the profile would install: balances go straight to the profile.
struct ProfileGrantTarget : AcheiveTarget {
    // Held by reference, so the profile has to outlive this target.
    DB_PlayerGameData& p;
    explicit ProfileGrantTarget(DB_PlayerGameData& profile) : p(profile) {}
    void plusCoin(int n) override { p.plusCoin(n); }
    void plusGem(int n) override { p.plusGem(n); }
    void plusGemPiece(int n) override { p.plusGemPiece(n); }
    void plusResurectionKit(int n) override { p.plusResurectionKit(n); }
    void plusUser_Scroll_Weapon(int n) override { p.plusUser_Scroll_Weapon(n); }
    void plusUser_Scroll_Armor(int n) override { p.plusUser_Scroll_Armor(n); }
    void plusUser_Scroll_Accessory(int n) override { p.plusUser_Scroll_Accessory(n); }
    void plusUser_Scroll_Pet(int n) override { p.plusUser_Scroll_Pet(n); }
    void plusUser_Scroll_SmartWatch(int n) override { p.plusUser_Scroll_SmartWatch(n); }
    void plusUser_Scroll_Ball(int n) override { p.plusUser_Scroll_Ball(n); }
    void plusUserRandomScrollPiece(int n) override { p.plusUserRandomScrollPiece(n); }
    void plusActionPoint(int n) override { p.plusActionPoint(n); }
    void plusSilverKey(int n) override { p.plusSilverKey(n); }
    void plusSilverKeyPiece(int n) override { p.plusSilverKeyPiece(n); }
    void plusGoldKey(int n) override { p.plusGoldKey(n); }
    int getGem() override { return p.getGem(); }
    // Equipment and gacha grants yield no item here, so the tests built on this target can check
    // balances only.
    OwnedItemPtr AddEquipmentItemFromGetting(int, int, int, int, int, bool) override { return nullptr; }
    OwnedItemPtr GetEquipmentItem(int, int, int, bool) override { return nullptr; }
    OwnedItemPtr GetGachaItem(int, bool) override { return nullptr; }
};

class CurrencyTest : public ServerClockTest {
protected:
    // Purchases are refused while the clock is disconnected, so each currency test starts
    // connected and switches the status itself when it needs a refusal. The target member is
    // already constructed when this body runs, so its address can be handed out.
    CurrencyTest() {
        HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
        DB_ItemRewards::InstallTarget(&target);
    }
    // The target is uninstalled here because a destructor body runs before the members are
    // destroyed; otherwise the reward code would be left with a pointer to a dead object.
    ~CurrencyTest() override { DB_ItemRewards::InstallTarget(nullptr); }
    ProfileGrantTarget target{*DB_PlayerGameData::Ins()};
    SC_ErrorMessage& toast() { return *SC_ErrorMessage::Ins(); }
    // A toast counts only if it is visible, has the exact text and has the given time left. The
    // exact float comparison works because 2 and 3 are represented exactly and the currency tests
    // run no frames before checking.
    bool toastShows(const std::string& text, float seconds) {
        return toast().object()->activeSelf() && toast().Label_ErroMessage()->text() == text &&
               toast().showTImer() == seconds;
    }
    SC_PopupMessage& dialog() { return *core.dialog; }
    static AcheiveItem Cost(int code, int v) { return AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, code, v); }
};

TEST_F(CurrencyTest, GemsSpendAtOnceOrAfterTheDialogConfirmsTheCostItWasOpenedWith) {
    profile().setGem(30);
    // With neither an item to grant nor an action, the cost is taken at once without a dialog. A
    // balance equal to the cost is enough: 30 - 30 leaves 0.
    EXPECT_TRUE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_GEM, 30), true, false, std::nullopt, nullptr));
    EXPECT_EQ(profile().getGem(), 0);

    profile().setGem(500);
    const AcheiveItem box(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_SILVER_KEY, 1);
    // Passing an item opens the dialog first. The result is true although nothing has been paid
    // yet, so a caller must not read true as spent.
    EXPECT_TRUE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_GEM, 300), true, false, box, nullptr));
    EXPECT_TRUE(dialog().isShown());
    EXPECT_EQ(dialog().Label_PopupTitle()->text(), "Purchase");
    EXPECT_EQ(dialog().Label_PopupMessage()->text(), "Would you like to purchase by spending 300 [ff5555]gems[ffffff]?");
    EXPECT_EQ(profile().getGem(), 500);
    // Another check while the dialog waits must not change what OK confirms.
    EXPECT_TRUE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_GEM, 5), false, false, std::nullopt, nullptr));
    // The starting number of keys is not set by this test, so the grant is measured as a
    // difference. For the gems, 500 - 300 leaves 200; had the later check for 5 replaced the
    // pending cost, 495 would remain.
    const int keys = profile().getSilverKey();
    dialog().Press_Ok();
    EXPECT_EQ(profile().getGem(), 200);
    EXPECT_EQ(profile().getSilverKey(), keys + 1);
    ASSERT_FALSE(DB_ItemRewards::DefaultLobby().popups.empty());
    EXPECT_TRUE(DB_ItemRewards::DefaultLobby().popups.back().popUpActive);

    // Cancel leaves everything as it was; a caller's own action runs on OK instead of Consume.
    int actions = 0;
    EXPECT_TRUE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_GEM, 100), true, false, std::nullopt, [&] { ++actions; }));
    dialog().Press_Cancle();
    EXPECT_EQ(profile().getGem(), 200);
    EXPECT_EQ(actions, 0);
}

TEST_F(CurrencyTest, DisconnectedClockRefusesGemsKeysPiecesAndCoinsButNotActionPoints) {
    profile().setGem(500);
    // The clock status is tested twice, when the dialog opens and again on OK. This call passes
    // while connected, and the confirmation below must then refuse and leave all 500 gems.
    EXPECT_TRUE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_GEM, 300), true, false,
                                   AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GOLD_KEY, 1), nullptr));
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    dialog().Press_Ok();  // the clock dropped while the dialog was open
    EXPECT_EQ(profile().getGem(), 500);
    EXPECT_TRUE(toastShows("Network error. Please try again.", 3.0f));

    profile().setSilverKey(10);
    profile().setCoin(100);
    EXPECT_FALSE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_SILVER_KEY, 1), true, false, std::nullopt, nullptr));
    EXPECT_FALSE(g().CoinConsume(10, true));
    EXPECT_EQ(profile().getSilverKey(), 10);
    EXPECT_EQ(profile().getCoin(), 100);

    // Action points do not depend on the server clock: with the status still disconnected, 5 - 5
    // leaves 0.
    profile().setActionPoint(5);
    EXPECT_TRUE(g().ActionPointConsome(5));
    EXPECT_EQ(profile().getActionPoint(), 0);
}

TEST_F(CurrencyTest, ShortagesTellThePlayerOrStaySilent) {
    // One piece short of the price: the player gets a message and the 199 pieces stay untouched.
    profile().setSilverKeyPiece(199);
    EXPECT_FALSE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_SILVER_KEY_PIECE, 200), true, false, std::nullopt, nullptr));
    EXPECT_TRUE(toastShows(TD::Ins()->USER_SILVER_KEY_PIECE_NOT_ENOUGH, 2.0f));
    EXPECT_EQ(profile().getSilverKeyPiece(), 199);

    // Hides the toast left by the previous check, so that the silence of the next two shortages
    // can be seen.
    toast().object()->SetActive(false);
    profile().setSilverKey(4);
    EXPECT_FALSE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_SILVER_KEY, 5), true, false, std::nullopt, nullptr));
    EXPECT_FALSE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_COIN, 1), true, false, std::nullopt, nullptr));
    EXPECT_FALSE(toast().object()->activeSelf());

    profile().setGem(10);
    EXPECT_FALSE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_GEM, 50), true, false, std::nullopt, nullptr));
    EXPECT_TRUE(toastShows("Not enough [ff5555]Gems", 2.0f));
    EXPECT_EQ(links->gemScrolls, 1);
    // The second flag adds a shop dialog to the gem shortage. The scroll to the gems happens with
    // or without it, hence the count of 2, while the shop tab opens only after OK.
    EXPECT_FALSE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_GEM, 50), true, true, std::nullopt, nullptr));
    EXPECT_EQ(dialog().Label_PopupTitle()->text(), "SHOP");
    EXPECT_EQ(links->gemScrolls, 2);
    dialog().Press_Ok();
    EXPECT_EQ(links->shopTabs, 1);

    profile().setCoin(5);
    EXPECT_FALSE(g().CoinConsume(6, true));
    EXPECT_TRUE(toastShows("Not enough [00ffff]Coins", 2.0f));
    // With false as the second argument CoinConsume only tests whether the coins suffice: it
    // answers true and the balance stays at 5.
    EXPECT_TRUE(g().CoinConsume(5, false));
    EXPECT_EQ(profile().getCoin(), 5);

    profile().setActionPoint(4);
    EXPECT_FALSE(g().ActionPointConsome(5));
    EXPECT_EQ(links->actionPointPopups, 1);
    EXPECT_TRUE(toastShows("Not enough [ff5555]AP", 2.0f));
}

TEST_F(CurrencyTest, NegativeCostsAreRefusedWithoutAMessage) {
    // The clock is disconnected on purpose, so a network message would also break the silence
    // expected below. If the negative gem cost were subtracted, 10 - (-100) would give the player
    // 110 gems.
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    profile().setGem(10);
    EXPECT_FALSE(g().ConsumeItemBuy(Cost(DB_Item::ITEM_TYPE_GEM, -100), true, false, std::nullopt, nullptr));
    EXPECT_FALSE(g().CoinConsume(-1, true));
    EXPECT_FALSE(g().ActionPointConsome(-1));
    EXPECT_EQ(profile().getGem(), 10);
    EXPECT_FALSE(toast().object()->activeSelf());
}

TEST_F(CurrencyTest, CostumePricesAndDerivedValues) {
    EXPECT_EQ(HXConfig::CHARACTER_SKIN_HEAD_PURCHASING_GOODS().size(), 15u);
    // Bound by reference, since the write further down must reach the list that later calls
    // return. A copy here would make that check fail.
    auto& head = HXConfig::GET_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE();
    ASSERT_EQ(head.size(), 18u);
    EXPECT_EQ(head[17], 1800);
    EXPECT_EQ(HXConfig::GET_CHARACTER_SKIN_BODY_PURCHASE_PRICE(), std::vector<int>(12, 2500));
    EXPECT_EQ(HXConfig::GET_CHARACTER_SKIN_FACE_ACC_PURCHASE_PRICE(), std::vector<int>(3, 2500));
    head[3] = 999;  // the remote prices write into the shared list
    EXPECT_EQ(HXConfig::GET_CHARACTER_SKIN_HEAD_ACCESSORY_PURCHASE_PRICE()[3], 999);
    // Codes 16 and 18 lie beyond the 15 listed goods and must still answer with gems.
    for (int code : {1, 15, 16, 18}) EXPECT_EQ(HXConfig::CharacterSkinHeadGoods(code), DB_Item::ITEM_TYPE_GEM) << code;

    struct Weapon {
        int type;
        float factor;
    };
    for (Weapon w : {Weapon{0, 1.0f}, {1, 1.0f}, {2, 1.05f}, {3, 0.95f}, {6, 0.93f}, {7, 1.0f}}) {
        // The type is captured by value because the function stays installed after the loop
        // variable is gone. The factor scales a base radius of 76.99, so type 2 gives 76.99 * 1.05
        // = 80.8395.
        qx::Links<BaseLinks>(scene).RunWeaponType = [t = w.type] { return t; };
        EXPECT_FLOAT_EQ(HXConfig::GetSmashAreaRadius(), 76.99f * w.factor) << w.type;
    }

    EXPECT_EQ(HXConfig::CHAPTER_SHOP_BUY_GOLD_0(), 1440);
    EXPECT_EQ(HXConfig::CHAPTER_SHOP_BUY_GOLD_1(), 4320);
    EXPECT_EQ(HXConfig::CHAPTER_SHOP_BUY_GOLD_2(), 12960);
    // The gold amounts grow with this talent. The largest pack is 4320 * 3 = 12960 before the
    // change and 4320 * 23 = 99360 at level 10, where 23 is also entry 10 of
    // USER_TALENT_SUPPLY_REWARD_MINUTE_GOLD.
    profile().setTalentLevel(7, 10);
    EXPECT_EQ(HXConfig::CHAPTER_SHOP_BUY_GOLD_2(), 99360);

    // The cooldown is one second minus the reduction, kept between 0.2 and 5: 0.9 would leave 0.1
    // and is raised to 0.2, -6 would give 7 and is cut to 5, and 0.25 gives 0.75 unchanged.
    for (auto [reduce, expected] : {std::pair{0.9f, 0.2f}, {-6.0f, 5.0f}, {0.25f, 0.75f}}) {
        ProfileState(profile()).Equip_Item_Armor_Dash_CooldownTIme_Reduce() = reduce;
        EXPECT_FLOAT_EQ(HXConfig::GetPlayingDashCooltime(), expected) << reduce;
    }
}
