/*
 * Runs a boss from creation to its end: it builds a bullet pool per fire pattern, moves the boss
 * along its path, and feeds due patterns through one queue whose head alone may fire. Each frame
 * the head is served first, then the path is written, then patterns are queued, and last the phase
 * is checked. Firing starts routines that wait out their delay and then take the next bullet of
 * the pool. Pools, turn counters and limits share the index of the pattern list, and the boss's
 * form selects which variant of each step runs.
 */
#include "bosses/SC_Boss.h"

#include "bosses/BossRules.h"

#include <algorithm>
#include <cmath>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "engine/links.h"
#include "engine/log.h"
#include "field/FieldLinks.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "field/BulletPools.h"
#include "field/SC_CellHitPoint.h"
#include "profile/SharedRandom.h"
#include "stage/PlayController.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"

using BT = SC_Bullet::BULLET_TYPE;
using GS = GuideShot::GUILD_LINE_STATUS;

namespace {
// Without a controller the rate is 1, which leaves the path speed unscaled.
float MapRate(const RunRef& run) {
    const PlayController* pc = run.controller();
    return pc ? pc->RATE_SPEED_BY_MAP_SIZE : 1.0f;
}
// A missing hero counts as alive, so the boss keeps running when the run has none.
bool HeroDead(const RunRef& run) {
    const SC_Player* hero = run.hero();
    return hero && hero->isPlayerDead;
}
}  // namespace

namespace {
// A dying block goes to the stage's revival boss: the class whose row keeps that boss number's blocks.
const qx::LinkFill<FieldLinks> kFieldFill([](FieldLinks& l) {
    // Without a living boss whose form carries this number the call does nothing; with several,
    // the first one found takes the cell.
    l.SaveCellObj = [](qx::Object* cell, int numbering) {
        if (!cell) return;
        for (SC_Boss* b : cell->scene().FindObjectsOfType<SC_Boss>())
            if (b->form().revivalIndex == numbering && !b->isDead()) {
                b->SaveCellObj(cell);
                return;
            }
    };
});
}  // namespace

// Counts its life in scene time and then destroys its own object, so whoever creates a mark need
// not track it.
void SC_BossRageMark::Update() {
    age += scene().clock().deltaTime();
    if (age >= life) scene().Destroy(object());
}

// The path figures are copied into the boss, so PathAt reads the boss's own values. The class is
// stored before form() is read, as the form follows the class.
void SC_Boss::SetClass(BossClass c) {
    bossClass_ = c;
    const BossForm& f = form();
    radiusX_ = f.radiusX;
    radiusY_ = f.radiusY;
    posY_ = f.posY;
}

// ---- creation and start -----------------------------------------------------------------------

void SC_Boss::Awake() {
    // The cell's creation (grades, hit points, the boss bar, registration), then the boss's own.
    SC_Cell::Awake();
    // The stage flag raised here is lowered again in OnDisable.
    if (StageController* sc = stageController_.get()) {
        sc->isBossStage = true;
        sc->bossNumbering = static_cast<int>(enemyIndex_);
    }
    bossPhase_ = BOSS_PHASE::PHASE_0;
    thisTrs_ = object();
}

// Init runs before the bullets are built; the pattern list must be complete by then, as the pools
// are sized and indexed from it.
void SC_Boss::Start() {
    naxtPahseDelay_ = 0.0f;
    Init();
    InitBossBullet();
    if (hasSkeleton_) {
        if (const BossForm::Entrance& e = form().entrance; e.animation) {
            // The entrance plays before the boss settles into its idle.
            Skeleton_AddAnimation(e.animation, false, e.delay);
            // The delay counts from the start of the entrance, not from this call: with delays of
            // 0.5 and 2 seconds the idle begins at 2.5.
            Skeleton_AddAnimation(AName_Idle_, true, e.idleDelay);
        } else {
            Skeleton_SetAnimation(AName_Idle_, true);
        }
    }
}

