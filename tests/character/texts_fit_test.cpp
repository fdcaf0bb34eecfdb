// Every text of the character screen fits its widget in all six languages: each label that
// shrinks to fit is measured after the screen relabels itself, and must fit without going
// below half of its font size.
#include "character/PopUpMainCharacterEquipmentMix.h"
#include "character/PopUpMainCharacterEtcItemInfo.h"
#include "character/SC_Character_Skin.h"
#include "character/SC_EtcItem.h"
#include "character/SC_Talent_Slot.h"
#include "character_fixture.h"

TEST_F(CharacterTest, EveryTextFitsItsWidgetInEveryLanguage) {
    auto& p = profile();
    p.setUser_Scroll_Weapon(30);
    p.setCoin(99999);
    p.setUserTalentTotalLevel(20);
    p.setUserLevel(12);
    // Three accessories alike in grade and code, since a merge takes three identical items; their
    // levels may differ.
    SC_EquipmentItem* acc = Give(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 5, 4, 33);
    Give(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 5, 4, 3);
    Give(PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 5, 4, 7);
    using L = TD::LANGUAGE_TYPE;
    for (L lang : {L::ENG, L::KOR, L::JPN, L::CHN, L::TWN, L::GER}) {
        SCOPED_TRACE(TD::LanguageTypeName(lang));
        TD::Ins()->ResetLanguage(lang);
        // Runs after the language switch, as the talent panel is rebuilt here and takes its texts
        // at that moment.
        p.LoadTalent();
        tab->ViewInventoryEquipmentItemEuqip();
        tab->UIManagerMainCharacterItem_LC();
        tab->InitLeftButton();
        auto& skin = *tab->characterSkin().get();
        skin.Open();
        for (int k = 0; k < 3; ++k) skin.kind(k).buy->SetActive(true);
        tab->CellOf(acc)->ShowPopUpItemInfo();
        tab->etcViews()[0]->ShowPopUpEtcItemInfo();
        auto& mix = *tab->popupEquipmentMix().get();
        mix.Show();
        Frames(1);
        // The list also holds the starting racket, so only the accessories are picked as
        // materials.
        for (auto& ref : mix.listEquipmentMix())
            if (ref->getEquipmentItem()->iItemType == PT::ITEM_TYPE_EQUIPMENT_ACCESSORY) mix.SelectEquipemntItem(ref.get());
        // Items are replaced only seconds into the sequence; a few frames pass here, so the three
        // accessories are still owned for the next language.
        mix.EquipmentItemMix();  // fills the result view's labels
        for (auto& s : tab->talentSlot()) s->Press_Select_Talent();
        Frames(1);
        int measured = 0;
        // The true argument takes in inactive objects too, so talent bubbles closed by the next
        // press are still measured.
        auto labels = tab->object()->GetComponentsInChildren<qx::UILabel>(true);
        for (qx::UILabel* l : tab->Obj_Popups()->GetComponentsInChildren<qx::UILabel>(true)) labels.push_back(l);
        for (qx::UILabel* l : labels) {
            if (l->overflow() != qx::TextOverflow::ShrinkContent || l->text().empty()) continue;
            ++measured;
            qx::Vec2 printed = l->printedSize();
            EXPECT_LE(printed.x, static_cast<float>(l->width()) + 1) << l->object()->name() << ": " << l->text();
            EXPECT_LE(printed.y, static_cast<float>(l->height()) + 1) << l->object()->name() << ": " << l->text();
            // Doubling the printed size avoids a rounded half: for font size 25, a printed 12
            // gives 24 and fails.
            EXPECT_GE(l->printedFontSize() * 2, l->fontSize()) << l->object()->name() << ": " << l->text();
        }
        // Without this floor the test would pass with nothing checked if the filter above skipped
        // every label.
        EXPECT_GT(measured, 60);
        mix.Hide();
        Frames(1);
        skin.Close();
        info().Exit();
    }
}
