// The hub: the shop's lock by tutorial step, the chapter-map button that does nothing on its
// own panel, the first free boxes set up once, the tutorial arrow and overlays by step, the
// costume panel left behind with the shop, the rating prompt's answers, and the hub's side of
// the calls the shop, the reward popups and the character screen make on it.
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/CoreLinks.h"
#include "engine/links.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "core/SCGlobal.h"
#include "core/UI_Feedback.h"
#include "lobby/Attendance_Reward.h"
#include "character/PopUpMainCharacterEquipmentInfo.h"
#include "profile/ProfileTables.h"
#include "character/SC_Equipment.h"
#include "character/UIManagerMainCharacter.h"
#include "profile/DB_PlayerGameData.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPanels.h"
#include "lobby/LobbyServices.h"
#include "lobby/PopUpADFree.h"
#include "lobby/PopUpMainActionPoint.h"
#include "lobby/PopUpMainShopGacha.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/UIManagerMainShop.h"
#include "lobby_fixture.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"

namespace {

// The shop's content as the hub shows it, counting the showings.
class CountedShop final : public LobbyPanel {
public:
    explicit CountedShop(int& shows) : shows_(shows) {}
    void Build(qx::Scene&, qx::Object*) override {}
    void Show() override { ++shows_; }
    qx::Object* TutorialAnchor(int id) override { return shop_.TutorialAnchor(id); }

private:
    int& shows_;
    lobby::ShopPanel shop_;
};

class HubTest : public LobbyTest {
protected:
    qx::Object* arrow() { return hub()->Obj_TutorialArrow(); }
    bool ArrowUnder(const qx::ObjRef& anchor) {
        return arrow()->activeInHierarchy() && arrow()->parent() == anchor.get();
    }
};

TEST_F(HubTest, TheShopIsLockedUntilTheTutorialPassesStepTwelve) {
    LoadedLobby();
    int shopInits = 0;
    hub()->AddPanel(UIManagerMain::MAIN_MENU_TYPE_SHOP, std::make_unique<CountedShop>(shopInits));
    for (int step : {10, 12, 13}) {
        SCOPED_TRACE(step);
        profile().setTutorialRewardCount(step);
        hub()->PressTabButton_Character();
        const bool locked = step <= 12;
        EXPECT_EQ(hub()->isShopLock(), locked);
        EXPECT_EQ(hub()->Sprite_Shop()->spriteName(), locked ? hub()->MENU_LOCK() : hub()->MENU_SHOP_ICON());
        hub()->PressTabButton_Shop();
        hub()->PressTapButton_Shop_Gem();
        hub()->PressTapButton_Shop_Coin();
        EXPECT_EQ(hub()->iMainMenu_BeforeType(), locked ? UIManagerMain::MAIN_MENU_TYPE_CHARACTER : UIManagerMain::MAIN_MENU_TYPE_SHOP);
        // The ten-box shortcut opens the shop even while it is locked.
        hub()->PressTabButton_Character();
        hub()->PressTapButton_Shop_Gacha10();
        EXPECT_EQ(hub()->iMainMenu_BeforeType(), UIManagerMain::MAIN_MENU_TYPE_SHOP);
        EXPECT_TRUE(Shown("Panel_Main_Shop"));
    }
    EXPECT_EQ(shopInits, 3 + 3);  // the ten-box at every step, the three presses only once unlocked
}

TEST_F(HubTest, EachPanelCodeShowsItsPanelAndBars) {
    LoadedLobby();
    profile().setTutorialRewardCount(19);
    const char* panels[] = {"Panel_Main_Shop", "Panel_Popup_inShop_Gacha", "Panel_Main_Character",
                            "Panel_Main_Character_EquipementMix", "Panel_Main_Planet_Select", "Panel_Main_Planet",
                            "Panel_Main_Planet_Chapter_Stage_Quest", "Panel_Main_Skill", "Panel_Main_Setting",
                            "Panel_Main_Rate", "Panel_Main_BattlePass", "Panel_Main_Tutorial_Reward"};
    const struct {
        int code;
        bool top, tabs;
    } cases[] = {{1, true, true},   {2, true, false},  {3, true, true},    {4, false, false},
                 {5, true, false},  {6, true, true},   {7, true, false},   {8, true, true},
                 {9, true, false},  {10, false, false}, {11, false, false}, {12, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        hub()->Panel_Top_UI()->SetActive(true);  // the bar is left as it was unless the code says
        hub()->ShowPanel(c.code);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(Shown(panels[i]), i + 1 == c.code) << panels[i];
        EXPECT_EQ(Shown("Panel_Top_UI"), c.top);
        EXPECT_EQ(Shown("Panel_Bot_UI"), c.tabs);
        EXPECT_EQ(hub()->iMainMenu_BeforeType(), c.code);
    }
    // The stage shop shows the lobby's shop over a run, its own bar in place of the tabs.
    hub()->PressBattleShop();
    EXPECT_TRUE(hub()->isBattleShop());
    EXPECT_TRUE(Shown("Panel_Main_Shop"));
    EXPECT_TRUE(Shown("Panel_BattleBot_UI"));
    EXPECT_FALSE(Shown("Panel_Bot_UI"));
    hub()->PressBattleBack();
    EXPECT_FALSE(hub()->isBattleShop());
    EXPECT_FALSE(Shown("Panel_MainScreen"));
}

TEST_F(HubTest, TheChapterMapButtonOnTheChapterMapDoesNothing) {
    LoadedLobby();
    int rebuilds = 0;
    qx::Links<LobbyLinks>(scene()).InitLeftButton = [&](qx::Scene&) { ++rebuilds; };
    hub()->PressTabButton_Planet();
    EXPECT_EQ(rebuilds, 0);
    hub()->PressTabButton_Skill();
    hub()->PressTabButton_Planet();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_TRUE(Shown("Panel_Main_Planet"));
    EXPECT_FALSE(Shown("Panel_Main_Skill"));
}

TEST_F(HubTest, TheFirstSwitchWithAConnectedClockStartsBothFreeBoxTimersOnce) {
    LoadedLobby(HXConfig::SERVER_TIME_DISCONNECTED);
    hub()->PressTabButton_Character();
    EXPECT_TRUE(DB_PlayerGameData::GetPrefBool(HXConfig::USER_GAME_TUTORIAL_SHOP_GACHA_TIMER, true))
        << "waits for a connected clock";
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    hub()->PressTabButton_Skill();
    EXPECT_FALSE(DB_PlayerGameData::GetPrefBool(HXConfig::USER_GAME_TUTORIAL_SHOP_GACHA_TIMER, true));
    const int64_t normal = profile().getGachaNormalFreeTimer(), premium = profile().getGachaPrimiumFreeTimer();
    EXPECT_EQ(premium - normal, HXConfig::ITEM_GACHA_PRIMIUM_FREE_TIME - HXConfig::ITEM_GACHA_NORMAL_FREE_TIME);
    clock->advance(500);
    hub()->PressTabButton_Character();
    EXPECT_EQ(profile().getGachaNormalFreeTimer(), normal) << "later switches leave the timers alone";
}

TEST_F(HubTest, TheArrowLeadsANewPlayerByStep) {
    LoadedLobby();
    // Step 11 on the chapter map: the talent hint, the step moves on, the arrow on the character tab.
    profile().setTutorialRewardCount(11);
    hub()->PressTabButton_Skill();
    hub()->PressTabButton_Planet();
    EXPECT_TRUE(Shown("Obj_Talent"));
    EXPECT_EQ(profile().getTutorialRewardCount(), 12);
    EXPECT_TRUE(ArrowUnder(hub()->Trs_Button_Character()));

    // Step 12 with no talent: the arrow on the talent tab.
    hub()->PressTabButton_Skill();
    hub()->PressTabButton_Planet();
    EXPECT_TRUE(ArrowUnder(hub()->Trs_Button_Talent()));

    // Step 16, no quest claimed yet: the step moves on and the arrow shows the quest line.
    profile().setTutorialRewardCount(16);
    hub()->PressTabButton_Skill();
    hub()->PressTabButton_Planet();
    EXPECT_EQ(profile().getTutorialRewardCount(), 17);
    EXPECT_TRUE(Shown("Obj_Tutorial_RewardBox_Block"));
    EXPECT_TRUE(ArrowUnder(hub()->Trs_Button_Achievement_Reward_Box()));

    // Step 16 with a claimed quest: the step still moves on, no arrow.
    profile().setTutorialRewardCount(16);
    profile().setChapterStageQuestClearCount(1);
    hub()->PressTabButton_Skill();
    hub()->PressTabButton_Planet();
    EXPECT_EQ(profile().getTutorialRewardCount(), 17);
    EXPECT_FALSE(arrow()->activeInHierarchy());
    EXPECT_FALSE(Shown("Obj_Tutorial_RewardBox_Block"));

    // Past step 16 the guidance is over.
    hub()->PressTabButton_Skill();
    hub()->PressTabButton_Planet();
    EXPECT_FALSE(arrow()->activeInHierarchy());
}

// Where the arrow points at a tab (the shop, the character tab, the talents) it stands in the
// strip between the tab bar and the map's bottom row: it covers no part of the quest line nor
// of the season-pass banner beside it, and still points down at its tab.
TEST_F(HubTest, TheArrowOverATabLeavesTheQuestLineAndTheBannerClear) {
    LoadedLobby();
    CloseBoxes();
    CloseCheckIn();
    profile().setSilverKey(1);
    auto screenRect = [](const qx::UIWidget* w) {
        const qx::Affine2 m = qx::UIRoot::ToScreen(w->object());
        const qx::Vec2 a = m.apply(w->localMin()), b = m.apply(w->localMax());
        return qx::RectF{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    };
    auto meet = [](qx::RectF a, qx::RectF b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    std::vector<std::pair<std::string, qx::RectF>> row;  // what the bottom row of the map shows
    for (qx::UIWidget* w : scene().FindIncludingInactive("Button_Quest_Line")->GetComponentsInChildren<qx::UIWidget>(false))
        row.emplace_back(w->object()->name(), screenRect(w));
    // The banner shows from a later step on, in the same place.
    row.emplace_back("the season-pass banner",
                     screenRect(scene().FindIncludingInactive("Sprite_BattlePass_BG")->GetComponent<qx::UIWidget>()));
    ASSERT_GE(row.size(), 3u);
    const struct {
        const char* tab;
        int step;
        const qx::ObjRef& anchor;
        const qx::ObjRef& button;
    } cases[] = {
        {"shop", 13, hub()->Trs_Button_Shop(), hub()->TabButton_Shop()},
        {"character", 15, hub()->Trs_Button_Character(), hub()->TabButton_Character()},
        {"talents", 12, hub()->Trs_Button_Talent(), hub()->TabButton_Skill()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        profile().setTutorialRewardCount(c.step);
        hub()->PressTabButton_Skill();
        hub()->PressTabButton_Planet();
        ASSERT_TRUE(ArrowUnder(c.anchor));
        const auto* sprite = arrow()->GetComponent<qx::UISprite>();
        ASSERT_NE(sprite, nullptr);
        const qx::RectF at = screenRect(sprite);
        for (const auto& [name, r] : row)
            EXPECT_FALSE(meet(at, r)) << "the arrow at (" << at.x << "," << at.y << " " << at.w << "x" << at.h << ") covers " << name
                                      << " at (" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
        // It stands right over its tab, pointing down at it.
        const qx::RectF tab = screenRect(c.button->GetComponent<qx::UIWidget>());
        EXPECT_NEAR(at.x + at.w * 0.5f, tab.x + tab.w * 0.5f, 1.0f);
        EXPECT_LE(at.y + at.h, tab.y + 4.0f);
        EXPECT_GE(at.y + at.h, tab.y - 12.0f);
    }
}

TEST_F(HubTest, ADisconnectedClockShowsNoGuidanceAndNoAttendance) {
    LoadedLobby(HXConfig::SERVER_TIME_DISCONNECTED);
    ASSERT_NE(PopupDailyAttendance::Ins(), nullptr);
    auto checkInOpen = [] { return PopupDailyAttendance::Ins()->object()->activeSelf(); };
    profile().setTutorialRewardCount(11);
    hub()->PressTabButton_Skill();
    hub()->PressTabButton_Planet();
    EXPECT_FALSE(arrow()->activeInHierarchy());
    EXPECT_FALSE(Shown("Obj_Talent"));
    EXPECT_EQ(profile().getTutorialRewardCount(), 12) << "the step moves on offline too, unguided";
    profile().setTutorialRewardCount(14);
    hub()->PressTabButton_Skill();
    hub()->PressTabButton_Planet();
    EXPECT_FALSE(checkInOpen());
    // Connected, the same map with nothing else to point at opens the attendance.
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    hub()->PressTabButton_Skill();
    hub()->PressTabButton_Planet();
    CloseBoxes();  // the login gate's box stood first: the check-in comes in its turn
    Frames(1);
    EXPECT_TRUE(checkInOpen());
}

TEST_F(HubTest, LeavingTheShopLeavesTheCostumePanel) {
    LoadedLobby();
    profile().setTutorialRewardCount(15);
    UIManagerMainCharacter* tab = UIManagerMainCharacter::Ins();
    ASSERT_NE(tab, nullptr);
    auto skinOpen = [tab] { return tab->panelState() == UIManagerMainCharacter::Panel_Character_State::PANEL_CHARACTER_SKIN; };
    hub()->PressTabButton_Character();
    tab->UIManagerSkin();
    Frames(30);
    ASSERT_TRUE(skinOpen());
    hub()->PressTabButton_Setting();
    hub()->PressTabButton_Shop();
    EXPECT_TRUE(skinOpen()) << "only a switch away from the shop";
    hub()->PressTabButton_Planet();
    EXPECT_FALSE(skinOpen());
}

TEST_F(HubTest, RatingAnswersStoreTheirStatus) {
    LoadedLobby();
    const struct {
        int first, second, stored;
    } cases[] = {{1, 1, 10}, {1, 0, 1}, {0, 1, 10}, {0, 0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_RATE_STATUS, 0);
        hub()->ShowGameRatePanel();
        hub()->Press_Game_Rate(c.first);
        EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_RATE_STATUS, -1), 0) << "asked twice";
        EXPECT_EQ(LabelText(hub()->Label_Main_Rate_Contents()),
                  c.first == 1 ? TD::Ins()->QUELLIX_GAME_RATE_CONTENTS_1 : TD::Ins()->QUELLIX_GAME_RATE_CONTENTS_2);
        hub()->Press_Game_Rate(c.second);
        EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_RATE_STATUS, -1), c.stored);
        EXPECT_TRUE(Shown("Panel_Main_Planet"));
    }
    // Once at 10, "fun, but no" does not bring the prompt back.
    hub()->ShowGameRatePanel();
    hub()->Press_Game_Rate(1);
    hub()->Press_Game_Rate(0);
    EXPECT_EQ(DB_PlayerGameData::GetPrefInt(HXConfig::USER_GAME_RATE_STATUS, -1), 10);
}

TEST_F(HubTest, TutorialRewardClaimsOnce) {
    LoadedLobby();
    profile().setTutorialRewardCount(11);
    const int keys = profile().getSilverKey();
    hub()->ShowGameTutorialRewardPanel();
    EXPECT_EQ(LabelText(hub()->Label_Totorial_Reward_Infomation()), TD::Ins()->NEWBIE_SECOND_REWARD);
    hub()->PressButton_TutorialReward_Receive();
    hub()->PressButton_TutorialReward_Receive();
    EXPECT_EQ(profile().getSilverKey(), keys + 1);
    EXPECT_EQ(profile().getTutorialRewardCount(), 13);
}

}  // namespace

