/*
 * Plays short effects at field points by two routes. Sparks come from a ring of animation objects
 * that Start creates and an index hands out in turn. The other effects go through show, which
 * takes an instance from the scene's EffectPool, sets its sorting order and places it; showScaled
 * then adds a size rate. BuildInScene prepares the pool and the template paths both routes of a
 * play scene rely on. A missing pool, path or instance means the effect is skipped, so callers
 * need no check.
 */
#include "core/SC_EffectController.h"

#include <algorithm>

#include "base/OS_Support.h"
#include "core/SA_SpriteAnimation.h"
#include "core/SCGlobal.h"
#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace {

// The trailing slash is required, because UseTemplates joins folder and file name with nothing in
// between.
constexpr const char* kEffectFolder = "Prefabs/Effect_Play/";

}  // namespace

// ---- particle support ----------------------------------------------------------------------

void SC_ParticleSystemSupport::SetSortingOrder(int SORTING_ORDER) {
    // References whose renderer is gone are passed over, so a partly destroyed effect can still be
    // sorted.
    for (auto& r : arParticleRenderer_)
        if (ParticleBurst* b = r.get()) b->sortingOrder = SORTING_ORDER;
}

// Only x and y are read from the object; z is fixed at 1.
void SC_ParticleSystemSupport::Init() {
    const qx::Vec2 s = object()->localScale();
    scaleOrigin_ = {s.x, s.y, 1.0f};
}

// ---- spawner -------------------------------------------------------------------------------

SC_EffectController* SC_EffectController::Ins() { return qx::FindService<SC_EffectController>(); }

void SC_EffectController::Awake() { scene().setService(this); }

void SC_EffectController::Start() { buildSparkPool(); }

void SC_EffectController::buildSparkPool() {
    SCGlobal* global = SCGlobal::Ins();
    qx::Object* panel = global ? global->playEffectPanel() : nullptr;
    if (!panel) qx::log::Warning("[SC_EffectController] no play-effect panel; sparks go to the scene root");
    // Filled with empty references first, so a failed instantiation leaves a gap instead of
    // shortening the ring. ShowEffect_Spark_01 plays nothing on a gap but still moves on.
    arSA_Effect_Spark_01_.assign(kSparkPoolSize, {});
    for (auto& entry : arSA_Effect_Spark_01_) {
        qx::Object* o = qx::Resources::Instantiate(EffectTemplates::kSparkPath, panel);
        if (!o) continue;
        o->setLocalScale(1.0f);
        entry = o->GetComponent<SA_SpriteAnimation>();
    }
    // Stays 0 until the pool is built, which is how ShowEffect_Spark_01 knows to skip. It counts
    // gaps too.
    iArrayLImite_Effect_Spart_01_ = static_cast<int>(arSA_Effect_Spark_01_.size());
}

void SC_EffectController::ShowEffect_Spark_01(qx::Vec2 tartgetPos) {
    // Before the pool exists there is nothing to play: the spark is skipped.
    if (iArrayLImite_Effect_Spart_01_ <= 0 || arSA_Effect_Spark_01_.empty()) return;
    // Checked before the cast to size_t, where a negative index would turn into a huge one.
    if (iOrder_Effect_Spart_01_ < 0 || iOrder_Effect_Spart_01_ >= static_cast<int>(arSA_Effect_Spark_01_.size()))
        iOrder_Effect_Spart_01_ = 0;
    if (SA_SpriteAnimation* spark = arSA_Effect_Spark_01_[static_cast<size_t>(iOrder_Effect_Spart_01_)].get())
        spark->PlayFromBeginning(UNIT::SIDE::LEFT, tartgetPos);
    // With thirty entries, index 29 plays, becomes 30, meets the limit and wraps to 0. The
    // thirty-first spark therefore restarts the first one, without asking whether it is still
    // playing.
    ++iOrder_Effect_Spart_01_;
    if (iOrder_Effect_Spart_01_ >= iArrayLImite_Effect_Spart_01_) iOrder_Effect_Spart_01_ = 0;
}

