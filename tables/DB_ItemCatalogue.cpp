// DB_Item's catalogue side: the cached per-kind definition lists and their lookups, the
// costume shop lists and the black-merchant price of an owned-item offer.
#include <optional>

#include "base/HXConfig.h"
#include "engine/scene.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/ItemCatalogue.h"
#include "profile/SC_EquipmentItem.h"
#include "tables/DB_Item.h"
#include "tables/TablesRandom.h"

namespace {

using ItemSystem::ItemType;
using ItemSystem::ItemSystemUtility;

// ListOf uses the enum value itself as the array index, so a new ItemType above 10 needs this
// count raised first or the index runs past the array.
constexpr int kKinds = 11;  // ItemType values 0..10; ItemACC (4) has no list

// Lives in the scene's state. An empty optional means "not read yet", which is different from a
// list that was built and came out with no entries; that one is kept and not built again.
struct CatalogueCache {
    std::array<std::optional<DB_Item::ItemList>, kKinds> lists;
    std::optional<std::vector<DB_Item_Skin>> head, body, face;
};

CatalogueCache& cache() { return qx::Scene::Get().State<CatalogueCache>(); }

// The one way to a definition list in this file: lookups and shop lists both come through here, so
// whichever runs first pays for the load and the copy.
const DB_Item::ItemList& ListOf(ItemType type) {
    auto& slot = cache().lists[static_cast<size_t>(type)];
    if (!slot) {
        // The catalogue must be loaded before it can be copied, and either part being absent
        // triggers the load. A filled slot skips this check, so loading the catalogue again later
        // does not change a list already copied.
        if (!ItemSystemUtility::itemDatabase() || !ItemSystemUtility::vidLists()) ItemSystemUtility::LoadItemDatabase();
        slot = ItemSystemUtility::GetAllTypeItems(type);
    }
    return *slot;
}

// Walks the whole list without stopping at a hit, which is what lets a later definition override
// an earlier one with the same id. The pointer is borrowed from the cached list: callers must not
// delete it or keep it beyond the scene.
ItemSystem::ItemBase* Find(ItemType type, int id) {
    ItemSystem::ItemBase* found = nullptr;
    for (const auto& d : ListOf(type))
        if (d->itemID() == id) found = d.get();  // the last match wins
    return found;
}

// The status is settled by overwriting: not purchased, then not available, then the profile's
// purchases, then the first costume. Later tests win, so their order matters.
std::vector<DB_Item_Skin> BuildShopList(ItemType type, int kindCode, int limit) {
    std::vector<DB_Item_Skin> out;
    const auto& defs = ListOf(type);
    const bool head = kindCode == DB_Item::ITEM_TYPE_EQUIPMENT_HEAD_SKIN;
    // The limit counts positions in the list, not ids: with a limit of 3 and five definitions, the
    // first three are taken whatever their ids.
    for (size_t i = 0; i < defs.size() && static_cast<int>(i) < limit; ++i) {
        const ItemSystem::ItemBase& d = *defs[i];
        int status = HXConfig::CHARACTER_SKIN_DONT_PURCHASED;
        // A definition that is not an ItemSkin gives a null cast and simply keeps the default
        // status.
        if (auto* skin = dynamic_cast<const ItemSystem::ItemSkin*>(&d); skin && skin->isSkinNotAvailablePurchased())
            status = HXConfig::CHARACTER_SKIN_NOT_AVAILABLE_PURCHASED;
        if (head) {
            // The event-package and ad-free costumes come with their purchase.
            DB_PlayerGameData& p = *DB_PlayerGameData::Ins();
            // The count is cumulative: one event package marks costume 13, two mark both 13 and
            // 14.
            if (d.itemID() == 13 && p.getEventPackageBuyCount() > 0) status = HXConfig::CHARACTER_SKIN_PURCHASED;
            if (d.itemID() == 14 && p.getEventPackageBuyCount() > 1) status = HXConfig::CHARACTER_SKIN_PURCHASED;
            if (d.itemID() == 12 && p.getAdFree() == HXConfig::AD_FREE_PURCHASED) status = HXConfig::CHARACTER_SKIN_PURCHASED;
        }
        if (d.itemID() == 1) status = HXConfig::CHARACTER_SKIN_PURCHASED;  // everyone owns the first costume
        out.emplace_back(kindCode, status, d.itemID());
    }
    return out;
}

// Fills the slot once and then returns it by mutable reference, so status changes made by a caller
// persist. The profile is read only during that first build.
std::vector<DB_Item_Skin>& ShopList(std::optional<std::vector<DB_Item_Skin>>& slot, ItemType type, int kindCode,
                                    int limit) {
    if (!slot) slot = BuildShopList(type, kindCode, limit);
    return *slot;
}

}  // namespace