// Builds everything that depends on the pattern list, one entry per pattern in list order. The
// queue is emptied first, so no entry from an earlier set-up refers to the new pools.
void SC_Boss::InitBossBullet() {
    BOSS_BULLET_FIRE_QUEUE_.clear();
    arBossBullet_.clear();
    iOrderBossBullet_.assign(enemyBossBulletList_.size(), 0);
    iOrderBossBulletLimite_.assign(enemyBossBulletList_.size(), 0);
    const RunRef& r = run(scene());
    qx::Object* panel = BulletPools::EnemyPanel(r);
    PlayRunState* ui = r.state();
    qx::Object* lineHolder = ui ? ui->PlayPanel() : nullptr;
    SC_PlayData* pd = r.stats();
    qx::Object* hero = pd && pd->scPlayer.get() ? pd->scPlayer->object() : nullptr;
    const BossForm& f = form();

    // Returns null after logging when the template gives no bullet; the callers stop at the first
    // failure and keep what they have. A bullet is armed and given its speed before it is switched
    // off to wait.
    auto makeBullet = [&](const std::string& path, const EnemyBossBullet& p, const std::string& name) -> SC_Bullet* {
        qx::Object* o = qx::Resources::Instantiate(path, panel);
        SC_Bullet* b = o ? o->GetComponent<SC_Bullet>() : nullptr;
        if (!b) {
            qx::log::Error("[ SC_Boss ] bullet template " + path + " has no SC_Bullet; " + object()->name() +
                           " fires nothing from it");
            if (o) scene().Destroy(o);
            return nullptr;
        }
        o->setLocalScale(1.0f);
        b->ArmAs(SC_Bullet::TYPE_BULLET_ENEMY);
        b->SetSpeed(p.fSpeedBossBullet());
        o->SetActive(false);
        o->setName(name);
        return b;
    };

    for (size_t i = 0; i < enemyBossBulletList_.size(); ++i) {
        EnemyBossBullet& p = *enemyBossBulletList_[i];
        // The muzzle array is refilled from the names, so a repeated set-up does not add the same
        // muzzles twice.
        p.ClearMuzzles();
        for (const std::string& n : p.muzzleNames()) {
            if (qx::Object* m = object()->FindChild(n)) p.AddMuzzle(m);
            else qx::log::Error("[ SC_Boss ] " + object()->name() + ": no muzzle named " + n);
        }
        if (p.enemyBossBulletType() == BT::BULLET_TARGETING_GUIDELINE_ANGLE) {
            std::vector<qx::Object*> anchors;
            // One aiming line is made per muzzle found, or a single one at the boss when there is
            // none.
            for (const qx::ObjRef& m : p.BOSS_BULLET_START_POS())
                if (m.get()) anchors.push_back(m.get());
            if (anchors.empty()) anchors.push_back(object());
            p.ClearGuideLines();
            for (qx::Object* anchor : anchors) {
                qx::Object* lineObj = qx::Resources::Instantiate(guideLinePath_, lineHolder);
                SC_GuideLine* line = lineObj ? lineObj->GetComponent<SC_GuideLine>() : nullptr;
                if (!line) {
                    qx::log::Error("[ SC_Boss ] aiming-line template " + guideLinePath_ + " did not build");
                    if (lineObj) scene().Destroy(lineObj);
                    // A line that fails to build is left out, and the other anchors still get
                    // theirs.
                    continue;
                }
                if (!lineObj->activeSelf()) lineObj->SetActive(true);
                p.AddGuideLine(lineObj, line);
                if (!p.enemyBossGuideBullet().empty()) {
                    // Only the first guide entry is used, and every line of the pattern takes its
                    // width and delays from it.
                    const EnemyGuideBullet& g = p.enemyBossGuideBullet().front();
                    line->Init(anchor, hero, g.guideLineWidth, g.fAimDelay, g.fAimWatingDelay, g.fRefireDelay);
                } else if (OS_Support::LOG_PLAY_PLAYER) {
                    qx::log::Error("가이드 샷을 선택하였으나 가이드 라인 관련 변수가 초기화 되지 않았습니다.");
                }
                if (qx::Object* t = line->thisTrs().get()) t->SetActive(false);
            }
        }
        if (p.enemyBossBulletType() == BT::BULLET_FESTIVAL && f.festivalPoolBuilt) {
            // The vector keeps its 30 places even if building stops early; the rest stay empty.
            // The ordinary pool below grows only by bullets that were made.
            std::vector<qx::Ref<SC_Bullet>> slots(30);
            for (auto& slot : slots) {
                SC_Bullet* b = makeBullet(SC_Cell::ENEMY_BULLET_NAME(SC_Bullet::BULLET_IMAGE_TYPE::ENEMY_BULLET_001), p,
                                          "Boss_Festival_Bullet_" + std::to_string(i));
                if (!b) break;
                // Festival pools outlive a boss that never hands them out; the run takes them down.
                BulletPools::Keep(r, b->object());
                slot = b;
            }
            p.SetFestival(std::move(slots));
        }
        std::vector<qx::Ref<SC_Bullet>> pool;
        const std::string path = SC_Cell::ENEMY_BULLET_NAME(p.enemyBossBulletImageType());
        for (int k = 0; k < f.poolSize; ++k) {
            SC_Bullet* b = makeBullet(path, p, f.bulletName + std::to_string(i));
            if (!b) break;
            pool.emplace_back(b);
        }
        // The limit is the number really built: if 12 of 20 succeed, the turn counter wraps at 12
        // and no missing slot is indexed.
        iOrderBossBulletLimite_[i] = static_cast<int>(pool.size());
        // Pushed even when empty, since skipping it would shift every later pattern onto the wrong
        // pool.
        arBossBullet_.push_back(std::move(pool));
    }
}

