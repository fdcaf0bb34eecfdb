// The character screen as a player reads it: the tab with empty and filled slots, the item,
// consumable and merge popups and the costume panel; each button shown says what it does (a
// word or a drawn icon), and the costume panel names each stat it shows.
#include <gtest/gtest.h>

#include "../engine/ui/button_checks.h"
#include "character/PopUpMainCharacterEquipmentInfo.h"
#include "character/PopUpMainCharacterEquipmentMix.h"
#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character/SC_Character_Skin.h"
#include "character/SC_EtcItem.h"
#include "character_fixture.h"
#include "engine/links.h"
#include "lobby/LobbyPanels.h"
#include "lobby/PopUpADFree.h"

namespace {

class CharacterButtonsTest : public CharacterTest {
protected:
    void Expect(const char* screenName) {
        Frames(10);
        uicheck::ExpectEverythingSaysWhatItDoes(scene(), screenName);
    }
};

TEST_F(CharacterButtonsTest, EveryButtonOfTheCharacterScreenSaysWhatItDoes) {
    using L = TD::LANGUAGE_TYPE;
    // A weapon worn, the other slots empty; a few things in the bag.
    profile().AddEquipmentItemFromGetting(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_WEAPON, 2, 1, 5, true);
    for (int i = 0; i < 3; ++i) Give(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 2, 2, 1 + i);
    profile().setUser_Scroll_Weapon(12);
    tab->ViewInventoryEquipmentItemEuqip();
    tab->Init_Talent();  // the tab's texts, as the lobby sets them at its start
    tab->EtcItem_Scroll();
    tab->EtcItem_Key();
    tab->EtcItem_ResurrectionKit();
    tab->EtcPiece();
    for (L lang : {L::ENG, L::KOR}) {
        SCOPED_TRACE(TD::LanguageTypeName(lang));
        TD::Ins()->ResetLanguage(lang);
        tab->Show();
        Expect("character tab");

        tab->Equip_Weapon()->ShowPopUpItemInfo();
        Expect("item popup");
        info().Exit();

        for (auto& ref : tab->etcViews())
            if (SC_EtcItem* v = ref.get(); v && v->object()->activeInHierarchy()) {
                v->ShowPopUpEtcItemInfo();
                break;
            }
        Expect("consumable popup");
        tab->popUpMainCharacterEtcItemInfo()->Exit();

        tab->popupEquipmentMix()->Show();
        Expect("merge popup");
        tab->popupEquipmentMix()->Hide();

        // The panel opens on the worn costumes, whose marks stand where the buttons do.
        tab->UIManagerSkin();
        for (int kind : {SC_Character_Skin::HAED, SC_Character_Skin::BODY, SC_Character_Skin::FACE_ACC}) {
            tab->characterSkin()->Skin_Tap_Controller(kind);
            Expect("costume panel");
        }
        tab->UIManagerSkinBack();
        Frames(30);
    }
}

// Each stat of the costume panel is named on its row: the attack, max HP and critical rate.
TEST_F(CharacterButtonsTest, TheCostumePanelNamesEachStatOnItsRow) {
    using L = TD::LANGUAGE_TYPE;
    for (L lang : {L::ENG, L::JPN}) {
        SCOPED_TRACE(TD::LanguageTypeName(lang));
        TD::Ins()->ResetLanguage(lang);
        tab->UIManagerSkin();
        Frames(30);
        SC_Character_Skin& skin = *tab->characterSkin().get();
        TD* td = TD::Ins();
        const struct {
            qx::Ref<qx::UILabel>& name;
            qx::Ref<qx::UILabel>& value;
            const std::string& text;
        } rows[] = {{skin.Label_Targeting_Character_Dmg_Name, skin.Label_Targeting_Character_Dmg, td->ATTACK},
                    {skin.Label_Targeting_Character_Hp_Name, skin.Label_Targeting_Character_Hp, td->MAX_HP},
                    {skin.Label_Targeting_Character_Critical_Name, skin.Label_Targeting_Character_Critical,
                     td->SPECIAL_OPTION_CRITICAL}};
        for (const auto& row : rows) {
            ASSERT_TRUE(row.name.get() && row.value.get());
            EXPECT_EQ(row.name->text(), row.text);
            EXPECT_TRUE(uicheck::Shown(row.name.get()));
            EXPECT_FALSE(row.value->text().empty());
            // Beside its number, on the same line, and clear of it.
            const auto n = row.name->uiCorners(), v = row.value->uiCorners();
            EXPECT_NEAR((n[0].y + n[2].y) * 0.5f, (v[0].y + v[2].y) * 0.5f, 1.0f) << row.text;
            const float nameRight = (n[0].x + n[2].x) * 0.5f + row.name->printedSize().x * 0.5f;
            const float valueLeft = (v[0].x + v[2].x) * 0.5f - row.value->printedSize().x * 0.5f;
            EXPECT_LT(nameRight, valueLeft) << row.text;
        }
        tab->UIManagerSkinBack();
        Frames(30);
    }
}

// The left column's no-ads button, captioned, opens the ad-free offer.
TEST_F(CharacterButtonsTest, TheNoAdsButtonOfTheLeftColumnOpensTheOffer) {
    lobby::ShopPanel().Build(scene(), scene().CreateObject("Shop"));  // with the reward popups
    ASSERT_FALSE(PopUpADFree::Ins()->object()->activeSelf());
    tab->InitLeftButton();
    ASSERT_TRUE(tab->Obj_PopUpADFree_Btn().get() && tab->Obj_PopUpADFree_Btn()->activeInHierarchy());
    EXPECT_EQ(tab->Label_LeftButton()[4]->text(), TD::Ins()->AD_FREE_ITEM);
    ASSERT_TRUE(qx::UI::Click(tab->Obj_PopUpADFree_Btn().get()));
    EXPECT_TRUE(PopUpADFree::Ins()->object()->activeSelf());
}

}  // namespace
