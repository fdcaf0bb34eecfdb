/*
 * Reads an item catalogue from a JSON asset or an equivalent binary pack, keeps it as one list of
 * definitions per kind, and answers lookups by id, name, subtype or random draw. One walk over the
 * definition fields serves the JSON reader, the pack writer and the pack reader, and one table of
 * lists fixes the order in which they are visited. Beside the lists runs a registry of two
 * parallel vectors, ids and their kinds, and a lookup by id succeeds only when the id is in both
 * the registry and the list of the requested kind. The scene's state holds the database and the
 * lists as shared objects, so LoadItemDatabase or Install must run before the utility lookups can
 * find anything. The copy functions return new definitions owned by the caller, while the original
 * functions return pointers into the shared lists.
 */
#include "profile/ItemCatalogue.h"

#include <algorithm>

#include "engine/data_pack.h"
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
    // Reuses the const overload so that the mapping from kind to list exists once. Casting the
    // const away is legal because this overload runs only on a non-const object.
    return const_cast<DefinitionList*>(static_cast<const VIDItemListsV32*>(this)->ListOf(type));
}

// Returns null for a kind that has no list, so callers passing an arbitrary kind must test the
// result. Loops over kLists dereference it directly, which holds only while each kind in that
// table has a case here.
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
    // An integer member must be stored as a JSON integer: 3 reads as 3, while 3.5 or "3" gives the
    // default.
    auto it = j.find(k);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : def;
}
float Float(const Json& j, const char* k, float def = 0.0f) {
    auto it = j.find(k);
    // Accepts integers as well as fractions, so an author may write 1 where 1.0 is meant.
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

}  // namespace

// ---- the fields -------------------------------------------------------------------------------
// Every field a definition takes from the catalogue, with its member name and what a missing or
// mistyped member reads as. The JSON reader and the pack's writer and reader all walk these
// lists, so the pack holds exactly what the JSON gives. The definitions let this walk reach
// their fields.
struct ItemFields {
    template <class V>
    static void Common(ItemBase& d, V& v) {
        // The order of these calls is the byte order of a pack, which stores no field names.
        // Adding, removing or moving a line changes the pack layout, and the hash that ties a pack
        // to its asset is taken from the JSON text alone, so packs have to be written again after
        // such a change.
        v.Int("itemID", d.itemID_, 0);
        v.Str("itemName", d.itemName_);
        v.Str("itemDescription", d.itemDescription_);
        v.Str("itemAtlas", d.itemAtlas_);
        v.Str("itemIcon", d.itemIcon_);
        v.Int("itemTypeindex", d.itemTypeindex_, 0);
        v.Int("itemGrade", d.itemGrade_, 0);
        v.Bool("isSale", d.isSale_, false);
        v.Int("price", d.price_, 0);
        v.Bool("isDiamond", d.isDiamond_, false);
        // The kind is stored in the definition even though the list already implies it. Both
        // loaders compare the two and turn down a definition whose own kind differs from that of
        // its list.
        v.Enum("itemType", d.itemType_, -1);
    }

