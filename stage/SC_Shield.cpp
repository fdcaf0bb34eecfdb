/*
 * Each update snaps to the hero in world space, then adds the lift in the parent's local units.
 */
#include "stage/SC_Shield.h"

void SC_Shield::Update() {
    qx::Object* hero = trPlayer_.get();
    if (!hero) return;
    object()->setPosition(hero->position());
    newPos_ = object()->localPosition() + qx::Vec2{0.0f, 45.0f};
    object()->setLocalPosition(newPos_);
}
