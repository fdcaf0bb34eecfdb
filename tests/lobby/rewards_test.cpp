// The reward popups: attendance once per server day and never past the seventh, the season
// pass claimed in level order (and its progress with a zero kills-per-level), the first-gift
// bonus once, the newbie chest granted with its counter step, and the supply preview's clock.
#include "base/PlayerPrefs.h"
#include "core/UI_PopUp.h"
#include "engine/input/input.h"
#include "lobby/Attendance_Reward.h"
#include "lobby/LobbyItemSlot.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PopUpTutorialBaseItem.h"
#include "lobby/PopupBattlePass.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/PopupFirstBuyReward.h"
#include "lobby/PopupSupplyTimerReward.h"
#include "lobby/PurchaseAdapter.h"
#include "lobby/SC_BattlePass.h"
#include "lobby/SC_DailyPakage.h"
#include "shop_fixture.h"

namespace {
using I = DB_Item;
int Scrolls(DB_PlayerGameData& p) {
    return p.getUser_Scroll_Weapon() + p.getUser_Scroll_Armor() + p.getUser_Scroll_Accessory() + p.getUser_Scroll_Pet() +
           p.getUser_Scroll_SmartWatch() + p.getUser_Scroll_Ball();
}
}  // namespace

using RewardsTest = ShopTest;

// ---- attendance --------------------------------------------------------------------------------

TEST_F(RewardsTest, AttendanceClaimsOncePerServerDayAndNeverPastTheSeventh) {
    PopupDailyAttendance& popup = *PopupDailyAttendance::Ins();
    auto cell = [&](int day) -> Attendance_Reward& { return *popup.attendance_Rewards[static_cast<size_t>(day - 1)].get(); };
    popup.Show();
    Frames(2);
    // A new player: day 1 offers its claim, days 3 to 6 are grey, 2 and 7 are not.
    EXPECT_TRUE(cell(1).Obj_Get()->activeSelf());
    for (int d = 2; d <= 7; ++d) EXPECT_EQ(cell(d).greyed(), d != 2 && d != 7) << d;

    const int gems = profile().getGem(), coins = profile().getCoin();
    cell(1).AttendanceRewardGet();
    EXPECT_EQ(profile().getDailyAttendanceReward(), 1);
    EXPECT_EQ(profile().getDailyAttendanceRewardTimer(), now());
    EXPECT_TRUE(profile().getGem() != gems || profile().getCoin() != coins || !PopUpAcheiveItem::Ins()->Slots().empty());
    Seconds(0.5f);
    EXPECT_TRUE(cell(1).Obj_Attendance_Reward_Get()->activeSelf());
    EXPECT_TRUE(cell(2).Obj_Attendance_Reward_Timer()->activeSelf());
    EXPECT_FALSE(cell(2).Obj_Get()->activeSelf());

    // Pressing before the day has passed changes nothing.
    cell(2).AttendanceRewardGet();
    clock->advance(86399);
    cell(2).AttendanceRewardGet();
    EXPECT_EQ(profile().getDailyAttendanceReward(), 1);
    clock->advance(1);
    Seconds(1.0f);  // the countdown sees the day turn and sets the cells up again
    EXPECT_TRUE(cell(2).Obj_Get()->activeSelf());
    cell(2).AttendanceRewardGet();
    EXPECT_EQ(profile().getDailyAttendanceReward(), 2);

    // Seven claimed: no list is left, and a stale control grants nothing.
    profile().setDailyAttendanceReward(7);
    profile().setDailyAttendanceRewardTimer(now() - 10 * 86400);
    PopUpAcheiveItem::Ins()->Exit();
    const int gems7 = profile().getGem();
    cell(7).AttendanceRewardGet();
    EXPECT_EQ(profile().getDailyAttendanceReward(), 7);
    EXPECT_EQ(profile().getGem(), gems7);
    EXPECT_TRUE(PopUpAcheiveItem::Ins()->Slots().empty());
    popup.Init();
    Seconds(1.0f);
    for (int d = 1; d <= 7; ++d) {
        EXPECT_TRUE(cell(d).Obj_Attendance_Reward_Get()->activeSelf()) << d;
        EXPECT_FALSE(cell(d).Obj_Get()->activeSelf()) << d;
        EXPECT_FALSE(cell(d).Obj_Attendance_Reward_Timer()->activeSelf()) << d;
    }
}