    template <class V>
    static void Own(ItemBase& d, V& v) {
        // The branch follows the dynamic type of the object, which NewDefinitionOf chose from the
        // list's kind, and not the itemType value just read. A definition that matches no branch
        // has only the common fields. As in Common, the order within a branch is pack layout.
        if (auto* w = dynamic_cast<ItemWeapon*>(&d)) {
            v.Enum("weaponType", w->weaponType_, 0);
            // A missing multiplier reads as 1, while the other float fields of a weapon read as 0.
            v.Float("damageMultiplier", w->damageMultiplier_, 1.0f);
            v.Enum("attackTarget", w->attackTarget_, 0);
            v.Float("moveSpeed", w->moveSpeed_, 0.0f);
            v.Float("damageRate", w->damageRate_, 0.0f);
            v.Float("criticalRate", w->criticalRate_, 0.0f);
            v.Float("criticalDamageRate", w->criticalDamageRate_, 0.0f);
            v.Float("instantDeathRate", w->instantDeathRate_, 0.0f);
            v.Float("damageMultiplierAdd", w->damageMultiplierAdd_, 0.0f);
        } else if (auto* a = dynamic_cast<ItemArmor*>(&d)) {
            v.Float("dashCooltimeReduce", a->dashCooltimeReduce_, 0.0f);
            v.Float("reducedDamageOnHitRate", a->reducedDamageOnHitRate_, 0.0f);
            v.Float("dashDistanceIncrease", a->dashDistanceIncrease_, 0.0f);
            v.Float("baseEvasion", a->baseEvasion_, 0.0f);
            v.Float("recoveryItemEffectAdd", a->recoveryItemEffectAdd_, 0.0f);
            v.Float("maxHealth_Per", a->maxHealth_Per_, 0.0f);
            v.Bool("isFireReflectionDamage", a->isFireReflectionDamage_, false);
            v.Bool("isIceReflectionDamage", a->isIceReflectionDamage_, false);
            v.Bool("isLightningReflectionDamage", a->isLightningReflectionDamage_, false);
            v.Bool("isPoisonReflectionDamage", a->isPoisonReflectionDamage_, false);
        } else if (auto* c = dynamic_cast<ItemAcc*>(&d)) {
            v.Enum("attackTarget", c->attackTarget_, 0);
            v.Float("evasionPer", c->evasionPer_, 0.0f);
            v.Float("criticalPer", c->criticalPer_, 0.0f);
            v.Float("moveSpeedPer", c->moveSpeedPer_, 0.0f);
            v.Float("maxHealthPer", c->maxHealthPer_, 0.0f);
            v.Float("battleGetCoinPer", c->battleGetCoinPer_, 0.0f);
        } else if (auto* p = dynamic_cast<ItemPet*>(&d)) {
            v.Float("petBaseDamage", p->petBaseDamage_, 0.0f);
            v.Float("damageMultiplier", p->damageMultiplier_, 1.0f);
            v.Enum("attackTarget", p->attackTarget_, 0);
            v.Enum("petAttackType", p->petAttackType_, 0);
            v.Float("petAttackSpeed", p->petAttackSpeed_, 0.0f);
            v.Float("petAttackRanged", p->petAttackRanged_, 0.0f);
            v.Float("petAttackObjectSpeed", p->petAttackObjectSpeed_, 0.0f);
            v.Enum("petPenetrationType", p->petPenetrationType_, 0);
            v.Float("petCriticalPer", p->petCriticalPer_, 0.0f);
            v.Float("petDamagePer", p->petDamagePer_, 0.0f);
        } else if (auto* s = dynamic_cast<ItemSmartWatch*>(&d)) {
            // The two status fields default to -1 instead of 0, so an absent member stays distinct
            // from an explicit 0.
            v.Enum("attackTargetStatus", s->attackTargetStatus_, -1);
            v.Enum("attackOptionStatus", s->attackOptionStatus_, -1);
            v.Int("targetCount", s->targetCount_, 0);
            v.Float("optionValue", s->optionValue_, 0.0f);
            v.Float("addLastStageBlackMerchantPer", s->addLastStageBlackMerchantPer_, 0.0f);
        } else if (auto* b = dynamic_cast<ItemBall*>(&d)) {
            v.Enum("ballOptionStatus", b->ballOptionStatus_, -1);
            v.Float("optionValue", b->optionValue_, 0.0f);
            v.Float("devilSkillHPMinus", b->devilSkillHPMinus_, 0.0f);
        } else if (auto* k = dynamic_cast<ItemSkin*>(&d)) {
            v.Bool("targetSkinAll", k->targetSkinAll_, false);
            v.Bool("targetSkinCorvanne", k->targetSkinCorvanne_, false);
            v.Bool("isSkinNotAvailablePurchased", k->isSkinNotAvailablePurchased_, false);
        }
    }
};

