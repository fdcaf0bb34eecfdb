// The hit collider of a cell: every ball, bullet and splash hit that lands on the collider is
// passed to its cell's overridable hit operations, so a boss receives them in its own form.
#pragma once

#include "engine/routine.h"
#include "engine/scene.h"

class SC_Cell;
class SC_Ball;

class SC_CellHitPoint : public qx::Behaviour {
public:
    // Who caused a death. Bullets and damage-over-time ticks share 5 on purpose: the death
    // step only tells "no attacker" and "the star ball" apart.
    static constexpr int ATTACKER_TYPE_NONE = 1;
    static constexpr int ATTACKER_TYPE_STAR_BALL = 2;
    static constexpr int ATTACKER_TYPE_PET = 3;
    static constexpr int ATTACKER_TYPE_ORB = 4;
    static constexpr int ATTACKER_TYPE_BULLET = 5;
    static constexpr int ATTACKER_TYPE_DOT_DAMAGE = 5;

    // Binds the collider to its cell and tags its object "Hitable".
    void SetCell(SC_Cell* scCell);
    SC_Cell* GetCell() const { return mySC_Cell_.get(); }

    // The ball's hit: the cell's state afterwards. A collider that was never bound (a fault of
    // the template, which the loader's check reports) is logged and answers "alive".
    int Hit_Ball(SC_Ball* ball, float damageRate);
    // A fixed-damage star-ball hit (area hits); the result is dropped.
    void Hit_Ball(int damage, bool fakeValue);
    // The delayed splash hit: 0.1 s later, if the cell still exists. Start it on the caller.
    qx::Routine Hit_Ball_Delayed(int damage);


private:
    qx::Ref<SC_Cell> mySC_Cell_;
};
