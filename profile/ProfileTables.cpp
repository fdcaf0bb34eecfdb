/*
 * Computes the main value of equipment from fixed per-grade coefficients. The public functions
 * pick a table and a way of counting levels, and Value does the clamping and the linear formula;
 * accessories are then scaled by target.
 */
#include "profile/ProfileTables.h"

#include <algorithm>

namespace ProfileTables {
namespace {

struct Coef {
    int c, b;
};
using Row = std::array<Coef, 6>;

constexpr Row kWeapon{{{8, 40}, {9, 65}, {10, 110}, {12, 170}, {14, 230}, {16, 290}}};
constexpr Row kArmor{{{25, 175}, {30, 250}, {35, 325}, {40, 440}, {50, 550}, {60, 740}}};
constexpr Row kAcc{{{3, 10}, {3, 20}, {3, 30}, {4, 40}, {4, 50}, {5, 60}}};
constexpr Row kPet{{{3, 47}, {4, 66}, {4, 86}, {5, 115}, {6, 144}, {7, 193}}};
constexpr Row kWatch{{{15, 105}, {18, 152}, {20, 200}, {25, 265}, {30, 330}, {40, 410}}};
constexpr Row kBall{{{5, 15}, {5, 30}, {6, 50}, {7, 70}, {8, 90}, {8, 120}}};

// Grades outside the six rows are clamped into them: a stored record can hold any number,
// and a wrong value must never read outside the tables.
int Grade(int g) { return std::clamp(g, 0, 5); }

// With fromZero, level 1 gives the bare base; otherwise level 1 already adds one step. Weapon
// grade 2 at level 99 is cut to level 30 and gives 10 * 29 + 110 = 400. Levels have no lower
// clamp.
int Value(const Row& row, int grade, int level, bool fromZero) {
    int g = Grade(grade);
    int l = std::min(level, GRADE_MAX_LEVEL[g]);
    int n = fromZero ? l - 1 : l;
    return row[g].c * n + row[g].b;
}

}  // namespace

int WEAPON_GRADE_UPGRADE_DAMAGE(int grade, int level) { return Value(kWeapon, grade, level, true); }
int ARMOR_GRADE_UPGRADE_HP(int grade, int level) { return Value(kArmor, grade, level, false); }
int ACC_GRADE_UPGRADE_DAMAGE(AccTarget target, int grade, int level) {
    float v = static_cast<float>(Value(kAcc, grade, level, true));
    if (target == AccTarget::Boss) v *= 1.5f;
    else if (target == AccTarget::ALL) v *= 0.4f;
    // The fraction is cut off: grade 0 at level 2 is 13, which gives 19 for Boss and 5 for ALL.
    return static_cast<int>(v);
}
int PET_GRADE_UPGRADE_DAMAGE(int grade, int level) { return Value(kPet, grade, level, false); }
int SMART_WATCH_GRADE_UPGRADE_HP(int grade, int level) { return Value(kWatch, grade, level, false); }
int STAR_BALL_GRADE_UPGRADE_DAMAGE(int grade, int level) { return Value(kBall, grade, level, true); }

}  // namespace ProfileTables
