// The damage a hit on a cell deals, from its inputs: the damage before the critical, whether
// the hit is critical and the critical power, and the hit's own rate or volley slot. Pure
// functions: the critical roll itself and the tables the damage comes from stay with the
// caller, so the order of the random draws is the caller's.
#pragma once

namespace field {

// A damage in whole points, cut toward zero; past the range of points, the range's end (no
// point for a value that is no number).
int WholePoints(float damage);

// A hit's points: the damage, times the critical power on a critical hit, times the hit's
// rate (the ball's first hit after a smash hits harder).
int HitDamage(float damage, bool critical, float criticalPower, float rate = 1.0f);

// A hit of a fixed damage (a burst, a delayed strike): the critical is cut to whole points
// before the rate is applied.
int FixedHitDamage(int damage, bool critical, float criticalPower, float rate);

// A bullet's points: the damage, times the critical power on a critical hit; a volley's shot
// loses a fifth of that for every slot before it (`slot` 0 is the first shot, at full damage).
// A damage that falls below zero still deals one point.
int BulletHitDamage(float damage, bool critical, float criticalPower, bool volley, float slot);

}  // namespace field
