// The offers' own buttons in the whole lobby: the event and costume packages bought through
// the store, their reward icons opening what they show, the daily supply package's video, the
// ad-free teaser and popup with its purchase, and the season pass's offer, claims and exit,
// pressed as a player taps them.
#include <algorithm>

#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character/SC_Character_Skin.h"
#include "character/UIManagerMainCharacter.h"
#include "core/HXADs.h"
#include "core/HXAnalytics.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/widget.h"
#include "core/SCGlobal.h"
#include "lobby/PopUpADFree.h"
#include "lobby/SC_AD_Free.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/UIManagerMainPlanet.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PopupBattlePass.h"
#include "lobby/PurchaseAdapter.h"
#include "lobby/SC_BattlePass.h"
#include "engine/links.h"
#include "lobby/LobbyLinks.h"
#include "lobby/SC_DailyPakage.h"
#include "lobby/SC_Pakage.h"
#include "lobby/SC_ShopEvent.h"
#include "lobby/SC_ShopEventItem.h"
#include "lobby/UIManagerMainShop.h"
#include "lobby_fixture.h"
#include "tables/DB_Item.h"
#include "tables/DB_ItemRewards.h"

namespace {
int Scrolls(DB_PlayerGameData& p) {
    return p.getUser_Scroll_Weapon() + p.getUser_Scroll_Armor() + p.getUser_Scroll_Accessory() + p.getUser_Scroll_Pet() +
           p.getUser_Scroll_SmartWatch() + p.getUser_Scroll_Ball();
}
bool Owns(DB_PlayerGameData& p, int type, int code) {
    for (const auto& i : p.listEquipment())
        if (i->iItemType == type && i->iItemCode + 1 == code) return true;
    return false;
}

class OfferButtonsTest : public LobbyTest {
protected:
    // A player past the login, in the lobby, with the server clock connected.
    void Enter() {
        LoadedLobby();
        HXServerAction* s = HXServerAction::Ins();
        s->MarkLoginTried();
        s->MarkStartCheckPassed();
        HXServerAction::serverState().setServerDateTime(SCGlobal::Ins()->getTimeNowSec());  // as a fetched time sets it
        // The offline start's box about the server goes, and the tutorial is past the shop's lock.
        for (UI_PopUp* b : scene().FindObjectsOfType<UI_PopUp>()) b->CLICK_OK();
        profile().setTutorialRewardCount(20);
        hub()->MenuLockCheck();
        UIManagerMainPlanet::Ins()->Init();
        if (PopupDailyAttendance* a = PopupDailyAttendance::Ins()) a->Exit();  // the player closes the day's attendance
        Frames(1);
        audio().Clear();
    }
    // A finger down and up on the object's place, a frame apart, as a player taps it.
    void Tap(qx::Object* o) {
        ASSERT_NE(o, nullptr);
        const qx::Vec2 at = qx::UIRoot::Of(scene())->WorldToUi(o->position());
        qx::Input::Of(scene()).InjectTouch(qx::TouchPhase::Began, at);
        Frames(1);
        qx::Input::Of(scene()).InjectTouch(qx::TouchPhase::Ended, at);
        Frames(1);
    }
    qx::RecordingAudioBackend& audio() { return *qx::AudioSystem::Of(scene()).recorder(); }
    size_t Played(const std::string& clip) { return audio().PlaysOf("Sound/" + clip).size(); }
    std::string Toast() {
        SC_ErrorMessage* t = SC_ErrorMessage::Ins();
        return t && t->showTImer() > 0 && t->Label_ErroMessage() ? t->Label_ErroMessage()->text() : std::string();
    }
    // Closes the items-acquired popup a grant opened, as its touch does.
    void CloseItems() {
        if (PopUpAcheiveItem* items = PopUpAcheiveItem::Ins(); items && items->object()->activeSelf()) items->Exit();
        Frames(1);
    }
    // A card of the daily package popup by name; null when it is not there.
    qx::Object* Card(const char* name) {
        for (qx::Object* c : SC_DailyPakage::Ins()->dailyPakageGrid->object()->children())
            if (!c->pendingDestroy() && c->name() == name) return c;
        return nullptr;
    }
    UIManagerMainShop& shop() { return *UIManagerMainShop::Ins(); }
    UIManagerMainCharacter& tab() { return *UIManagerMainCharacter::Ins(); }
};

// ---- the shop's packages ------------------------------------------------------------------------

TEST_F(OfferButtonsTest, PackageBuyButtonsAskTheStoreAndGrantTheirPackage) {
    Enter();
    profile().setEventPackageBuyCount(0);
    profile().setUserLevel(4);
    profile().setTutorialRewardCount(20);
    hub()->PressTabButton_Shop();
    Frames(1);
    ASSERT_TRUE(shop().shopEvent->object()->activeInHierarchy());
    ASSERT_TRUE(shop().shopEventPakage->object()->activeInHierarchy());
    qx::Object* eventBuy = shop().shopEvent->Label_Main_Shop_Event_Price->object();
    qx::Object* costumeBuy = shop().shopEventPakage->Label_Main_Shop_Event_Price->object();

    // No store on this machine: refused with its toast, nothing granted.
    const int gems = profile().getGem(), coins = profile().getCoin(), kits = profile().getResurectionKit();
    ASSERT_TRUE(qx::UI::Click(eventBuy));
    EXPECT_EQ(Toast(), TD::Ins()->FUNCTION_DEVELOPING);
    EXPECT_EQ(profile().getEventPackageBuyCount(), 0);
    EXPECT_EQ(profile().getGem(), gems);

    std::vector<std::string> asked;
    PurchaseAdapter::SetStoreAnswer(scene(), [&asked](const std::string& id) {
        asked.push_back(id);
        return true;
    });
    Tap(eventBuy);  // a real tap: the button lies inside the shop's scrolled panel
    EXPECT_EQ(asked, std::vector<std::string>{PurchaseAdapter::kEventPackage});
    EXPECT_EQ(profile().getEventPackageBuyCount(), 1);
    // The first event package: 400 gems, 5000 coins, head costume 13, 5 revive kits.
    EXPECT_EQ(profile().getGem(), gems + 400);
    EXPECT_EQ(profile().getCoin(), coins + 5000);
    EXPECT_EQ(profile().getResurectionKit(), kits + 5);
    EXPECT_TRUE(Owns(profile(), DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 13));
    EXPECT_GE(PopUpAcheiveItem::Ins()->Slots().size(), DB_ItemRewards::GET_ITEM_PAKAGE_LIST()[0].size()) << "the items popup thanks for it";
    CloseItems();
    EXPECT_FALSE(shop().shopEvent->object()->activeSelf()) << "the shop was rebuilt: the next package waits for a chapter";

    ASSERT_TRUE(qx::UI::Click(costumeBuy));
    EXPECT_EQ(asked.back(), PurchaseAdapter::kCostumePackage);
    // The costume package: head costume 15, body costume 9, 1000 gems, 5 revive kits.
    EXPECT_TRUE(Owns(profile(), DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 15));
    EXPECT_TRUE(Owns(profile(), DB_Item::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 9));
    EXPECT_EQ(profile().getGem(), gems + 400 + 1000);
    EXPECT_EQ(profile().getResurectionKit(), kits + 10);
}

TEST_F(OfferButtonsTest, ARewardIconOpensTheConsumablesInformationOrTheCostumeItShows) {
    Enter();
    profile().setEventPackageBuyCount(0);
    hub()->PressTabButton_Shop();
    Frames(1);
    const auto icons = shop().shopEvent->Items();
    auto find = [&](int type, int sub) -> SC_ShopEventItem* {
        for (SC_ShopEventItem* i : icons)
            if (i->ITEM_TYPE() == type && i->ITEM_SUB_TYPE() == sub) return i;
        return nullptr;
    };
    SC_ShopEventItem* gems = find(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM);
    SC_ShopEventItem* head = find(DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 13);
    ASSERT_NE(gems, nullptr);
    ASSERT_NE(head, nullptr);
    PopUpMainCharacterEtcItemInfo& info = *tab().popUpMainCharacterEtcItemInfo().get();
    ASSERT_FALSE(info.object()->activeSelf());
    Tap(gems->object());
    EXPECT_TRUE(info.object()->activeSelf());
    EXPECT_EQ(info.Label_EtcItem_Name()->text(), TD::Ins()->FIND_ITEM_ETC_NAME(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_GEM));
    EXPECT_EQ(info.Label_EtcItem_Count()->text(), "[b]x400");
    info.Exit();

    ASSERT_TRUE(qx::UI::Click(head->object()));
    Seconds(0.5);
    EXPECT_EQ(hub()->iMainMenu_Type(), UIManagerMain::MAIN_MENU_TYPE_CHARACTER);
    EXPECT_EQ(tab().panelState(), UIManagerMainCharacter::Panel_Character_State::PANEL_CHARACTER_SKIN);
    EXPECT_EQ(tab().characterSkin()->selectSkinType, SC_Character_Skin::HAED);
    EXPECT_EQ(tab().characterSkin()->dbItemHeadSkin.skinItemID, 13);
}

// ---- the daily packages and the ad-free offer ------------------------------------------------

TEST_F(OfferButtonsTest, SupplyCardShowsTheVideoAndItsRewardGrantsThePackage) {
    Enter();
    qx::StandInAdService::Options o;
    o.videoSeconds = 0.5;
    auto ads = std::make_shared<qx::StandInAdService>(o);
    qx::GameServices::Of(scene()).ads = ads;
    auto analytics = std::make_shared<qx::RecordingAnalytics>();
    qx::GameServices::Of(scene()).analytics = analytics;
    scene().CreateObject("HXAnalytics")->AddComponent<HXAnalytics>();
    Frames(1);
    analytics->Answer(qx::AnalyticsStatus::Available);
    HXADs::Ins()->Init();
    Seconds(1.2);
    profile().setAdFree(HXConfig::AD_FREE_DONT_PURCHASED);
    profile().setDailyPakageSupply(HXConfig::PAKAGE_DONT_PURCHASED);
    profile().setDailyPakageGrowth(HXConfig::PAKAGE_PURCHASED);
    profile().setDailyPakageAdvance(HXConfig::PAKAGE_PURCHASED);
    SC_DailyPakage& daily = *SC_DailyPakage::Ins();
    audio().Clear();
    daily.Show();
    ASSERT_EQ(daily.CardNames(), (std::vector<std::string>{"AD_FREE", "Pakage_0"}));
    qx::Object* supply = Card("Pakage_0");
    ASSERT_NE(supply, nullptr);

    // Disconnected: nothing happens, no video, no message.
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    ASSERT_TRUE(qx::UI::Click(supply->FindChild("Obj_Pakage_Price_0")));
    Seconds(1.0);
    EXPECT_EQ(ads->shows(), 0);
    EXPECT_EQ(Toast(), "");
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;

    const int gems = profile().getGem(), coins = profile().getCoin();
    ASSERT_TRUE(qx::UI::Click(supply->FindChild("Obj_Pakage_Price_0")));
    EXPECT_EQ(ads->shows(), 1);
    EXPECT_EQ(profile().getGem(), gems) << "nothing before the video's reward";
    Seconds(2.0);
    EXPECT_EQ(profile().getDailyPakageSupply(), HXConfig::PAKAGE_PURCHASED);
    EXPECT_EQ(profile().getGem(), gems + 30);
    EXPECT_EQ(profile().getCoin(), coins + 1000);
    EXPECT_EQ(daily.CardNames(), std::vector<std::string>{"AD_FREE"}) << "the popup was rebuilt without the card";
    EXPECT_EQ(Played("Game Victory/Rpg_A5_06176"), 1u);
    auto names = analytics->names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "AD_REWARDED_SUCCESS_DAILY_PAKAGE"), 1);
}

