// The item catalogue: the per-kind definition lists asset ("VIDItemListsV32"), the database
// asset that answers lookups and keeps the id registry ("ItemDatabaseV32"), and the static
// utility that loads both once per scene and hands out copies (or the catalogue's own
// definitions) by id, name, kind, subtype or at random. Both assets are JSON files under
// content/items/.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene.h"
#include "profile/ItemSystem.h"

namespace qx {
class Random;
}

namespace ItemSystem {

struct ItemSubtypeV25 {
    ItemSubtypeV25() = default;
    ItemSubtypeV25(std::string subtypeName, ItemType subtype) : name(std::move(subtypeName)), type(subtype) {}
    std::string name;
    ItemType type = ItemType::ItemWeapon;
    std::vector<int> itemIDs;
};

struct ItemTypeGroup {
    ItemTypeGroup(std::string groupName, ItemType defaultType) : name(std::move(groupName)), types{defaultType} {}
    std::string name;
    std::vector<ItemType> types;
};

using DefinitionList = std::vector<std::unique_ptr<ItemBase>>;

class VIDItemListsV32 {
public:
    static constexpr const char* itemListsName = "VIDItemListsV32";

    DefinitionList autoItemWeapon, autoItemArmor, autoItemPet, autoItemAcc, autoItemSkin, autoItemEtc,
        autoItemSmartWatch, autoItemBall, autoItemHeadSkin, autoItemFaceAccSkin;
    std::vector<int> usedIDs;
    std::vector<ItemType> typesOfUsedIDs;
    std::vector<ItemSubtypeV25> subtypes;
    std::vector<ItemTypeGroup> typeGroups;

    // The list a kind is kept in; null for ItemACC and values outside the enumeration.
    DefinitionList* ListOf(ItemType type);
    const DefinitionList* ListOf(ItemType type) const;

    // Reads the asset's JSON text. A definition whose class fields do not fit its list, or an
    // entry that is no object, is skipped with a log line; nothing throws.
    static std::unique_ptr<VIDItemListsV32> FromJson(std::string_view text, std::string* problem = nullptr);
    // Loads "items/VIDItemListsV32" from the content folder; null (and a log line) when missing.
    // The build's pack of the asset (engine/data_pack.h) is read instead while it was made from
    // the asset as it is.
    static std::unique_ptr<VIDItemListsV32> Load();

    // The pack: the lists in binary form, field by field as FromJson reads them. A payload that
    // is short, damaged or holds a definition that does not fit its list gives null.
    std::string PackPayload() const;
    static std::unique_ptr<VIDItemListsV32> FromPackPayload(std::string_view payload);
    static std::string PackName();
    // The pack file as the content folder's asset gives it; nothing when the asset is missing
    // or unreadable.
    static std::optional<std::string> PackFromContent();
};

class ItemDatabaseV32 {
public:
    static constexpr const char* dbName = "ItemDatabaseV32";

    std::shared_ptr<VIDItemListsV32> autoVidLists;

    // Loads the database asset and, as it becomes active, the lists asset it names.
    static std::unique_ptr<ItemDatabaseV32> Load();

    bool ItemExists(const ItemBase& item) const { return ItemExists(item.itemID()); }
    bool ItemExists(int id) const;
    int GetNewID(ItemType IDType);
    void AddID(int id, ItemType type);
    void DeleteID(const ItemBase& item) { DeleteID(item.itemID()); }
    void DeleteID(int id);
    int GetItemIndex(const ItemBase& item) const { return GetItemIndex(item.itemID(), item.itemType()); }
    int GetItemIndex(int id, ItemType type) const;
    ItemBase* GetItem(int id, ItemType type) const;
    ItemBase* GetItem(std::string_view itemName, ItemType type) const;
    ItemBase* GetRandomItem(ItemType type, qx::Random& random) const;
    void ValidateDatabase() { AddMissingIDs(); }
    void AddMissingIDs();
    void RemoveExtraIDs();
};

// Loads the catalogue once per scene and hands out definitions. Copies are new objects the
// caller owns; the Original forms return the catalogue's own definitions. As a component it
// loads the catalogue when its object wakes, so a scene can have it ready before first use.
class ItemSystemUtility : public qx::Behaviour {
public:
    void Awake() override { LoadItemDatabase(); }

