/*
 * The formulas work in float and leave the cast to WholePoints, because casting a float outside
 * int's range is undefined behaviour in C++.
 */
#include "field/HitDamage.h"

#include <limits>

namespace field {

int WholePoints(float damage) {
    // 2^31 is the first float past the largest int.
    constexpr float kPast = 2147483648.0f;
    if (damage != damage) return 0;
    if (damage >= kPast) return std::numeric_limits<int>::max();
    if (damage < -kPast) return std::numeric_limits<int>::min();
    return static_cast<int>(damage);
}

int HitDamage(float damage, bool critical, float criticalPower, float rate) {
    if (critical) damage = damage * criticalPower;
    return WholePoints(damage * rate);
}

int FixedHitDamage(int damage, bool critical, float criticalPower, float rate) {
    // Cutting here can cost a point: 5 at power 1.5 becomes 7, and rate 2 gives 14, where
    // HitDamage would give 15.
    if (critical) damage = WholePoints(static_cast<float>(damage) * criticalPower);
    return WholePoints(static_cast<float>(damage) * rate);
}

int BulletHitDamage(float damage, bool critical, float criticalPower, bool volley, float slot) {
    if (critical) damage = damage * criticalPower;
    if (volley) damage = damage + damage * (slot * -0.2f);
    return damage < 0.0f ? 1 : WholePoints(damage);
}

}  // namespace field