TEST_F(RewardsTest, AttendanceLabelsReadTheirTextsWithoutMarkup) {
    PopupDailyAttendance& popup = *PopupDailyAttendance::Ins();
    TD* td = TD::Ins();
    popup.Show();
    Frames(2);
    EXPECT_EQ(popup.Label_Title_Daily_Attendance->text(), td->DAILY_ATTENDANCE_CHECK);
    EXPECT_EQ(popup.Label_Speech_Bubble->text(), td->FIGHTING);
    const auto& lists = DB_ItemRewards::GET_ITEM_DAILY_ATTENDANCE_REWARD_LIST();
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE(d);
        Attendance_Reward& cell = *popup.attendance_Rewards[static_cast<size_t>(d - 1)].get();
        EXPECT_EQ(cell.Label_Attendance_Reward_Day()->text(), td->DAY);
        EXPECT_EQ(cell.Label_Attendance_Reward_Day_Number()->text(), std::to_string(d));
        EXPECT_EQ(cell.Label_Get()->text(), td->GET);
        const RewardList& list = lists[static_cast<size_t>(d - 1)];
        for (size_t i = 0; i < list.size() && i < cell.Label_Attendance_Reard_Item_Value().size(); ++i) {
            qx::UILabel* v = cell.Label_Attendance_Reard_Item_Value()[i].get();
            EXPECT_EQ(v->object()->activeSelf(), list[i].value >= 2);
            if (list[i].value >= 2) {
                EXPECT_EQ(v->text(), "x" + std::to_string(list[i].value));
            }
        }
    }
}

// A day's caption reads in the language's order: the name before the number in English and
// German ("D 1"), the number before the counter in Korean, Japanese and Chinese ("1일", "1日").
TEST_F(RewardsTest, TheDayCaptionPutsNumberAndCounterInTheLanguagesOrder) {
    using L = TD::LANGUAGE_TYPE;
    const struct {
        L lang;
        bool numberFirst;
    } cases[] = {{L::ENG, false}, {L::GER, false}, {L::KOR, true}, {L::JPN, true}, {L::CHN, true}, {L::TWN, true}};
    PopupDailyAttendance& popup = *PopupDailyAttendance::Ins();
    for (const auto& c : cases) {
        SCOPED_TRACE(TD::LanguageTypeName(c.lang));
        TD::Ins()->ResetLanguage(c.lang);
        popup.Show();
        Frames(2);
        Attendance_Reward& cell = *popup.attendance_Rewards[2].get();
        // Where its letters stand across the cell.
        auto span = [](qx::UILabel* l) {
            const float w = static_cast<float>(l->width()), printed = l->printedSize().x;
            const float pad = l->alignment() == qx::TextAlignment::Right  ? w - printed
                              : l->alignment() == qx::TextAlignment::Left ? 0.0f
                                                                          : (w - printed) * 0.5f;
            const float left = l->object()->localPosition().x + l->localMin().x + pad;
            return std::pair<float, float>{left, left + printed};
        };
        const auto name = span(cell.Label_Attendance_Reward_Day().get());
        const auto number = span(cell.Label_Attendance_Reward_Day_Number().get());
        const auto& first = c.numberFirst ? number : name;
        const auto& second = c.numberFirst ? name : number;
        EXPECT_LE(first.second, second.first) << "the first ends where the second begins";
        EXPECT_LE(second.first - first.second, 8.0f) << "and they read as one caption";
        popup.Exit();
    }
    TD::Ins()->ResetLanguage(L::ENG);
}

