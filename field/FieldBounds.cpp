#include "field/FieldBounds.h"

namespace field {

KeptInField KeepInField(qx::Vec2 pos, qx::Vec2 dir, const FieldLimits& lim) {
    KeptInField k{pos, dir, false};
    if (pos.x < -lim.side) {
        k.pos.x = -lim.side + 5.0f;
        if (k.dir.x < 0.0f) k.dir.x = -k.dir.x;
        k.changed = true;
    } else if (pos.x > lim.side) {
        k.pos.x = lim.side - 5.0f;
        if (k.dir.x > 0.0f) k.dir.x = -k.dir.x;
        k.changed = true;
    }
    if (pos.y > lim.top) {
        k.pos.y = lim.top - 1.0f;
        if (k.dir.y > 0.0f) k.dir.y = -k.dir.y;
        k.changed = true;
    }
    return k;
}

qx::Vec2 PushOffWall(int wallId, qx::Vec2 pos, const FieldLimits& lim) {
    if (wallId == kWallLeft) pos.x = -lim.side + 10.0f;
    else if (wallId == kWallRight) pos.x = lim.side - 10.0f;
    else if (wallId == kWallTop) pos.y = lim.top;
    return pos;
}

}  // namespace field
