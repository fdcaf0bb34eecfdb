#include "profile/ItemCatalogue.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/net/wire_json.h"
#include "engine/random/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "profile/SharedRandom.h"

namespace ItemSystem {

using qx::net::Json;

// ---- lists ------------------------------------------------------------------------------------

DefinitionList* VIDItemListsV32::ListOf(ItemType type) {
    return const_cast<DefinitionList*>(static_cast<const VIDItemListsV32*>(this)->ListOf(type));
}

const DefinitionList* VIDItemListsV32::ListOf(ItemType type) const {
    switch (type) {
        case ItemType::ItemWeapon: return &autoItemWeapon;
        case ItemType::ItemArmor: return &autoItemArmor;
        case ItemType::ItemPet: return &autoItemPet;
        case ItemType::ItemAcc: return &autoItemAcc;
        case ItemType::ItemBodySkin: return &autoItemSkin;
        case ItemType::ItemEtc: return &autoItemEtc;
        case ItemType::ItemSmartWatch: return &autoItemSmartWatch;
        case ItemType::ItemBall: return &autoItemBall;
        case ItemType::ItemHeadSkin: return &autoItemHeadSkin;
        case ItemType::ItemFaceAccSkin: return &autoItemFaceAccSkin;
        default: return nullptr;
    }
}

namespace {

// Readers that never throw: a member of the wrong type reads as the default.
int Int(const Json& j, const char* k, int def = 0) {
    auto it = j.find(k);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : def;
}
float Float(const Json& j, const char* k, float def = 0.0f) {
    auto it = j.find(k);
    return it != j.end() && it->is_number() ? it->get<float>() : def;
}
bool Bool(const Json& j, const char* k, bool def = false) {
    auto it = j.find(k);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}
std::string Str(const Json& j, const char* k) {
    auto it = j.find(k);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void ReadCommon(const Json& j, ItemBase& d) {
    d.itemID = Int(j, "itemID");
    d.itemName = Str(j, "itemName");
    d.itemDescription = Str(j, "itemDescription");
    d.itemAtlas = Str(j, "itemAtlas");
    d.itemIcon = Str(j, "itemIcon");
    d.itemTypeindex = Int(j, "itemTypeindex");
    d.itemGrade = Int(j, "itemGrade");
    d.isSale = Bool(j, "isSale");
    d.price = Int(j, "price");
    d.isDiamond = Bool(j, "isDiamond");
    d.itemType = static_cast<ItemType>(Int(j, "itemType", -1));
}

std::unique_ptr<ItemBase> ReadDefinition(const Json& j, ItemType listType) {
    auto d = NewDefinitionOf(listType);
    if (!d) return nullptr;
    ReadCommon(j, *d);
    if (auto* w = dynamic_cast<ItemWeapon*>(d.get())) {
        w->weaponType = static_cast<WeaponType>(Int(j, "weaponType"));
        w->damageMultiplier = Float(j, "damageMultiplier", 1.0f);
        w->attackTarget = static_cast<AttackTargetType>(Int(j, "attackTarget"));
        w->moveSpeed = Float(j, "moveSpeed");
        w->damageRate = Float(j, "damageRate");
        w->criticalRate = Float(j, "criticalRate");
        w->criticalDamageRate = Float(j, "criticalDamageRate");
        w->instantDeathRate = Float(j, "instantDeathRate");
        w->damageMultiplierAdd = Float(j, "damageMultiplierAdd");
    } else if (auto* a = dynamic_cast<ItemArmor*>(d.get())) {
        a->dashCooltimeReduce = Float(j, "dashCooltimeReduce");
        a->reducedDamageOnHitRate = Float(j, "reducedDamageOnHitRate");
        a->dashDistanceIncrease = Float(j, "dashDistanceIncrease");
        a->baseEvasion = Float(j, "baseEvasion");
        a->recoveryItemEffectAdd = Float(j, "recoveryItemEffectAdd");
        a->maxHealth_Per = Float(j, "maxHealth_Per");
        a->isFireReflectionDamage = Bool(j, "isFireReflectionDamage");
        a->isIceReflectionDamage = Bool(j, "isIceReflectionDamage");
        a->isLightningReflectionDamage = Bool(j, "isLightningReflectionDamage");
        a->isPoisonReflectionDamage = Bool(j, "isPoisonReflectionDamage");
    } else if (auto* c = dynamic_cast<ItemAcc*>(d.get())) {
        c->attackTarget = static_cast<AttackTargetType>(Int(j, "attackTarget"));
        c->evasionPer = Float(j, "evasionPer");
        c->criticalPer = Float(j, "criticalPer");
        c->moveSpeedPer = Float(j, "moveSpeedPer");
        c->maxHealthPer = Float(j, "maxHealthPer");
        c->battleGetCoinPer = Float(j, "battleGetCoinPer");
    } else if (auto* p = dynamic_cast<ItemPet*>(d.get())) {
        p->petBaseDamage = Float(j, "petBaseDamage");
        p->damageMultiplier = Float(j, "damageMultiplier", 1.0f);
        p->attackTarget = static_cast<AttackTargetType>(Int(j, "attackTarget"));
        p->petAttackType = static_cast<AttackType>(Int(j, "petAttackType"));
        p->petAttackSpeed = Float(j, "petAttackSpeed");
        p->petAttackRanged = Float(j, "petAttackRanged");
        p->petAttackObjectSpeed = Float(j, "petAttackObjectSpeed");
        p->petPenetrationType = static_cast<PenetrationType>(Int(j, "petPenetrationType"));
        p->petCriticalPer = Float(j, "petCriticalPer");
        p->petDamagePer = Float(j, "petDamagePer");
    } else if (auto* s = dynamic_cast<ItemSmartWatch*>(d.get())) {
        s->attackTargetStatus = static_cast<ItemSmartWatch::Target>(Int(j, "attackTargetStatus", -1));
        s->attackOptionStatus = static_cast<ItemSmartWatch::AttackOption>(Int(j, "attackOptionStatus", -1));
        s->targetCount = Int(j, "targetCount");
        s->optionValue = Float(j, "optionValue");
        s->addLastStageBlackMerchantPer = Float(j, "addLastStageBlackMerchantPer");
    } else if (auto* b = dynamic_cast<ItemBall*>(d.get())) {
        b->ballOptionStatus = static_cast<ItemBall::BallOpion>(Int(j, "ballOptionStatus", -1));
        b->optionValue = Float(j, "optionValue");
        b->devilSkillHPMinus = Float(j, "devilSkillHPMinus");
    } else if (auto* k = dynamic_cast<ItemSkin*>(d.get())) {
        k->targetSkinAll = Bool(j, "targetSkinAll");
        k->targetSkinCorvanne = Bool(j, "targetSkinCorvanne");
        k->isSkinNotAvailablePurchased = Bool(j, "isSkinNotAvailablePurchased");
    }
    return d;
}

struct ListName {
    const char* member;
    ItemType type;
};
constexpr ListName kLists[] = {
    {"autoItemWeapon", ItemType::ItemWeapon},       {"autoItemArmor", ItemType::ItemArmor},
    {"autoItemPet", ItemType::ItemPet},             {"autoItemAcc", ItemType::ItemAcc},
    {"autoItemSkin", ItemType::ItemBodySkin},       {"autoItemEtc", ItemType::ItemEtc},
    {"autoItemSmartWatch", ItemType::ItemSmartWatch}, {"autoItemBall", ItemType::ItemBall},
    {"autoItemHeadSkin", ItemType::ItemHeadSkin},   {"autoItemFaceAccSkin", ItemType::ItemFaceAccSkin}};

}  // namespace

std::unique_ptr<VIDItemListsV32> VIDItemListsV32::FromJson(std::string_view text, std::string* problem) {
    auto parsed = qx::net::ParseJson(text);
    if (!parsed || !parsed->is_object()) {
        if (problem) *problem = "not a JSON object";
        return nullptr;
    }
    const Json& root = *parsed;
    auto lists = std::make_unique<VIDItemListsV32>();
    for (const auto& ln : kLists) {
        auto it = root.find(ln.member);
        if (it == root.end() || !it->is_array()) continue;
        DefinitionList& out = *lists->ListOf(ln.type);
        for (const Json& e : *it) {
            if (!e.is_object()) {
                qx::log::Error(std::string("[ ItemSystem ] - a non-object entry in ") + ln.member + " was skipped\n");
                continue;
            }
            auto d = ReadDefinition(e, ln.type);
            if (d->itemType != ln.type) {
                qx::log::Error(std::string("[ ItemSystem ] - definition ") + std::to_string(d->itemID) + " in " +
                               ln.member + " is of another kind and was skipped\n");
                continue;
            }
            out.push_back(std::move(d));
        }
    }
    if (auto it = root.find("usedIDs"); it != root.end() && it->is_array())
        for (const Json& v : *it)
            if (v.is_number_integer()) lists->usedIDs.push_back(v.get<int>());
    if (auto it = root.find("typesOfUsedIDs"); it != root.end() && it->is_array())
        for (const Json& v : *it)
            if (v.is_number_integer()) lists->typesOfUsedIDs.push_back(static_cast<ItemType>(v.get<int>()));
    if (lists->usedIDs.size() != lists->typesOfUsedIDs.size()) {
        // The two registry lists go together; a torn pair would name ids with wrong kinds.
        qx::log::Error("[ ItemSystem ] - the id registry is torn; it was rebuilt from the lists\n");
        lists->usedIDs.clear();
        lists->typesOfUsedIDs.clear();
        for (const auto& ln : kLists)
            for (const auto& d : *lists->ListOf(ln.type))
                if (std::find(lists->usedIDs.begin(), lists->usedIDs.end(), d->itemID) == lists->usedIDs.end()) {
                    lists->usedIDs.push_back(d->itemID);
                    lists->typesOfUsedIDs.push_back(ln.type);
                }
    }
    if (auto it = root.find("subtypes"); it != root.end() && it->is_array())
        for (const Json& s : *it) {
            if (!s.is_object()) continue;
            ItemSubtypeV25 st(Str(s, "name"), static_cast<ItemType>(Int(s, "type")));
            if (auto ids = s.find("itemIDs"); ids != s.end() && ids->is_array())
                for (const Json& v : *ids)
                    if (v.is_number_integer()) st.itemIDs.push_back(v.get<int>());
            lists->subtypes.push_back(std::move(st));
        }
    if (auto it = root.find("typeGroups"); it != root.end() && it->is_array())
        for (const Json& g : *it) {
            if (!g.is_object()) continue;
            auto types = g.find("types");
            if (types == g.end() || !types->is_array() || types->empty() || !(*types)[0].is_number_integer()) continue;
            ItemTypeGroup grp(Str(g, "name"), static_cast<ItemType>((*types)[0].get<int>()));
            for (size_t i = 1; i < types->size(); ++i)
                if ((*types)[i].is_number_integer()) grp.types.push_back(static_cast<ItemType>((*types)[i].get<int>()));
            lists->typeGroups.push_back(std::move(grp));
        }
    return lists;
}

std::unique_ptr<VIDItemListsV32> VIDItemListsV32::Load() {
    auto text = qx::Resources::ReadText(std::string("items/") + itemListsName);
    if (!text) {
        qx::log::Error(std::string("[ ItemSystem ] - asset ") + itemListsName + " is missing\n");
        return nullptr;
    }
    std::string why;
    auto lists = FromJson(*text, &why);
    if (!lists) qx::log::Error(std::string("[ ItemSystem ] - asset ") + itemListsName + " unreadable: " + why + "\n");
    return lists;
}

// ---- database ---------------------------------------------------------------------------------

std::unique_ptr<ItemDatabaseV32> ItemDatabaseV32::Load() {
    auto text = qx::Resources::ReadText(std::string("items/") + dbName);
    if (!text) {
        qx::log::Error(std::string("[ ItemSystem ] - asset ") + dbName + " is missing\n");
        return nullptr;
    }
    auto parsed = qx::net::ParseJson(*text);
    if (!parsed || !parsed->is_object() || Str(*parsed, "autoVidLists") != VIDItemListsV32::itemListsName) {
        qx::log::Error(std::string("[ ItemSystem ] - asset ") + dbName + " does not name its lists asset\n");
        return nullptr;
    }
    auto db = std::make_unique<ItemDatabaseV32>();
    db->autoVidLists = VIDItemListsV32::Load();
    return db;
}

bool ItemDatabaseV32::ItemExists(int id) const {
    if (!autoVidLists) return false;
    const auto& ids = autoVidLists->usedIDs;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

int ItemDatabaseV32::GetNewID(ItemType IDType) {
    int candidate = 1;
    while (ItemExists(candidate)) ++candidate;
    AddID(candidate, IDType);
    return candidate;
}

void ItemDatabaseV32::AddID(int id, ItemType type) {
    if (!autoVidLists) return;
    autoVidLists->usedIDs.push_back(id);
    autoVidLists->typesOfUsedIDs.push_back(type);
}

void ItemDatabaseV32::DeleteID(int id) {
    if (!ItemExists(id)) return;
    auto& ids = autoVidLists->usedIDs;
    auto& types = autoVidLists->typesOfUsedIDs;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == id) {
            ids.erase(ids.begin() + static_cast<long>(i));
            types.erase(types.begin() + static_cast<long>(i));
        }
    }
}

int ItemDatabaseV32::GetItemIndex(int id, ItemType type) const {
    if (!ItemExists(id)) return -1;
    const DefinitionList* list = autoVidLists->ListOf(type);
    if (!list) return -1;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i]->itemID == id) return static_cast<int>(i);
    return -1;
}