// The rewards a claim grants stand over the check-in; Enter takes them as their button does,
// and the check-in stays, with the box the claim's cloud save brought waiting behind it.
TEST_F(RewardsTest, EnterTakesTheClaimedRewardsOverTheCheckIn) {
    PopupDailyAttendance& popup = *PopupDailyAttendance::Ins();
    popup.Show();
    Frames(2);
    popup.attendance_Rewards[0]->AttendanceRewardGet();
    Seconds(1.0f);
    PopUpAcheiveItem* items = PopUpAcheiveItem::Ins();
    ASSERT_TRUE(items && items->object()->activeInHierarchy());
    // Here the claim's cloud save finds no server and says so in a box, which waits its turn
    // behind the rewards: no box over the list.
    ASSERT_EQ(UI_PopUp::iPopUpCnt(), 1);
    EXPECT_TRUE(scene.FindObjectsOfType<UI_PopUp>().empty());
    qx::Input::Of(scene).InjectKey(qx::Key::Enter, true);
    qx::Input::Of(scene).InjectKey(qx::Key::Enter, false);
    Frames(3);
    EXPECT_FALSE(items->object()->activeInHierarchy());
    EXPECT_TRUE(popup.object()->activeInHierarchy());
    EXPECT_TRUE(scene.FindObjectsOfType<UI_PopUp>().empty()) << "the box waits while the check-in stands";
    // Closed, the check-in lets the box in, and it is answered.
    popup.Exit();
    Frames(1);
    const std::vector<UI_PopUp*> boxes = scene.FindObjectsOfType<UI_PopUp>();
    ASSERT_EQ(boxes.size(), 1u);
    boxes.front()->CLICK_OK();
    Frames(1);
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
}

// Where a one-line label's letters run across the screen (UI units): its line, placed in its
// box as its alignment puts it.
std::pair<float, float> TextSpan(qx::UILabel& l) {
    const auto box = l.uiCorners();
    const float line = l.layout().lines.empty() ? 0.0f : l.layout().lines[0].width;
    const float room = box[2].x - box[0].x - line;
    const float left = box[0].x + (l.alignment() == qx::TextAlignment::Left     ? 0.0f
                                   : l.alignment() == qx::TextAlignment::Right ? room
                                                                               : room / 2);
    return {left, left + line};
}

// A day's caption reads as one ("D 1"), not as two words apart, and its rewards' icons lie on
// its card side by side.
TEST_F(RewardsTest, AttendanceCardsKeepTheirCaptionTogetherAndTheirIconsApart) {
    PopupDailyAttendance& popup = *PopupDailyAttendance::Ins();
    popup.Show();
    Frames(2);
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE(d);
        Attendance_Reward& cell = *popup.attendance_Rewards[static_cast<size_t>(d - 1)].get();
        const auto [nameLeft, nameRight] = TextSpan(*cell.Label_Attendance_Reward_Day().get());
        const auto [numberLeft, numberRight] = TextSpan(*cell.Label_Attendance_Reward_Day_Number().get());
        const auto card = cell.Sprite_Attendance_Reward_Day_BG()->uiCorners();
        const float gap = numberLeft - nameRight;
        EXPECT_GE(gap, 0.0f);
        EXPECT_LE(gap, 12.0f);
        EXPECT_GT(nameLeft, card[0].x);
        EXPECT_LT(numberRight, card[2].x);
        // The rewards' icons lie on the card, none over another.
        std::vector<std::array<qx::Vec2, 4>> icons;
        for (size_t i = 0; i < cell.Obj_RewardItem().size(); ++i)
            if (cell.Obj_RewardItem()[i]->activeSelf()) icons.push_back(cell.Sprite_Attendance_Reward_Item_Icon()[i]->uiCorners());
        for (size_t i = 0; i < icons.size(); ++i) {
            EXPECT_GE(icons[i][0].x, card[0].x);
            EXPECT_LE(icons[i][2].x, card[2].x);
            for (size_t j = i + 1; j < icons.size(); ++j) {
                const bool apart = icons[i][2].x <= icons[j][0].x || icons[j][2].x <= icons[i][0].x ||
                                   icons[i][2].y <= icons[j][0].y || icons[j][2].y <= icons[i][0].y;
                EXPECT_TRUE(apart) << "icons " << i << " and " << j;
            }
        }
    }
}