// The daily package popup counts down to the next day and is built again once when it comes,
// not over and over while it stands: offline the server's date is not known, and the next day
// is then the clock's.
TEST_F(OfferButtonsTest, TheDailyPackagesStandStillUntilTheNextDayAndAreBuiltAgainThen) {
    Enter();
    profile().setAdFree(HXConfig::AD_FREE_PURCHASED);
    profile().setDailyPakageSupply(HXConfig::PAKAGE_DONT_PURCHASED);
    for (bool known : {false, true}) {
        SCOPED_TRACE(known ? "the server's date known" : "offline");
        HXServerAction::serverState().setServerDateTime(known ? SCGlobal::Ins()->getTimeNowSec() : 0);
        int rebuilds = 0;
        qx::Links<LobbyLinks>(scene()).InitLeftButton = [&](qx::Scene&) { ++rebuilds; };
        SC_DailyPakage& daily = *SC_DailyPakage::Ins();
        daily.Show();
        const qx::Object* card = Card("Pakage_0");
        ASSERT_NE(card, nullptr);
        Seconds(3.0);
        EXPECT_EQ(Card("Pakage_0"), card) << "the card was built again";
        EXPECT_EQ(rebuilds, 1);
        // Past the next midnight the popup is built afresh, once.
        const int64_t now = SCGlobal::Ins()->getTimeNowSec();
        clock->advance(static_cast<double>((now / 86400 + 1) * 86400 - now + 5));
        Seconds(1.0);
        EXPECT_EQ(rebuilds, 2);
        Seconds(2.0);
        EXPECT_EQ(rebuilds, 2);
        daily.Exit();
    }
}