ItemBase* ItemDatabaseV32::GetItem(int id, ItemType type) const {
    if (ItemExists(id)) {
        if (const DefinitionList* list = autoVidLists->ListOf(type))
            for (const auto& d : *list)
                if (d->itemID == id) return d.get();
    }
    // Always written: a missing definition is an authoring fault, not a player's.
    qx::log::Error("Item of Type '" + ItemTypeName(type) + "' and of ID '" + std::to_string(id) + "' Does NOT exist");
    return nullptr;
}

ItemBase* ItemDatabaseV32::GetItem(std::string_view itemName, ItemType type) const {
    if (autoVidLists)
        if (const DefinitionList* list = autoVidLists->ListOf(type))
            for (const auto& d : *list)
                if (d->itemName == itemName) return d.get();
    qx::log::Error("Item of Type '" + ItemTypeName(type) + "' and of Name '" + std::string(itemName) +
                   "' Does NOT exist");
    return nullptr;
}

ItemBase* ItemDatabaseV32::GetRandomItem(ItemType type, qx::Random& random) const {
    const DefinitionList* list = autoVidLists ? autoVidLists->ListOf(type) : nullptr;
    if (!list) {
        qx::log::Error(ItemTypeName(type) + " type was not found, did you forget to add a check for it?");
        return nullptr;
    }
    if (list->empty()) {
        qx::log::Error(ItemTypeName(type) + " has no items in it");
        return nullptr;
    }
    return (*list)[static_cast<size_t>(random.Range(0, static_cast<int>(list->size())))].get();
}

