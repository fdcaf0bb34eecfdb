#include "stage/SC_Shield.h"

void SC_Shield::Update() {
    qx::Object* hero = trPlayer.get();
    if (!hero) return;
    object()->setPosition(hero->position());
    newPos = object()->localPosition() + qx::Vec2{0.0f, 45.0f};
    object()->setLocalPosition(newPos);
}
