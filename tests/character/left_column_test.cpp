// The lobby's left column of event buttons: which buttons and marks show for the player's
// state while the server clock is connected, and the collapse when it is not.
#include "character_fixture.h"
#include "character/PopUpMainCharacterEquipmentMix.h"
#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character/SC_Character_Skin.h"
#include "character/CharacterPanels.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UIManagerMain.h"
#include "tables/DB_Item.h"

TEST_F(CharacterTest, TheLeftColumnFollowsTheProfileAndTheServerClock) {
    auto& p = profile();
    auto shown = [](const qx::ObjRef& o) { return o && o->activeSelf(); };
    const int64_t now = p.links().getTimeNowSec();
    struct Case {
        const char* name;
        std::function<void()> set;
        bool pakage, pakageMark, attendance, attendanceMark, adFree, adFreeMark, newCostumes;
    };
    const int costumes = static_cast<int>(DB_Item::GET_BODY_SKIN_LIST().size() + DB_Item::GET_HEAD_SKIN_LIST().size());
    for (const Case& c : {
             Case{"a day's packages all open, nothing claimed",
                  [&] {
                      p.setDailyPakageSupply(HXConfig::PAKAGE_DONT_PURCHASED);
                      p.setDailyPakageGrowth(HXConfig::PAKAGE_DONT_PURCHASED);
                      p.setDailyPakageAdvance(HXConfig::PAKAGE_DONT_PURCHASED);
                  },
                  true, true, true, true, true, true, true},
             Case{"supply package taken, growth not; three claims, the last a second short of a day",
                  [&] {
                      p.setDailyPakageSupply(HXConfig::PAKAGE_PURCHASED);
                      p.setDailyAttendanceReward(3);
                      p.setDailyAttendanceRewardTimer(now - 86399);
                  },
                  true, false, true, false, true, true, true},
             Case{"a full day since the last claim; the ad-free offer looked at; the costumes seen",
                  [&] {
                      p.setDailyAttendanceRewardTimer(now - 86400);
                      DB_PlayerGameData::SetPrefBool(HXConfig::AD_FREE_MARK_OPEN, true);
                      DB_PlayerGameData::SetPrefInt(HXConfig::CHARACTER_SKIN_COUNT, costumes);
                  },
                  true, false, true, true, true, false, false},
             Case{"every package taken, the cycle claimed, ad-free owned",
                  [&] {
                      p.setDailyPakageGrowth(HXConfig::PAKAGE_PURCHASED);
                      p.setDailyPakageAdvance(HXConfig::PAKAGE_PURCHASED);
                      p.setDailyAttendanceReward(7);
                      p.setAdFree(HXConfig::AD_FREE_PURCHASED);
                  },
                  false, false, false, false, false, false, false},
         }) {
        SCOPED_TRACE(c.name);
        c.set();
        tab->InitLeftButton();
        EXPECT_EQ(shown(tab->Obj_Pakage()), c.pakage);
        if (c.pakage) {
            EXPECT_EQ(shown(tab->Obj_Pakage_Mark()), c.pakageMark);
        }
        EXPECT_EQ(shown(tab->Obj_Daily_Attendance_Check_Btn()), c.attendance);
        if (c.attendance) {
            EXPECT_EQ(shown(tab->Obj_Daily_Attendance_Check_Btn_Mark()), c.attendanceMark);
        }
        EXPECT_EQ(shown(tab->Obj_PopUpADFree_Btn()), c.adFree);
        if (c.adFree) {
            EXPECT_EQ(shown(tab->Obj_ADFree_Mark()), c.adFreeMark);
        }
        EXPECT_EQ(shown(tab->Obj_NewCharacterSkinMark()), c.newCostumes);
        EXPECT_TRUE(shown(tab->Obj_FirstBuyReward()));
    }
    // Disconnected: the server's buttons go, a visible ad-free button stays.
    p.setAdFree(HXConfig::AD_FREE_DONT_PURCHASED);
    p.setDailyPakageAdvance(HXConfig::PAKAGE_DONT_PURCHASED);
    tab->InitLeftButton();
    ASSERT_TRUE(shown(tab->Obj_PopUpADFree_Btn()));
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    tab->InitLeftButton();
    EXPECT_FALSE(shown(tab->Obj_Pakage()));
    EXPECT_FALSE(shown(tab->Obj_FirstBuyReward()));
    EXPECT_FALSE(shown(tab->Obj_Daily_Attendance_Check_Btn()));
    EXPECT_TRUE(shown(tab->Obj_PopUpADFree_Btn()));
    // The server's rebuild after a time answer reaches the column through the client's slot.
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    qx::Links<ServerLinks>(scene()).InitLeftButton();
    EXPECT_TRUE(shown(tab->Obj_Pakage()));
}

