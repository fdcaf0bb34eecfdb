// One item the player owns: a piece of equipment or a costume, with its kind, zero-based
// grade and code, upgrade level, equipped state and a private copy of its catalogue
// definition, which also carries the item's unique identifier. Grades and codes are
// one-based in the constructors, zero-based inside.
#pragma once

#include <memory>
#include <string>

#include "engine/scene.h"
#include "profile/ItemSystem.h"

namespace qx {
class UISprite;
}

class SC_EquipmentItem {
public:
    // A new item with a fresh identifier from the profile.
    SC_EquipmentItem(int EQUIPED, int ITEM_TYPE, int ITEM_GRADE, int ITEM_CODE, int ITEM_LEVEL);
    // The same, keeping the given identifier.
    SC_EquipmentItem(int EQUIPED, int ITEM_TYPE, int ITEM_GRADE, int ITEM_CODE, int ITEM_LEVEL, int ITEM_IDENTIFIER);
    SC_EquipmentItem(const SC_EquipmentItem& o);
    SC_EquipmentItem& operator=(const SC_EquipmentItem& o);

    int iItemEquiped = 0;
    int iItemType = 0;
    int iItemCode = 0;
    int iItemGrade = 0;
    int iItemLevel = 1;

    // The kind's definition copy, or null when the item is of another kind or none was found.
    ItemSystem::ItemWeapon* itemWeapon() const;
    ItemSystem::ItemArmor* itemArmor() const;
    ItemSystem::ItemAcc* itemAcc() const;
    ItemSystem::ItemPet* itemPet() const;
    ItemSystem::ItemSmartWatch* itemSmartWatch() const;
    ItemSystem::ItemBall* itemBall() const;
    ItemSystem::ItemSkin* itemBodySkin() const;
    ItemSystem::ItemSkin* itemHeadSkin() const;
    ItemSystem::ItemSkin* itemFaceAccSkin() const;
    const ItemSystem::ItemBase* definition() const { return definition_.get(); }

    // Finds and copies the catalogue definition the kind, grade and code name.
    void EqupmentSetting();

    int getIdentifier() const;
    void setIdentifier(int id);
    // A new clone of the definition copy, or null.
    std::unique_ptr<ItemSystem::ItemBase> GetItemType() const;
    ItemSystem::ItemWeapon* GetItem() const { return itemWeapon(); }

    int GetWeaponFinalDamage() const;
    int GetArmorFinalHPUP() const;
    int GetAccFinalDamage() const;
    int GetPetFinalDamage() const;
    int GetSmartWatchFinalHPUP() const;
    int GetStarBallFinalDamage() const;
    // The main value of an equipment kind; 0 for costumes and unknown kinds.
    int MainValue() const;

    // The icon: atlas path and sprite name; empty for an unknown kind.
    std::string GetAtlas() const;
    std::string GetSpriteName() const;

    // Shows the icon on a screen sprite: sets its atlas and sprite name when the item has an
    // atlas and the sprite exists; otherwise the sprite keeps what it showed.
    void SetUISprite(qx::UISprite* _targetSprite) const;
    void SetUISprite(const qx::Ref<qx::UISprite>& _targetSprite) const { SetUISprite(_targetSprite.get()); }

    // ---- texts of the item screens, in the current language ------------------------------
    // An item whose definition is missing shows its texts from an empty definition of its kind
    // (a weapon's type then follows its code), so the screens never meet a hole.
    // The grade's name.
    std::string GetItemGrade() const;
    // The grade's colour tag, the kind's name of the code, then the white tag.
    std::string GetItemName() const;
    // The kind's description of the code; empty for an unknown kind.
    std::string GetItemInfomation() const;
    // The main stat's label; empty for costumes and unknown kinds.
    std::string GetMainOptionType() const;
    // " +" and the main value; empty for costumes and unknown kinds.
    std::string GetMainOptionValue() const;
    // The information popup's option block: kind, main stat and the kind's own options.
    std::string GetOptionInfomation() const;
    // The information popup's special-option block: one line per secondary stat the item has,
    // in the grade's colour.
    std::string GetSpecialOptionInfomation() const;

    // The definition id the kind, grade and code give (0 for an unknown kind).
    int DefinitionId() const;

private:
    std::unique_ptr<ItemSystem::ItemBase> definition_;
};
