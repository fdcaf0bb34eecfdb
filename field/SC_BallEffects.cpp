// What the run's skills and the bosses add to the star ball: the element and slow effects, the
// orb calls, the wall-bullet volleys and the shockwave. The ball's own flight is SC_Ball.cpp.
#include <string>

#include "core/SCGlobal.h"
#include "core/SC_EffectController.h"
#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "field/BulletPools.h"
#include "field/FieldServices.h"
#include "field/SC_Ball.h"
#include "field/SC_Bullet.h"
#include "field/SC_CellHitPoint.h"
#include "field/SC_OrbController.h"
#include "stage/PlayController.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"

namespace {

constexpr const char* kWallBulletTemplate = "Prefabs/Bullet/Bullet_002";
constexpr const char* kEffectsTemplate = "Prefabs/InGame/Ball/StarBall_Effects";
constexpr const char* kOrbRingTemplate = "Prefabs/InGame/Orb/OrbController";

void Show(const qx::ObjRef& o, bool on) {
    if (qx::Object* x = o.get()) x->SetActive(on);
}

// Hero-side bullets fly under the hero's bullet panel; a bare play screen has only its own panel.
qx::Object* HeroBulletPanel(const RunRef& run) {
    if (SCGlobal* g = SCGlobal::Ins())
        if (qx::Object* p = g->heroBulletPanel()) return p;
    if (PlayRunState* ui = run.state()) return ui->PlayPanel();
    return nullptr;
}

}  // namespace

void SC_Ball::AttachEffectsAndOrbs() {
    if (qx::Object* fx = qx::Resources::Instantiate(kEffectsTemplate, object())) {
        Obj_Effect_Fire_ = fx->FindChild("Obj_Effect_Fire");
        Obj_Effect_Ice_ = fx->FindChild("Obj_Effect_Ice");
        Obj_Effect_Lighting_ = fx->FindChild("Obj_Effect_Lighting");
        Obj_Effect_Posion_ = fx->FindChild("Obj_Effect_Posion");
        Obj_Effect_Slow_ = fx->FindChild("Obj_Effect_Slow");
    } else {
        qx::log::Error(std::string("[ SC Ball ] effect template ") + kEffectsTemplate + " did not build; no auras");
    }
    // The ring stands beside the ball, not under it: the ball shows and hides it with itself.
    qx::Object* ringObj = qx::Resources::Instantiate(kOrbRingTemplate, object()->parent());
    SC_OrbController* ring = ringObj ? ringObj->GetComponent<SC_OrbController>() : nullptr;
    if (!ring) {
        qx::log::Error(std::string("[ SC Ball ] orb ring template ") + kOrbRingTemplate + " did not build; no orbs");
        if (ringObj) scene().Destroy(ringObj);
        return;
    }
    if (!ring->masterObject()) ring->SetMaster(object());
    ring->DoReset_FirstStart();
    ringObj->SetActive(object()->activeSelf());
    scOrbController_ = ring;
}

void SC_Ball::SetEffectFire(bool B) { Show(Obj_Effect_Fire_, B); }
void SC_Ball::SetEffectIce(bool B) { Show(Obj_Effect_Ice_, B); }
void SC_Ball::SetEffectLightning(bool B) { Show(Obj_Effect_Lighting_, B); }
void SC_Ball::SetEffectPoison(bool B) { Show(Obj_Effect_Posion_, B); }

void SC_Ball::SetEffectSlow(bool B) {
    Show(Obj_Effect_Slow_, B);
    SC_PlayData* pd = run(scene()).stats();
    if (!pd) return;
    if (B) {
        // A second slow keeps the speed the first one saved.
        if (beforeBallSpeed_ == -1.0f) beforeBallSpeed_ = pd->SPEED_BALL_MOVE;
        pd->SPEED_BALL_MOVE = 0.1f;
        return;
    }
    if (beforeBallSpeed_ != -1.0f) pd->SPEED_BALL_MOVE = beforeBallSpeed_;
    beforeBallSpeed_ = -1.0f;
}

void SC_Ball::SetOrb_Fire() {
    if (SC_OrbController* r = scOrbController_.get()) r->On_Orb(0);
}
void SC_Ball::SetOrb_Ice() {
    if (SC_OrbController* r = scOrbController_.get()) r->On_Orb(1);
}
void SC_Ball::SetOrb_Lighting() {
    if (SC_OrbController* r = scOrbController_.get()) r->On_Orb(2);
}
void SC_Ball::SetOrb_Poison() {
    if (SC_OrbController* r = scOrbController_.get()) r->On_Orb(3);
}