// The growth and advance cards are bought through the store: their package once a day, the
// card gone; the popup's exit button closes it.
TEST_F(OfferButtonsTest, PaidDailyCardsAskTheStoreAndTheExitCloses) {
    Enter();
    profile().setAdFree(HXConfig::AD_FREE_PURCHASED);
    profile().setDailyPakageSupply(HXConfig::PAKAGE_PURCHASED);
    profile().setDailyPakageGrowth(HXConfig::PAKAGE_DONT_PURCHASED);
    profile().setDailyPakageAdvance(HXConfig::PAKAGE_DONT_PURCHASED);
    SC_DailyPakage& daily = *SC_DailyPakage::Ins();
    daily.Show();
    ASSERT_EQ(daily.CardNames(), (std::vector<std::string>{"Pakage_1", "Pakage_2"}));
    EXPECT_EQ(Card("Pakage_1")->GetComponent<SC_Pakage>()->Label_CashPrice()->text(), "[b]" + TD::GetPriceString(1));
    EXPECT_EQ(Card("Pakage_2")->GetComponent<SC_Pakage>()->Label_CashPrice()->text(), "[b]" + TD::GetPriceString(4));
    std::vector<std::string> asked;
    PurchaseAdapter::SetStoreAnswer(scene(), [&asked](const std::string& id) {
        asked.push_back(id);
        return true;
    });
    const int coins = profile().getCoin(), gems = profile().getGem(), silver = profile().getSilverKey(),
              gold = profile().getGoldKey();
    ASSERT_TRUE(qx::UI::Click(Card("Pakage_1")->FindChild("Obj_Pakage_Price_1")));
    // Growth: a silver key, 3000 coins, 20 action points, 50 gems.
    EXPECT_EQ(profile().getDailyPakageGrowth(), HXConfig::PAKAGE_PURCHASED);
    EXPECT_EQ(profile().getSilverKey(), silver + 1);
    EXPECT_EQ(profile().getCoin(), coins + 3000);
    EXPECT_EQ(profile().getGem(), gems + 50);
    EXPECT_EQ(daily.CardNames(), std::vector<std::string>{"Pakage_2"});
    CloseItems();
    ASSERT_TRUE(qx::UI::Click(Card("Pakage_2")->FindChild("Obj_Pakage_Price_1")));
    // Advance: a gold key, a silver key, 50 all-random scrolls, 20 action points.
    EXPECT_EQ(profile().getGoldKey(), gold + 1);
    EXPECT_EQ(profile().getSilverKey(), silver + 2);
    EXPECT_EQ(asked, (std::vector<std::string>{PurchaseAdapter::kDailyGrowth, PurchaseAdapter::kDailyAdvance}));
    EXPECT_TRUE(daily.CardNames().empty());
    EXPECT_EQ((*profile().getBuyDailyCount())[0], 1);
    EXPECT_EQ((*profile().getBuyDailyCount())[1], 1);
    CloseItems();
    ASSERT_TRUE(qx::UI::Click(daily.object()->FindChild("Button_Exit")));
    EXPECT_FALSE(daily.object()->activeSelf());
}