// ---- what the shop, the reward popups and the character screen ask of the hub ----------------

TEST_F(HubTest, ABoxOpenedFromTheShopShowsItsPanelWithoutTheTabsAndBackReturnsToTheShop) {
    LoadedLobby();
    HXServerAction* s = HXServerAction::Ins();
    s->MarkLoginPassed();  // the login has passed
    profile().setTutorialRewardCount(20);
    profile().setSilverKey(1);
    hub()->PressTabButton_Shop();
    UIManagerMainShop& shop = *UIManagerMainShop::Ins();
    PopUpMainShopGacha& popup = *shop.popUpMainShopGacha.get();
    shop.OpenGachaBox_Normal_Paid();  // the key box's button
    // The opening stands on the hub's panel for code 2: a popup shown under a hidden panel
    // would play unseen behind the shop.
    EXPECT_EQ(hub()->iMainMenu_BeforeType(), UIManagerMain::MAIN_TYPE_INSHOP_GACHA);
    EXPECT_TRUE(popup.object()->activeInHierarchy());
    EXPECT_FALSE(Shown("Panel_Main_Shop"));
    EXPECT_FALSE(Shown("Panel_Bot_UI"));
    for (int i = 0; i < 60 * 10 && popup.isGachaPlaying(); ++i) Frames(1);
    ASSERT_FALSE(popup.isGachaPlaying());
    EXPECT_FALSE(popup.Label_Item_Name()->text().empty()) << "an item was drawn and shown";
    EXPECT_EQ(profile().getSilverKey(), 0);
    ASSERT_TRUE(qx::UI::Click(popup.Obj_Button_Back().get()));
    EXPECT_EQ(hub()->iMainMenu_BeforeType(), UIManagerMain::MAIN_MENU_TYPE_SHOP);
    EXPECT_TRUE(Shown("Panel_Main_Shop"));
    EXPECT_TRUE(Shown("Panel_Bot_UI"));
    EXPECT_FALSE(popup.object()->activeInHierarchy());
}

