// A hit's damage from its inputs, without a world: the critical, the hit's rate, a fixed damage
// cut before its rate, a volley's later shots and damage past the range of points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "field/HitDamage.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

TEST(HitDamage, CriticalRateAndCut) {
    const struct {
        const char* what;
        float damage;
        bool critical;
        float power, rate;
        int want;
    } cases[] = {
        {"plain", 100, false, 2.0f, 1.0f, 100},
        {"critical", 100, true, 1.5f, 1.0f, 150},
        {"power unused without a critical", 100, false, 9.0f, 1.0f, 100},
        {"the smash's first hit", 100, false, 2.0f, 1.3f, 130},
        {"critical and rate", 33, true, 1.5f, 1.3f, 64},  // 33 * 1.5 * 1.3 = 64.35
        {"cut toward zero", 9.99f, false, 1.0f, 1.0f, 9},
        {"nothing", 0, true, 1.5f, 1.0f, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(field::HitDamage(c.damage, c.critical, c.power, c.rate), c.want) << c.what;
}

TEST(HitDamage, AFixedDamageIsCutBeforeItsRate) {
    // 7 * 1.5 = 10.5 is cut to 10 first: 10 * 1.05 = 10.5 -> 10, where the uncut 10.5 * 1.05
    // would make 11.
    EXPECT_EQ(field::FixedHitDamage(7, true, 1.5f, 1.05f), 10);
    EXPECT_EQ(field::HitDamage(7.0f, true, 1.5f, 1.05f), 11);
    EXPECT_EQ(field::FixedHitDamage(7, false, 1.5f, 1.05f), 7);
    EXPECT_EQ(field::FixedHitDamage(40, false, 1.0f, 1.0f), 40);
}

TEST(HitDamage, AVolleyLosesAFifthPerSlot) {
    const struct {
        float damage;
        bool critical;
        float power;
        bool volley;
        float slot;
        int want;
    } cases[] = {
        {100, false, 2.0f, true, 0, 100},
        {100, false, 2.0f, true, 1, 80},
        {100, true, 2.0f, true, 2, 120},   // 200 less 40 %
        {100, false, 2.0f, false, 3, 100},  // not a volley shot: the slot counts for nothing
        {100, false, 2.0f, true, 5, 0},     // the sixth shot: nothing left, but not below zero
        {100, false, 2.0f, true, 6, 1},     // below zero: one point
        {-5, false, 2.0f, false, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(field::BulletHitDamage(c.damage, c.critical, c.power, c.volley, c.slot), c.want)
            << c.damage << " slot " << c.slot;
}

TEST(HitDamage, PastTheRangeOfPointsTheRangesEnd) {
    // A critical on a damage near the top of the range overflows the points: it must take them
    // all, not wrap around to a negative hit that would heal the cell.
    EXPECT_EQ(field::FixedHitDamage(2'000'000'000, true, 2.0f, 1.0f), kMax);
    EXPECT_EQ(field::HitDamage(2e9f, true, 2.0f), kMax);
    EXPECT_EQ(field::HitDamage(std::numeric_limits<float>::infinity(), false, 1.0f), kMax);
    EXPECT_EQ(field::WholePoints(-3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(field::WholePoints(std::nanf("")), 0);
    EXPECT_EQ(field::WholePoints(2147483520.0f), 2147483520);  // the largest float under 2^31
}

}  // namespace