    static ItemDatabaseV32* itemDatabase();
    static VIDItemListsV32* vidLists();
    static void LoadItemDatabase();
    // Installs a catalogue built in code (tests use a small fixture).
    static void Install(std::shared_ptr<VIDItemListsV32> lists);

    static std::unique_ptr<ItemBase> GetItemCopy(int id, ItemType type);
    static std::unique_ptr<ItemBase> GetItemCopy(std::string_view itemName, ItemType type);
    static std::unique_ptr<ItemBase> GetRandomItemCopy(ItemType type);
    static std::unique_ptr<ItemBase> GetRandomItemCopy(std::string_view subtypeName, ItemType mainType);

    // Every definition of a kind as copies, in list order; empty for a kind without a list.
    static std::vector<std::unique_ptr<ItemBase>> GetAllTypeItems(ItemType type);
    static std::vector<std::unique_ptr<ItemBase>> GetAllSubtypeItems(std::string_view subtypeName, ItemType mainType);
    static std::vector<std::unique_ptr<ItemBase>> GetAllSubtypeItems(ItemType mainType,
                                                                     const std::vector<std::string>& subtypesToCheck);

    static ItemBase* GetItemOriginal(int id, ItemType type);
    static ItemBase* GetItemOriginal(std::string_view itemName, ItemType type);
    static ItemBase* GetRandomItemOriginal(ItemType type);
    static ItemBase* GetRandomItemOriginal(std::string_view subtypeName, ItemType mainType);

    // ---- typed forms ---------------------------------------------------------------------
    // Copies as a new T: the common fields always, T's own fields when the source is a T.
    // The Original forms return the catalogue's definition when it is a T, else null.
    template <class T>
    static std::unique_ptr<T> GetItemCopy(int id, ItemType type) {
        return CopyAs<T>(GetItemOriginal(id, type));
    }
    template <class T>
    static std::unique_ptr<T> GetItemCopy(std::string_view itemName, ItemType type) {
        return CopyAs<T>(GetItemOriginal(itemName, type));
    }
    template <class T>
    static std::unique_ptr<T> GetRandomItemCopy(ItemType type) {
        return CopyAs<T>(GetRandomItemOriginal(type));
    }
    // A subtype name that the kind lacks gives a new, empty T; a listed id the catalogue lacks
    // gives null.
    template <class T>
    static std::unique_ptr<T> GetRandomItemCopy(std::string_view subtypeName, ItemType mainType) {
        static_assert(std::is_base_of_v<ItemBase, T>, "definitions derive from ItemBase");
        const ItemSubtypeV25* st = FindSubtype(subtypeName, mainType);
        if (!st) return std::make_unique<T>();
        return CopyAs<T>(DrawFromSubtype(*st));
    }
    // Draws one of the names first; an empty name list gives null.
    template <class T>
    static std::unique_ptr<T> GetRandomItemCopy(ItemType mainType, const std::vector<std::string>& subtypesToCheck) {
        const std::string* name = DrawName(subtypesToCheck);
        return name ? GetRandomItemCopy<T>(*name, mainType) : nullptr;
    }
    template <class T>
    static std::vector<std::unique_ptr<T>> GetAllTypeItems(ItemType type) {
        std::vector<std::unique_ptr<T>> out;
        auto* lists = vidLists();
        const DefinitionList* list = lists ? lists->ListOf(type) : nullptr;
        if (!list) return out;
        for (const auto& d : *list) out.push_back(CopyAs<T>(d.get()));
        return out;
    }
    // The subtype's definitions in list order, stopping once every listed id is found.
    template <class T>
    static std::vector<std::unique_ptr<T>> GetAllSubtypeItems(std::string_view subtypeName, ItemType mainType) {
        std::vector<std::unique_ptr<T>> out;
        const ItemSubtypeV25* st = FindSubtype(subtypeName, mainType);
        if (!st || st->itemIDs.empty()) return out;
        const DefinitionList* list = vidLists()->ListOf(mainType);
        if (!list) return out;
        for (const auto& d : *list) {
            if (!Lists(st->itemIDs, d->itemID())) continue;
            out.push_back(CopyAs<T>(d.get()));
            if (out.size() >= st->itemIDs.size()) break;
        }
        return out;
    }
    template <class T>
    static std::vector<std::unique_ptr<T>> GetAllSubtypeItems(ItemType mainType,
                                                              const std::vector<std::string>& subtypesToCheck) {
        const std::string* name = DrawName(subtypesToCheck);
        return name ? GetAllSubtypeItems<T>(*name, mainType) : std::vector<std::unique_ptr<T>>{};
    }
    template <class T>
    static T* GetItemOriginal(int id, ItemType type) {
        return dynamic_cast<T*>(GetItemOriginal(id, type));
    }
    template <class T>
    static T* GetItemOriginal(std::string_view itemName, ItemType type) {
        return dynamic_cast<T*>(GetItemOriginal(itemName, type));
    }
    template <class T>
    static T* GetRandomItemOriginal(ItemType type) {
        return dynamic_cast<T*>(GetRandomItemOriginal(type));
    }
    template <class T>
    static T* GetRandomItemOriginal(std::string_view subtypeName, ItemType mainType) {
        return dynamic_cast<T*>(GetRandomItemOriginal(subtypeName, mainType));
    }
    template <class T>
    static T* GetRandomItemOriginal(ItemType mainType, const std::vector<std::string>& subtypesToCheck) {
        const std::string* name = DrawName(subtypesToCheck);
        return name ? GetRandomItemOriginal<T>(*name, mainType) : nullptr;
    }

