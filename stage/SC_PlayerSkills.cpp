// The hero's side of the in-run skills: the shield, the smash circle and the smash effects' scale
// of the big smash, and the orb and ball-effect commands to the balls in use.
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "field/SC_Ball.h"
#include "stage/SC_PlayData.h"
#include "core/SA_SpriteAnimation.h"
#include "stage/SC_Player.h"

void SC_Player::ShowShield(bool on) {
    if (auto* o = OBJ_Shield_.get()) o->SetActive(on);
}

void SC_Player::SetSmashAreaRadius(float radius) {
    if (auto* c = object()->GetComponent<qx::CircleCollider>()) c->setRadius(radius);
}

void SC_Player::SetScaleEffectSmash(float SCALE) {
    fScaleEffectSmash_ = SCALE;
    fBaseScaleWeapon_ = 1.0f;
    for (auto& fx : spriteAnimation_Effect_Smash_Normal_Imsi_)
        if (SA_SpriteAnimation* a = fx.get()) a->object()->setLocalScale(fBaseScaleWeapon_ * SCALE);
    for (auto& fx : spriteAnimation_Effect_Smash_Top_)
        if (SA_SpriteAnimation* a = fx.get()) a->object()->setLocalScale(SCALE);
}

// The ball commands go to each ball in use, reading the count again at every step.
template <class F>
static void EachUsedBall(const SC_Player& hero, F f) {
    const std::vector<qx::Ref<SC_Ball>>& balls = hero.balls();
    for (size_t i = 0; i < balls.size(); ++i) {
        auto* pd = hero.run(hero.scene()).stats();
        if (!pd || static_cast<int>(i) >= pd->BALL_CNT()) break;
        if (SC_Ball* b = balls[i].get()) f(*b);
    }
}

void SC_Player::Ball_SetOrbFire() { EachUsedBall(*this, [](SC_Ball& b) { b.SetOrb_Fire(); }); }
void SC_Player::Ball_SetOrbIce() { EachUsedBall(*this, [](SC_Ball& b) { b.SetOrb_Ice(); }); }
void SC_Player::Ball_SetOrbLightning() { EachUsedBall(*this, [](SC_Ball& b) { b.SetOrb_Lighting(); }); }
void SC_Player::Ball_SetOrbPoison() { EachUsedBall(*this, [](SC_Ball& b) { b.SetOrb_Poison(); }); }
void SC_Player::Ball_SetEffectFire(bool B) { EachUsedBall(*this, [B](SC_Ball& b) { b.SetEffectFire(B); }); }
void SC_Player::Ball_SetEffectIce(bool B) { EachUsedBall(*this, [B](SC_Ball& b) { b.SetEffectIce(B); }); }
void SC_Player::Ball_SetEffectLightning(bool B) { EachUsedBall(*this, [B](SC_Ball& b) { b.SetEffectLightning(B); }); }
void SC_Player::Ball_SetEffectPoison(bool B) { EachUsedBall(*this, [B](SC_Ball& b) { b.SetEffectPoison(B); }); }
void SC_Player::Ball_SetEffectSlow(bool B) { EachUsedBall(*this, [B](SC_Ball& b) { b.SetEffectSlow(B); }); }

void SC_Player::Orb_Add(int type) {
    switch (type) {
        case 0: Ball_SetOrbFire(); break;
        case 1: Ball_SetOrbIce(); break;
        case 2: Ball_SetOrbLightning(); break;
        case 3: Ball_SetOrbPoison(); break;
        default: break;
    }
}
