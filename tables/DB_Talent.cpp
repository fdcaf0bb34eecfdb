/*
 * Prices talent upgrades and replays the fixed upgrade order to turn a purchase count into levels.
 */
#include "tables/DB_Talent.h"

int DB_Talent::TALENT_UPGRADE_PRICE(int L, int U) {
    if (L <= 10) return 200 * L;
    if (L > TALENTS_ALL_UPGRADE_COMPLETE) return TALENT_ALL_UPGRADES_COMPLETE;
    // Tested after the first return, so upgrades 1 to 10 need no account level.
    if (U < L) return TALENT_NOT_ENOUGH_UPGRADE_LEVEL;
    struct Band {
        int last, slope, offset;
    };
    // Neighbouring bands meet at their limits: upgrade 20 costs 6000 by either formula, and 21
    // costs 800 * 21 - 10000 = 6800.
    static constexpr Band kBands[] = {{20, 400, 2000},       {30, 800, 10000},      {40, 1600, 34000},
                                      {50, 3200, 98000},     {60, 6400, 258000},    {70, 12800, 642000},
                                      {80, 25600, 1538000},  {90, 51200, 3586000},  {100, 102400, 8194000}};
    for (const Band& b : kBands)
        if (L <= b.last) return b.slope * L - b.offset;
    return TALENT_NOT_ENOUGH_UPGRADE_LEVEL;
}

std::array<int, 9> DB_Talent::LevelsAfter(int totalUpgrades) {
    std::array<int, 9> levels{};
    // Counts above 81 stop at the order's end.
    for (int i = 0; i < totalUpgrades && i < static_cast<int>(TALENT_LEARNING_ORDER.size()); ++i)
        ++levels[TALENT_LEARNING_ORDER[i]];
    return levels;
}
