// The state of a bullet that tests set up or look at directly, where no play code may: the one
// way past the bullet's accessors (SC_Bullet names it its friend).
#pragma once

#include "field/SC_Bullet.h"

struct SC_Bullet_TestAccess {
    static auto& bFistPlayerHit(SC_Bullet& b) { return b.bFistPlayerHit_; }
    static auto& bombTimer(SC_Bullet& b) { return b.bombTimer_; }
    static auto& Direction(SC_Bullet& b) { return b.Direction_; }
    static auto& fCriticalDamageRate(SC_Bullet& b) { return b.fCriticalDamageRate_; }
    static auto& fCriticalRate(SC_Bullet& b) { return b.fCriticalRate_; }
    static auto& festivalCount(SC_Bullet& b) { return b.festivalCount_; }
    static auto& fGeneratedTime(SC_Bullet& b) { return b.fGeneratedTime_; }
    static auto& guidedTargetPos(SC_Bullet& b) { return b.guidedTargetPos_; }
    static auto& iDamage(SC_Bullet& b) { return b.iDamage_; }
    static auto& iLRWallCrashCount(SC_Bullet& b) { return b.iLRWallCrashCount_; }
    static auto& iOrderNo(SC_Bullet& b) { return b.iOrderNo_; }
    static auto& isPlayerBullet(SC_Bullet& b) { return b.isPlayerBullet_; }
    static auto& iTypeBullet(SC_Bullet& b) { return b.iTypeBullet_; }
    static auto& Label_Reflection_Bomb(SC_Bullet& b) { return b.Label_Reflection_Bomb_; }
    static auto& reflection_BulletLife(SC_Bullet& b) { return b.reflection_BulletLife_; }
    static auto& Reflection_BulletMAXLife(SC_Bullet& b) { return b.Reflection_BulletMAXLife_; }
    static auto& scCellBulletOwner(SC_Bullet& b) { return b.scCellBulletOwner_; }
    static auto& startPos(SC_Bullet& b) { return b.startPos_; }
    static auto& targetPos(SC_Bullet& b) { return b.targetPos_; }
};
