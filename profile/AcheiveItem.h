// The small records that carry items between tables, the profile, the screens and the stored
// forms: the reward record and its JSON form, the costume-shop entry, and the stored and
// server forms of an owned item. Reading JSON never throws: a malformed text gives nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AcheiveItem {
    int acheiveItemType = 0;     // the reward kind
    int acheiveItemSubType = 0;  // the code within the kind
    int value = 0;
    AcheiveItem() = default;
    AcheiveItem(int _acheiveItemType, int _acheiveItemSubType, int _value)
        : acheiveItemType(_acheiveItemType), acheiveItemSubType(_acheiveItemSubType), value(_value) {}
    AcheiveItem Clone() const { return *this; }
    bool operator==(const AcheiveItem&) const = default;
};

// The JSON form; its member names are shifted against the record: "ItemType" holds the kind
// and "acheiveItemType" the code within the kind.
struct AcheiveItem_Json {
    int ItemType = 0;
    int acheiveItemType = 0;
    int value = 0;
    AcheiveItem_Json() = default;
    AcheiveItem_Json(int _ItemType, int _acheiveItemType, int _value)
        : ItemType(_ItemType), acheiveItemType(_acheiveItemType), value(_value) {}
    AcheiveItem_Json Clone() const { return *this; }

    static AcheiveItem_Json From(const AcheiveItem& a) { return {a.acheiveItemType, a.acheiveItemSubType, a.value}; }
    AcheiveItem ToRecord() const { return {ItemType, acheiveItemType, value}; }
};

struct DB_Item_Skin {
    int skinType = 0;
    int skinPurchaseStatus = 0;
    int skinItemID = 0;
    DB_Item_Skin() = default;
    DB_Item_Skin(int _skinType, int _skinPurchaseStatus, int _skinItemID)
        : skinType(_skinType), skinPurchaseStatus(_skinPurchaseStatus), skinItemID(_skinItemID) {}
    DB_Item_Skin Clone() const { return *this; }
};

// One owned item as stored ("T", "E", "G", "C", "U"); -1 marks a member missing from the text.
struct DB_Equipment_Json {
    int T = -1, E = -1, G = -1, C = -1, U = -1;
    bool operator==(const DB_Equipment_Json&) const = default;
};
struct DB_Server_Equipment_Json : DB_Equipment_Json {};

namespace ProfileJson {

// Compact JSON, members in declaration order.
std::string WriteRewards(const std::vector<AcheiveItem>& items);
std::optional<std::vector<AcheiveItem>> ReadRewards(std::string_view text);
std::string WriteEquipment(const std::vector<DB_Equipment_Json>& records);
std::optional<std::vector<DB_Equipment_Json>> ReadEquipment(std::string_view text);
std::string WriteInts(const std::vector<int>& values);
std::optional<std::vector<int>> ReadInts(std::string_view text);

}  // namespace ProfileJson