qx::Object* SC_EffectController::show(const std::string& templatePath, qx::Vec2 pos, int sortingOrder) {
    EffectPool* pool = EffectPool::Of(scene());
    // An unset path is stopped here and never reaches the pool.
    qx::Object* o = pool && !templatePath.empty() ? pool->Spawn(templatePath) : nullptr;
    if (!o) return nullptr;  // the pool holds no instance of it: the effect is skipped
    if (auto* support = o->GetComponent<SC_ParticleSystemSupport>()) support->SetSortingOrder(sortingOrder);
    o->setPosition(pos);
    return o;
}

// Scales from the stored base, not from the current scale, so a reused instance does not shrink or
// grow further each time: base 2 at rate 0.5 gives 1 on every use. An effect without the support
// component keeps its own scale and ignores the rate.
void SC_EffectController::showScaled(const std::string& templatePath, qx::Vec2 pos, int sortingOrder, float rate) {
    qx::Object* o = show(templatePath, pos, sortingOrder);
    if (!o) return;
    if (auto* support = o->GetComponent<SC_ParticleSystemSupport>())
        o->setLocalScale({support->scaleOrigin().x * rate, support->scaleOrigin().y * rate});
}

void SC_EffectController::ShowEffect(qx::Vec2 TARGET_POS, ShowEffectType enemyDieType) {
    const std::string* path = &EFFECT_FIREWORK_GREEN_;
    if (enemyDieType == ShowEffectType::SHOCK_WAVE) path = &EFFECT_SHOCK_WAVE_;
    else if (enemyDieType == ShowEffectType::EXPLOSION_ICE) path = &EFFECT_EXPLOSION_ICE_;
    show(*path, TARGET_POS, kOrderFront);
}

void SC_EffectController::ShowEffect_EnemyDie(qx::Vec2 TARGET_POS, DB_Enemy::EnemyDieType enemyDieType) {
    using T = DB_Enemy::EnemyDieType;
    // Preset to green, so the default branch needs no assignment and path is never null.
    const std::string* path = &EFFECT_FIREWORK_GREEN_;
    switch (enemyDieType) {
        case T::FIREWORK_BLUE: path = &EFFECT_FIREWORK_BLUE_; break;
        case T::FIREWORK_YELLOW: path = &EFFECT_FIREWORK_YELLOW_; break;
        case T::FIREWORK_RED: path = &EFFECT_FIREWORK_RED_; break;
        case T::FIREWORK_PURPLE: path = &EFFECT_FIREWORK_PURPLE_; break;
        case T::FIREWORK_BLACK: path = &EFFECT_FIREWORK_BLACK_; break;
        case T::EXPLOSION_FIRE: path = &EFFECT_EXPLOSION_FIRE_; break;
        case T::EXPLOSION_BIG_SMOKE: path = &EFFECT_EXPLOSION_BIG_SMOKE_; break;
        default: break;  // None, green and anything unknown
    }
    show(*path, TARGET_POS, kOrderFront);
}

void SC_EffectController::SpawnEffect_Hit_Fire(qx::Vec2 TARGET_POS, float SCALE_RATE) {
    if (OS_Support::LOG_PLAY_EFFECT) OS_Support::LogPlain("SpawnEffect_Hit_Fire");
    showScaled(EFFECT_HIT_FIRE_, TARGET_POS, kOrderHit, SCALE_RATE);
}

void SC_EffectController::SpawnEffect_Hit_Ice(qx::Vec2 TARGET_POS, float SCALE_RATE) {
    if (OS_Support::LOG_PLAY_EFFECT) OS_Support::LogPlain("SpawnEffect_Hit_Ice");
    showScaled(EFFECT_HIT_ICE_, TARGET_POS, kOrderHit, SCALE_RATE);
}

