/*
 * Shows one pulled item, or a neutral placeholder when there is none. Build creates the pictures
 * and ends with Reset, so a new slot starts blank; Init then takes an item and draws it. The slot
 * shares ownership of that item and draws it again each time it is enabled, so an item stored
 * through the setter while the slot is inactive appears on activation.
 */
#include "lobby/SC_Gacha_Slot.h"

#include "base/HXConfig.h"
#include "base/UIBuild.h"
#include "lobby/LobbyServices.h"
#include "profile/SC_EquipmentItem.h"
#include "tables/DB_Item.h"

SC_Gacha_Slot* SC_Gacha_Slot::Build(qx::Scene& scene, qx::Object* parent, int index) {
    qx::Object* o = uibuild::Node(scene, "Gacha_Slot_" + std::to_string(index), parent);
    auto* self = o->AddComponent<SC_Gacha_Slot>();
    // The numbers that end these calls are the draw order: glow 20 behind the frame 21, then the
    // icon, the kind icon and the name in front.
    qx::UISprite* glow = uibuild::Sprite(scene, "Obj_EpicEffect", o, "fx_epic_glow", {0, 10}, 150, 150, 20);
    self->Obj_EpicEffect = glow->object();
    self->Sprite_Frame = uibuild::Sprite(scene, "Sprite_Frame", o, HXConfig::SpriteItemFrames[0], {0, 10}, 112, 112, 21);
    self->Sprite_Icon = uibuild::Sprite(scene, "Sprite_Icon", o, DB_Item::ITEM_ICON_BASIC_BALL, {0, 10}, 84, 84, 22);
    self->Sprite_Type_Icon = uibuild::Sprite(scene, "Sprite_Type_Icon", o, DB_Item::ITEM_ICON_WEAPON, {-40, 50}, 30, 30, 23);
    // Narrower than the 160 between slots, so two long names keep a gap between them.
    self->Label_Name = uibuild::Label(scene, "Label_Name", o, "", {0, -78}, 20, 24, 146);
    self->Reset();
    return self;
}

// Draws the item in place. The glow goes off first, so a slot used again does not carry over the
// glow of its last item.
void SC_Gacha_Slot::Init(std::shared_ptr<SC_EquipmentItem> item) {
    lobby::SetActive(Obj_EpicEffect, false);
    equipmentItem = std::move(item);
    // A null item drops the held one and stops here. Frame, icon and name keep what they showed;
    // Reset is the call that blanks them.
    if (!equipmentItem) return;
    const SC_EquipmentItem& it = *equipmentItem;
    it.SetUISprite(Sprite_Icon);
    const char* type = nullptr;
    switch (it.iItemType) {
        case DB_Item::ITEM_TYPE_EQUIPMENT_WEAPON: type = DB_Item::ITEM_ICON_WEAPON; break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_ARMOR: type = DB_Item::ITEM_ICON_ARMOR; break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_ACCESSORY: type = DB_Item::ITEM_ICON_ACC; break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_PET: type = DB_Item::ITEM_ICON_PET; break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_SMARTWATCH: type = DB_Item::ITEM_ICON_SMARTWATCH; break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_BALL: type = DB_Item::ITEM_ICON_BALL; break;
        case DB_Item::ITEM_TYPE_EQUIPMENT_BODY_SKIN:
        case DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN:
        case DB_Item::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN: type = DB_Item::ITEM_ICON_SKIN; break;
        // An unknown kind leaves the type null, and the kind icon then stays as it was.
        default: break;
    }
    if (type && Sprite_Type_Icon) Sprite_Type_Icon->setSpriteName(type);
    // The grade is an index into the frame table, so it is checked at both ends; a grade outside
    // the table keeps the current frame.
    if (Sprite_Frame && it.iItemGrade >= 0 && it.iItemGrade < static_cast<int>(HXConfig::SpriteItemFrames.size()))
        Sprite_Frame->setSpriteName(HXConfig::SpriteItemFrames[static_cast<size_t>(it.iItemGrade)]);
    // Comes after the icon is set, as the fit depends on the picture now shown. 84 is the icon's
    // size from Build.
    lobby::FitLongerSide(Sprite_Icon.get(), 84);
    lobby::SetText(Label_Name, lobby::GradeColoursOnDark(it.GetItemGrade() + "\n" + it.GetItemName()));
    // Grade 3 and above glow; grade 2 does not.
    isEpicGet = it.iItemGrade > 2;
    lobby::SetActive(Obj_EpicEffect, isEpicGet);
}

void SC_Gacha_Slot::Reset() {
    if (Sprite_Frame) Sprite_Frame->setSpriteName(HXConfig::SpriteItemFrames[0]);
    if (Sprite_Icon) {
        // The atlas is set along with the name, because the name alone would be looked up in
        // whatever atlas the last item left.
        Sprite_Icon->setAtlas("Atlas_UI");
        Sprite_Icon->setSpriteName(DB_Item::ITEM_ICON_BASIC_BALL);
    }
    lobby::SetText(Label_Name, "");
    lobby::SetActive(Obj_EpicEffect, false);
    isEpicGet = false;
    equipmentItem.reset();
}

void SC_Gacha_Slot::OnEnable() {
    // Init takes its pointer by value, so it works on a copy: the item stays alive while the field
    // is overwritten with it.
    if (equipmentItem) Init(equipmentItem);
}

// Feeds only the epic flag into the hash, so two slots with different items of the same glow state
// add the same value.
void SC_Gacha_Slot::Digest(uint64_t& h) const { qx::DigestValue(h, isEpicGet ? 1 : 0); }
