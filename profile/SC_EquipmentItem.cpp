/*
 * Turns the numbers of a stored equipment record into an item that owns a copy of its catalogue
 * definition, and works out the item's main value. The constructor converts grade and code to
 * zero-based form, limits the level, then looks the definition up by kind and id. The typed
 * accessors hand out that definition when the kind fits, and the value methods combine its grade
 * with the item's level. The identifier lives in the definition, so the lookup has to come before
 * it is set. An item whose definition isn't found stays usable, with null accessors and an
 * identifier of 0.
 */
#include "profile/SC_EquipmentItem.h"

#include <algorithm>

#include "base/OS_Support.h"
#include "engine/log.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ItemCatalogue.h"
#include "profile/ProfileTables.h"

namespace PT = ProfileTables;
using namespace ItemSystem;

namespace {
ItemType CatalogueKind(int kind) {
    switch (kind) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON: return ItemType::ItemWeapon;
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR: return ItemType::ItemArmor;
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY: return ItemType::ItemAcc;
        case PT::ITEM_TYPE_EQUIPMENT_PET: return ItemType::ItemPet;
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH: return ItemType::ItemSmartWatch;
        case PT::ITEM_TYPE_EQUIPMENT_BALL: return ItemType::ItemBall;
        case PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN: return ItemType::ItemBodySkin;
        case PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN: return ItemType::ItemHeadSkin;
        case PT::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN: return ItemType::ItemFaceAccSkin;
        default: return ItemType::ItemACC;  // a kind without a list
    }
}

// Grades index six-entry tables; a grade outside them reads the nearest row rather than past it.
int SafeGrade(int g) { return std::clamp(g, 0, 5); }

// The kind is compared before the cast because body, head and face skins share the class ItemSkin,
// and the cast alone couldn't tell them apart. The pointer is borrowed from the item and ends with
// its definition; an item without one gives null.
template <class T>
T* As(const std::unique_ptr<ItemBase>& d, int kind, int want) {
    return kind == want ? dynamic_cast<T*>(d.get()) : nullptr;
}
}  // namespace

SC_EquipmentItem::SC_EquipmentItem(int EQUIPED, int ITEM_TYPE, int ITEM_GRADE, int ITEM_CODE, int ITEM_LEVEL,
                                   int ITEM_IDENTIFIER) {
    iItemEquiped = EQUIPED;
    iItemType = ITEM_TYPE;
    // Records count grade and code from 1, the tables and catalogue ids from 0. A record with
    // grade 3 and level 35 becomes grade 2 and level 30.
    iItemGrade = ITEM_GRADE - 1;
    iItemCode = ITEM_CODE - 1;
    iItemLevel = ITEM_LEVEL;
    // SafeGrade protects the table index; iItemGrade itself keeps the value it was given.
    int maxLevel = PT::GRADE_MAX_LEVEL[static_cast<size_t>(SafeGrade(iItemGrade))];
    if (maxLevel < iItemLevel) iItemLevel = maxLevel;
    // Needs kind, code and grade to be set already, and must run before setIdentifier, which does
    // nothing while there is no definition.
    EqupmentSetting();
    setIdentifier(ITEM_IDENTIFIER);
}

// Builds the item with identifier 0 first, then gives it a newly created one.
SC_EquipmentItem::SC_EquipmentItem(int EQUIPED, int ITEM_TYPE, int ITEM_GRADE, int ITEM_CODE, int ITEM_LEVEL)
    : SC_EquipmentItem(EQUIPED, ITEM_TYPE, ITEM_GRADE, ITEM_CODE, ITEM_LEVEL, 0) {
    setIdentifier(DB_PlayerGameData::Ins()->IdentifierCreate());
}

// The definition is cloned, so two items never share one and setting the identifier of a copy
// leaves the source as it was.
SC_EquipmentItem::SC_EquipmentItem(const SC_EquipmentItem& o)
    : iItemEquiped(o.iItemEquiped), iItemType(o.iItemType), iItemCode(o.iItemCode), iItemGrade(o.iItemGrade),
      iItemLevel(o.iItemLevel), definition_(o.definition_ ? o.definition_->CloneSameKind() : nullptr) {}