TEST_F(CharacterTest, TheMerchantBuyViews) {
    auto& p = profile();
    p.setGem(100);
    p.setCoin(500);
    auto item = std::make_shared<SC_EquipmentItem>(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_ARMOR, 2, 1, 1);
    bool bought = false;
    int gave = 0;
    BlackMerchantOffer offer;
    offer.equipmentItem = item.get();
    offer.totalPriceValue = 60;
    offer.goodsType = DB_Item::ITEM_TYPE_GEM;
    offer.isPurchased = [&] { return bought; };
    offer.Purchased = [&] {
        if (!bought) ++gave;
        bought = true;
    };
    info().ShowBuyPopUp(offer);
    for (const qx::ObjRef& b : {info().Obj_Button_Equip(), info().Obj_Button_Left_Equip(), info().Obj_Button_Right_Equip(),
                                info().Obj_Button_Unequip(), info().Obj_Button_Upgrade()})
        EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(info().Obj_Button_Buy()->activeSelf());
    EXPECT_EQ(info().Label_Button_Buy_Price()->text(), "60");
    EXPECT_EQ(info().Sprite_Sale_Goods_Icon()->spriteName(), "main_icon_dia");
    // Disconnected: nothing is taken.
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_DISCONNECTED;
    info().Dark_Merchant_Item_Buy();
    EXPECT_EQ(p.getGem(), 100);
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Buy"));
    EXPECT_EQ(p.getGem(), 40);
    EXPECT_EQ(gave, 1);
    EXPECT_FALSE(info().isShown());
    // Bought already: a second tap takes nothing, though the player could pay.
    info().ShowBuyPopUp(offer);
    info().Dark_Merchant_Item_Buy();
    EXPECT_EQ(p.getGem(), 40);
    EXPECT_EQ(gave, 1);
    // Too few gems for another: nothing spent, the popup stays.
    bought = false;
    offer.totalPriceValue = 70;
    info().ShowBuyPopUp(offer);
    info().Dark_Merchant_Item_Buy();
    EXPECT_EQ(p.getGem(), 40);
    EXPECT_TRUE(info().isShown());
}

TEST_F(CharacterTest, TheHubReachesTheTabThroughItsPanels) {
    // The talent panel moves under the hub's talent panel, and showing it rebuilds it.
    qx::Object* talentPanel = scene().CreateObject("Panel_Main_Skill");
    TalentPanel talents;
    talents.Build(scene(), talentPanel);
    EXPECT_EQ(tab->Obj_Talent()->parent(), talentPanel);
    EXPECT_TRUE(tab->Obj_Talent()->activeSelf());
    talents.Show();
    EXPECT_EQ(tab->needUpgradeCoin(), 200 * (profile().getUserTalentTotalLevel() + 1));  // rebuilt: the next level's price
    tab->popupEquipmentMix()->Show();
    EXPECT_TRUE(tab->popupEquipmentMix()->object()->activeSelf());
    // The costume panel stays while the hub moves on from another panel, and goes with the shop.
    CharacterPanel character;
    tab->UIManagerSkin();
    Seconds(0.5f);
    character.Left(UIManagerMain::MAIN_MENU_TYPE_SETTING);
    EXPECT_EQ(tab->panelState(), UIManagerMainCharacter::Panel_Character_State::PANEL_CHARACTER_SKIN);
    character.Left(UIManagerMain::MAIN_MENU_TYPE_SHOP);
    EXPECT_EQ(tab->panelState(), UIManagerMainCharacter::Panel_Character_State::PANEL_CHARACTER_EQUIPMENT);
    // The tab is built once: a second build finds it.
    character.Build(scene(), nullptr);
    EXPECT_EQ(UIManagerMainCharacter::Ins(), tab);
}

// What the shop's rewards and the ad-free popup ask of the tab: a costume reward opens the
// costume panel with that costume selected, a consumable one its information popup, and a
// look at the ad-free offer takes the left column's mark away.
TEST_F(CharacterTest, TheShopsRewardsReachTheTabThroughItsSlots) {
    auto& hooks = qx::Links<LobbyLinks>(scene());
    hooks.UIManagerSkin(scene(), DB_Item::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 3);
    Seconds(0.5f);
    EXPECT_EQ(tab->panelState(), UIManagerMainCharacter::Panel_Character_State::PANEL_CHARACTER_SKIN);
    EXPECT_EQ(tab->characterSkin()->dbItemBodySkin.skinItemID, 3);
    hooks.UIManagerSkin(scene(), DB_Item::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 999);
    EXPECT_EQ(tab->characterSkin()->dbItemBodySkin.skinItemID, SC_Character_Skin::WornNumber(SC_Character_Skin::BODY) + 1)
        << "no such costume: the panel opens on the worn one";
    tab->UIManagerSkinBack();

    const int key = DB_Item::ITEM_TYPE_SCROLL_BALL;  // a scroll of the consumable catalogue
    ASSERT_NE(DB_Item::getItemEtc(key), nullptr);
    hooks.ShowEtcItemInfo(scene(), key, 7);
    EXPECT_TRUE(tab->popUpMainCharacterEtcItemInfo()->object()->activeSelf());

    profile().setAdFree(HXConfig::AD_FREE_DONT_PURCHASED);
    DB_PlayerGameData::SetPrefBool(HXConfig::AD_FREE_MARK_OPEN, false);
    tab->InitLeftButton();
    ASSERT_TRUE(tab->Obj_ADFree_Mark()->activeSelf());
    hooks.HideADFreeMark(scene());
    EXPECT_FALSE(tab->Obj_ADFree_Mark()->activeSelf());
}
