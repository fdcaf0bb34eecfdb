// The hero's side of the in-run skills: the shield, the smash circle and the smash effects' scale
// of the big smash, and the orb and ball-effect switches.
#include <string>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "stage/SC_Player.h"

namespace {
// Orbs and ball effects belong to the ball, which has neither yet. A learned skill still
// counts (its flag is set by the run stats); only the visible effect is missing, and the log
// says so rather than pretending.
void NotOnTheBallYet(const char* what) {
    qx::log::Warning(std::string("[ SC_Player ] - ") + what + ": the ball has no orbs or effects yet\n");
}
}  // namespace

void SC_Player::ShowShield(bool on) {
    if (auto* o = OBJ_Shield.get()) o->SetActive(on);
}

void SC_Player::SetSmashAreaRadius(float radius) {
    if (auto* c = object()->GetComponent<qx::CircleCollider>()) c->setRadius(radius);
}

void SC_Player::SetScaleEffectSmash(float SCALE) { fScaleEffectSmash = SCALE; }

void SC_Player::Ball_SetOrbFire() { NotOnTheBallYet("Ball_SetOrbFire"); }
void SC_Player::Ball_SetOrbIce() { NotOnTheBallYet("Ball_SetOrbIce"); }
void SC_Player::Ball_SetOrbLightning() { NotOnTheBallYet("Ball_SetOrbLightning"); }
void SC_Player::Ball_SetOrbPoison() { NotOnTheBallYet("Ball_SetOrbPoison"); }
void SC_Player::Ball_SetEffectFire(bool B) {
    if (B) NotOnTheBallYet("Ball_SetEffectFire");
}
void SC_Player::Ball_SetEffectIce(bool B) {
    if (B) NotOnTheBallYet("Ball_SetEffectIce");
}
void SC_Player::Ball_SetEffectLightning(bool B) {
    if (B) NotOnTheBallYet("Ball_SetEffectLightning");
}
void SC_Player::Ball_SetEffectPoison(bool B) {
    if (B) NotOnTheBallYet("Ball_SetEffectPoison");
}