TEST(AttendanceRule, ClaimOpensAfterAWholeDayForTheFirstSevenDaysOnly) {
    const int64_t t = 1'700'000'000;
    struct Case {
        int claimed;
        int64_t sinceLast;
        bool open;
    };
    for (const Case& c : {Case{0, 86400, true}, Case{3, 86399, false}, Case{3, 86400, true}, Case{6, 500000, true},
                          Case{7, 500000, false}, Case{8, 500000, false}, Case{-1, 500000, false}})
        EXPECT_EQ(PopupDailyAttendance::ClaimOpen(c.claimed, t, t + c.sinceLast), c.open) << c.claimed << " " << c.sinceLast;
}

// ---- season pass -------------------------------------------------------------------------------

class SeasonPassTest : public ShopTest {
protected:
    SeasonPassTest() {
        EncryptedPlayerPrefs::SetInt("BATTLE_PASS_REWARD_LENGTH", 30);
        for (int i = 0; i < 30; ++i) {
            EncryptedPlayerPrefs::SetString(DB_ItemRewards::SeasonRewardKey("BATTLE_PASS_NORMAL_REWARD", i), "GOL:" + std::to_string(100 + i));
            EncryptedPlayerPrefs::SetString(DB_ItemRewards::SeasonRewardKey("BATTLE_PASS_PAID_REWARD", i), "DIA:" + std::to_string(10 + i));
        }
        profile().setBattlePassTimeRemaining(now() + 7 * 86400);
    }
    PopupBattlePass& pass() { return *PopupBattlePass::Ins(); }
    SC_BattlePass& row(int level) { return *pass().scBattlePass()[static_cast<size_t>(level - 1)].get(); }
};

TEST_F(SeasonPassTest, ProgressByKillsAndAZeroKillsPerLevelKeepsTheBuiltInCount) {
    struct Case {
        int kills, maxExp;
        const char* level;
        const char* percent;
        const char* needed;
    };
    for (const Case& c : {Case{0, 300, "[b]1", "[b]0.0%", "300"}, Case{299, 300, "[b]1", "[b]99.7%", "1"},
                          Case{300, 300, "[b]2", "[b]0.0%", "300"}, Case{450, 0, "[b]2", "[b]50.0%", "150"},
                          Case{9000, 300, "[b]MAX", nullptr, nullptr}}) {
        SCOPED_TRACE(c.kills);
        HXConfig::BATTLE_PASS_LEVEL_UP_MAX_EXP = c.maxExp;
        profile().setBattlePassKillCount(c.kills);
        pass().Show();
        EXPECT_EQ(pass().Label_Battle_Pass_Level()->text(), c.level);
        if (c.percent) {
            EXPECT_EQ(pass().Label_BattlePass_Exp_Percent()->text(), c.percent);
            EXPECT_NE(pass().Label_Battle_Pass_Next_Level_Condition()->text().find(c.needed), std::string::npos);
        } else {
            EXPECT_FLOAT_EQ(pass().Slider_Battle_Pass()->value(), 1.0f);
            EXPECT_EQ(pass().Label_BattlePass_Exp_Percent()->text(), "[b]100%") << "the full bar's own percent";
            EXPECT_EQ(pass().Label_Battle_Pass_Next_Level_Condition()->text(), "");
        }
        EXPECT_EQ(pass().scBattlePass().size(), 30u);
    }
}