    // Narrowing forms: the copy as the definition class T (null when the source is of another class).
    template <class T>
    static std::unique_ptr<T> GetItemCopyAs(int id, ItemType type) {
        return Narrow<T>(GetItemCopy(id, type));
    }
    template <class T>
    static std::vector<std::unique_ptr<T>> GetAllTypeItemsAs(ItemType type) {
        std::vector<std::unique_ptr<T>> out;
        for (auto& d : GetAllTypeItems(type))
            if (auto t = Narrow<T>(std::move(d))) out.push_back(std::move(t));
        return out;
    }

private:
    template <class T>
    static std::unique_ptr<T> Narrow(std::unique_ptr<ItemBase> p) {
        if (auto* t = dynamic_cast<T*>(p.get())) {
            p.release();
            return std::unique_ptr<T>(t);
        }
        return nullptr;
    }
    template <class T>
    static std::unique_ptr<T> CopyAs(const ItemBase* src) {
        static_assert(std::is_base_of_v<ItemBase, T>, "definitions derive from ItemBase");
        if (!src) return nullptr;
        auto t = std::make_unique<T>();
        t->UpdateGenericProperties(*src);
        t->UpdateUniqueProperties(*src);
        return t;
    }
    static bool Lists(const std::vector<int>& ids, int id);
    static const ItemSubtypeV25* FindSubtype(std::string_view name, ItemType type);
    // The definition of an id drawn from the subtype; null when it has none or the catalogue
    // lacks the id.
    static ItemBase* DrawFromSubtype(const ItemSubtypeV25& st);
    // One name drawn from the list; null for an empty list.
    static const std::string* DrawName(const std::vector<std::string>& names);
};

// A definition placed on a scene object by hand (a showcase or a test stand); the game's flows
// never read it.
class ItemContainer : public qx::Behaviour {
public:
    std::unique_ptr<ItemBase> item;
};

// A marker component for the objects that equipment is built on; it carries nothing.
class EquipmentCreate : public qx::Behaviour {};

}  // namespace ItemSystem