namespace {

// Free-function entry to the field walk; V is JsonFields, PackOut or PackIn, and each supplies the
// same five calls: Int, Float, Bool, Str and Enum.
template <class V>
void CommonFields(ItemBase& d, V& v) {
    ItemFields::Common(d, v);
}

template <class V>
void OwnFields(ItemBase& d, V& v) {
    ItemFields::Own(d, v);
}

// From a JSON object.
struct JsonFields {
    const Json& j;
    // The ItemSystem:: qualifier is needed: inside this struct the plain name would find the
    // member function, which hides the free reader of the same name.
    void Int(const char* k, int& f, int def) { f = ItemSystem::Int(j, k, def); }
    void Float(const char* k, float& f, float def) { f = ItemSystem::Float(j, k, def); }
    void Bool(const char* k, bool& f, bool def) { f = ItemSystem::Bool(j, k, def); }
    void Str(const char* k, std::string& f) { f = ItemSystem::Str(j, k); }
    template <class E>
    void Enum(const char* k, E& f, int def) {
        f = static_cast<E>(ItemSystem::Int(j, k, def));
    }
};

// Into a pack, and back.
struct PackOut {
    // Writes bare values and ignores names and defaults, because by this time the JSON reader has
    // already filled in the defaults. The parameters are non-const references only so that the
    // signatures match those of the readers.
    qx::PackWriter& w;
    void Int(const char*, int& f, int) { w.i32(f); }
    void Float(const char*, float& f, float) { w.f32(f); }
    void Bool(const char*, bool& f, bool) { w.boolean(f); }
    void Str(const char*, std::string& f) { w.str(f); }
    template <class E>
    void Enum(const char*, E& f, int) {
        w.i32(static_cast<int32_t>(f));
    }
};
// Must mirror PackOut call for call, with the same width for each field: a value read with another
// width would shift everything after it.
struct PackIn {
    qx::PackReader& r;
    void Int(const char*, int& f, int) { f = r.i32(); }
    void Float(const char*, float& f, float) { f = r.f32(); }
    void Bool(const char*, bool& f, bool) { f = r.boolean(); }
    void Str(const char*, std::string& f) { f = r.str(); }
    template <class E>
    void Enum(const char*, E& f, int) {
        f = static_cast<E>(r.i32());
    }
};

// Creates an object of the class that belongs to the list, then fills the common fields and the
// class's own fields. The caller still has to compare the kind that was read with the list's kind.
std::unique_ptr<ItemBase> ReadDefinition(const Json& j, ItemType listType) {
    auto d = NewDefinitionOf(listType);
    if (!d) return nullptr;
    JsonFields v{j};
    CommonFields(*d, v);
    OwnFields(*d, v);
    return d;
}

// Ties a list's member name in the JSON to the kind whose list receives it.
struct ListName {
    const char* member;
    ItemType type;
};
// The order here is the order of the lists in a pack, which carries no list names, so writer and
// reader must share it. It also settles which kind wins when a rebuilt registry meets one id in
// two lists. Note that autoItemSkin holds the kind ItemBodySkin.
constexpr ListName kLists[] = {
    {"autoItemWeapon", ItemType::ItemWeapon},       {"autoItemArmor", ItemType::ItemArmor},
    {"autoItemPet", ItemType::ItemPet},             {"autoItemAcc", ItemType::ItemAcc},
    {"autoItemSkin", ItemType::ItemBodySkin},       {"autoItemEtc", ItemType::ItemEtc},
    {"autoItemSmartWatch", ItemType::ItemSmartWatch}, {"autoItemBall", ItemType::ItemBall},
    {"autoItemHeadSkin", ItemType::ItemHeadSkin},   {"autoItemFaceAccSkin", ItemType::ItemFaceAccSkin}};

}  // namespace