// ---- the figure ----------------------------------------------------------------------------

void SC_Boss::Skeleton_SetAnimation(const std::string& name, bool loop) {
    // Starts the animation at once and drops whatever was queued, so a follow-up must be added
    // after this call, not before.
    if (!hasSkeleton_) return;
    currentAnimation_ = name;
    currentLoop_ = loop;
    animationTime_ = 0.0f;
    animationQueue_.clear();
}

void SC_Boss::Skeleton_AddAnimation(const std::string& name, bool loop, float delay) {
    if (!hasSkeleton_) return;
    // The delay is measured from the start of the animation before it, so entries chain.
    animationQueue_.push_back({name, loop, delay});
}

void SC_Boss::Update() {
    SC_Cell::Update();
    if (!hasSkeleton_) return;
    // A queued animation starts once its delay has run after the one before it began.
    animationTime_ += scene().clock().deltaTime();
    // A loop, because one long frame may pass several starts. With 0.8 seconds run and delays of
    // 0.5 and 0.2, the first starts and leaves 0.3, then the second starts and leaves 0.1.
    while (!animationQueue_.empty() && animationTime_ >= animationQueue_.front().delay) {
        animationTime_ -= animationQueue_.front().delay;
        currentAnimation_ = animationQueue_.front().name;
        currentLoop_ = animationQueue_.front().loop;
        animationQueue_.pop_front();
    }
}

// ---- per frame ----------------------------------------------------------------------------

BOSS_PHASE SC_Boss::ReadPhase() {
    // Reading the phase has a side effect here: in phases 1 to 4 each call adds one trigger.
    // Caching the result or moving a call out of a loop changes that count.
    if (form().animatorTrigger) {
        int p = static_cast<int>(bossPhase_);
        if (p >= 1 && p <= 4) ++bossAnimatorActiveTriggers_;
    }
    return bossPhase_;
}

void SC_Boss::LateUpdate() {
    if (isDead_ || ended_) return;
    if (form().version == BossForm::Version::HandCoded) return;  // their own steps come with their classes
    // A dead hero stops the path, the queue and the phase check together; the animation clock in
    // Update still runs.
    if (HeroDead(run(scene()))) return;
    BossAI();
}

// The phase is checked after the patterns, so a change of phase reaches the scheduler on the next
// frame.
void SC_Boss::BossAI() {
    BossBullestController();
    if (form().perFrame == BossForm::PerFrame::Phases0To4) {
        int p = static_cast<int>(ReadPhase());
        // A phase outside 0 to 4, such as DIE, skips the phase check but not the firing above it.
        if (p < 0 || p > 4) return;
    }
    NextPhaseCheck();
}

// Advances only the path's time; the position follows when the controller writes PathAt. For dt
// 0.02 the B004 path gains 0.01, and the default one gains 0.015 at a map rate of 1.5.
void SC_Boss::advancePath(float dt) {
    const BossForm& f = form();
    if (f.path == BossForm::Path::New001) runningTime_ += dt * moveSpeedX_ * MapRate(run(scene()));
    else if (f.path == BossForm::Path::B004) runningTime_ += dt * 0.5f;
    else runningTime_ += dt * 0.5f * MapRate(run(scene()));
}

