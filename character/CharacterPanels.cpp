/*
 * Fits the character tab into the lobby hub: CharacterPanel builds and shows the tab, and
 * TalentPanel takes over the tab's talent object. CharacterPanel must be built first, because
 * TalentPanel's Build looks the tab up and does nothing when there is none. The later calls fetch
 * the tab anew and do nothing, or return null, without it.
 */
#include "character/CharacterPanels.h"

#include "character/SC_Equipment.h"
#include "character/UIManagerMainCharacter.h"
#include "lobby/UIManagerMain.h"
#include "profile/SC_EquipmentItem.h"

void CharacterPanel::Build(qx::Scene& scene, qx::Object* panel) {
    // The hub's panel waits hidden; the tab wakes as it is built, as it does on its own.
    const bool shown = panel && panel->activeSelf();
    if (panel) panel->SetActive(true);
    UIManagerMainCharacter* tab = UIManagerMainCharacter::Build(scene, panel);
    // Between the hub's top bar and its tab bar, which stay in view over the tab.
    if (tab && panel) tab->object()->setLocalScale({0.84f, 0.84f});
    // Puts back the state read before the build, so a panel that was hidden does not come into
    // view.
    if (panel) panel->SetActive(shown);
}

void CharacterPanel::Show() {
    if (UIManagerMainCharacter* tab = UIManagerMainCharacter::Ins()) {
        tab->Show();
        tab->SetWeaponSkin();
    }
}

void CharacterPanel::Left(int code) {
    // The code names the panel being left; leaving any other one keeps the costume panel open.
    if (code != UIManagerMain::MAIN_MENU_TYPE_SHOP) return;
    if (UIManagerMainCharacter* tab = UIManagerMainCharacter::Ins();
        tab && tab->panelState() == UIManagerMainCharacter::Panel_Character_State::PANEL_CHARACTER_SKIN)
        tab->UIManagerSkinBack();
}

qx::Object* CharacterPanel::TutorialAnchor(int itemIdentifier) {
    UIManagerMainCharacter* tab = UIManagerMainCharacter::Ins();
    if (!tab) return nullptr;
    // Only the visible inventory is searched, so an item that is not listed there gives null and
    // no anchor.
    for (SC_Equipment* v : tab->VisibleInventory())
        if (SC_EquipmentItem* item = v ? v->getEquipmentItem() : nullptr; item && item->getIdentifier() == itemIdentifier)
            return v->object();
    return nullptr;
}

void TalentPanel::Build(qx::Scene& scene, qx::Object* panel) {
    UIManagerMainCharacter* tab = scene.service<UIManagerMainCharacter>();
    if (tab && tab->Obj_Talent() && panel) {
        tab->Obj_Talent()->SetParent(panel);
        tab->Obj_Talent()->SetActive(true);
    }
}

void TalentPanel::Show() {
    if (UIManagerMainCharacter* tab = UIManagerMainCharacter::Ins()) tab->Init_Talent();
}

void TalentPanel::Relabel() { Show(); }
