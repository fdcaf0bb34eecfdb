// The view of one owned item: a slot of the character tab, a cell of the inventory grid or of
// the merge popup, an entry of a reward list. Showing an equipped item is what fills the
// profile's equipped-item stat cache, which every run reads when it starts; unequipping
// through the view puts its kind's fields back.
#pragma once

#include <memory>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/SC_EquipmentItem.h"

class SC_Equipment : public qx::Behaviour {
public:
    // Optional widgets (a missing one is skipped).
    qx::Ref<qx::UISprite> Sprite_Frame, Sprite_Type_Icon, Sprite_Icon;
    qx::Ref<qx::UILabel> Label_Upgrade;
    qx::ObjRef Obj_Lock, Obj_Check, Obj_Mark, Obj_Effect_Cash;
    // Stands for the glow's own draw-order panel: once asked for, the glow stays on at every
    // later Init until the item's information is opened from this view.
    bool glowPanelHeld = false;
    // Slot views refresh the tab's upgrade marks whenever they are shown.
    bool isSlot = false;
    // What the view shows while it holds nothing (a sprite of the first atlas): what the slot
    // takes, engraved; none leaves the view blank.
    std::string emptyIcon;

    void Init(SC_EquipmentItem* item, bool isEffect);
    void Equip(SC_EquipmentItem* item, int equippedState);
    void UnEquip();
    void Reset();
    void Upgrade();
    void PressMixEquipmentItem();
    void ShowPopUpItemInfo();
    void EquipThisItem() {}

    SC_EquipmentItem* getEquipmentItem() const { return equipmentItem; }
    void setEquipmentItem(SC_EquipmentItem* item) { equipmentItem = item; }
    // Views of copies (the merge popup's cells) keep their item alive themselves.
    void Keep(std::shared_ptr<SC_EquipmentItem> copy) {
        kept_ = std::move(copy);
        equipmentItem = kept_.get();
    }

    void OnEnable() override;

    // Writes the item's kind into the stat cache as an equipped item of that kind is shown.
    static void WriteCache(const SC_EquipmentItem& item);

private:
    SC_EquipmentItem* equipmentItem = nullptr;
    std::shared_ptr<SC_EquipmentItem> kept_;
};