qx::Vec2 SC_Boss::PathAt(float t) const {
    // The sum is done in double and narrowed to float only in the returned vector.
    const double c = std::cos(static_cast<double>(t)), s2 = std::sin(2.0 * static_cast<double>(t));
    const double c3 = c * c * c;
    const double rx = radiusX_, ry = radiusY_, py = posY_;
    auto v = [](double x, double y) { return qx::Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    switch (form().path) {
        case BossForm::Path::New001: return v(rx * c, py);
        case BossForm::Path::New002: return v(2.0 * rx * c3, py);
        case BossForm::Path::New013: return v(0.0, ry * s2 + py);
        case BossForm::Path::B007: return v(2.0 * rx * c3, ry * s2 + 330.0);
        case BossForm::Path::B008:
            // The flag mirrors the path: at t = 0 the boss stands at x = 2 * rx when it is set and
            // at -2 * rx when not, and the vertical swing around 400 is reversed as well.
            return isLefe_ ? v(2.0 * rx * c3, ry * s2 + 400.0) : v(-2.0 * rx * c3, -ry * s2 + 400.0);
        case BossForm::Path::B009: return isLefe_ ? v(2.0 * rx * c3, ry * s2 + py) : v(-2.0 * rx * c3, py - ry * s2);
        // Returning the current position makes the controller's unconditional write harmless for a
        // boss without a path.
        case BossForm::Path::None: return object()->localPosition();
        // At t = 0 this gives (2 * rx, py); at a quarter of pi the cubed cosine is about 0.354,
        // giving about (0.71 * rx, ry + py).
        default: return v(2.0 * rx * c3, ry * s2 + py);
    }
}

bool SC_Boss::queued(const EB& p) const {
    // Clones are different objects from the authored record, so a pointer comparison would never
    // match; the weapon index identifies them instead.
    if (form().scheduler == BossForm::Scheduler::Clone) {
        for (const EB& e : BOSS_BULLET_FIRE_QUEUE_)
            if (e->weaponIndex() == p->weaponIndex()) return true;
        return false;
    }
    return std::find(BOSS_BULLET_FIRE_QUEUE_.begin(), BOSS_BULLET_FIRE_QUEUE_.end(), p) != BOSS_BULLET_FIRE_QUEUE_.end();
}

// The head is served before patterns are queued, so an entry added in this pass is first examined
// in the next one.
void SC_Boss::BossBullestController() {
    const float dt = scene().clock().deltaTime();
    const bool first = form().version == BossForm::Version::First;
    if (first) headFirstVersion(dt);
    else headSecondVersion(dt);
    // The path is written in every pass, also when it did not move.
    object()->setLocalPosition(PathAt(runningTime_));
    AfterPathStep();
    if (first) patternsFirstVersion(dt);
    else patternsSecondVersion(dt);
}

void SC_Boss::headSecondVersion(float dt) {
    // With nothing at the head, or firing switched off, no pattern can hold the boss still.
    if (!isFiring_ || BOSS_BULLET_FIRE_QUEUE_.empty()) {
        if (isMoving_) advancePath(dt);
        return;
    }
    // A copy of the shared pointer, which keeps the record alive after examineHead pops it from
    // the queue.
    EB H = BOSS_BULLET_FIRE_QUEUE_.front();
    if (H->isMoveAble() && isMoving_) advancePath(dt);
    if (bossrules::PreDelayOver(*H, isAllBossBulletEndFire_, dt, form().headNextPass)) examineHead(H, dt);
}

void SC_Boss::examineHead(const EB& H, float dt) {
    // The phase may have moved on while the entry waited: one meant only for PHASE_1 that reaches
    // the head in PHASE_2 is dropped unfired. The flag test comes first, so ReadPhase is not
    // called for other patterns.
    if (H->isOnlySamePhase() && H->bulletTargetPhase() != ReadPhase()) {
        BOSS_BULLET_FIRE_QUEUE_.pop_front();
        isAllBossBulletEndFire_ = false;
        return;
    }
    // A fired head stays at the front through its after-delay, which keeps later entries waiting
    // behind it.
    if (isAllBossBulletEndFire_) {
        if (bossrules::AfterDelayOver(*H, dt)) {
            isAllBossBulletEndFire_ = false;
            BOSS_BULLET_FIRE_QUEUE_.pop_front();
        }
        return;
    }
    if (H->enemyBossBulletType() == BT::BULLET_TARGETING_GUIDELINE_ANGLE) {
        bool left = false;
        fireGuideLines(H, left, false);
        return;
    }
    // 270 is only the starting angle; FireBossBullet replaces it for most kinds of pattern.
    FireBossBullet(H->weaponIndex(), H, 270.0f);
    isAllBossBulletEndFire_ = true;
}

// Steps every line of an aiming-line head once; each line in its fire state fires. The second
// version marks the head fired; the first lets it leave the queue with its first line's shot.
void SC_Boss::fireGuideLines(const EB& H, bool& leftQueue, bool firstVersion) {
    auto lines = H->bossGuideLine();  // a copy of the handle: the head may leave during the walk
    const auto& muzzles = H->BOSS_BULLET_START_POS();
    const auto& delays = H->fBossBulletStartDelaytime();
    bool firstFire = true;
    for (size_t k = 0; k < lines->size(); ++k) {
        SC_GuideLine* line = (*lines)[k].get();
        if (!line) continue;
        // The line is stepped before its status is read, so it shoots in the same pass in which it
        // reaches its fire state.
        line->GuideLineUpdate();
        if (line->guideLineStatus() != GS::FIRE) continue;
        OnGuideLineFire(*line, firstFire);
        firstFire = false;
        // A line anchored at the boss itself (no muzzles) launches from the boss with the first delay step.
        qx::Object* from = k < muzzles.size() ? muzzles[k].get() : object();
        // A line beyond the delay list takes the first entry: with delays 0.1 and 0.3 the third
        // line uses 0.1.
        const float step = k < delays.size() ? delays[k] : (delays.empty() ? 0.0f : delays.front());
        // Counts from 1, and each delay is worked out from j directly instead of being added up
        // shot by shot.
        for (int j = 1; j <= H->iOnetimeBossBulletNumber(); ++j)
            FireBossGuideBullet(from, H->weaponIndex(), H, line->fGuideAngle() - 90.0f,
                                bossrules::GuideLaunchDelay(j, H->fOnetimeBossBulletDelaytime(), step));
        // Comes after the shots, which still need the angle the line had settled on.
        line->Recharge();
        if (firstVersion) {
            // Several lines may fire in one pass, but the head may leave only once; without the
            // flag a second shot would reach for the queue again.
            if (!leftQueue) {
                H->RestartPreDelay();
                if (!BOSS_BULLET_FIRE_QUEUE_.empty() && BOSS_BULLET_FIRE_QUEUE_.front() == H) BOSS_BULLET_FIRE_QUEUE_.pop_front();
                leftQueue = true;
            }
        } else {
            isAllBossBulletEndFire_ = true;
        }
    }
}

void SC_Boss::patternsSecondVersion(float dt) {
    if (!isFiring_) return;
    const BossForm& f = form();
    const bool bursts = f.scheduler == BossForm::Scheduler::Clone || f.scheduler == BossForm::Scheduler::ContainsBursts;
    for (const EB& P : enemyBossBulletList_) {
        // Runs once per pattern, so ReadPhase counts a trigger for each of them where the form
        // uses triggers.
        if (!P->IsActiveIn(ReadPhase())) continue;
        if (bursts && bossrules::BurstRest(*P, dt)) continue;
        // The order of the two tests matters: the period is stepped first, so its clock is handled
        // even while an earlier entry of the pattern is still queued.
        if (!bossrules::PeriodDue(*P, dt) || queued(P)) continue;
        bossrules::Queued(*P, f.timerZeroOnQueue, bursts);
        BOSS_BULLET_FIRE_QUEUE_.push_back(f.scheduler == BossForm::Scheduler::Clone ? P->Clone() : P);
    }
}

// In this version an ordinary head fires and leaves in the same pass, without an after-delay or a
// second look at the phase.
void SC_Boss::headFirstVersion(float dt) {
    if (!isFiring_ || BOSS_BULLET_FIRE_QUEUE_.empty()) {
        if (isMoving_) advancePath(dt);
        return;
    }
    EB H = BOSS_BULLET_FIRE_QUEUE_.front();
    if (H->isMoveAble() && isMoving_) advancePath(dt);
    if (!bossrules::FirstPreDelayOver(*H, dt)) return;
    if (H->enemyBossBulletType() == BT::BULLET_TARGETING_GUIDELINE_ANGLE) {
        bool left = false;
        fireGuideLines(H, left, true);
        return;
    }
    FireBossBullet(H->weaponIndex(), H, 270.0f);
    // The queue holds the authored record itself here, so a pre-delay left run out would already
    // be over the next time the pattern is queued.
    H->RestartPreDelay();
    BOSS_BULLET_FIRE_QUEUE_.pop_front();
}

void SC_Boss::patternsFirstVersion(float dt) {
    const bool bursts = form().scheduler == BossForm::Scheduler::FirstBursts;
    const int phase = static_cast<int>(ReadPhase());
    for (const EB& P : enemyBossBulletList_) {
        const bool all = P->bulletTargetPhase() == BOSS_PHASE::PHASE_ALL;
        // PHASE_ALL patterns are queued even while firing is off, though the head will not shoot
        // until it is on. Others need firing on and a target phase that has been reached; the
        // same-phase flag plays no part.
        if (!all && !(isFiring_ && static_cast<int>(P->bulletTargetPhase()) <= phase)) continue;
        if (bursts && bossrules::BurstRest(*P, dt)) continue;
        if (!bossrules::PeriodDue(*P, dt) || queued(P)) continue;
        bossrules::Queued(*P, true, bursts);
        BOSS_BULLET_FIRE_QUEUE_.push_back(P);
    }
}

// ---- firing -------------------------------------------------------------------------------

qx::Vec2 SC_Boss::heroPosition() const {
    const RunRef& r = run(scene());
    SC_PlayData* pd = r.stats();
    SC_Player* hero = pd ? pd->scPlayer.get() : nullptr;
    // The hero comes from the play data, else from the run. With neither, the target is a point
    // one unit below the boss, so there is still a direction to aim in.
    if (!hero) hero = r.hero();
    return hero ? hero->object()->position() : object()->position() + qx::Vec2{0.0f, -1.0f};
}

// Starts one routine per muzzle and shot, each with its own delay; a pattern without muzzles
// starts none.
void SC_Boss::FireBossBullet(int targetIndex, const EB& bossBullet, float fAngle) {
    BeforeVolley(targetIndex);
    const BossForm& f = form();
    // Tells the routine whether the angle passed to it stands; false makes it work out the angle
    // at launch.
    bool fixed = true;
    float angle = fAngle;
    const BT type = bossBullet->enemyBossBulletType();
    const auto& muzzles = bossBullet->BOSS_BULLET_START_POS();
    const auto& angles = bossBullet->BOSS_BULLET_START_ANGLE();
    const auto& delays = bossBullet->fBossBulletStartDelaytime();
    for (size_t i = 0; i < muzzles.size(); ++i) {
        // Starts again for each muzzle, so muzzles fire side by side and only the shots of one
        // muzzle are spaced out.
        float delay = 0.0f;
        const float stepDelay = i < delays.size() ? delays[i] : 0.0f;
        for (int j = 0; j < bossBullet->iOnetimeBossBulletNumber(); ++j) {
            delay = bossrules::NextLaunchDelay(delay, stepDelay, bossBullet->fOnetimeBossBulletDelaytime(), f.spacing);
            if (type == BT::BULLET_RANDOM_ANGLE) {
                fixed = false;
            } else if (type == BT::BULLET_REFLECTION && f.firing == BossForm::Firing::T) {
                // Drawn for every single shot when it is scheduled, so the number and order of
                // shots affect the shared random sequence.
                angle = static_cast<float>(SharedRandom().Range(235, 305));
                fixed = true;
            } else if (type == BT::BULLET_TARGETING_ANGLE) {
                // The older form aims when the firing is scheduled.
                if (f.firing == BossForm::Firing::O) {
                    qx::Object* m = muzzles[i].get();
                    angle = GetBulletAngle(m ? m->position() : object()->position(), heroPosition(), type, angle);
                }
            } else if (type == BT::BULLET_TARGETING_GUIDELINE_ANGLE || (f.festival && type == BT::BULLET_FESTIVAL)) {
                // keeps angle and flag
            } else if (f.defaultAngles && angles.empty()) {
                // The angle variable outlives the loop pass: the first three muzzles get 270, 264
                // and 276, and any further one keeps 276.
                if (i == 0) angle = 270.0f;
                else if (i == 1) angle = 264.0f;
                else if (i == 2) angle = 276.0f;
            } else if (!angles.empty()) {
                // A short angle list repeats its last value: 260 and 280 over three muzzles give
                // 260, 280, 280.
                angle = i < angles.size() ? angles[i] : angles.back();
                fixed = true;
            }
            StartRoutine(GenerateBossBullet(targetIndex, bossBullet, muzzles[i], true, delay, iAttackPower_,
                                            bossBullet->fSpeedBossBullet(), fixed, angle));
        }
    }
}

void SC_Boss::FireBossGuideBullet(qx::Object* startTransform, int targetIndex, const EB& bossBullet, float fAngle,
                                  float fGenDelay) {
    // The angle is fixed, so the shot follows the aiming line even if the hero moves during the
    // delay. The muzzle is wrapped in a reference that can be tested after the wait.
    StartRoutine(GenerateBossBullet(targetIndex, bossBullet, qx::ObjRef(startTransform), true, fGenDelay, iAttackPower_,
                                    bossBullet->fSpeedBossBullet(), true, fAngle));
}

// The record and the muzzle reference are taken by value, because the routine goes on after its
// caller has returned and the entry may have left the queue.
qx::Routine SC_Boss::GenerateBossBullet(int targetIndex, EB enemyBullet, qx::ObjRef trs_bullet, bool /*hasMuzzle*/,
                                        float fGenDelay, int DAMAGE, float SPEED, bool FIXED_ANGLE, float ANGLE) {
    if (OS_Support::LOG_PLAY)
        qx::log::Error("[ SC_Cell ] - GenerateBullet_Normal() - fGenDelay : " + std::to_string(fGenDelay) + "\n");
    co_await qx::WaitSeconds(fGenDelay);
    if (targetIndex < 0 || targetIndex >= static_cast<int>(arBossBullet_.size())) co_return;
    auto& pool = arBossBullet_[static_cast<size_t>(targetIndex)];
    if (pool.empty()) co_return;
    const BossForm& f = form();
    // Effect, image, sound, scale and festival pool come from the authored record; a queued clone
    // does not carry all of them.
    const EnemyBossBullet& A = *enemyBossBulletList_[static_cast<size_t>(targetIndex)];
    int& order = iOrderBossBullet_[static_cast<size_t>(targetIndex)];
    SC_Bullet* b = pool[static_cast<size_t>(order)].get();
    if (f.festival && enemyBullet->enemyBossBulletType() == BT::BULLET_FESTIVAL && b) b->SetFestivalSlots(A.bulletFestival());
    qx::Object* muzzle = trs_bullet.get();
    // Read after the wait, so a moving boss shoots from where it is now, not from where it was
    // when the volley was scheduled.
    const qx::Vec2 from = !enemyBullet->BOSS_BULLET_START_POS().empty() && muzzle ? muzzle->position() : object()->position();
    // Newer forms aim at launch, at the hero's position of that moment; the older form already
    // aimed while scheduling.
    if (enemyBullet->enemyBossBulletType() == BT::BULLET_TARGETING_ANGLE && f.firing != BossForm::Firing::O)
        ANGLE = GetBulletAngle(from, heroPosition(), BT::BULLET_TARGETING_ANGLE, ANGLE);
    if (hasSkeleton_) {
        const std::string& anim = enemyBullet->enemyBossBulletAnimation();
        bool play = true;
        if (f.attackAnimation == BossForm::AttackAnimation::IfNamed) play = !anim.empty();
        // Leaves a running attack animation alone, so the later shots of a burst do not restart
        // it.
        if (f.attackAnimation == BossForm::AttackAnimation::IfNotPlaying) play = currentAnimation_ != anim;
        if (play) {
            Skeleton_SetAnimation(anim, false);
            // Added after the attack animation was set, since setting one clears the queue.
            Skeleton_AddAnimation(AName_Idle_, true, enemyBullet->enemyBossBulletAnimationDelay());
        }
    }
    if (!FIXED_ANGLE) ANGLE = GetBulletAngle(from, heroPosition(), enemyBullet->enemyBossBulletType(), 270.0f);
    if (b) {
        if (f.firing == BossForm::Firing::T)
            b->FireBullet(enemyType_, A.bulletEffectType(), A.enemyBossBulletType(), from, ANGLE, static_cast<float>(DAMAGE),
                          A.fDamageRate(), 0.0f, 1.5f, SPEED, A.enemyBossBulletSound(), this, A.fNewScale());
        else
            b->FireBullet(enemyType_, A.bulletEffectType(), from, ANGLE, static_cast<float>(DAMAGE), A.fDamageRate(), 0.0f,
                          1.5f, SPEED, A.enemyBossBulletSound(), this, A.fNewScale());
        ++launches_;
    }
    // The turn moves on even when the slot's bullet is gone, so one lost bullet does not block the
    // pool; only real launches are counted above.
    order += 1;
    if (order >= iOrderBossBulletLimite_[static_cast<size_t>(targetIndex)]) order = 0;
}

// ---- phases and rage ----------------------------------------------------------------------

bool SC_Boss::NextPhaseCheck() {
    const BOSS_PHASE phase = ReadPhase();
    const bossrules::PhaseStep step =
        bossrules::CheckPhase(nextPhaseCondtion_, phase, iCellHP_, iCellHPMax_, naxtPahseDelay_, scene().clock().deltaTime());
    // Stored on every pass, also without a phase change, because the rule gets it back next frame
    // as its running time.
    naxtPahseDelay_ = step.delay;
    if (!step.event) return false;
    // The sound is given the phase being left; the new one is stored only afterwards.
    if (SC_PlayData* pd = run(scene()).stats()) pd->Boss_Angry_Sound(static_cast<int>(phase));
    bossPhase_ = step.phase;
    // The older form re-arms nothing.
    if (form().version != BossForm::Version::First) bossrules::Rearm(enemyBossBulletList_, bossPhase_);
    ++rageCount_;
    StartRoutine(AngryBoss());
    return true;
}

qx::Routine SC_Boss::AngryBoss() {
    if (!hasSkeleton_) {
        // A boss without a skeleton has nothing to copy, so the routine only yields one frame.
        co_await qx::NextFrame();
        co_return;
    }
    qx::Object* copy = scene().CreateObject("BossRageCopy", object());
    auto* rage = copy->AddComponent<SC_BossRageCopy>();
    // The copy may be destroyed during the waits below, so it is reached through checked
    // references rather than the raw pointers.
    qx::ObjRef copyRef(copy);
    if (form().rageMark && qx::Resources::HasPrefab(HXConfig::BOSS_ANGRY))
        if (qx::Object* mark = qx::Resources::Instantiate(HXConfig::BOSS_ANGRY, object())) {
            mark->setLocalPosition({0.0f, 85.0f});
            if (!mark->activeSelf()) mark->SetActive(true);
        }
    qx::Tween::Scale(copy, 1.5f, 1.5f).SetEase(qx::Ease::InOutElastic);
    qx::Color tint{1.0f, 0.0f, 0.0f, 1.0f};
    float timer = 0.0f;
    qx::Ref<SC_BossRageCopy> rageRef(rage);
    // The loop counts its own steps of 0.03: 33 steps make 0.99, so a 34th runs, and the last tint
    // applied has an alpha of about 0.01.
    while (timer < 1.0f) {
        if (SC_BossRageCopy* r = rageRef.get()) r->tint = tint;
        tint.a -= 0.03f;
        timer += 0.03f;
        co_await qx::WaitSeconds(0.03f);
    }
    if (qx::Object* c = copyRef.get()) scene().Destroy(c);
    co_await qx::NextFrame();
}

// ---- the end ------------------------------------------------------------------------------

void SC_Boss::OnDisable() {
    // Clean-up runs once only, and the flag also ends the per-frame steps in LateUpdate.
    if (ended_) return;
    ended_ = true;
    if (StageController* sc = stageController_.get()) sc->isBossStage = false;
    OnBossEnd();
    for (const EB& p : enemyBossBulletList_) {
        // Going through the authored records is enough, because queued clones share the same
        // lines.
        for (const qx::ObjRef& o : p->Obj_BossGuideLine())
            if (qx::Object* line = o.get()) scene().Destroy(line);
        if (form().festival)
            for (const qx::Ref<SC_Bullet>& b : p->bulletFestival())
                if (SC_Bullet* fb = b.get()) scene().Destroy(fb->object());
    }
    // Every cell beside the boss ends with it: dying with their drops when the boss died,
    // else only taken away (the stage itself is going).
    if (qx::Object* parent = object()->parent()) {
        // References are gathered before anything dies, since a death can change the children
        // being walked or take other cells with it; each is tested again before use.
        std::vector<qx::Ref<SC_Cell>> cells;
        for (SC_Cell* c : parent->GetComponentsInChildren<SC_Cell>(true)) cells.emplace_back(c);
        for (qx::Ref<SC_Cell>& ref : cells) {
            SC_Cell* c = ref.get();
            if (!c) continue;
            if (isDead_) c->DoDead(SC_CellHitPoint::ATTACKER_TYPE_NONE);
            else scene().Destroy(c->object());
        }
    }
    // Bullets are children of the enemies' panel, not of the boss, so they have to be destroyed
    // one by one.
    for (auto& pool : arBossBullet_)
        for (qx::Ref<SC_Bullet>& b : pool)
            if (SC_Bullet* bullet = b.get()) scene().Destroy(bullet->object());
}

void SC_Boss::Digest(uint64_t& h) const {
    SC_Cell::Digest(h);
    qx::DigestValue(h, static_cast<int>(bossPhase_));
    qx::DigestValue(h, runningTime_);
    qx::DigestValue(h, naxtPahseDelay_);
    qx::DigestValue(h, isAllBossBulletEndFire_);
    // Of the queue only its length is hashed; the timers below are those of the authored records,
    // not of queued clones. The order of the calls is part of the result.
    qx::DigestValue(h, BOSS_BULLET_FIRE_QUEUE_.size());
    for (const EB& p : enemyBossBulletList_) {
        qx::DigestValue(h, p->fDelayFireBossBullet());
        qx::DigestValue(h, p->fDelayFireBossBulletPreDelay());
        qx::DigestValue(h, p->fDelayFireBossBulletAfterDelay());
        qx::DigestValue(h, p->fDelayFireBossBulletContinuousFiringCounter());
    }
    for (int o : iOrderBossBullet_) qx::DigestValue(h, o);
    qx::DigestValue(h, rageCount_);
}
