// The few fixed table values the profile and the item model stand on: grade limits, the
// main-value formulas of equipment, the talent table and the stage counts per chapter. The
// full game tables live with the other data tables; these copies hold only what the profile
// needs to be used and tested on its own.
#pragma once

#include <array>

namespace ProfileTables {

// ---- kind codes of owned items and the equipped states ------------------------------------
inline constexpr int ITEM_TYPE_EQUIPMENT_WEAPON = 100000;
inline constexpr int ITEM_TYPE_EQUIPMENT_ARMOR = 100001;
inline constexpr int ITEM_TYPE_EQUIPMENT_ACCESSORY = 100002;
inline constexpr int ITEM_TYPE_EQUIPMENT_PET = 100003;
inline constexpr int ITEM_TYPE_EQUIPMENT_SMARTWATCH = 100004;
inline constexpr int ITEM_TYPE_EQUIPMENT_BALL = 100005;
inline constexpr int ITEM_TYPE_EQUIPMENT_BODY_SKIN = 100006;
inline constexpr int ITEM_TYPE_EQUIPMENT_HEAD_SKIN = 100007;
inline constexpr int ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN = 100008;
inline constexpr int ITEM_TYPE_OLD_ACHIVEMENT = 100000000;
inline constexpr int ITEM_TYPE_COIN = 0;

inline constexpr int UNEQUIPED = 0;
inline constexpr int EQUIPED = 1;
inline constexpr int EQUIPED_LEFT = 10;
inline constexpr int EQUIPED_RIGHT = 20;
inline constexpr int ITEM_SORT_SLOT = 0;

inline constexpr std::array<int, 6> GRADE_MAX_LEVEL{20, 25, 30, 40, 50, 60};

// Subtype count of a kind code (the stride of its catalogue ids); 0 for any other code.
constexpr int SubtypeCountOfKind(int kind) {
    switch (kind) {
        case ITEM_TYPE_EQUIPMENT_WEAPON: return 6;
        case ITEM_TYPE_EQUIPMENT_ARMOR: return 4;
        case ITEM_TYPE_EQUIPMENT_ACCESSORY: return 4;
        case ITEM_TYPE_EQUIPMENT_PET: return 6;
        case ITEM_TYPE_EQUIPMENT_SMARTWATCH: return 4;
        case ITEM_TYPE_EQUIPMENT_BALL: return 4;
        case ITEM_TYPE_EQUIPMENT_BODY_SKIN: return 12;
        case ITEM_TYPE_EQUIPMENT_HEAD_SKIN: return 18;
        case ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN: return 3;
        default: return 0;
    }
}
constexpr bool IsCostumeKind(int kind) {
    return kind == ITEM_TYPE_EQUIPMENT_BODY_SKIN || kind == ITEM_TYPE_EQUIPMENT_HEAD_SKIN ||
           kind == ITEM_TYPE_EQUIPMENT_FACE_ACC_SKIN;
}

// ---- main value of equipment: c * n + b by zero-based grade ---------------------------------
enum class AccTarget { Monster = 0, Block = 1, ALL = 2, Boss = 3 };
int WEAPON_GRADE_UPGRADE_DAMAGE(int grade, int level);
int ARMOR_GRADE_UPGRADE_HP(int grade, int level);
int ACC_GRADE_UPGRADE_DAMAGE(AccTarget target, int grade, int level);
int PET_GRADE_UPGRADE_DAMAGE(int grade, int level);
int SMART_WATCH_GRADE_UPGRADE_HP(int grade, int level);
int STAR_BALL_GRADE_UPGRADE_DAMAGE(int grade, int level);

// ---- talents ---------------------------------------------------------------------------------
inline constexpr int TALENT_SLOT_MAX_COUNT = 9;
inline constexpr std::array<int, 9> TALENTS_MAX_LEVEL{10, 10, 10, 10, 10, 10, 10, 10, 1};
inline constexpr int TALENT_NANOCORE_BASE = 100;
inline constexpr int TALENT_POWER_BASE = 25;
inline constexpr float TALENT_REPAIR_BASE = 0.03f;
inline constexpr std::array<int, 81> TALENT_LEARNING_ORDER{
    8, 0, 2, 1, 3, 0, 1, 3, 6,  //
    4, 5, 2, 4, 7, 6, 3, 5, 1,  //
    0, 2, 3, 6, 1, 0, 2, 4, 0,  //
    1, 7, 3, 4, 5, 6, 0, 6, 5,  //
    7, 1, 2, 5, 4, 7, 0, 1, 3,  //
    4, 5, 6, 7, 2, 4, 7, 5, 5,  //
    2, 6, 7, 3, 0, 4, 6, 7, 2,  //
    1, 5, 6, 7, 0, 1, 2, 3, 4,  //
    0, 1, 2, 3, 4, 5, 6, 7, 3};

// ---- stage counts per chapter index (entries 11 to 15 belong to no chapter) -----------------
inline constexpr std::array<int, 16> StageMaxCount{10, 30, 30, 15, 30, 30, 15, 13, 30, 15, 30, 30, 15, 30, 30, 15};

// ---- the devil's bargain HP price the star ball's reduction is shown against -------------
inline constexpr float DEVIL_SKILL_HP_MINUS = 0.2f;

}  // namespace ProfileTables