const DB_Item::ItemList& DB_Item::itemWeapons() { return ListOf(ItemType::ItemWeapon); }
const DB_Item::ItemList& DB_Item::itemArmors() { return ListOf(ItemType::ItemArmor); }
const DB_Item::ItemList& DB_Item::itemPets() { return ListOf(ItemType::ItemPet); }
const DB_Item::ItemList& DB_Item::itemAccs() { return ListOf(ItemType::ItemAcc); }
const DB_Item::ItemList& DB_Item::itemSmartWatchs() { return ListOf(ItemType::ItemSmartWatch); }
const DB_Item::ItemList& DB_Item::itemBalls() { return ListOf(ItemType::ItemBall); }
const DB_Item::ItemList& DB_Item::itemBodySkins() { return ListOf(ItemType::ItemBodySkin); }
const DB_Item::ItemList& DB_Item::itemHeadSkins() { return ListOf(ItemType::ItemHeadSkin); }
const DB_Item::ItemList& DB_Item::itemFaceAccSkins() { return ListOf(ItemType::ItemFaceAccSkin); }
const DB_Item::ItemList& DB_Item::itemEtcs() { return ListOf(ItemType::ItemEtc); }

ItemSystem::ItemBase* DB_Item::getItemWeapon(int id) { return Find(ItemType::ItemWeapon, id); }
ItemSystem::ItemBase* DB_Item::getItemArmor(int id) { return Find(ItemType::ItemArmor, id); }
ItemSystem::ItemBase* DB_Item::getItemPet(int id) { return Find(ItemType::ItemPet, id); }
ItemSystem::ItemBase* DB_Item::getItemAcc(int id) { return Find(ItemType::ItemAcc, id); }
ItemSystem::ItemBase* DB_Item::getItemSmartWatch(int id) { return Find(ItemType::ItemSmartWatch, id); }
ItemSystem::ItemBase* DB_Item::getItemitemBall(int id) { return Find(ItemType::ItemBall, id); }
ItemSystem::ItemBase* DB_Item::getItemBodySkin(int id) { return Find(ItemType::ItemBodySkin, id); }
ItemSystem::ItemBase* DB_Item::getItemHeadSkin(int id) { return Find(ItemType::ItemHeadSkin, id); }
ItemSystem::ItemBase* DB_Item::getItemFaceAccSkin(int id) { return Find(ItemType::ItemFaceAccSkin, id); }
ItemSystem::ItemBase* DB_Item::getItemEtc(int id) { return Find(ItemType::ItemEtc, id); }

std::vector<DB_Item_Skin>& DB_Item::GET_HEAD_SKIN_LIST() {
    return ShopList(cache().head, ItemType::ItemHeadSkin, ITEM_TYPE_EQUIPMENT_HEAD_SKIN,
                    ITEM_EQUIPMENT_CORVANNE_HEAD_ACC_SKIN_TYPE_COUNT);
}
std::vector<DB_Item_Skin>& DB_Item::GET_BODY_SKIN_LIST() {
    return ShopList(cache().body, ItemType::ItemBodySkin, ITEM_TYPE_EQUIPMENT_BODY_SKIN,
                    ITEM_EQUIPMENT_CORVANNE_BODY_SKIN_TYPE_COUNT);
}
std::vector<DB_Item_Skin>& DB_Item::GET_FACE_ACC_SKIN_LIST() {
    return ShopList(cache().face, ItemType::ItemFaceAccSkin, ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN,
                    ITEM_EQUIPMENT_CORVANNE_FACE_ACC_SKIN_TYPE_COUNT);
}

std::array<int, 2> DB_Item::DarkMerchantPurchasePrice(const SC_EquipmentItem& equipmentItem,
                                                      const ItemSystem::ItemBase* etcItem) {
    // Kind 0 marks a consumable offer, and the kind alone decides which half of the offer is
    // priced.
    if (equipmentItem.iItemType != 0)
        return DarkMerchantPurchasePrice(equipmentItem.iItemType, equipmentItem.iItemGrade, 0, TablesRandom::PlayRange);
    return DarkMerchantPurchasePrice(0, 0, etcItem ? etcItem->itemID() : 0, TablesRandom::PlayRange);
}