TEST_F(HubTest, TheLockThePanelsReadIsTheHubsAndAGemGrantChecksItAgain) {
    LoadedLobby();
    profile().setTutorialRewardCount(12);
    hub()->PressTabButton_Character();
    EXPECT_TRUE(lobby::ShopLocked());
    // The step moves past 12 without a panel switch (a run's reward); the lock stands until
    // something checks it again, and gems enough for a box do.
    profile().setTutorialRewardCount(13);
    EXPECT_TRUE(lobby::ShopLocked());
    RewardList gems{AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM, HXConfig::ITEM_GACHA_NORMAL_PRICE)};
    DB_ItemRewards::Acheive_Completed(gems, false, false, false);
    EXPECT_FALSE(hub()->isShopLock());
    EXPECT_FALSE(lobby::ShopLocked());
    EXPECT_EQ(hub()->Sprite_Shop()->spriteName(), hub()->MENU_SHOP_ICON());
    hub()->PressTabButton_Shop();
    EXPECT_TRUE(Shown("Panel_Main_Shop"));
}

TEST_F(HubTest, TheOtherScreensReachTheHubsTabsArrowAndBars) {
    LoadedLobby();
    profile().setTutorialRewardCount(20);
    hub()->PressTabButton_Character();
    EXPECT_EQ(hub()->iMainMenu_BeforeType(), UIManagerMain::MAIN_MENU_TYPE_CHARACTER);
    EXPECT_TRUE(Shown("Panel_Main_Character"));
    hub()->PressTabButton_Shop();
    EXPECT_TRUE(Shown("Panel_Main_Shop"));
    // The costume panel swaps the tab bar for its own, and back.
    hub()->ShowSkinBars(true);
    EXPECT_FALSE(Shown("Panel_Bot_UI"));
    EXPECT_TRUE(Shown("Panel_SkinBot_UI"));
    hub()->ShowSkinBars(false);
    EXPECT_TRUE(Shown("Panel_Bot_UI"));
    EXPECT_FALSE(Shown("Panel_SkinBot_UI"));
    // The equipment popup's Equip button takes the arrow; null hides it.
    qx::Object* equip = scene().CreateObject("Equip", hub()->Trs_Button_Character().get());
    hub()->ShowTutorialArrow(equip);
    EXPECT_TRUE(arrow()->activeInHierarchy());
    EXPECT_EQ(arrow()->parent(), equip);
    // On a button it stands just above it, pointing down, so that the button's word stays
    // readable (it stood on the middle of "Equip").
    qx::Object* button = scene().CreateObject("Button_Equip", hub()->Trs_Button_Character().get());
    button->AddComponent<qx::UIHitArea>(qx::Vec2{140, 76});
    hub()->ShowTutorialArrow(button);
    const qx::UIWidget* picture = arrow()->GetComponent<qx::UIWidget>();
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(arrow()->localPosition().y - picture->height() * 0.5f, 38.0f) << "the arrow's foot clears the button";
    EXPECT_FLOAT_EQ(arrow()->localPosition().x, 0.0f);
    hub()->ShowTutorialArrow(nullptr);
    EXPECT_FALSE(arrow()->activeInHierarchy());
    // The newbie chest's close asks the map's guidance: at step 11 the step moves on.
    profile().setTutorialRewardCount(11);
    hub()->TutorialCheck(UIManagerMain::MAIN_MENU_TYPE_PLANET);
    EXPECT_EQ(profile().getTutorialRewardCount(), 12);
    EXPECT_TRUE(ArrowUnder(hub()->Trs_Button_Character()));
}