// Tolerant by design of its checks: only text that isn't a JSON object makes it fail and set
// problem. An absent list stays empty, and a bad entry is dropped while its neighbours are kept.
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
            // Without this test a definition could sit in one list while claiming another kind,
            // and the pack reader would then refuse the whole pack, as it fails on the first such
            // mismatch.
            if (d->itemType() != ln.type) {
                qx::log::Error(std::string("[ ItemSystem ] - definition ") + std::to_string(d->itemID()) + " in " +
                               ln.member + " is of another kind and was skipped\n");
                continue;
            }
            out.push_back(std::move(d));
        }
    }
    if (auto it = root.find("usedIDs"); it != root.end() && it->is_array())
        for (const Json& v : *it)
            if (v.is_number_integer()) lists->usedIDs.push_back(v.get<int>());
    // Non-integer entries are dropped from each array separately, so a registry with 5 ids, one of
    // them a string, arrives here as 4 ids against 5 kinds and is caught by the size check below.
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
                if (std::find(lists->usedIDs.begin(), lists->usedIDs.end(), d->itemID()) == lists->usedIDs.end()) {
                    lists->usedIDs.push_back(d->itemID());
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
            // The first kind is required because the constructor takes it; a group whose first
            // entry isn't an integer is dropped whole. Later entries are optional: [3, "x", 5]
            // passes 3 to the constructor and appends 5.
            if (types == g.end() || !types->is_array() || types->empty() || !(*types)[0].is_number_integer()) continue;
            ItemTypeGroup grp(Str(g, "name"), static_cast<ItemType>((*types)[0].get<int>()));
            for (size_t i = 1; i < types->size(); ++i)
                if ((*types)[i].is_number_integer()) grp.types.push_back(static_cast<ItemType>((*types)[i].get<int>()));
            lists->typeGroups.push_back(std::move(grp));
        }
    return lists;
}

namespace {
constexpr const char* kPackKind = "items";
}  // namespace

// Lays the catalogue out as the ten lists in kLists order, then the ids, their kinds, the subtypes
// and the type groups, each sequence preceded by its count. FromPackPayload reads in exactly this
// order, so the two have to change together.
std::string VIDItemListsV32::PackPayload() const {
    qx::PackWriter w;
    PackOut out{w};
    for (const auto& ln : kLists) {
        const DefinitionList& list = *ListOf(ln.type);
        w.u32(static_cast<uint32_t>(list.size()));
        for (const auto& d : list) {
            // The walk takes a mutable reference, which works in this const method because
            // constness of a unique_ptr doesn't extend to the object it points to. PackOut only
            // reads the fields.
            CommonFields(*d, out);
            OwnFields(*d, out);
        }
    }
    w.u32(static_cast<uint32_t>(usedIDs.size()));
    for (int id : usedIDs) w.i32(id);
    w.u32(static_cast<uint32_t>(typesOfUsedIDs.size()));
    for (ItemType t : typesOfUsedIDs) w.i32(static_cast<int32_t>(t));
    w.u32(static_cast<uint32_t>(subtypes.size()));
    for (const auto& st : subtypes) {
        w.str(st.name);
        w.i32(static_cast<int32_t>(st.type));
        w.u32(static_cast<uint32_t>(st.itemIDs.size()));
        for (int id : st.itemIDs) w.i32(id);
    }
    w.u32(static_cast<uint32_t>(typeGroups.size()));
    for (const auto& g : typeGroups) {
        w.str(g.name);
        w.u32(static_cast<uint32_t>(g.types.size()));
        for (ItemType t : g.types) w.i32(static_cast<int32_t>(t));
    }
    return w.bytes();
}

// Strict where FromJson is tolerant: a single inconsistency gives null for the whole payload, and
// Load then falls back to the JSON text. The reader's error state is tested inside the larger
// loops and once more at the end.
std::unique_ptr<VIDItemListsV32> VIDItemListsV32::FromPackPayload(std::string_view payload) {
    qx::PackReader r(payload);
    PackIn in{r};
    auto lists = std::make_unique<VIDItemListsV32>();
    for (const auto& ln : kLists) {
        DefinitionList& list = *lists->ListOf(ln.type);
        const uint32_t n = r.count(4);
        for (uint32_t i = 0; i < n && r.ok(); ++i) {
            auto d = NewDefinitionOf(ln.type);
            CommonFields(*d, in);
            OwnFields(*d, in);
            // The definition is still appended after the failure, which has no effect outside,
            // since the failed reader ends the loop and makes the final check discard all the
            // lists.
            if (d->itemType() != ln.type) r.fail();  // the pack keeps only what fits its list
            list.push_back(std::move(d));
        }
    }
    for (uint32_t i = 0, n = r.count(4); i < n; ++i) lists->usedIDs.push_back(r.i32());
    for (uint32_t i = 0, n = r.count(4); i < n; ++i) lists->typesOfUsedIDs.push_back(static_cast<ItemType>(r.i32()));
    for (uint32_t i = 0, n = r.count(12); i < n && r.ok(); ++i) {
        std::string name = r.str();
        ItemSubtypeV25 st(std::move(name), static_cast<ItemType>(r.i32()));
        for (uint32_t k = 0, m = r.count(4); k < m; ++k) st.itemIDs.push_back(r.i32());
        lists->subtypes.push_back(std::move(st));
    }
    for (uint32_t i = 0, n = r.count(12); i < n && r.ok(); ++i) {
        std::string name = r.str();
        const uint32_t m = r.count(4);
        if (m == 0) r.fail();  // a group always has its default kind
        if (!r.ok()) break;
        ItemTypeGroup g(std::move(name), static_cast<ItemType>(r.i32()));
        // Starts at 1 because the constructor call above has already consumed the first kind;
        // starting at 0 would read one value too many and misplace the rest of the payload.
        for (uint32_t k = 1; k < m; ++k) g.types.push_back(static_cast<ItemType>(r.i32()));
        lists->typeGroups.push_back(std::move(g));
    }
    // Leftover bytes count as failure too, as they show that writer and reader disagree about the
    // layout. The size comparison keeps a registry with unequal halves from getting in by this
    // route.
    if (!r.ok() || !r.atEnd() || lists->usedIDs.size() != lists->typesOfUsedIDs.size()) return nullptr;
    return lists;
}