TEST_F(OfferButtonsTest, AdFreeTeaserOpensThePopupWhoseBuyButtonGrantsThePackageOnce) {
    Enter();
    profile().setAdFree(HXConfig::AD_FREE_DONT_PURCHASED);
    DB_PlayerGameData::SetPrefBool(HXConfig::AD_FREE_MARK_OPEN, false);
    tab().InitLeftButton();
    ASSERT_TRUE(tab().Obj_ADFree_Mark()->activeSelf());
    SC_DailyPakage& daily = *SC_DailyPakage::Ins();
    daily.Show();
    PopUpADFree& popup = *PopUpADFree::Ins();
    audio().Clear();
    ASSERT_NE(Card("AD_FREE"), nullptr);
    ASSERT_TRUE(qx::UI::Click(Card("AD_FREE")->FindChild("Button_Shortcut")));
    ASSERT_TRUE(popup.object()->activeSelf());
    EXPECT_EQ(popup.Label_AD_Free_Title->text(), "[b]" + TD::Ins()->AD_FREE_ITEM);
    EXPECT_EQ(popup.Label_AD_Free_Discount_Price->text(), "[b]" + TD::GetPriceString(HXConfig::AD_FREE_DISCOUNT_PRICE));
    EXPECT_EQ(popup.Label_AD_Free_Price->text(), TD::GetPriceString(HXConfig::AD_FREE_BASE_PRICE));
    EXPECT_TRUE(DB_PlayerGameData::GetPrefBool(HXConfig::AD_FREE_MARK_OPEN, false));
    EXPECT_FALSE(tab().Obj_ADFree_Mark()->activeSelf());
    // Its close button closes it; the teaser opens it again.
    ASSERT_TRUE(qx::UI::Click(popup.object()->FindChild("Button_Exit")));
    EXPECT_FALSE(popup.object()->activeSelf());
    ASSERT_TRUE(qx::UI::Click(Card("AD_FREE")->FindChild("Button_Shortcut")));
    ASSERT_TRUE(popup.object()->activeSelf());

    // No store: refused. Through the store: the package, the popup closes, the teaser goes.
    const int gems = profile().getGem(), kits = profile().getResurectionKit(), keys = profile().getGoldKey();
    const int scrolls = Scrolls(profile());
    const size_t items = profile().listEquipment().size();
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Buy"));
    EXPECT_EQ(profile().getAdFree(), HXConfig::AD_FREE_DONT_PURCHASED);
    int asked = 0;
    PurchaseAdapter::SetStoreAnswer(scene(), [&asked](const std::string& id) {
        asked += id == PurchaseAdapter::kAdFree;
        return true;
    });
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Buy"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(profile().getAdFree(), HXConfig::AD_FREE_PURCHASED);
    EXPECT_EQ(profile().getGem(), gems + 1000);
    EXPECT_EQ(profile().getResurectionKit(), kits + 10);
    EXPECT_EQ(profile().getGoldKey(), keys + 1);
    EXPECT_EQ(Scrolls(profile()), scrolls + 30);
    EXPECT_TRUE(Owns(profile(), DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 12));
    EXPECT_EQ(profile().listEquipment().size(), items + 2) << "the costume and the random rare item";
    EXPECT_FALSE(popup.object()->activeSelf());
    EXPECT_EQ(Card("AD_FREE"), nullptr) << "the daily popup was rebuilt without the teaser";
    EXPECT_FALSE(tab().Obj_PopUpADFree_Btn()->activeSelf());
    CloseItems();
    // Shown again: bought; its button asks the store no more.
    popup.Show();
    EXPECT_EQ(popup.Label_AD_Free_Discount_Price->text(), "[b]" + TD::Ins()->PURCHASE_COMPLETED);
    EXPECT_FALSE(popup.Label_AD_Free_Price->object()->activeSelf());
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Buy"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(profile().getGem(), gems + 1000);
}