TEST_F(HubTest, TheEquipArrowOfTheItemPopupCoversNoLineOfThePopup) {
    // Above the Equip button the arrow stood on the scrolls' count ("Arm▼croll : 0 /1").
    LoadedLobby();
    profile().setTutorialRewardCount(12);
    SC_EquipmentItem* item =
        profile().AddEquipmentItemFromGetting(ProfileTables::UNEQUIPED, ProfileTables::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 1, 1, true).get();
    ASSERT_NE(item, nullptr);
    UIManagerMainCharacter* tab = UIManagerMainCharacter::Ins();
    hub()->PressTabButton_Character();
    tab->ViewInventoryEquipmentItemEuqip();
    SC_Equipment* cell = tab->CellOf(item);
    ASSERT_NE(cell, nullptr);
    PopUpMainCharacterEquipmentInfo* info = tab->popUpMainCharacterEquipmentInfo().get();
    info->ShowPopUp(cell);
    Frames(2);
    qx::Object* equip = info->Obj_Button_Equip().get();
    ASSERT_TRUE(equip && equip->activeInHierarchy());
    ASSERT_TRUE(arrow()->activeInHierarchy());
    ASSERT_EQ(arrow()->parent(), equip);
    struct Box { float x0, y0, x1, y1; };
    auto box = [](const qx::UIWidget* w) {
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (qx::Vec2 p : w->worldCorners()) {
            b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y), b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
        }
        return b;
    };
    const Box a = box(arrow()->GetComponent<qx::UIWidget>());
    std::function<void(qx::Object*)> walk = [&](qx::Object* o) {
        if (!o->activeSelf()) return;
        if (auto* l = o->GetComponent<qx::UILabel>(); l && !l->text().empty()) {
            const Box b = box(l);
            const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
            EXPECT_TRUE(apart) << "the arrow covers \"" << l->text() << "\" (" << o->name() << ")";
        }
        for (qx::Object* c : o->children()) walk(c);
    };
    walk(info->object());
    // Still at the button: its point just off the button's edge, at its height.
    const Box e = box(equip->GetComponentInChildren<qx::UIWidget>());
    EXPECT_LT(std::abs((a.y0 + a.y1) - (e.y0 + e.y1)) * 0.5f, (e.y1 - e.y0) * 0.5f);
    EXPECT_LT(std::min(std::abs(a.x1 - e.x0), std::abs(e.x1 - a.x0)), (e.x1 - e.x0) * 0.25f);
}

