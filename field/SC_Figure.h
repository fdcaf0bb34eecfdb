// The angel, the devil and the black merchant: cells of the kind NPC that stand on the special
// stages between ordinary ones. A figure takes no damage: the first thing that hits it calls it
// down to the hero and takes the hero's balls away; the hero then walks into it, and it flies
// off while the run director opens its reward and ends the stage.
#pragma once

#include "engine/math.h"
#include "field/SC_Cell.h"

class FieldLabel;

class SC_Figure : public SC_Cell {
public:

    static bool IsFigure(DB_Enemy::EnemyIndex index);

    void Start() override;

    // Every hit calls the figure down and deals nothing; so does any other damage that would
    // reach it, whatever its way in.
    int Hit_Ball(SC_Ball* ball, bool isFixedDamage, int fixedDamage, float damageRate) override;
    void Hit_Bullet(SC_Bullet* bullet) override;
    int SubDamage(int damage, int cellHitPoint, bool isCritical, bool isIntantKill) override;

    // The descent: once, on the first hit of a figure that is still hittable.
    void CheckAngleDevilSpecial();
    // The exit after the hero's touch; its end hands the stage's end to the run director.
    void TouchAngeDelvilSpecial();

    // The move caption under the figure (TD.MOVE), when the template has one.
    const qx::Ref<FieldLabel>& Label_Move() const { return Label_Move_; }
    // The figure's colour over its own; it fades a little as it leaves.
    qx::Color skeletonColor() const { return skeletonColor_; }
    // Called down by a hit; leaving after the hero's touch.
    bool isCalled() const { return isCalled_; }
    bool isLeaving() const { return isLeaving_; }

    void Digest(uint64_t& h) const override;

private:
    // The move caption under the figure (TD.MOVE), when the template has one.
    qx::Ref<FieldLabel> Label_Move_;
    // The figure's colour over its own; it fades a little as it leaves.
    qx::Color skeletonColor_ = qx::Color::White();
    // Called down by a hit; leaving after the hero's touch.
    bool isCalled_ = false;
    bool isLeaving_ = false;
};