std::string VIDItemListsV32::PackName() { return std::string(itemListsName) + ".items.pack"; }

// Builds the complete pack file from the JSON asset, stamped with the hash of the text it came
// from. Entries that FromJson skips are therefore absent from the pack as well. Gives no value if
// the asset can't be read or parsed.
std::optional<std::string> VIDItemListsV32::PackFromContent() {
    auto text = qx::Resources::ReadText(std::string("items/") + itemListsName);
    if (!text) return std::nullopt;
    auto lists = FromJson(*text);
    if (!lists) return std::nullopt;
    return qx::PackFile(kPackKind, qx::PackHash(*text), lists->PackPayload());
}

// Reads the JSON text even when a pack will be used, because its hash decides whether the pack
// matches. A pack that is absent, made from other text or rejected by FromPackPayload leads to
// parsing the text already in hand; a missing JSON asset fails even if a pack exists.
std::unique_ptr<VIDItemListsV32> VIDItemListsV32::Load() {
    auto text = qx::Resources::ReadText(std::string("items/") + itemListsName);
    if (!text) {
        qx::log::Error(std::string("[ ItemSystem ] - asset ") + itemListsName + " is missing\n");
        return nullptr;
    }
    // The build's pack of this very file, else the file itself.
    if (auto payload = qx::ReadPack(PackName(), kPackKind, qx::PackHash(*text)))
        if (auto packed = FromPackPayload(*payload)) return packed;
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
    // The database asset contributes only this reference, which must name the lists asset that is
    // loaded next.
    if (!parsed || !parsed->is_object() || Str(*parsed, "autoVidLists") != VIDItemListsV32::itemListsName) {
        qx::log::Error(std::string("[ ItemSystem ] - asset ") + dbName + " does not name its lists asset\n");
        return nullptr;
    }
    auto db = std::make_unique<ItemDatabaseV32>();
    // May be null when the lists fail to load; the database is still returned, which is why its
    // methods test autoVidLists before use.
    db->autoVidLists = VIDItemListsV32::Load();
    return db;
}

// Looks at the id alone, whatever its kind, so the registry treats ids as shared across all kinds.
// False when no lists are attached, which lets callers use a true result as proof that the pointer
// is set.
bool ItemDatabaseV32::ItemExists(int id) const {
    if (!autoVidLists) return false;
    const auto& ids = autoVidLists->usedIDs;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Hands out the lowest unused positive id and registers it at once, so that the next call can't
// return it again. With 1, 2 and 4 in use it returns 3, then 5. Gaps left by deleted ids are
// filled first, so a new item can receive an id that once belonged to another.
int ItemDatabaseV32::GetNewID(ItemType IDType) {
    int candidate = 1;
    while (ItemExists(candidate)) ++candidate;
    AddID(candidate, IDType);
    return candidate;
}

// Appends to both vectors so that equal positions keep describing the same item. It doesn't look
// for duplicates; GetNewID and AddMissingIDs check with ItemExists before calling.
void ItemDatabaseV32::AddID(int id, ItemType type) {
    if (!autoVidLists) return;
    autoVidLists->usedIDs.push_back(id);
    autoVidLists->typesOfUsedIDs.push_back(type);
}

// Touches only the registry. The definition stays in its list, where lookup by name and random
// draws still reach it, while lookup by id no longer does.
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

// Position within the list of that kind, or -1 without a log entry if the id is unregistered, the
// kind has no list, or the list lacks the id.
int ItemDatabaseV32::GetItemIndex(int id, ItemType type) const {
    if (!ItemExists(id)) return -1;
    const DefinitionList* list = autoVidLists->ListOf(type);
    if (!list) return -1;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i]->itemID() == id) return static_cast<int>(i);
    return -1;
}