void ItemDatabaseV32::AddMissingIDs() {
    if (!autoVidLists) return;
    for (const auto& ln : kLists)
        for (const auto& d : *autoVidLists->ListOf(ln.type))
            if (!ItemExists(d->itemID)) AddID(d->itemID, ln.type);
}

void ItemDatabaseV32::RemoveExtraIDs() {
    if (!autoVidLists) return;
    auto& ids = autoVidLists->usedIDs;
    auto& types = autoVidLists->typesOfUsedIDs;
    for (size_t i = ids.size(); i-- > 0;) {
        const DefinitionList* list = autoVidLists->ListOf(types[i]);
        bool found = false;
        if (list)
            for (const auto& d : *list)
                if (d->itemID == ids[i]) found = true;
        if (!found) {
            ids.erase(ids.begin() + static_cast<long>(i));
            types.erase(types.begin() + static_cast<long>(i));
        }
    }
}

// ---- utility ----------------------------------------------------------------------------------

namespace {
struct CatalogueState {
    std::shared_ptr<ItemDatabaseV32> database;
    std::shared_ptr<VIDItemListsV32> lists;
};
CatalogueState& state() { return qx::Scene::Get().State<CatalogueState>(); }

std::unique_ptr<ItemBase> CopyOf(const ItemBase* src, ItemType type) {
    if (!src) return nullptr;
    auto d = NewDefinitionOf(type);
    if (!d) return nullptr;
    d->UpdateGenericProperties(*src);
    d->UpdateUniqueProperties(*src);
    return d;
}
}  // namespace

