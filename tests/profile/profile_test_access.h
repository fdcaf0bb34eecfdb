// Reaches the profile's kept values directly, for tests that set up a state no player path
// reaches on its own: an equipped stat without its item, a cache emptied as a fresh start
// finds it, a run flag without the lobby that reads it.
#pragma once

#include <array>
#include <cstdint>

#include "profile/DB_PlayerGameData.h"

// Hands out references to the profile's own fields. Assigning through one changes that field
// alone: no setter runs, so nothing is stored under the player's key, no screen is refreshed and
// no limit is applied. Use it to arrange a state, then check the result through the profile's
// public methods.
struct DB_PlayerGameData_TestAccess {
    explicit DB_PlayerGameData_TestAccess(DB_PlayerGameData& profile) : p(profile) {}
    // Bound to one profile for the accessor's whole life. Build a new accessor from profile()
    // after a Restart() instead of keeping one across it.
    DB_PlayerGameData& p;

    // Each return type must match its field exactly, since a non-const reference does not bind to
    // a field of another type. Changing a field's type in the profile therefore stops the build
    // here until the accessor follows.
    int& Base_User_HP_MAX() { return p.Base_User_HP_MAX_; }
    int& Equip_Item_Weapon_Type() { return p.Equip_Item_Weapon_Type_; }
    int& Equip_Item_SmartWatch_Target_Count() { return p.Equip_Item_SmartWatch_Target_Count_; }
    int& Equip_Item_SmartWatch_Target() { return p.Equip_Item_SmartWatch_Target_; }
    int& Equip_Item_SmartWatch_AttackOption() { return p.Equip_Item_SmartWatch_AttackOption_; }
    int& Equip_Item_Ball_Option() { return p.Equip_Item_Ball_Option_; }
    int& Equip_Item_Head_Skin_Type() { return p.Equip_Item_Head_Skin_Type_; }
    float& Equip_Item_Weapon_Damage() { return p.Equip_Item_Weapon_Damage_; }
    float& Equip_Item_Weapon_DamagePer() { return p.Equip_Item_Weapon_DamagePer_; }
    float& Equip_Item_Weapon_CriticalRate() { return p.Equip_Item_Weapon_CriticalRate_; }
    float& Equip_Item_Weapon_InstantDeathPer() { return p.Equip_Item_Weapon_InstantDeathPer_; }
    float& Equip_Item_Weapon_DamageMultiplier() { return p.Equip_Item_Weapon_DamageMultiplier_; }
    float& Equip_Item_Armor_HP() { return p.Equip_Item_Armor_HP_; }
    float& Equip_Item_Armor_Dash_CooldownTIme_Reduce() { return p.Equip_Item_Armor_Dash_CooldownTIme_Reduce_; }
    float& Equip_Item_Armor_Dash_Distance() { return p.Equip_Item_Armor_Dash_Distance_; }
    float& Equip_Item_Armor_RecoveryItemEffect() { return p.Equip_Item_Armor_RecoveryItemEffect_; }
    float& Equip_Item_Armor_Max_HP_Per() { return p.Equip_Item_Armor_Max_HP_Per_; }
    // The four reflection flags are separate fields, so a test can switch on one element and leave
    // the others as they were.
    bool& Equip_Item_Armor_ISFireReflectionDamage() { return p.Equip_Item_Armor_ISFireReflectionDamage_; }
    bool& Equip_Item_Armor_ISIceReflectionDamage() { return p.Equip_Item_Armor_ISIceReflectionDamage_; }
    bool& Equip_Item_Armor_ISLightningReflectionDamage() { return p.Equip_Item_Armor_ISLightningReflectionDamage_; }
    bool& Equip_Item_Armor_ISPoisonReflectionDamage() { return p.Equip_Item_Armor_ISPoisonReflectionDamage_; }
    float& Equip_Item_Acc_Block_Damage() { return p.Equip_Item_Acc_Block_Damage_; }
    float& Equip_Item_Acc_Monster_Damage() { return p.Equip_Item_Acc_Monster_Damage_; }
    float& Equip_Item_Acc_Boss_Damage() { return p.Equip_Item_Acc_Boss_Damage_; }
    float& Equip_Item_Acc_CriticalPer() { return p.Equip_Item_Acc_CriticalPer_; }
    float& Equip_Item_Acc_Max_HP_Per() { return p.Equip_Item_Acc_Max_HP_Per_; }
    float& Equip_Item_Acc_Add_BattleGetCoinPer() { return p.Equip_Item_Acc_Add_BattleGetCoinPer_; }
    float& Equip_Item_SmartWatch_HP() { return p.Equip_Item_SmartWatch_HP_; }
    float& Equip_Item_SmartWatch_Option_Value() { return p.Equip_Item_SmartWatch_Option_Value_; }
    float& Equip_Item_Ball_Option_Value() { return p.Equip_Item_Ball_Option_Value_; }
    float& Equip_Item_Ball_Devil_Skill_HP_Minus() { return p.Equip_Item_Ball_Devil_Skill_HP_Minus_; }

    // Setting this changes the flag without running any load.
    bool& isLoaded() { return p.isLoaded_; }
    bool& isContinueGamePlaying() { return p.isContinueGamePlaying_; }
    // The lazily read caches: -1 (or 1 for the talent total) until the first read.
    int& user_gem() { return p.user_gem_; }
    int& user_coin() { return p.user_coin_; }
    // 64 bits wide, because experience goes past the 32-bit range; the tests use 3,000,000,000.
    int64_t& user_exp() { return p.user_exp_; }
    // A test that wants the talents rebuilt puts -1 here before it calls LoadTalent().
    int& user_talent_total_level() { return p.user_talent_total_level_; }
    // The index is the talent number, 0 to 8, as in getTalentLevel(). A level written here skips
    // the 0 to 10 limit that setTalentLevel() applies.
    std::array<int, 9>& user_talents() { return p.user_talents_; }
    int& tutorialRewardCount() { return p.tutorialRewardCount_; }
    // Changes the seed alone; the counts of draws already used stay where they are.
    int& playRandomSeed() { return p.playRandomSeed_; }
};
using ProfileState = DB_PlayerGameData_TestAccess;
