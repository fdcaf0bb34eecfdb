// The lobby as a player reads it: on every tab and popup a player can open, each button shown
// says what it does (a word or a drawn icon) and each slider shown has its knob.
#include <gtest/gtest.h>

#include "../engine/ui/button_checks.h"
#include "character/SC_Character_Skin.h"
#include "character/UIManagerMainCharacter.h"
#include "core/PopUpSoundController.h"
#include "engine/links.h"
#include "lobby/PopUpADFree.h"
#include "lobby/PopUpMainActionPoint.h"
#include "lobby/PopupBattlePass.h"
#include "lobby/PopupDailyAttendance.h"
#include "lobby/PopupFirstBuyReward.h"
#include "lobby/PopupSupplyTimerReward.h"
#include "lobby/SC_DailyPakage.h"
#include "lobby/UIManagerMain.h"
#include "lobby/UIManagerMainPlanet.h"
#include "lobby/UIManagerMainSetting.h"
#include "lobby/PopUpAcheiveItem.h"
#include "lobby/PopUpMainShopGacha.h"
#include "lobby/PopUpTutorialBaseItem.h"
#include "lobby/UIManagerMainShop.h"
#include "lobby_fixture.h"
#include "shop_fixture.h"

namespace {

// Adds one step to the lobby fixture, so that each stop of the walk below is a press followed by a
// named check.
class LobbyButtonsTest : public LobbyTest {
protected:
    // Ten frames run before the scan, so what the last press opened has time to appear. The scan
    // takes the whole scene, and screenName tells the stops apart.
    void Expect(const char* screenName) {
        Frames(10);
        uicheck::ExpectEverythingSaysWhatItDoes(scene(), screenName);
    }
};

// Walks one loaded lobby twice, first in ENG and then in KOR. The lobby isn't loaded again between
// passes, so the second pass also covers screens that have already been opened in the other
// language.
TEST_F(LobbyButtonsTest, EveryButtonOfTheLobbySaysWhatItDoes) {
    using L = TD::LANGUAGE_TYPE;
    LoadedLobby();
    profile().setGem(5000);
    profile().setCoin(90000);
    for (L lang : {L::ENG, L::KOR}) {
        // Screen names are the same in both passes; the trace adds the language, so a failure at
        // "shop" in KOR can be told from one in ENG.
        SCOPED_TRACE(TD::LanguageTypeName(lang));
        TD::Ins()->ResetLanguage(lang);
        // The check-in may already be open here, and it is closed so that the first check is about
        // the chapter map. A null Ins() means there is nothing to close.
        if (PopupDailyAttendance* a = PopupDailyAttendance::Ins()) a->Exit();
        hub()->PressTabButton_Planet();
        Expect("chapter map");
        hub()->PressTabButton_Planet_Select();
        Expect("chapter selection");
        hub()->PressTabButton_Planet_Chapter_Stage_Quest_Select();
        Expect("quests");
        lobby.actionPoint->Show();
        Expect("refill");
        lobby.actionPoint->Exit();
        hub()->PressTabButton_Planet();

        hub()->PressTabButton_Setting();
        Expect("settings");
        // This stop depends on the service being found; without it the walk goes straight on to
        // the language panel.
        if (auto* s = qx::FindService<PopUpSoundController>()) {
            s->Show();
            Expect("sound settings");
            s->Exit();
        }
        lobby.setting->Language_Setting();
        Expect("language");
        hub()->PressTabButton_Planet();

        hub()->PressTabButton_Shop();
        Expect("shop");
        hub()->ShowGameBattlePass();
        Expect("season pass");
        // Ins() is asked again after the check instead of keeping a pointer across its ten frames,
        // and null is accepted as already gone.
        if (auto* p = PopupBattlePass::Ins()) p->Exit();

        hub()->PressTabButton_Character();
        Expect("character tab");
        if (UIManagerMainCharacter* tab = UIManagerMainCharacter::Ins()) {
            tab->InitLeftButton();
            Expect("character tab with its left column");
            tab->UIManagerSkin();
            Expect("costume panel");
            tab->UIManagerSkinBack();
            // Going back from the costume panel gets thirty frames, three times what a check
            // waits, before the next tab is pressed.
            Frames(30);
        }
        hub()->PressTabButton_Skill();
        Expect("talents");

        // Show is called straight on Ins(), so this popup, like the supply and packages ones
        // below, must exist by now; only the closing calls accept null.
        PopUpADFree::Ins()->Show();
        Expect("ad-free offer");
        if (auto* p = PopUpADFree::Ins()) p->Exit();
        PopupDailyAttendance::Show_Daily_Attendance_Check();
        Expect("check-in");
        if (auto* p = PopupDailyAttendance::Ins()) p->Exit();
        PopupSupplyTimerReward::Ins()->Show();
        Expect("supply");
        if (auto* p = PopupSupplyTimerReward::Ins()) p->Exit();
        SC_DailyPakage::Ins()->Show();
        Expect("packages");
        if (auto* p = SC_DailyPakage::Ins()) p->Exit();
        hub()->ShowGameRatePanel();
        Expect("rating");
        // Ends the pass on the planet tab, which is also the first tab the next pass presses.
        hub()->PressTabButton_Planet();
    }
}

// The shop's own popups: a ten-box opening with its results, the items acquired, the newbie
// chest, the first gift and the daily packages.
class ShopButtonsTest : public ShopTest {};

// Waits in seconds rather than frames, since these popups play out over time. None is closed
// between checks, so a later scan can also cover what an earlier step left showing.
TEST_F(ShopButtonsTest, EveryButtonOfTheShopsPopupsSaysWhatItDoes) {
    profile().setGem(5000);
    ShowShop();
    uicheck::ExpectEverythingSaysWhatItDoes(scene, "shop");
    UIManagerMainShop::Ins()->OpenGachaBox_Primium10();
    // The ten-box opening asks first; the seven seconds start once the dialog is answered, so that
    // the scan reaches the results.
    ConfirmDialog();
    Seconds(7);
    uicheck::ExpectEverythingSaysWhatItDoes(scene, "ten-box opening");
    PopUpTutorialBaseItem::Ins()->Show();
    PopUpTutorialBaseItem::Ins()->Open();
    Seconds(1);
    uicheck::ExpectEverythingSaysWhatItDoes(scene, "newbie chest");
    PopupFirstBuyReward::Ins()->Toggle();
    Seconds(1);
    uicheck::ExpectEverythingSaysWhatItDoes(scene, "first gift");
    // Hands over a list of one item directly, so the popup is reached without playing for a
    // reward.
    DB_ItemRewards::Acheive_Completed({AcheiveItem(DB_Item::ITEM_TYPE_OLD_ACHIVEMENT, DB_Item::ITEM_TYPE_ALL_SCROLL, 2)},
                                      false, true, false);
    Seconds(3);
    uicheck::ExpectEverythingSaysWhatItDoes(scene, "items acquired");
}

}  // namespace