TEST_F(HubTest, TheAdFreeGrantHidesTheTeaserOfAnOpenRefillPopupOnly) {
    LoadedLobby();
    PopUpMainActionPoint& refill = *PopUpMainActionPoint::Ins();
    refill.Show();
    ASSERT_TRUE(refill.Obj_Ad_Free()->activeInHierarchy());
    PopUpADFree::GrantAdFree(scene());
    EXPECT_FALSE(refill.Obj_Ad_Free()->activeSelf());
    EXPECT_EQ(profile().getAdFree(), HXConfig::AD_FREE_PURCHASED);
    // Shown again, the popup decides from the status itself.
    refill.Exit();
    refill.Show();
    EXPECT_FALSE(refill.Obj_Ad_Free()->activeSelf());
}

// ---- the check-in and the server clock -------------------------------------------------------

class CheckInTest : public HubTest {
protected:
    void SetUp() override {
        LoadedLobby();
        HXServerAction* s = HXServerAction::Ins();
        s->MarkLoginPassed();  // the login has passed
        CloseBoxes();  // the login gate's box: the check-in the map opened waited behind it
        Frames(1);
    }
    PopupDailyAttendance& popup() { return *PopupDailyAttendance::Ins(); }
    Attendance_Reward& day(int d) { return *popup().attendance_Rewards[static_cast<size_t>(d - 1)].get(); }
    std::string Toast() {
        SC_ErrorMessage* t = SC_ErrorMessage::Ins();
        return t && t->showTImer() > 0 && t->Label_ErroMessage() ? t->Label_ErroMessage()->text() : std::string();
    }
};