// Needs the registry and the list to agree: an id registered under another kind passes the first
// test but isn't found in this list, and ends in the same error as an unknown id. The result
// belongs to the list and must not be deleted.
ItemBase* ItemDatabaseV32::GetItem(int id, ItemType type) const {
    if (ItemExists(id)) {
        if (const DefinitionList* list = autoVidLists->ListOf(type))
            for (const auto& d : *list)
                if (d->itemID() == id) return d.get();
    }
    // Always written: a missing definition is an authoring fault, not a player's.
    qx::log::Error("Item of Type '" + ItemTypeName(type) + "' and of ID '" + std::to_string(id) + "' Does NOT exist");
    return nullptr;
}

// Goes straight to the list without consulting the registry, so it also finds definitions whose id
// isn't registered. If two share a name, the earlier one in the list is returned.
ItemBase* ItemDatabaseV32::GetItem(std::string_view itemName, ItemType type) const {
    if (autoVidLists)
        if (const DefinitionList* list = autoVidLists->ListOf(type))
            for (const auto& d : *list)
                if (d->itemName() == itemName) return d.get();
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
    // Relies on Range leaving out its upper bound: for 3 definitions the index is 0, 1 or 2. The
    // empty list was turned away above because it has no valid index.
    return (*list)[static_cast<size_t>(random.Range(0, static_cast<int>(list->size())))].get();
}

// Registers listed definitions whose id is unknown. An id already registered under a different
// kind counts as present and is left alone. When both repairs are wanted, RemoveExtraIDs should
// come first: if weapon 7 is registered as a pet, removal drops that entry and this then adds 7 as
// a weapon, whereas the reverse order leaves 7 unregistered.
void ItemDatabaseV32::AddMissingIDs() {
    if (!autoVidLists) return;
    for (const auto& ln : kLists)
        for (const auto& d : *autoVidLists->ListOf(ln.type))
            if (!ItemExists(d->itemID())) AddID(d->itemID(), ln.type);
}

// Drops registry entries that have no definition with that id in the list of their recorded kind.
// An entry whose kind has no list is dropped as well.
void ItemDatabaseV32::RemoveExtraIDs() {
    if (!autoVidLists) return;
    auto& ids = autoVidLists->usedIDs;
    auto& types = autoVidLists->typesOfUsedIDs;
    // Runs from the end so that erasing position i moves only entries already examined. The
    // decrement sits in the condition because the index is unsigned and could never fall below 0.
    for (size_t i = ids.size(); i-- > 0;) {
        const DefinitionList* list = autoVidLists->ListOf(types[i]);
        bool found = false;
        if (list)
            for (const auto& d : *list)
                if (d->itemID() == ids[i]) found = true;
        if (!found) {
            ids.erase(ids.begin() + static_cast<long>(i));
            types.erase(types.begin() + static_cast<long>(i));
        }
    }
}

// ---- utility ----------------------------------------------------------------------------------

