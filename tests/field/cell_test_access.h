// The state of a cell that tests set up or change directly, where no play code may: the one
// way past the cell's accessors (SC_Cell names it its friend).
#pragma once

#include "field/SC_Cell.h"

// Every accessor returns a reference to the cell's own member, so an assignment lands in the cell
// at once and runs none of its play code. A test must therefore set fields that depend on each
// other itself.
struct SC_Cell_TestAccess {
    static auto& BULLET_FIRE_QUEUE(SC_Cell& c) { return c.BULLET_FIRE_QUEUE_; }
    static auto& arMovePath(SC_Cell& c) { return c.arMovePath_; }
    static auto& deBuffList(SC_Cell& c) { return c.deBuffList_; }
    static auto& enemyBulletList(SC_Cell& c) { return c.enemyBulletList_; }
    static auto& enemyIndex(SC_Cell& c) { return c.enemyIndex_; }
    static auto& enemyType(SC_Cell& c) { return c.enemyType_; }
    static auto& fEffectFire(SC_Cell& c) { return c.fEffectFire_; }
    static auto& fEffectIce(SC_Cell& c) { return c.fEffectIce_; }
    // CellStepTest puts 100.0 here to leave the start to the monster condition, since five steps
    // of 0.02 s use up only 0.1 s.
    static auto& fFiringPreDelay(SC_Cell& c) { return c.fFiringPreDelay_; }
    static auto& fRestingCooltime_Delay(SC_Cell& c) { return c.fRestingCooltime_Delay_; }
    static auto& fRestingCooltime_Max(SC_Cell& c) { return c.fRestingCooltime_Max_; }
    static auto& fRestingTime_Delay(SC_Cell& c) { return c.fRestingTime_Delay_; }
    static auto& fRestingTime_Max(SC_Cell& c) { return c.fRestingTime_Max_; }
    // StepsToFire looks for a count above 0, so this goes back to 0, and isFiringFinalCheck to
    // false, before another start is timed.
    static auto& firingSteps(SC_Cell& c) { return c.firingSteps_; }
    static auto& iAttackPower(SC_Cell& c) { return c.iAttackPower_; }
    static auto& iCellHP(SC_Cell& c) { return c.iCellHP_; }
    static auto& iCellHPMax(SC_Cell& c) { return c.iCellHPMax_; }
    // An index into arMovePath: 1 plays the second path, while -1 or an index past the end leaves
    // the cell still.
    static auto& iMovementOrderPath(SC_Cell& c) { return c.iMovementOrderPath_; }
    static auto& iOrderBullet(SC_Cell& c) { return c.iOrderBullet_; }
    static auto& iStateColor_Character(SC_Cell& c) { return c.iStateColor_Character_; }
    static auto& isAllNormalBulletEndFire(SC_Cell& c) { return c.isAllNormalBulletEndFire_; }
    static auto& isFireableEnemy(SC_Cell& c) { return c.isFireableEnemy_; }
    static auto& isFiring(SC_Cell& c) { return c.isFiring_; }
    static auto& isFiringFinalCheck(SC_Cell& c) { return c.isFiringFinalCheck_; }
    static auto& isMoving(SC_Cell& c) { return c.isMoving_; }
    static auto& moveAnimations(SC_Cell& c) { return c.moveAnimations_; }
    static auto& phaseType(SC_Cell& c) { return c.phaseType_; }
    // The limit is inclusive: with n monsters left, n meets both Under and Over, n - 1 fails Under
    // and n + 1 fails Over.
    static auto& phaseValue_Count(SC_Cell& c) { return c.phaseValue_Count_; }
    static auto& phaseValue_Rate(SC_Cell& c) { return c.phaseValue_Rate_; }
};
