// The back key on the character screen: one press closes the one part on top, leaves what lies
// under it and keeps the game's exit question away while it does.
#include "character/PopUpMainCharacterEquipmentMix.h"
#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character/SC_Character_Skin.h"
#include "character/SC_Talent_Slot.h"
#include "character_fixture.h"
#include "run/UIManagerPlay.h"
#include "core/CoreScene.h"
#include "core/UI_PopUp.h"
#include "engine/input/input.h"
#include "tables/DB_Item.h"

namespace {

class BackKeyTest : public CharacterTest {
protected:
    BackKeyTest() {
        CoreScene::Build(scene());
        // In the lobby: the run's screen is put away (a run on screen takes the key itself).
        screen.director->object()->SetActive(false);
        Frames(1);
    }
    void Back() {
        qx::Input::Of(scene()).InjectKey(qx::Key::Escape, true);
        Frames(1);
        qx::Input::Of(scene()).InjectKey(qx::Key::Escape, false);
        Frames(1);
    }
    static bool Shown(const qx::Object* o) { return o && o->activeInHierarchy(); }
};

TEST_F(BackKeyTest, EachPartClosesOnTheBackKeyWithoutTheExitQuestion) {
    SC_EquipmentItem* armor = Give(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 1, 1);
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isOpen;
    };
    const Case cases[] = {
        {"item popup", [&] { ASSERT_TRUE(qx::UI::Click(tab->CellOf(armor)->object())); },
         [&] { return info().isShown(); }},
        {"consumable popup",
         [&] { tab->popUpMainCharacterEtcItemInfo()->ShowPopUp(DB_Item::getItemEtc(DB_Item::ITEM_TYPE_SCROLL_WEAPON), 3); },
         [&] { return tab->popUpMainCharacterEtcItemInfo()->isShown(); }},
        {"merge popup", [&] { tab->popupEquipmentMix()->Show(); }, [&] { return Shown(tab->popupEquipmentMix()->object()); }},
        {"costume panel",
         [&] {
             tab->UIManagerSkin();
             Seconds(0.5f);  // the slide holds touches and keys until it is in
         },
         [&] { return tab->panelState() == UIManagerMainCharacter::Panel_Character_State::PANEL_CHARACTER_SKIN; }},
        {"talent bubble",
         [&] {
             tab->Obj_Talent()->SetActive(true);
             tab->talentSlot()[0]->Press_Select_Talent();
         },
         [&] { return tab->talentSlot()[0]->bubbleOpen(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        Frames(1);
        ASSERT_TRUE(c.isOpen());
        Back();
        EXPECT_FALSE(c.isOpen());
        EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0) << "the exit question came with the close";
        Seconds(0.5f);
    }
    // With nothing of the screen open the key is the game's again: it asks about leaving.
    Back();
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 1);
}

TEST_F(BackKeyTest, OnlyThePartOnTopCloses) {
    SC_EquipmentItem* armor = Give(PT::ITEM_TYPE_EQUIPMENT_ARMOR, 1, 1, 1);
    ASSERT_TRUE(qx::UI::Click(tab->CellOf(armor)->object()));
    tab->UIManagerSkin();
    Seconds(0.5f);
    tab->popupEquipmentMix()->Show();
    Frames(1);
    // A message box over them takes the key first: Esc cancels the box and only the box.
    UI_PopUp* box = UI_PopUp::MakePopUp_OK_CANCEL("t", "m");
    ASSERT_NE(box, nullptr);
    Back();
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
    EXPECT_TRUE(Shown(tab->popupEquipmentMix()->object()));
    Frames(1);
    // Then one press for each, the merge popup (drawn over the item popup) first.
    Back();
    EXPECT_FALSE(Shown(tab->popupEquipmentMix()->object()));
    EXPECT_TRUE(info().isShown());
    Back();
    EXPECT_FALSE(info().isShown());
    EXPECT_EQ(tab->panelState(), UIManagerMainCharacter::Panel_Character_State::PANEL_CHARACTER_SKIN);
    Back();
    EXPECT_EQ(tab->panelState(), UIManagerMainCharacter::Panel_Character_State::PANEL_CHARACTER_EQUIPMENT);
    EXPECT_EQ(UI_PopUp::iPopUpCnt(), 0);
}

}  // namespace