ItemDatabaseV32* ItemSystemUtility::itemDatabase() { return state().database.get(); }
VIDItemListsV32* ItemSystemUtility::vidLists() { return state().lists.get(); }

void ItemSystemUtility::LoadItemDatabase() {
    auto& s = state();
    if (!s.database) {
        s.database = ItemDatabaseV32::Load();
        if (s.database && !s.lists) s.lists = s.database->autoVidLists;
    }
    if (!s.lists) s.lists = VIDItemListsV32::Load();
    // One lists object serves both, as the two names load the same asset.
    if (s.database && s.lists && s.database->autoVidLists != s.lists) s.database->autoVidLists = s.lists;
}

void ItemSystemUtility::Install(std::shared_ptr<VIDItemListsV32> lists) {
    auto& s = state();
    s.lists = std::move(lists);
    s.database = std::make_shared<ItemDatabaseV32>();
    s.database->autoVidLists = s.lists;
}

std::unique_ptr<ItemBase> ItemSystemUtility::GetItemCopy(int id, ItemType type) {
    auto* db = itemDatabase();
    return db ? CopyOf(db->GetItem(id, type), type) : nullptr;
}
std::unique_ptr<ItemBase> ItemSystemUtility::GetItemCopy(std::string_view itemName, ItemType type) {
    auto* db = itemDatabase();
    return db ? CopyOf(db->GetItem(itemName, type), type) : nullptr;
}
std::unique_ptr<ItemBase> ItemSystemUtility::GetRandomItemCopy(ItemType type) {
    auto* db = itemDatabase();
    return db ? CopyOf(db->GetRandomItem(type, SharedRandom()), type) : nullptr;
}