TEST_F(SeasonPassTest, LevelsAreClaimedInOrderOnePerPressAndPaidNeedsThePass) {
    profile().setBattlePassKillCount(900);  // level 4
    pass().Show();
    const int coins = profile().getCoin();
    // Level 3 is within reach but level 1 comes first: no claim, nothing granted.
    row(3).BattlePassGet(row(3).freeBattlePass());
    EXPECT_EQ(profile().getBattlePassFreeGetRewardedLevel(), 0);
    EXPECT_EQ(profile().getCoin(), coins);
    EXPECT_TRUE(row(1).Obj_Free_Get()->activeSelf());
    EXPECT_FALSE(row(3).Obj_Free_Get()->activeSelf());
    for (int level = 1; level <= 3; ++level) {
        row(level).BattlePassGet(row(level).freeBattlePass());
        row(level).BattlePassGet(row(level).freeBattlePass());  // a second press on the same row
        EXPECT_EQ(profile().getBattlePassFreeGetRewardedLevel(), level);
    }
    EXPECT_EQ(profile().getCoin(), coins + 100 + 101 + 102);
    EXPECT_TRUE(row(4).Obj_Free_Get()->activeSelf());
    EXPECT_TRUE(row(5).Obj_Free_Lock()->activeSelf());  // beyond the pass level
    row(5).BattlePassGet(row(5).freeBattlePass());
    EXPECT_EQ(profile().getBattlePassFreeGetRewardedLevel(), 3);

    // Paid without the pass: the offer opens, nothing is claimed; no store, no pass.
    const int gems = profile().getGem();
    row(1).BattlePassGet(row(1).paidBattlePass());
    EXPECT_TRUE(pass().Obj_PopupBattlePassBuy()->activeSelf());
    EXPECT_EQ(profile().getBattlePassPaidGetRewardedLevel(), 0);
    pass().PressBattlePassBuy();
    EXPECT_NE(profile().getBattlePassBuy(), HXConfig::BATTLE_PASS_PURCHASED);
    // Bought through the store: the rows reset and the paid claim goes through.
    PurchaseAdapter::SetStoreAnswer(scene, [](const std::string& id) { return id == PurchaseAdapter::kBattlePass; });
    pass().PressBattlePassBuy();
    EXPECT_EQ(profile().getBattlePassBuy(), HXConfig::BATTLE_PASS_PURCHASED);
    EXPECT_FALSE(pass().Obj_PopupBattlePassBuy()->activeSelf());
    row(1).BattlePassGet(row(1).paidBattlePass());
    EXPECT_EQ(profile().getBattlePassPaidGetRewardedLevel(), 1);
    EXPECT_EQ(profile().getGem(), gems + 10);
}

TEST_F(SeasonPassTest, EveryRowShowsItsStateInBothColumns) {
    // Pass level 4 with free levels 1 and 2 claimed: row 3 offers its claim, row 4 is reached
    // but waits for row 3 (a waiting claim that cannot be pressed), rows 5 and 6 are locked.
    // With the pass owned and nothing paid claimed, the paid column waits from row 2.
    enum State { Lock, Get, Check, Wait };
    auto state = [](const qx::ObjRef& lock, const qx::ObjRef& get, const qx::ObjRef& check, const qx::ObjRef& wait) {
        std::vector<State> shown;
        if (lock->activeSelf()) shown.push_back(Lock);
        else if (get->activeSelf()) shown.push_back(Get);  // the bare paid control stands under the lock
        if (check->activeSelf()) shown.push_back(Check);
        if (wait->activeSelf()) shown.push_back(Wait);
        return shown;
    };
    using V = std::vector<State>;
    const struct {
        bool owned;
        V free, paid;  // rows 1 to 6
    } cases[] = {
        {false, {Check, Check, Get, Wait, Lock, Lock}, {Lock, Lock, Lock, Lock, Lock, Lock}},
        {true, {Check, Check, Get, Wait, Lock, Lock}, {Get, Wait, Wait, Wait, Lock, Lock}},
    };
    profile().setBattlePassKillCount(900);
    profile().setBattlePassFreeGetRewardedLevel(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        profile().setBattlePassBuy(c.owned ? HXConfig::BATTLE_PASS_PURCHASED : HXConfig::BATTLE_PASS_DONT_PURCHASED);
        pass().Show();
        V free, paid;
        for (int level = 1; level <= 6; ++level) {
            SC_BattlePass& r = row(level);
            const V f = state(r.Obj_Free_Lock(), r.Obj_Free_Get(), r.Obj_Free_Check(), r.Obj_Free_Wait());
            const V p = state(r.Obj_BattlePass_Lock(), r.Obj_BattlePass_Get(), r.Obj_BattlePass_Check(), r.Obj_BattlePass_Wait());
            EXPECT_EQ(f.size(), 1u) << "free column of row " << level;
            EXPECT_EQ(p.size(), 1u) << "paid column of row " << level;
            free.push_back(f.empty() ? Lock : f[0]);
            paid.push_back(p.empty() ? Lock : p[0]);
            // A waiting claim is a mark, not a control.
            EXPECT_EQ(r.Obj_Free_Wait()->GetComponentInChildren<qx::UIHitArea>(true), nullptr);
        }
        EXPECT_EQ(free, c.free);
        EXPECT_EQ(paid, c.paid);
        pass().Exit();
    }
}

