// The talent table: the nine talents with their maximum levels, icons and per-level base
// values, the fixed order in which successive upgrades raise them, and the coin price of the
// next upgrade. The profile stores only the number of upgrades bought.
#pragma once

#include <array>

class DB_Talent {
public:
    enum TALENT_TYPE {
        USER_TALENT_NANOCORE = 0,
        USER_TALENT_POWER = 1,
        USER_TALENT_CHARGE = 2,
        USER_TALENT_EVASION = 3,
        USER_TALENT_BOOSTER = 4,
        USER_TALENT_ENERGE = 5,
        USER_TALENT_REPAIR = 6,
        USER_TALENT_SUPPLY = 7,
        USER_TALENT_BLESSING = 8,
    };

    static constexpr int TALENT_SLOT_MAX_COUNT = 9;
    static constexpr std::array<int, 9> TALENTS_MAX_LEVEL{10, 10, 10, 10, 10, 10, 10, 10, 1};
    static constexpr std::array<const char*, 9> arAtalsIconOrderTalents{
        "Atlas/Atlas_UI",    "Atlas/Atlas_UI",    "Atlas/Atlas_UI",    "Atlas/Atlas_UI_02", "Atlas/Atlas_UI",
        "Atlas/Atlas_UI",    "Atlas/Atlas_UI_02", "Atlas/Atlas_UI_02", "Atlas/Atlas_UI_02"};
    static constexpr std::array<const char*, 9> arSpriteIconOrderTalents{
        "main_icon_skill_health",    "main_icon_skill_strength", "main_icon_skill_recovery",
        "main_icon_evation",         "main_icon_skill_speed",    "main_icon_skill_vitalspot",
        "main_icon_tool_stat",       "main_icon_hour_reward",    "main_icon_bless"};

    static constexpr int TALENT_NANOCORE_BASE = 100;
    static constexpr int TALENT_POWER_BASE = 25;
    static constexpr int TALENT_CHARGE_BASE = 50;
    static constexpr float TALENT_EVASION_BASE = 0.005f;
    static constexpr float TALENT_BOOSTER_BASE = 0.01f;
    static constexpr int TALENT_ENERGE_BASE = 50;
    static constexpr int TALENT_ENERGE_PLUS = 50;
    static constexpr float TALENT_REPAIR_BASE = 0.03f;
    static constexpr int TALENT_NBLESSING_BASE = 1;

    static constexpr int TALENTS_ALL_UPGRADE_COMPLETE = 81;
    static constexpr int TALENT_NOT_ENOUGH_UPGRADE_LEVEL = 99999998;
    static constexpr int TALENT_ALL_UPGRADES_COMPLETE = 99999999;

    // Upgrade number n (1 to 81) raises the talent at position n - 1.
    static constexpr std::array<int, 81> TALENT_LEARNING_ORDER{
        8, 0, 2, 1, 3, 0, 1, 3, 6,  // 1 to 9
        4, 5, 2, 4, 7, 6, 3, 5, 1,  // 10 to 18
        0, 2, 3, 6, 1, 0, 2, 4, 0,  // 19 to 27
        1, 7, 3, 4, 5, 6, 0, 6, 5,  // 28 to 36
        7, 1, 2, 5, 4, 7, 0, 1, 3,  // 37 to 45
        4, 5, 6, 7, 2, 4, 7, 5, 5,  // 46 to 54
        2, 6, 7, 3, 0, 4, 6, 7, 2,  // 55 to 63
        1, 5, 6, 7, 0, 1, 2, 3, 4,  // 64 to 72
        0, 1, 2, 3, 4, 5, 6, 7, 3,  // 73 to 81
    };

    // The coin price of upgrade number talentLevel for an account at userLevel, or one of the
    // two refusal values.
    static int TALENT_UPGRADE_PRICE(int talentLevel, int userLevel);
    // Every talent's level after the first totalUpgrades upgrades of the order.
    static std::array<int, 9> LevelsAfter(int totalUpgrades);
};