namespace {

// The chapter map's button to the chapter selection pictures what it opens, a planet among
// others to browse, not a bare triangle that reads as "up".
TEST_F(LobbyButtonsTest, TheChapterSelectionButtonPicturesAPlanetToBrowse) {
    LoadedLobby();
    hub()->PressTabButton_Planet();
    Frames(2);
    // The lookup also finds inactive objects, so the assertion proves that the button exists, not
    // that it is showing. It must stop the test on null, because open is dereferenced next.
    qx::Object* open = scene().FindIncludingInactive("Button_Planet_Select_Open");
    ASSERT_NE(open, nullptr);
    std::vector<std::string> pictures;
    // The button's own sprite is left out, so only pictures placed on it as children count.
    for (qx::UISprite* s : open->GetComponentsInChildren<qx::UISprite>(false))
        if (s->object() != open) pictures.push_back(s->spriteName());
    // Compares whole names: "planet_ring" alone doesn't count as "planet", so the ringed planet
    // needs both sprites.
    auto has = [&](const char* name) { return std::find(pictures.begin(), pictures.end(), name) != pictures.end(); };
    EXPECT_TRUE(has("planet") && has("planet_ring")) << "a ringed planet";
    EXPECT_TRUE(has("icon_move_buttons")) << "the arrows of the carousel";
    EXPECT_FALSE(has("triangle"));
}

}  // namespace
