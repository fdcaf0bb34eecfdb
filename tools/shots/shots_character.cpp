// The character screen on a sample profile: the tab, its popups, talents, costumes and the
// run merchant's buy form.
#include <filesystem>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "base/PlayerPrefs.h"
#include "character/PopUpMainCharacterEquipmentInfo.h"
#include "character/PopUpMainCharacterEquipmentMix.h"
#include "character/SC_Character_Skin.h"
#include "character/SC_Character_Skin_Icon.h"
#include "character/SC_Equipment.h"
#include "character/SC_Talent_Slot.h"
#include "character/UIManagerMainCharacter.h"
#include "engine/platform/platform.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/links.h"
#include "engine/ui/events.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "run/PopupPlayingBlackMerchant.h"
#include "run/SC_BlackMerchant_Item.h"
#include "server/HXServerAction.h"
#include "tables/DB_Chapter.h"
#include "texts/TD.h"
#include "tools/shots/shots.h"

namespace PT = ProfileTables;

namespace shots {

// Takes up to eight pictures from one scene and one profile, so each screen starts from what the
// one before left behind: popups are closed and panels switched back before the next picture, and
// moving a block changes the later ones. The return value counts the visits that gave false.
int CharacterScreens(TD::LANGUAGE_TYPE lang, const std::string& data, const Visitor& visit) {
    qx::Settings::Current().Load(qx::Resources::ContentDir() + "/config/settings.json", "");
    std::error_code ec;
    // Emptied first, so that items given in an earlier run do not pile up in this one's grid.
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    qx::Scene scene;
    qx::Platform::Install(scene, qx::Platform::Fakes(data));
    auto db = PlayerPrefs::Open(scene, data, "character-screenshots");
    // Set before the tab is built, so its labels are made in the picture's language.
    TD::Ins()->ResetLanguage(lang);
    scene.CreateObject("DB_Chapter")->AddComponent<DB_Chapter>();
    OS_Support::identity().UID = "sample-player";
    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    auto* tab = UIManagerMainCharacter::Build(scene, nullptr);
    auto& p = *DB_PlayerGameData::Ins();
    p.LoadEquipmentItemFromDBToList(true);
    // A sample profile: a few worn items, a full grid, scrolls, coins and talents.
    p.setCoin(48250);
    p.setGem(3200);
    p.setUser_Scroll_Weapon(42);
    p.setUser_Scroll_Armor(17);
    p.setUser_Scroll_Pet(6);
    p.setSilverKey(3);
    p.setResurectionKit(2);
    p.setGemPiece(14);
    p.setUserLevel(14);
    p.setUserTalentTotalLevel(12);
    p.LoadTalent();
    // The first argument is the worn state and the second the item type; the raw pointer returned
    // is used below to equip an item or to find it again.
    auto give = [&p](int e, int t, int g, int c, int l) { return p.AddEquipmentItemFromGetting(e, t, g, c, l, true).get(); };
    SC_EquipmentItem* weapon = give(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_WEAPON, 3, 4, 17);
    // Worn gear is added unequipped and then put on through the tab, each item into a named slot:
    // the pet goes left, the accessory right.
    tab->EquipmentItemEquip(weapon, tab->EQUIP());
    tab->EquipmentItemEquip(give(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_ARMOR, 2, 2, 11), tab->EQUIP());
    tab->EquipmentItemEquip(give(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_PET, 4, 3, 8), tab->EQUIP_LEFT());
    tab->EquipmentItemEquip(give(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 1, 4, 3), tab->EQUIP_RIGHT());
    tab->EquipmentItemEquip(give(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH, 5, 1, 20), tab->EQUIP());
    // These three match in type and in the two numbers after it, and differ only in the last (5,
    // 9, 2). They are kept by pointer because the merge popup picks them out later.
    SC_EquipmentItem* mixA = give(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 2, 2, 5);
    SC_EquipmentItem* mixB = give(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 2, 2, 9);
    SC_EquipmentItem* mixC = give(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_ACCESSORY, 2, 2, 2);
    // Gives six different item types, which relies on their constants following on from the
    // weapon's. With i = 5 the numbers are 1 + 5 % 6 = 6, 1 + 5 % 4 = 2 and 1 + 15 = 16.
    for (int i = 0; i < 6; ++i) give(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_WEAPON + i, 1 + i % 6, 1 + i % 4, 1 + 3 * i);
    give(PT::UNEQUIPED, PT::ITEM_TYPE_EQUIPMENT_BALL, 6, 3, 40);
    // The two costume parts are stored as already worn, without passing through the tab's equip
    // call as the gear above does.
    p.AddEquipmentItemFromGetting(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN, 1, 4, 1, true);
    p.AddEquipmentItemFromGetting(PT::EQUIPED, PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN, 1, 6, 1, true);
    tab->ViewInventoryEquipmentItemEuqip();
    // Every item here was just received and glows; the picture keeps the glow on the newest only.
    for (SC_Equipment* v : tab->VisibleInventory())
        if (v->getEquipmentItem()->iItemType != PT::ITEM_TYPE_EQUIPMENT_BALL) {
            v->glowPanelHeld = false;
            v->Obj_Effect_Cash->SetActive(false);
        }
    tab->Init_Talent();
    tab->EtcItem_Scroll();
    tab->EtcItem_Key();
    tab->EtcItem_ResurrectionKit();
    tab->EtcPiece();
    tab->Show();

    int failures = 0;
    // Each screen settles for 40 frames first.
    auto Save = [&](qx::Scene& s, const char* name) {
        for (int i = 0; i < 40; ++i) s.Step();
        // The shot refers to the live scene and is no copy, so the visitor has to finish with it
        // before the next step changes the screen.
        return visit(Shot{s, name});
    };
    // A visit that gives false adds one to the count, since the negated bool becomes 1.
    failures += !Save(scene, "character_tab");

    tab->Equip_Weapon()->ShowPopUpItemInfo();
    failures += !Save(scene, "item_popup");
    // Closed here so that it does not lie over the merge pictures.
    tab->popUpMainCharacterEquipmentInfo()->Exit();

    auto* mix = tab->popupEquipmentMix().get();
    mix->Show();
    // One frame runs between showing the popup and walking its list.
    scene.Step();
    // The popup lists views, not the items themselves, so each view is matched by its item's
    // identifier; type and numbers could not tell the three apart reliably. Empty references are
    // skipped.
    for (SC_EquipmentItem* m : {mixA, mixB, mixC})
        for (auto& ref : mix->listEquipmentMix())
            if (SC_Equipment* v = ref.get(); v && v->getEquipmentItem()->getIdentifier() == m->getIdentifier())
                mix->SelectEquipemntItem(v);
    failures += !Save(scene, "merge_popup");
    // Merges only after the picture above, which therefore shows the three items still selected.
    mix->EquipmentItemMix();
    failures += !Save(scene, "merge_result");
    mix->Hide();

    // The character and talent panels are switched by hand here, and switched back after the
    // picture because the costume panel comes next.
    tab->Obj_Character()->SetActive(false);
    tab->Obj_Talent()->SetActive(true);
    tab->talentSlot()[4]->Press_Select_Talent();
    failures += !Save(scene, "talent_panel");
    tab->Obj_Talent()->SetActive(false);
    tab->Obj_Character()->SetActive(true);

    tab->UIManagerSkin();
    auto* skin = tab->characterSkin().get();
    skin->Skin_Tap_Controller(SC_Character_Skin::BODY);
    failures += !Save(scene, "costume_worn");  // the worn outfit, as the panel opens
    // Picks the body icon at index 6, so this picture differs from the one of the worn outfit.
    skin->icons[SC_Character_Skin::BODY][6]->Press_Character_Skin();
    skin->Skin_Right(SC_Character_Skin::BODY);
    failures += !Save(scene, "costume_panel");

    // The run's black merchant sells through the item popup's buy form, drawn over the shop.
    if (PopupPlayingBlackMerchant* shop = PopupPlayingBlackMerchant::Ins()) shop->ShowMerchantBuyItem();
    // The shop gets twenty frames before its wares are read. Save adds its own forty after the
    // click.
    for (int i = 0; i < 20; ++i) scene.Step();
    if (auto* shop = scene.service<PopupPlayingBlackMerchant>(); shop && !shop->Wares().empty())
        if (SC_BlackMerchant_Item* card = shop->Wares()[0].get()) {
            // The form is opened by a click on the first card, the way a player would, which also
            // exercises the card's own handler.
            qx::UI::Click(card->object());
            failures += !Save(scene, "merchant_buy");
        }
    // Lets go of the store before the folder holding its files is deleted.
    db.reset();
    std::filesystem::remove_all(data, ec);
    return failures;
}

}  // namespace shots