void SC_Ball::InitBullet() {
    // Every serve starts with the whole pool at rest. The pool is made once and reused from
    // serve to serve (a pool of 50 used in turn is all that play needs of it); it is made again
    // only when its bullets have gone, as they do with the run.
    bool whole = static_cast<int>(arBullet_002_.size()) == kWallBulletPoolSize;
    for (qx::Ref<SC_Bullet>& ref : arBullet_002_) whole = whole && ref.get();
    if (!whole) {
        for (qx::Ref<SC_Bullet>& ref : arBullet_002_)
            if (SC_Bullet* b = ref.get()) scene().Destroy(b->object());
        arBullet_002_.clear();
        qx::Object* panel = HeroBulletPanel(run(scene()));
        for (int i = 0; i < kWallBulletPoolSize; ++i) {
            qx::Object* o = qx::Resources::Instantiate(kWallBulletTemplate, panel);
            SC_Bullet* b = o ? o->GetComponent<SC_Bullet>() : nullptr;
            if (!b) {
                qx::log::Error(std::string("[ SC Ball ] wall bullet template ") + kWallBulletTemplate +
                               " has no SC_Bullet; the ball throws no wall bullets");
                if (o) scene().Destroy(o);
                break;
            }
            o->setLocalScale(1.0f);
            // Taken down with the run, like every shooter's pool.
            BulletPools::Keep(run(scene()), o);
            arBullet_002_.emplace_back(b);
        }
    }
    for (qx::Ref<SC_Bullet>& ref : arBullet_002_) {
        SC_Bullet* b = ref.get();
        if (!b) continue;
        b->ArmAs(SC_Bullet::TYPE_BULLET_BALL);
        b->SetSpeed(1.3f);
        b->object()->SetActive(false);
    }
    iOrderBulletLimite_002_ = static_cast<int>(arBullet_002_.size());
}

int SC_Ball::WallFan(int WALL_ID, int bulletCount, float (&angles)[7]) {
    // Row r holds the bullet fired once the count reaches r + 1: straight into the field first,
    // then 15, 30 and 45 degrees to either side.
    static constexpr float kLeft[7] = {0, 15, 345, 30, 330, 45, 315};
    static constexpr float kRight[7] = {180, 165, 195, 150, 210, 135, 225};
    static constexpr float kTop[7] = {270, 255, 285, 240, 300, 225, 315};
    const float* row = WALL_ID == WALL_ID_LEFT ? kLeft : WALL_ID == WALL_ID_RIGHT ? kRight : WALL_ID == WALL_ID_TOP ? kTop : nullptr;
    if (!row) return 0;
    // One edge of the fan to the other.
    static constexpr int kOrder[7] = {6, 4, 2, 1, 3, 5, 7};
    int n = 0;
    for (int need : kOrder)
        if (bulletCount >= need) angles[n++] = row[need - 1];
    return n;
}

void SC_Ball::FireBullet_Wall(int WALL_ID) {
    field::PlaySound("Bullet/laser2", 1.0f);
    SC_PlayData* pd = run(scene()).stats();
    if (!pd) return;
    float angles[7];
    const int n = WallFan(WALL_ID, pd->BALL_BULLET_CNT, angles);
    if (n == 0) return;
    const qx::Vec2 start = object()->position();
    for (int v = 0; v < pd->BALL_BULLET_MULTIPLE; ++v)
        for (int i = 0; i < n; ++i) StartRoutine(GenerateBullet_Normal(0.15f * static_cast<float>(v), start, angles[i]));
}

qx::Routine SC_Ball::GenerateBullet_Normal(float fGenDelay, qx::Vec2 START_POS, float ANGLE) {
    co_await qx::WaitSeconds(fGenDelay);
    // Each shot takes the next bullet when it fires, so bullets go in firing order.
    if (arBullet_002_.empty()) co_return;
    if (iOrderBullet_002_ < 0 || iOrderBullet_002_ >= static_cast<int>(arBullet_002_.size())) iOrderBullet_002_ = 0;
    if (SC_Bullet* b = arBullet_002_[static_cast<size_t>(iOrderBullet_002_)].get()) b->FireBullet(START_POS, ANGLE);
    iOrderBullet_002_ += 1;
    if (iOrderBullet_002_ >= iOrderBulletLimite_002_) iOrderBullet_002_ = 0;
}

void SC_Ball::PassiveSkillAble() {
    SC_PlayData* pd = run(scene()).stats();
    if (!pd || !pd->AVAILABLE_SHOCKWAVE) return;
    if (shockWaveDelay_ < shockWaveTerm_) {
        shockWaveDelay_ += scene().clock().deltaTime();
        return;
    }
    // This frame's time is not added: it went into reaching the wave.
    shockWaveDelay_ -= shockWaveTerm_;
    const qx::Vec2 here = object()->position();
    const PlayController* pc = run(scene()).controller();
    const float radius = 0.09f * (pc ? pc->RATE_SPEED_BY_MAP_SIZE : 1.0f);
    qx::Physics2D::Of(scene()).OverlapCircleNonAlloc(here, radius, shockWaveFound_, UNIT::LAYER_HITABLE);
    const int damage = pd->GET_ATTACK_DAMAGE();
    // One splash per hit collider, run on the ball: hiding the ball calls back those still due.
    for (qx::Collider* c : shockWaveFound_)
        if (auto* hp = c->object()->GetComponent<SC_CellHitPoint>()) StartRoutine(hp->Hit_Ball_Delayed(damage));
    field::PlaySound("Explosion/Magic_SpellImpact37");
    if (SC_EffectController* fx = SC_EffectController::Ins())
        fx->ShowEffect(here, SC_EffectController::ShowEffectType::SHOCK_WAVE);
}