namespace {
// Both pointers normally refer to the same lists object, so a change made through the database is
// seen by the subtype functions, which use lists directly.
struct CatalogueState {
    std::shared_ptr<ItemDatabaseV32> database;
    std::shared_ptr<VIDItemListsV32> lists;
};
CatalogueState& state() { return qx::Scene::Get().State<CatalogueState>(); }

// Makes an independent definition of the given kind and transfers the generic and the unique
// properties in turn. A null source gives null, so a failed lookup can be passed straight in.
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

// Fills only what is still absent, so a repeated call with both parts present loads nothing. If
// the database asset can't be read, the lists are loaded on their own: listing by kind or subtype
// then works, while lookups through the database give null.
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

// Replaces both parts with the given lists and reads no asset. Raw pointers obtained earlier from
// the utility dangle afterwards unless somebody else still shares the old lists.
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

// Name and kind must both match, so subtypes of different kinds can share a name. The pointer
// leads into the subtypes vector and is valid only until that vector changes or the lists are
// replaced.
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

// Draws a position, not a distinct id: in [4, 4, 9] the id 4 occupies two of the three positions.
// The drawn id is then resolved by GetItem, so one without a registered definition logs an error
// and gives null. An empty subtype returns before a random number is used.
ItemBase* ItemSystemUtility::DrawFromSubtype(const ItemSubtypeV25& st) {
    if (st.itemIDs.empty()) return nullptr;
    int id = st.itemIDs[static_cast<size_t>(SharedRandom().Range(0, static_cast<int>(st.itemIDs.size())))];
    auto* db = itemDatabase();
    return db ? db->GetItem(id, st.type) : nullptr;
}

// Returns a pointer into the caller's vector, so the result must not outlive it; null only for an
// empty vector.
const std::string* ItemSystemUtility::DrawName(const std::vector<std::string>& names) {
    if (names.empty()) return nullptr;
    return &names[static_cast<size_t>(SharedRandom().Range(0, static_cast<int>(names.size())))];
}

std::unique_ptr<ItemBase> ItemSystemUtility::GetRandomItemCopy(std::string_view subtypeName, ItemType mainType) {
    auto fresh = NewDefinitionOf(mainType);
    if (!fresh) return nullptr;
    const ItemSubtypeV25* st = FindSubtype(subtypeName, mainType);
    // An unknown subtype yields a new definition with nothing copied into it, not null. Null means
    // that the kind can't be created, the subtype is empty, or the drawn id has no definition, so
    // a non-null result alone doesn't prove that an item was drawn.
    if (!st) return fresh;
    ItemBase* src = DrawFromSubtype(*st);
    if (!src) return nullptr;
    fresh->UpdateGenericProperties(*src);
    fresh->UpdateUniqueProperties(*src);
    return fresh;
}

// Copies the whole list in its own order; an unknown kind or absent lists give an empty vector.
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
    // No null test on vidLists is needed here, since FindSubtype can return a subtype only when
    // the lists exist.
    const DefinitionList* list = vidLists()->ListOf(mainType);
    if (!list) return out;
    // Results follow the order of the definition list, not that of itemIDs. With itemIDs [5, 2]
    // and definitions 1, 2, 5, 9 it returns 2 then 5 and stops before 9, as the count is reached.
    // Ids without a definition simply make the result shorter.
    for (const auto& d : *list) {
        if (std::find(st->itemIDs.begin(), st->itemIDs.end(), d->itemID()) == st->itemIDs.end()) continue;
        out.push_back(CopyOf(d.get(), mainType));
        if (out.size() >= st->itemIDs.size()) break;
    }
    return out;
}

std::vector<std::unique_ptr<ItemBase>> ItemSystemUtility::GetAllSubtypeItems(
    ItemType mainType, const std::vector<std::string>& subtypesToCheck) {
    if (subtypesToCheck.empty()) return {};
    // Picks one name at random and returns the items of that subtype alone, not the union of all
    // the names given. The pointer can't be null because an empty vector has already returned.
    return GetAllSubtypeItems(*DrawName(subtypesToCheck), mainType);
}

// Gives the catalogue's own definition, so a change made through the pointer shows up in later
// lookups and copies. Use GetItemCopy for an item that will be altered.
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
// Unlike the copying counterpart, an unknown subtype gives null here.
ItemBase* ItemSystemUtility::GetRandomItemOriginal(std::string_view subtypeName, ItemType mainType) {
    const ItemSubtypeV25* st = FindSubtype(subtypeName, mainType);
    return st ? DrawFromSubtype(*st) : nullptr;
}

}  // namespace ItemSystem
