/*
 * Shows one owned item in a view and keeps the profile's equipped stats in step with it. Equip
 * sets the item's state and goes through Init, which draws the item and, for an equipped one other
 * than a pet, writes its stats to the profile. UnEquip clears the state, takes the stats back and
 * empties the view through Reset. Drawing therefore has side effects: every Init, including the
 * one in OnEnable, can write to the profile and to the costume lists.
 */
#include "character/SC_Equipment.h"

#include <string>

#include "base/HXConfig.h"
#include "character/PopUpMainCharacterEquipmentInfo.h"
#include "character/PopUpMainCharacterEquipmentMix.h"
#include "character/UIManagerMainCharacter.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ProfileTables.h"
#include "tables/DB_Item.h"

namespace PT = ProfileTables;

namespace {
// Marks the costume that an owned item stands for as bought. Item codes are zero-based and record
// numbers one-based, so code 4 marks record 5; with no matching record the list stays as it is.
void SetSkinRecordsPurchased(std::vector<DB_Item_Skin>& list, int code) {
    for (auto& r : list)
        if (r.skinItemID == code + 1) r.skinPurchaseStatus = HXConfig::CHARACTER_SKIN_PURCHASED;
}
}  // namespace

// An unequipped item writes nothing and clears nothing; taking stats back is left to UnEquip.
void SC_Equipment::WriteCache(const SC_EquipmentItem& item) {
    if (item.iItemEquiped == PT::UNEQUIPED) return;
    if (auto* p = DB_PlayerGameData::Ins()) p->ApplyEquippedItemStats(item);
}

// A null item empties the pointer but leaves the widgets as drawn; Reset is what blanks them.
void SC_Equipment::Init(SC_EquipmentItem* item, bool isEffect) {
    equipmentItem = item;
    if (!item) return;
    if (auto* icon = Sprite_Icon.get()) item->SetUISprite(icon);
    if (Obj_Effect_Cash) {
        // The glow latches: after one call with isEffect true, later calls with false still show
        // it, until ShowPopUpItemInfo releases it.
        if (glowPanelHeld || isEffect) {
            Obj_Effect_Cash->SetActive(true);
            glowPanelHeld = true;
        }
    }
    const char* kindIcon = nullptr;
    switch (item->iItemType) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON: kindIcon = DB_Item::ITEM_ICON_WEAPON; break;
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR: kindIcon = DB_Item::ITEM_ICON_ARMOR; break;
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY: kindIcon = DB_Item::ITEM_ICON_ACC; break;
        case PT::ITEM_TYPE_EQUIPMENT_PET: kindIcon = DB_Item::ITEM_ICON_PET; break;
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH: kindIcon = DB_Item::ITEM_ICON_SMARTWATCH; break;
        case PT::ITEM_TYPE_EQUIPMENT_BALL: kindIcon = DB_Item::ITEM_ICON_BALL; break;
        default:
            if (PT::IsCostumeKind(item->iItemType)) kindIcon = DB_Item::ITEM_ICON_SKIN;
            break;
    }
    if (kindIcon && Sprite_Type_Icon) Sprite_Type_Icon->setSpriteName(kindIcon);
    // Pets are left out of the stats here, and costumes are written further down, after their list
    // record has been marked.
    if (item->iItemType != PT::ITEM_TYPE_EQUIPMENT_PET && !PT::IsCostumeKind(item->iItemType)) WriteCache(*item);
    if (PT::IsCostumeKind(item->iItemType)) {
        if (Label_Upgrade) Label_Upgrade->object()->SetActive(false);
        // Showing an owned costume is what turns its list record into a bought one, so the lists
        // follow the items that views have displayed.
        if (item->iItemType == PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN) SetSkinRecordsPurchased(DB_Item::GET_BODY_SKIN_LIST(), item->iItemCode);
        if (item->iItemType == PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN) SetSkinRecordsPurchased(DB_Item::GET_HEAD_SKIN_LIST(), item->iItemCode);
        if (item->iItemType == PT::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN)
            SetSkinRecordsPurchased(DB_Item::GET_FACE_ACC_SKIN_LIST(), item->iItemCode);
        WriteCache(*item);  // a worn costume records its code
    }
    if (auto* frame = Sprite_Frame.get()) {
        // Grades outside 0 to 8 use the nearest frame: -1 takes frame 0 and 11 takes frame 8. The
        // frame table needs at least nine entries.
        int g = item->iItemGrade;
        if (g < 0) g = 0;
        if (g > 8) g = 8;
        frame->setSpriteName(HXConfig::SpriteItemFrames[static_cast<size_t>(g)]);
    }
    if (auto* icon = Sprite_Icon.get()) {
        icon->keepAspectRatio = qx::AspectRatioSource::Free;
        icon->MakePixelPerfect();
        // Longest side of the picture, smaller for balls. A 168 by 84 picture has ratio 2, so its
        // width is set to 84 and the height follows at 42.
        int side = item->iItemType == PT::ITEM_TYPE_EQUIPMENT_BALL ? 65 : 84;
        int w = icon->width(), h = icon->height();
        if (w > 0 && h > 0) {
            icon->aspectRatio = static_cast<float>(w) / static_cast<float>(h);
            if (w > h) {
                icon->keepAspectRatio = qx::AspectRatioSource::BasedOnWidth;
                icon->setWidth(side);
            } else {
                icon->keepAspectRatio = qx::AspectRatioSource::BasedOnHeight;
                icon->setHeight(side);
            }
        }
    }
    if (auto* l = Label_Upgrade.get()) l->setText("Lv " + std::to_string(item->iItemLevel));
}