// ---- the season pass -----------------------------------------------------------------------------

class SeasonPassButtonsTest : public OfferButtonsTest {
protected:
    void EnterSeason() {
        Enter();
        EncryptedPlayerPrefs::SetInt("BATTLE_PASS_REWARD_LENGTH", 30);
        for (int i = 0; i < 30; ++i) {
            EncryptedPlayerPrefs::SetString(DB_ItemRewards::SeasonRewardKey("BATTLE_PASS_NORMAL_REWARD", i), "GOL:" + std::to_string(100 + i));
            EncryptedPlayerPrefs::SetString(DB_ItemRewards::SeasonRewardKey("BATTLE_PASS_PAID_REWARD", i), "DIA:" + std::to_string(10 + i));
        }
        profile().setBattlePassTimeRemaining(SCGlobal::Ins()->getTimeNowSec() + 7 * 86400);
        profile().setBattlePassKillCount(900);  // level 4
    }
    PopupBattlePass& pass() { return *PopupBattlePass::Ins(); }
    SC_BattlePass& row(int level) { return *pass().scBattlePass()[static_cast<size_t>(level - 1)].get(); }
};

TEST_F(SeasonPassButtonsTest, TheBannerOpensThePassOnlyWhileTheSeasonRunsOnAConnectedClock) {
    EnterSeason();
    qx::Object* banner = scene().FindIncludingInactive("Obj_BattlePass");
    ASSERT_NE(banner, nullptr);
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    ASSERT_TRUE(qx::UI::Click(banner));
    UI_Toast* toast = UI_Controller::Ins()->uiToast().get();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->object()->activeSelf());
    EXPECT_EQ(toast->Label()->text(), TD::Ins()->BATTLE_PASS_SEASON_END);
    EXPECT_FALSE(pass().object()->activeInHierarchy());
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    ASSERT_TRUE(qx::UI::Click(banner));
    EXPECT_TRUE(pass().object()->activeInHierarchy());
    EXPECT_EQ(pass().scBattlePass().size(), 30u);
}

