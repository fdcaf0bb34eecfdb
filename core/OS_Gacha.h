// The treasure-box draw: turns a box opening or an equipment reward code into an owned item.
// A box draws category, code and grade from the box weights on the normal-box stream; an item
// code 20000-20999 names them by its digits and draws only the digits left open (0, or a
// hundreds digit 9) from the premium-box stream. Both streams are the profile's seeded ones,
// so the same openings give the same items after a restart. Reached through OS_Support's
// callers as free functions.
#pragma once

#include <memory>
#include <optional>

class SC_EquipmentItem;

namespace OS_Gacha {

// Category index (0 weapon ... 5 ball), one-based code and grade of a drawn item.
struct Drawn {
    int category = 0;
    int code = 1;
    int grade = 1;
};

bool IsBoxKind(int kind);
bool IsPremiumBox(int kind);
// How many codes a category has (6 weapons and pets, 4 of the others); 0 for no category.
int CodeCount(int categoryIndex);
// The equipment item type of a category index (DB_Item.ITEM_TYPE_EQUIPMENT_...).
int ItemTypeOfCategory(int categoryIndex);

// Draws without granting; empty for a kind that names no item (nothing drawn, nothing counted).
std::optional<Drawn> Draw(int kind);

// Draws and grants; null for a kind that names no item.
std::shared_ptr<SC_EquipmentItem> GetGachaItem(int _gachaType, bool isAddInventory);
std::shared_ptr<SC_EquipmentItem> GetEquipmentItem(int _itemType, int _itemGrade, int _itemCode, bool isAddInventory);

}  // namespace OS_Gacha
