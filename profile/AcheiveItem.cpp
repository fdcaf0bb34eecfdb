/*
 * Turns reward records, owned items and plain integers into compact JSON arrays and back. The
 * writers build an array element by element and dump it; the readers parse, check the shape and
 * return either the complete list or nullopt. IntMember does the member checks for both object
 * readers.
 */
#include "profile/AcheiveItem.h"

#include <limits>

#include "engine/net/wire_json.h"

namespace ProfileJson {
namespace {

using qx::net::Json;

// A member that is missing, not an integer, or outside int32 reads as -1 / is refused.
bool IntMember(const Json& o, const char* k, int& out, bool required) {
    // An absent optional member counts as success and leaves out untouched, so the caller's
    // initial value stands: 0 in a reward, -1 in an owned item.
    auto it = o.find(k);
    if (it == o.end()) return !required;
    if (!it->is_number_integer()) return false;
    // Read wide first so the range test sees the real number: 3000000000 is refused, not wrapped
    // to a negative int.
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::string WriteRewards(const std::vector<AcheiveItem>& items) {
    Json arr = Json::array();
    for (const auto& a : items) {
        // The conversion does the name shift: a record of kind 3, code 7, value 20 is written with
        // ItemType 3 and acheiveItemType 7.
        AcheiveItem_Json j = AcheiveItem_Json::From(a);
        Json o = Json::object();
        o["ItemType"] = j.ItemType;
        o["acheiveItemType"] = j.acheiveItemType;
        o["value"] = j.value;
        arr.push_back(std::move(o));
    }
    return qx::net::DumpCompact(arr);
}

std::optional<std::vector<AcheiveItem>> ReadRewards(std::string_view text) {
    auto parsed = qx::net::ParseJson(text);
    // An empty array is valid and gives an empty list; nullopt is kept for text that can't be
    // used.
    if (!parsed || !parsed->is_array()) return std::nullopt;
    std::vector<AcheiveItem> out;
    for (const Json& e : *parsed) {
        if (!e.is_object()) return std::nullopt;
        AcheiveItem_Json j;
        // One bad member refuses the whole text, so a caller never gets part of a list.
        if (!IntMember(e, "ItemType", j.ItemType, false) || !IntMember(e, "acheiveItemType", j.acheiveItemType, false) ||
            !IntMember(e, "value", j.value, false))
            return std::nullopt;
        out.push_back(j.ToRecord());
    }
    return out;
}

std::string WriteEquipment(const std::vector<DB_Equipment_Json>& records) {
    Json arr = Json::array();
    for (const auto& r : records) {
        Json o = Json::object();
        o["T"] = r.T;
        o["E"] = r.E;
        o["G"] = r.G;
        o["C"] = r.C;
        o["U"] = r.U;
        arr.push_back(std::move(o));
    }
    return qx::net::DumpCompact(arr);
}

std::optional<std::vector<DB_Equipment_Json>> ReadEquipment(std::string_view text) {
    auto parsed = qx::net::ParseJson(text);
    if (!parsed || !parsed->is_array()) return std::nullopt;
    std::vector<DB_Equipment_Json> out;
    for (const Json& e : *parsed) {
        if (!e.is_object()) return std::nullopt;
        DB_Equipment_Json r;
        if (!IntMember(e, "T", r.T, false) || !IntMember(e, "E", r.E, false) || !IntMember(e, "G", r.G, false) ||
            !IntMember(e, "C", r.C, false) || !IntMember(e, "U", r.U, false))
            return std::nullopt;
        out.push_back(r);
    }
    return out;
}

std::string WriteInts(const std::vector<int>& values) {
    Json arr = Json::array();
    for (int v : values) arr.push_back(v);
    return qx::net::DumpCompact(arr);
}

std::optional<std::vector<int>> ReadInts(std::string_view text) {
    auto parsed = qx::net::ParseJson(text);
    if (!parsed || !parsed->is_array()) return std::nullopt;
    std::vector<int> out;
    for (const Json& e : *parsed) {
        // No defaults here: an element that isn't an integer, such as null or 1.5, refuses the
        // array.
        if (!e.is_number_integer()) return std::nullopt;
        auto v = e.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        out.push_back(static_cast<int>(v));
    }
    return out;
}

}  // namespace ProfileJson