SC_EquipmentItem& SC_EquipmentItem::operator=(const SC_EquipmentItem& o) {
    if (this != &o) {
        iItemEquiped = o.iItemEquiped;
        iItemType = o.iItemType;
        iItemCode = o.iItemCode;
        iItemGrade = o.iItemGrade;
        iItemLevel = o.iItemLevel;
        definition_ = o.definition_ ? o.definition_->CloneSameKind() : nullptr;
    }
    return *this;
}

int SC_EquipmentItem::DefinitionId() const {
    int n = PT::SubtypeCountOfKind(iItemType);
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // function. The subtype count n is the stride between grades' ids, and 0 is returned for a
    // kind that has none.
    return n == 0 ? 0 : ItemSystem::DefinitionId(iItemCode, iItemGrade, n);
}

void SC_EquipmentItem::EqupmentSetting() {
    int n = PT::SubtypeCountOfKind(iItemType);
    if (n == 0) return;
    // The database is loaded before the lists are asked for. An unknown kind, absent lists or an
    // id without a match leaves definition_ unchanged, which is null during construction.
    ItemSystemUtility::LoadItemDatabase();
    auto* lists = ItemSystemUtility::vidLists();
    const DefinitionList* list = lists ? lists->ListOf(CatalogueKind(iItemType)) : nullptr;
    if (!list) return;
    int id = ItemSystem::DefinitionId(iItemCode, iItemGrade, n);
    for (const auto& d : *list) {
        if (d->itemID() == id) {
            // The item takes a clone because it writes its own identifier into the definition; the
            // catalogue entry must not carry it.
            definition_ = d->CloneSameKind();
            return;
        }
    }
}

ItemWeapon* SC_EquipmentItem::itemWeapon() const { return As<ItemWeapon>(definition_, iItemType, PT::ITEM_TYPE_EQUIPMENT_WEAPON); }
ItemArmor* SC_EquipmentItem::itemArmor() const { return As<ItemArmor>(definition_, iItemType, PT::ITEM_TYPE_EQUIPMENT_ARMOR); }
ItemAcc* SC_EquipmentItem::itemAcc() const { return As<ItemAcc>(definition_, iItemType, PT::ITEM_TYPE_EQUIPMENT_ACCESSORY); }
ItemPet* SC_EquipmentItem::itemPet() const { return As<ItemPet>(definition_, iItemType, PT::ITEM_TYPE_EQUIPMENT_PET); }
ItemSmartWatch* SC_EquipmentItem::itemSmartWatch() const {
    return As<ItemSmartWatch>(definition_, iItemType, PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH);
}
ItemBall* SC_EquipmentItem::itemBall() const { return As<ItemBall>(definition_, iItemType, PT::ITEM_TYPE_EQUIPMENT_BALL); }
ItemSkin* SC_EquipmentItem::itemBodySkin() const { return As<ItemSkin>(definition_, iItemType, PT::ITEM_TYPE_EQUIPMENT_BODY_SKIN); }
ItemSkin* SC_EquipmentItem::itemHeadSkin() const { return As<ItemSkin>(definition_, iItemType, PT::ITEM_TYPE_EQUIPMENT_HEAD_SKIN); }
ItemSkin* SC_EquipmentItem::itemFaceAccSkin() const {
    return As<ItemSkin>(definition_, iItemType, PT::ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN);
}

int SC_EquipmentItem::getIdentifier() const {
    // 0 also stands for an item without a definition, so it doesn't prove that 0 was set.
    return PT::SubtypeCountOfKind(iItemType) && definition_ ? definition_->Identifier() : 0;
}

void SC_EquipmentItem::setIdentifier(int id) {
    if (PT::SubtypeCountOfKind(iItemType) && definition_) definition_->Identifier(id);
}

// The caller owns the returned clone, and changes to it don't reach this item.
std::unique_ptr<ItemBase> SC_EquipmentItem::GetItemType() const {
    if (!PT::SubtypeCountOfKind(iItemType) || !definition_) return nullptr;
    return definition_->CloneSameKind();
}

// The formulas take the definition's own grade; an item without a definition falls back to
// its stored grade so that a missing catalogue entry still shows a sensible value.
#define QX_GRADE(ptr) ((ptr) ? (ptr)->Grade() : iItemGrade)