// The offer opens with its sound and closes with its own button; the row's receive buttons
// take a real tap; acquiring the pass opens the paid column; the exit button closes the pass.
TEST_F(SeasonPassButtonsTest, OfferReceiveAcquireAndExitAsTapped) {
    EnterSeason();
    hub()->ShowGameBattlePass();
    ASSERT_TRUE(pass().object()->activeInHierarchy());
    audio().Clear();

    Tap(pass().Obj_BattlePassBuy().get());
    EXPECT_TRUE(pass().Obj_PopupBattlePassBuy()->activeSelf());
    EXPECT_EQ(Played("sound_push_button"), 1u);
    Tap(pass().Obj_PopupBattlePassBuy()->FindChild("Button_Offer_Exit"));
    EXPECT_FALSE(pass().Obj_PopupBattlePassBuy()->activeSelf());

    const int coins = profile().getCoin();
    Tap(row(1).Obj_Free_Get().get());
    EXPECT_EQ(profile().getBattlePassFreeGetRewardedLevel(), 1) << "a tap on the first row's receive button claims it";
    EXPECT_EQ(profile().getCoin(), coins + 100);
    EXPECT_TRUE(row(1).Obj_Free_Check()->activeSelf());
    EXPECT_TRUE(row(2).Obj_Free_Get()->activeSelf());
    CloseItems();

    // The offer's acquire button through the store.
    PurchaseAdapter::SetStoreAnswer(scene(), [](const std::string& id) { return id == PurchaseAdapter::kBattlePass; });
    Tap(pass().Obj_BattlePassBuy().get());
    Tap(pass().Obj_PopupBattlePassBuy()->FindChild("Button_Acquire"));
    EXPECT_EQ(profile().getBattlePassBuy(), HXConfig::BATTLE_PASS_PURCHASED);
    EXPECT_FALSE(pass().Obj_PopupBattlePassBuy()->activeSelf());
    EXPECT_FALSE(pass().Obj_BattlePassBuy()->activeSelf());
    EXPECT_EQ(Played("Game Victory/Rpg_A5_06176"), 2u) << "the claim's and the pass's";
    const int gems = profile().getGem();
    Tap(row(1).Obj_BattlePass_Get().get());
    EXPECT_EQ(profile().getBattlePassPaidGetRewardedLevel(), 1);
    EXPECT_EQ(profile().getGem(), gems + 10);
    CloseItems();

    Tap(pass().object()->FindChild("Button_Exit"));
    EXPECT_FALSE(pass().object()->activeInHierarchy());
    EXPECT_TRUE(pass().scBattlePass().empty());
    EXPECT_EQ(hub()->iMainMenu_Type(), UIManagerMain::MAIN_MENU_TYPE_PLANET);
}
// The ad-free teaser sounds its click once when it is shown (at one and a half). Until the
// click has its clip the request shows as the sound service's log line instead of a play.
TEST_F(OfferButtonsTest, TheAdFreeTeaserClicksOnce) {
    Enter();
    profile().setAdFree(HXConfig::AD_FREE_DONT_PURCHASED);
    const std::string id = "UI/Sound_Button_KF - UI Click - 9";
    OS_Support::LOG_SYSTEM = true;
    qx::log::Capture capture;
    SC_DailyPakage::Ins()->Show();
    Seconds(0.5);
    OS_Support::LOG_SYSTEM = false;
    ASSERT_NE(Card("AD_FREE"), nullptr);
    EXPECT_EQ(Card("AD_FREE")->GetComponent<SC_AD_Free>()->Label_Ad_Free_Button_Shortcut->text(),
              "[b]" + TD::Ins()->AD_FREE_ITEM_SHORTCUT);
    size_t asked = 0;
    const std::string line = "SOUND_ID : " + id;
    for (size_t at = capture.text().find(line); at != std::string::npos; at = capture.text().find(line, at + 1)) ++asked;
    auto plays = audio().PlaysOf("Sound/" + id);
    for (const auto& p : plays) EXPECT_FLOAT_EQ(p.volumeScale, 1.5f);
    EXPECT_EQ(asked + plays.size(), 1u);
}
}  // namespace