void SC_EffectController::SpawnEffect_Hit_Lightning(qx::Vec2 TARGET_POS, float SCALE_RATE) {
    if (OS_Support::LOG_PLAY_EFFECT) OS_Support::LogPlain("SpawnEffect_Hit_Lightning");
    showScaled(EFFECT_HIT_LIGHTNING_, TARGET_POS, kOrderHit, SCALE_RATE);
}

void SC_EffectController::SpawnEffect_Hit_Poison(qx::Vec2 TARGET_POS, float SCALE_RATE) {
    if (OS_Support::LOG_PLAY_EFFECT) OS_Support::LogPlain("SpawnEffect_Hit_Poison");
    showScaled(EFFECT_HIT_POISON_, TARGET_POS, kOrderHit, SCALE_RATE);
}

void SC_EffectController::ShowEffect_Hit_Hero(qx::Vec2 TARGET_POS, float SCALE_RATE) {
    if (OS_Support::LOG_PLAY_EFFECT) OS_Support::LogPlain("ShowEffect_Hit_Hero");
    // A hero hit borrows the fire hit's template but sorts at 41 instead of the 27 used by the
    // elemental hits.
    showScaled(EFFECT_HIT_FIRE_, TARGET_POS, kOrderFront, SCALE_RATE);
}

void SC_EffectController::ShowEffect_Hit_Ground_Ball(qx::Vec2 TARGET_POS, float SCALE_RATE) {
    if (OS_Support::LOG_PLAY) OS_Support::LogPlain("ShowEffect_Hit_Ground_Ball");
    // Lifts low hits to the floor line: y -400 becomes -360, while y -100 stays.
    TARGET_POS.y = std::max(TARGET_POS.y, kGroundHitMinY);
    showScaled(EFFECT_HIT_GROUND_, TARGET_POS, kOrderHit, SCALE_RATE);
}

void SC_EffectController::UseTemplates(const std::string& f) {
    EFFECT_HIT_FIRE_ = f + "Effect_Hit_Fire";
    EFFECT_HIT_ICE_ = f + "Effect_Hit_Ice";
    EFFECT_HIT_LIGHTNING_ = f + "Effect_Hit_Lightning";
    EFFECT_HIT_POISON_ = f + "Effect_Hit_Poison";
    EFFECT_HIT_GROUND_ = f + "Effect_Hit_Ground";
    EFFECT_FIREWORK_GREEN_ = f + "Effect_Firework_Green";
    EFFECT_FIREWORK_BLUE_ = f + "Effect_Firework_Blue";
    EFFECT_FIREWORK_YELLOW_ = f + "Effect_Firework_Yellow";
    EFFECT_FIREWORK_RED_ = f + "Effect_Firework_Red";
    EFFECT_FIREWORK_PURPLE_ = f + "Effect_Firework_Purple";
    EFFECT_FIREWORK_BLACK_ = f + "Effect_Firework_Black";
    EFFECT_EXPLOSION_FIRE_ = f + "Effect_Explosion_Fire";
    EFFECT_EXPLOSION_BIG_SMOKE_ = f + "Effect_Explosion_Big_Smoke";
    EFFECT_SHOCK_WAVE_ = f + "Effect_Shock_Wave";
    EFFECT_EXPLOSION_ICE_ = f + "Effect_Explosion_Ice";
}

SC_EffectController* SC_EffectController::BuildInScene(qx::Scene& scene, qx::Object* effectPanel) {
    // Templates are registered before their list is read and preloaded.
    EffectTemplates::Register();
    qx::Object* poolObject = scene.CreateObject("EffectPool");
    auto* pool = poolObject->AddComponent<EffectPool>();
    for (const auto& [path, count] : EffectTemplates::ParticleTemplates()) pool->Preload(path, count, effectPanel);

    qx::Object* o = scene.CreateObject("SC_EffectController");
    auto* c = o->AddComponent<SC_EffectController>();
    // Must run before the first effect request, since empty paths make show return null.
    c->UseTemplates(kEffectFolder);
    return c;
}
