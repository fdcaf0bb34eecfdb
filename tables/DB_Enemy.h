// Enemy experience and enemy kinds: the experience a kill is worth by its experience grade
// (replaced by the stored remote settings at every start) and the labels the stage templates
// put on every cell.
#pragma once

#include <array>

#include "base/RemoteValue.h"

class DB_Enemy {
public:
    enum class EnemyType { None = 0, NPC = 1, Block = 2, Enemy = 3, Boss = 4 };
    enum class EnemyGradeEXP {
        None = -1, GRADE_1 = 0, GRADE_2 = 1, GRADE_3 = 2, GRADE_4 = 3, GRADE_5 = 4,
        GRADE_6 = 5, GRADE_7 = 6, GRADE_8 = 7, GRADE_9 = 8, GRADE_10 = 9
    };
    enum class EnemyDieType {
        None = -1, FIREWORK_GREEN = 0, FIREWORK_BLUE = 1, FIREWORK_YELLOW = 2, FIREWORK_RED = 3,
        FIREWORK_PURPLE = 4, FIREWORK_BLACK = 5, EXPLOSION_FIRE = 6, EXPLOSION_BIG_SMOKE = 7
    };
    enum class EnemyGrade_AT {
        None = -1,
        GRADE_BLOCK_1 = 0, GRADE_BLOCK_2, GRADE_BLOCK_3, GRADE_BLOCK_4, GRADE_BLOCK_5,
        GRADE_BLOCK_6, GRADE_BLOCK_7, GRADE_BLOCK_8, GRADE_BLOCK_9, GRADE_BLOCK_10,
        GRADE_1 = 10, GRADE_2, GRADE_3, GRADE_4, GRADE_5, GRADE_6, GRADE_7, GRADE_8,
        GRADE_9, GRADE_10, GRADE_11, GRADE_12, GRADE_13, GRADE_14, GRADE_15,
        GRADE_101 = 25, GRADE_102, GRADE_103, GRADE_104, GRADE_105
    };
    enum class EnemyGrade_HP {
        None = -1,
        GRADE_BLOCK_1 = 0, GRADE_BLOCK_2, GRADE_BLOCK_3, GRADE_BLOCK_4, GRADE_BLOCK_5,
        GRADE_BLOCK_6, GRADE_BLOCK_7, GRADE_BLOCK_8, GRADE_BLOCK_9, GRADE_BLOCK_10,
        GRADE_1 = 10, GRADE_2, GRADE_3, GRADE_4, GRADE_5, GRADE_6, GRADE_7, GRADE_8, GRADE_9, GRADE_10,
        GRADE_11, GRADE_12, GRADE_13, GRADE_14, GRADE_15, GRADE_16, GRADE_17, GRADE_18, GRADE_19, GRADE_20,
        GRADE_27 = 30, GRADE_37, GRADE_47, GRADE_57, GRADE_67, GRADE_77, GRADE_87, GRADE_97,
        GRADE_107, GRADE_117, GRADE_127, GRADE_137, GRADE_147, GRADE_157, GRADE_167
    };
    enum class EnemyIndex {
        None = -1,
        TYPE_ANGEL = 0, TYPE_DEVIL = 1, TYPE_BLACK_MERCHANT = 2,
        Block_Square = 3, Block_Triangle = 4, Block_Hexagon = 5, Block_Circle = 6, Block_Square_Ice = 7,
        Block_Square_Fire = 8, Block_Square_SpeedUp = 9, Block_Square_SpeedDown = 10, Block_Square_MoveTeleport = 11,
        Enemy_Chapter_Octopus = 101, Enemy_Chapter_Frog = 102, Enemy_Chapter_Chicken = 103,
        Enemy_Chapter_ChickEgg = 104, Enemy_Chapter_RabbitRobot = 105, Enemy_Chapter_Bear = 106,
        Enemy_Chapter_Squirrel = 107, Enemy_Chapter_Cat = 108, Enemy_Chapter_Monkey = 109,
        Enemy_Chapter_Penguin = 110, Enemy_Chapter_Shiba = 111, Enemy_Chapter_Chihuahua = 112,
        Enemy_Chapter_Duck = 113, Enemy_Chapter_Lizard = 114,
        Boss_Chapter_001_CrazyBird = 10100, Boss_Chapter_001_CrazyBear = 10110, Boss_Chapter_001_CrazyCat = 10120,
        Boss_Chapter_002_RoboRobo = 10200, Boss_Chapter_002_PsychoRabbit = 10210, Boss_Chapter_002_Monkey = 10220,
        Boss_Chapter_003_Duck = 10300, Boss_Chapter_003_BullDog = 10310, Boss_Chapter_003_Yeti = 10320,
        Boss_Chapter_004_Cobra = 10400, Boss_Chapter_004_Cat = 10410, Boss_Chapter_004_Anubis = 10420,
        New_Boss_Chapter_001_Cat = 100000, New_Boss_Chapter_001_Bird = 100100, New_Boss_Chapter_001_Bear = 100200,
        New_Boss_Chapter_004_KingKong = 100300, New_Boss_Chapter_003_CatRobot = 103200,
        New_Boss_Chapter_006_SixTailedFox = 106200, New_Boss_Chapter_008_HelmatCatFather = 10800,
        New_Boss_Chapter_008_ShipDuck = 10801, New_Boss_Chapter_008_ShipRacoon = 10802
    };

    static constexpr std::array<int, 10> EXP_GRADE_DEFAULTS{5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
    // EXP_GRADE_01 to EXP_GRADE_10 as they stand in this scene (defaults or remote values).
    static std::array<int, 10>& EXP_GRADE();

    // The experience grade's value v: GRADE_2 .. GRADE_10 their own, everything else GRADE_1's.
    static int ExpGradeValue(EnemyGradeEXP enemy);
    // One kill: v - 2 up to v + 1 from the plain random source.
    static int EnemyRewardExp(EnemyGradeEXP enemy);
    // The stored remote values "EXP_GRADE_01" .. "EXP_GRADE_10", each with the current value
    // as default.
    static void ApplyRemoteSettings();
    // What a grade's remote experience must lie in.
    static constexpr RemoteValue::Range kExpRange{0.0, 1.0e7};
};
