/*
 * Counts the time since the bullet stopped being damagable and completes the bullet once the show
 * time is reached.
 */
#include "field/SC_PetBeam.h"

#include "field/SC_Bullet.h"

void SC_PetBeam::Awake() { bullet_.reset(object()->GetComponent<SC_Bullet>()); }

void SC_PetBeam::Update() {
    SC_Bullet* b = bullet_.get();
    // Without a bullet on the same object the beam does nothing.
    if (!b) return;
    // A relaunch arms the beam again: its showing starts over.
    if (b->isDamagable()) {
        fShownFor_ = 0.0f;
        return;
    }
    fShownFor_ += scene().clock().deltaTime();
    if (fShownFor_ >= fShowTime_) {
        fShownFor_ = 0.0f;
        b->OnComplete();
    }
}

void SC_PetBeam::Digest(uint64_t& h) const { qx::DigestValue(h, fShownFor_); }