int SC_EquipmentItem::GetWeaponFinalDamage() const {
    // The macro uses its argument twice, so the accessor runs twice when a definition is present;
    // an argument with side effects wouldn't fit here.
    int v = PT::WEAPON_GRADE_UPGRADE_DAMAGE(QX_GRADE(itemWeapon()), iItemLevel);
    if (OS_Support::LOG_DB) qx::log::Error("DB_Item.WEAPON_GRADE_UPGRADE_DAMAGE : " + std::to_string(v));
    return v;
}
int SC_EquipmentItem::GetArmorFinalHPUP() const {
    int v = PT::ARMOR_GRADE_UPGRADE_HP(QX_GRADE(itemArmor()), iItemLevel);
    if (OS_Support::LOG_DB) qx::log::Error("DB_Item.ARMOR_GRADE_UPGRADE_HP : " + std::to_string(v));
    return v;
}
int SC_EquipmentItem::GetAccFinalDamage() const {
    auto* acc = itemAcc();
    // The target is carried over by number, so the catalogue's enum has to keep the numbering of
    // AccTarget. Without a definition Monster is used, which leaves the value unscaled.
    auto target = acc ? static_cast<PT::AccTarget>(static_cast<int>(acc->AttackTarget())) : PT::AccTarget::Monster;
    int v = PT::ACC_GRADE_UPGRADE_DAMAGE(target, QX_GRADE(acc), iItemLevel);
    if (OS_Support::LOG_DB) qx::log::Error("DB_Item.ACC_GRADE_UPGRADE_DAMAGE  : " + std::to_string(v));
    return v;
}
int SC_EquipmentItem::GetPetFinalDamage() const {
    auto* pet = itemPet();
    int p = PT::PET_GRADE_UPGRADE_DAMAGE(QX_GRADE(pet), iItemLevel);
    float per = pet ? pet->petDamagePer() : 0.0f;
    // The percentage is a fraction added to 1, and the result is cut to a whole number: a grade 0
    // pet at level 1 has 50, and a fraction of 0.5 makes it 75.
    return static_cast<int>((per + 1.0f) * static_cast<float>(p));
}
int SC_EquipmentItem::GetSmartWatchFinalHPUP() const {
    int v = PT::SMART_WATCH_GRADE_UPGRADE_HP(QX_GRADE(itemSmartWatch()), iItemLevel);
    if (OS_Support::LOG_DB) qx::log::Error("DB_Item.SMART_WATCH_GRADE_UPGRADE_HP : " + std::to_string(v));
    return v;
}
int SC_EquipmentItem::GetStarBallFinalDamage() const {
    int v = PT::STAR_BALL_GRADE_UPGRADE_DAMAGE(QX_GRADE(itemBall()), iItemLevel);
    if (OS_Support::LOG_DB) qx::log::Error("DB_Item.STAR_BALL_GRADE_UPGRADE_DAMAGE : " + std::to_string(v));
    return v;
}
#undef QX_GRADE

// Skins have no main value and get 0 through the default case, as do unknown kinds.
int SC_EquipmentItem::MainValue() const {
    switch (iItemType) {
        case PT::ITEM_TYPE_EQUIPMENT_WEAPON: return GetWeaponFinalDamage();
        case PT::ITEM_TYPE_EQUIPMENT_ARMOR: return GetArmorFinalHPUP();
        case PT::ITEM_TYPE_EQUIPMENT_ACCESSORY: return GetAccFinalDamage();
        case PT::ITEM_TYPE_EQUIPMENT_PET: return GetPetFinalDamage();
        case PT::ITEM_TYPE_EQUIPMENT_SMARTWATCH: return GetSmartWatchFinalHPUP();
        case PT::ITEM_TYPE_EQUIPMENT_BALL: return GetStarBallFinalDamage();
        default: return 0;
    }
}

std::string SC_EquipmentItem::GetAtlas() const { return definition_ ? definition_->itemAtlas() : std::string(); }
std::string SC_EquipmentItem::GetSpriteName() const { return definition_ ? definition_->itemIcon() : std::string(); }