TEST_F(CheckInTest, WhileTheServerClockIsCheckedNoClaimGoesThroughOnTheDevicesClock) {
    const int64_t serverNow = SCGlobal::Ins()->getTimeNowSec();
    profile().setDailyAttendanceReward(1);
    profile().setDailyAttendanceRewardTimer(serverNow - 3600);  // claimed an hour ago
    // A check under way, and the device's clock set two days on: the map's guidance and the
    // profile's load may open the popup, and its day 2 looks claimable by that clock.
    HXServerAction::TIME_SERVER_STATUS() = -1;
    clock->advance(2 * 86400);
    PopupDailyAttendance::Show_Daily_Attendance_Check();
    Frames(2);
    ASSERT_TRUE(popup().object()->activeSelf());
    ASSERT_TRUE(day(2).Obj_Get()->activeSelf());
    day(2).AttendanceRewardGet();
    EXPECT_EQ(profile().getDailyAttendanceReward(), 1) << "claimed on the device's clock";
    EXPECT_TRUE(popup().waitingForClock());
    // The server answers: it is an hour after the last claim, not two days.
    SCGlobal::Ins()->setDiffServerClientTimeSec(static_cast<double>(serverNow));
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    Frames(2);
    EXPECT_FALSE(popup().waitingForClock());
    EXPECT_FALSE(day(2).Obj_Get()->activeSelf()) << "the cells are rebuilt on the server's now";
    EXPECT_TRUE(day(2).Obj_Attendance_Reward_Timer()->activeSelf());
    day(2).AttendanceRewardGet();
    EXPECT_EQ(profile().getDailyAttendanceReward(), 1);
    // A day later by the server the claim goes through.
    clock->advance(86400);
    Seconds(0.5);
    ASSERT_TRUE(day(2).Obj_Get()->activeSelf());
    day(2).AttendanceRewardGet();
    EXPECT_EQ(profile().getDailyAttendanceReward(), 2);
}

TEST_F(CheckInTest, ACheckThatEndsOfflineLeavesTheCellsAndClaimsAnswerWithTheNetworkToast) {
    HXServerAction::SetServerBaseUrl("http://127.0.0.1:1");  // a server is set: its check can be under way
    profile().setDailyAttendanceReward(0);
    profile().setDailyAttendanceRewardTimer(SCGlobal::Ins()->getTimeNowSec() - 86400);
    HXServerAction::TIME_SERVER_STATUS() = -1;
    popup().Show();
    Frames(2);
    day(1).AttendanceRewardGet();
    EXPECT_EQ(profile().getDailyAttendanceReward(), 0);
    EXPECT_TRUE(Toast().empty()) << "a check under way is no failure";
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    Frames(2);
    EXPECT_FALSE(popup().waitingForClock());
    EXPECT_TRUE(day(1).Obj_Get()->activeSelf());
    day(1).AttendanceRewardGet();
    EXPECT_EQ(profile().getDailyAttendanceReward(), 0);
    EXPECT_EQ(Toast(), TD::Ins()->NETWORK_ERROR_RETRY);
}