TEST_F(SeasonPassTest, TheSeasonEndClosesThePopupAndRefusesToOpenIt) {
    pass().Show();
    EXPECT_TRUE(pass().object()->activeSelf());
    clock->advance(7 * 86400);
    Frames(1);
    EXPECT_FALSE(pass().object()->activeSelf());
    pass().Show();
    EXPECT_FALSE(pass().object()->activeSelf());
}

// ---- first gift --------------------------------------------------------------------------------

TEST_F(RewardsTest, FirstGiftLeadsToTheShopUntilAPurchaseThenGrantsOnce) {
    PopupFirstBuyReward& gift = *PopupFirstBuyReward::Ins();
    gift.Toggle();  // the left column's first-gift button
    EXPECT_TRUE(gift.object()->activeSelf());
    EXPECT_EQ(gift.Label_First_Buy_Reward_Button->text(), "[b]" + TD::Ins()->CHARGE);
    const int scrolls = Scrolls(profile());
    gift.Press_Button();
    EXPECT_EQ(shopTabPresses, 1);
    EXPECT_FALSE(gift.object()->activeSelf());
    EXPECT_EQ(Scrolls(profile()), scrolls);

    auto daily = profile().getBuyDailyCount();
    (*daily)[0] = 1;
    profile().setBuyDailyCount(daily);
    gift.Toggle();  // the left column's first-gift button
    EXPECT_EQ(gift.Label_First_Buy_Reward_Button->text(), "[b]" + TD::Ins()->GET);
    gift.Press_Button();
    EXPECT_EQ(Scrolls(profile()), scrolls + 60);
    EXPECT_EQ(profile().getFirstBuyRewardStatus(), HXConfig::PAKAGE_PURCHASED);
    EXPECT_EQ(PopUpAcheiveItem::Ins()->Slots().size(), 6u);
    gift.GetFirstReward();  // a stale button
    EXPECT_EQ(Scrolls(profile()), scrolls + 60);
}

// ---- newbie chest ------------------------------------------------------------------------------

TEST_F(RewardsTest, NewbieChestGrantsWithItsCounterStepAndNeverTwice) {
    PopUpTutorialBaseItem& chest = *PopUpTutorialBaseItem::Ins();
    const RewardList& list0 = DB_ItemRewards::GET_NEWBIE_REWARD_ITEM_LIST()[0];
    profile().setTutorialRewardCount(10);
    chest.Show();
    EXPECT_EQ(chest.Label_TutorialBaseItem_Title->text(), "[b]" + TD::Ins()->NEWBIE_FIRST_REWARD);
    const size_t items = Owned();
    const int gems = profile().getGem();
    chest.Open();
    // Granted in the same step as the counter: nothing waits for the animation.
    EXPECT_EQ(profile().getTutorialRewardCount(), 11);
    EXPECT_GT(Owned(), items);
    EXPECT_TRUE(PopUpAcheiveItem::Ins()->Slots().empty());  // granted without the items popup
    const size_t afterFirst = Owned();
    const int gemsAfter = profile().getGem();
    chest.Open();  // a second press
    Seconds(3);
    EXPECT_EQ(Owned(), afterFirst);
    EXPECT_EQ(profile().getGem(), gemsAfter);
    EXPECT_TRUE(chest.Obj_Exit->activeSelf());
    for (size_t i = 0; i < PopUpTutorialBaseItem::kHolders; ++i)
        EXPECT_EQ(chest.baseItem[i]->activeSelf(), i < list0.size()) << i;
    (void)gems;

    // Between chests: the title stays, nothing is granted, the counter stays.
    chest.Show();
    const size_t owned11 = Owned();
    chest.Open();
    Seconds(2);
    EXPECT_EQ(profile().getTutorialRewardCount(), 11);
    EXPECT_EQ(Owned(), owned11);
    EXPECT_TRUE(chest.Obj_Exit->activeSelf());

    // 17 then 18: two chests in a row.
    profile().setTutorialRewardCount(17);
    for (auto [counter, next] : {std::pair{17, 18}, {18, 19}}) {
        chest.Show();
        chest.Open();
        EXPECT_EQ(profile().getTutorialRewardCount(), next) << counter;
    }
}