// The state must be set before Init, because WriteCache skips an item still flagged as unequipped.
void SC_Equipment::Equip(SC_EquipmentItem* item, int equippedState) {
    if (!item) return;
    item->iItemEquiped = equippedState;
    Init(item, false);
}

// The item is flagged first, then its stats are withdrawn by kind: a pet through the tab, other
// gear through the profile, while a costume has nothing reset here. With an empty view nothing
// happens.
void SC_Equipment::UnEquip() {
    SC_EquipmentItem* item = equipmentItem;
    if (!item) return;
    item->iItemEquiped = PT::UNEQUIPED;
    auto* p = DB_PlayerGameData::Ins();
    if (item->iItemType == PT::ITEM_TYPE_EQUIPMENT_PET) {
        if (auto* tab = UIManagerMainCharacter::Ins()) tab->UnEquipMainCharacterPet(item);
    } else if (!PT::IsCostumeKind(item->iItemType) && p) {
        p->ResetEquippedItemStats(item->iItemType);
    }
    // Read before Reset, which drops the pointer and may free a kept copy along with the item.
    bool accessory = item->iItemType == PT::ITEM_TYPE_EQUIPMENT_ACCESSORY;
    Reset();
    // Both accessory slots share one set of fields: clearing them for one must not take the
    // other's bonuses away, so the accessory still worn writes its own again.
    if (accessory)
        if (auto* tab = UIManagerMainCharacter::Ins()) tab->ReapplyAccessories();
}

void SC_Equipment::Reset() {
    // Has to be worked out before the pointer is cleared below, since an emptied ball view goes
    // back to the basic ball and not to emptyIcon.
    bool ball = equipmentItem && equipmentItem->iItemType == PT::ITEM_TYPE_EQUIPMENT_BALL;
    if (auto* icon = Sprite_Icon.get()) {
        if (ball) {
            icon->setAtlas(DB_Item::ITEM_ICON_BASIC_BALL_ATLAS);
            icon->setSpriteName(DB_Item::ITEM_ICON_BASIC_BALL);
        } else {
            // The empty view shows what it takes, or nothing: the table's blank sprite.
            icon->setAtlas(DB_Item::ITEM_ICON_BASIC_BALL_ATLAS);
            icon->setSpriteName(emptyIcon.empty() ? std::string(DB_Item::ITEM_ICON_NULL) : emptyIcon);
        }
    }
    if (auto* frame = Sprite_Frame.get()) frame->setSpriteName(HXConfig::SpriteItemFrames[0]);
    if (auto* l = Label_Upgrade.get()) l->setText("");
    equipmentItem = nullptr;
    // Released after equipmentItem is cleared, so the view does not point at a copy that is
    // already gone.
    kept_.reset();
}

// Draws the same item again, which renews its level text and, if it is equipped, its stats in the
// profile; the tab is refreshed afterwards.
void SC_Equipment::Upgrade() {
    Init(equipmentItem, false);
    if (auto* tab = UIManagerMainCharacter::Ins()) tab->UIManagerMainCharacterItem_LC();
}

void SC_Equipment::PressMixEquipmentItem() {
    if (auto* tab = UIManagerMainCharacter::Ins())
        if (auto* mix = tab->popupEquipmentMix().get()) mix->SelectEquipemntItem(this);
}

void SC_Equipment::ShowPopUpItemInfo() {
    if (auto* tab = UIManagerMainCharacter::Ins())
        if (auto* info = tab->popUpMainCharacterEquipmentInfo().get()) info->ShowPopUp(this);
    // Opening the information counts as having seen the item, so the glow is released even when no
    // popup was there to show.
    if (glowPanelHeld) {
        glowPanelHeld = false;
        if (Obj_Effect_Cash) Obj_Effect_Cash->SetActive(false);
    }
}

// Draws the held item again, so changes made while the view was hidden appear. Passing false does
// not put out a glow that is still held.
void SC_Equipment::OnEnable() {
    if (equipmentItem) Init(equipmentItem, false);
    if (isSlot)
        if (auto* tab = UIManagerMainCharacter::Ins()) tab->IsEquipmentItemUpgrade();
}