const ItemSubtypeV25* ItemSystemUtility::FindSubtype(std::string_view name, ItemType type) {
    auto* lists = vidLists();
    if (!lists) return nullptr;
    for (const auto& s : lists->subtypes)
        if (s.type == type && s.name == name) return &s;
    return nullptr;
}

bool ItemSystemUtility::Lists(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

ItemBase* ItemSystemUtility::DrawFromSubtype(const ItemSubtypeV25& st) {
    if (st.itemIDs.empty()) return nullptr;
    int id = st.itemIDs[static_cast<size_t>(SharedRandom().Range(0, static_cast<int>(st.itemIDs.size())))];
    auto* db = itemDatabase();
    return db ? db->GetItem(id, st.type) : nullptr;
}

const std::string* ItemSystemUtility::DrawName(const std::vector<std::string>& names) {
    if (names.empty()) return nullptr;
    return &names[static_cast<size_t>(SharedRandom().Range(0, static_cast<int>(names.size())))];
}

std::unique_ptr<ItemBase> ItemSystemUtility::GetRandomItemCopy(std::string_view subtypeName, ItemType mainType) {
    auto fresh = NewDefinitionOf(mainType);
    if (!fresh) return nullptr;
    const ItemSubtypeV25* st = FindSubtype(subtypeName, mainType);
    if (!st) return fresh;
    ItemBase* src = DrawFromSubtype(*st);
    if (!src) return nullptr;
    fresh->UpdateGenericProperties(*src);
    fresh->UpdateUniqueProperties(*src);
    return fresh;
}

std::vector<std::unique_ptr<ItemBase>> ItemSystemUtility::GetAllTypeItems(ItemType type) {
    std::vector<std::unique_ptr<ItemBase>> out;
    auto* lists = vidLists();
    const DefinitionList* list = lists ? lists->ListOf(type) : nullptr;
    if (!list) return out;
    for (const auto& d : *list) out.push_back(CopyOf(d.get(), type));
    return out;
}

std::vector<std::unique_ptr<ItemBase>> ItemSystemUtility::GetAllSubtypeItems(std::string_view subtypeName,
                                                                             ItemType mainType) {
    std::vector<std::unique_ptr<ItemBase>> out;
    const ItemSubtypeV25* st = FindSubtype(subtypeName, mainType);
    if (!st || st->itemIDs.empty()) return out;
    const DefinitionList* list = vidLists()->ListOf(mainType);
    if (!list) return out;
    for (const auto& d : *list) {
        if (std::find(st->itemIDs.begin(), st->itemIDs.end(), d->itemID) == st->itemIDs.end()) continue;
        out.push_back(CopyOf(d.get(), mainType));
        if (out.size() >= st->itemIDs.size()) break;
    }
    return out;
}

std::vector<std::unique_ptr<ItemBase>> ItemSystemUtility::GetAllSubtypeItems(
    ItemType mainType, const std::vector<std::string>& subtypesToCheck) {
    if (subtypesToCheck.empty()) return {};
    return GetAllSubtypeItems(*DrawName(subtypesToCheck), mainType);
}

ItemBase* ItemSystemUtility::GetItemOriginal(int id, ItemType type) {
    auto* db = itemDatabase();
    return db ? db->GetItem(id, type) : nullptr;
}
ItemBase* ItemSystemUtility::GetItemOriginal(std::string_view itemName, ItemType type) {
    auto* db = itemDatabase();
    return db ? db->GetItem(itemName, type) : nullptr;
}
ItemBase* ItemSystemUtility::GetRandomItemOriginal(ItemType type) {
    auto* db = itemDatabase();
    return db ? db->GetRandomItem(type, SharedRandom()) : nullptr;
}
ItemBase* ItemSystemUtility::GetRandomItemOriginal(std::string_view subtypeName, ItemType mainType) {
    const ItemSubtypeV25* st = FindSubtype(subtypeName, mainType);
    return st ? DrawFromSubtype(*st) : nullptr;
}

}  // namespace ItemSystem