// ---- supply --------------------------------------------------------------------------------------

TEST_F(RewardsTest, SupplyShowsTheGatheredTimeClampedAndTheGoldItWouldGrant) {
    profile().setTalentLevel(7, 1);
    PopupSupplyTimerReward& supply = *PopupSupplyTimerReward::Ins();
    struct Case {
        int64_t since;  // seconds since the timer (negative: a timer in the future)
        int coin;
        const char* shown;
        bool claimable;
    };
    for (const Case& c : {Case{90 * 60, 360, "01:30:00", true}, Case{59 * 60, 236, "00:59:00", false},
                          Case{5 * 86400, 4320 * 4, "72:00:00", true}, Case{-1800, 0, "00:00:00", false}}) {
        SCOPED_TRACE(c.since);
        profile().setSupplyTimer(now() - c.since);
        supply.Show();
        Frames(2);
        EXPECT_EQ(supply.GetCoin(), c.coin);
        EXPECT_NE(supply.Label_Supply_Time_Reward_Timer()->text().find(c.shown), std::string::npos)
            << supply.Label_Supply_Time_Reward_Timer()->text();
        EXPECT_EQ(supply.supplyHour() != 0, c.claimable);
        EXPECT_EQ(supply.scEtcItemCoin()->amount(), c.coin);
    }
    // The preview draws from the stored stream positions every time: twice the same, none stored.
    profile().setSupplyTimer(now() - 3 * 86400);
    const int pos = profile().GACHA_RANDOM_USING_COUNT_SUPPLY();
    const auto first = PopupSupplyTimerReward::PreviewScrolls(4320);
    EXPECT_EQ(PopupSupplyTimerReward::PreviewScrolls(4320), first);
    EXPECT_EQ(profile().GACHA_RANDOM_USING_COUNT_SUPPLY(), pos);
    int total = 0;
    for (int n : first) total += n;
    EXPECT_GT(total, 0);  // 4320 draws at 5 in 1000
}

TEST_F(RewardsTest, DailyPackagesShowTheTeaserAndOnlyWhatIsLeftToday) {
    SC_DailyPakage& daily = *SC_DailyPakage::Ins();
    profile().setDailyPakageSupply(HXConfig::PAKAGE_DONT_PURCHASED);
    profile().setDailyPakageGrowth(HXConfig::PAKAGE_DONT_PURCHASED);
    profile().setDailyPakageAdvance(HXConfig::PAKAGE_PURCHASED);
    daily.Show();
    EXPECT_EQ(daily.CardNames(), (std::vector<std::string>{"AD_FREE", "Pakage_0", "Pakage_1"}));
    // The ad-free package through the store: granted once, and the teaser goes.
    PurchaseAdapter::SetStoreAnswer(scene, [](const std::string&) { return true; });
    const int gems = profile().getGem(), kits = profile().getResurectionKit();
    ASSERT_TRUE(PurchaseAdapter::Buy(scene, PurchaseAdapter::kAdFree));
    EXPECT_FALSE(PurchaseAdapter::Buy(scene, PurchaseAdapter::kAdFree));
    Frames(1);
    EXPECT_EQ(profile().getGem(), gems + 1000);
    EXPECT_EQ(profile().getResurectionKit(), kits + 10);
    EXPECT_EQ(profile().getAdFree(), HXConfig::AD_FREE_PURCHASED);
    EXPECT_EQ(daily.CardNames(), (std::vector<std::string>{"Pakage_0", "Pakage_1"}));
}
