// A boss's fire pattern as its template authors it, with the running timers the boss's
// scheduler moves, and the condition that ends a phase. The muzzle points, fixed angles and
// start delays belong to the boss's template: every copy of a record shares them, and a copy
// shares the aiming lines of its source too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "field/EnemyBullet.h"
#include "field/SC_Bullet.h"
#include "field/SC_GuideLine.h"

// The phases of a boss; the values are what the templates write.
enum class BOSS_PHASE { PHASE_0 = 0, PHASE_1 = 1, PHASE_2 = 2, PHASE_3 = 3, PHASE_4 = 4, PHASE_ALL = 5, DIE = 100 };

// SC_Boss::NextPhaseCheck hands its conditions to the phase rule together with the hit points,
// their maximum and a running delay, the quantities a condition can be measured against.
struct NextPhaseCondition {
    enum class NEXT_PHASE_CONDITION { HP_RATE = 0, TIMER_SEC = 1 };
    NEXT_PHASE_CONDITION nextContion = NEXT_PHASE_CONDITION::HP_RATE;
    float value = 0.0f;
};

// The scheduler's rules (bosses/BossRules.h), which move a pattern's timers.
struct EnemyBossBullet;
namespace bossrules {
// True makes SC_Boss skip the pattern for this frame before PeriodDue is reached, so a resting
// pattern's period is not stepped.
bool BurstRest(EnemyBossBullet& p, float dt);
// SC_Boss calls this ahead of its test for an entry already queued, so it runs for a pattern whose
// entry is still waiting.
bool PeriodDue(EnemyBossBullet& p, float dt);
// Must run before the pattern enters the queue: the clone scheduler copies the record right
// afterwards, and the copy carries the timers as this call left them.
void Queued(EnemyBossBullet& p, bool restartAtZero, bool bursts);
// `fired` is the boss's flag that the head has already shot. Until this returns true the head is
// not examined, and nothing behind it in the queue can fire.
bool PreDelayOver(EnemyBossBullet& head, bool fired, float dt, bool nextPass);
bool FirstPreDelayOver(EnemyBossBullet& head, float dt);
// Asked only after the head has fired; true lets the head leave the queue.
bool AfterDelayOver(EnemyBossBullet& head, float dt);
// Receives the phase just entered, so the boss must store its new phase before calling.
void Rearm(const std::vector<std::shared_ptr<EnemyBossBullet>>& patterns, BOSS_PHASE phase);
}  // namespace bossrules

// One record is both settings and running state. Under the clone scheduler the queue holds copies,
// so timers moved on the queue's head do not touch the authored record. Under the other schedulers
// the queue holds the authored record itself, and head and pattern steps work on one set of
// timers.
struct EnemyBossBullet {
    using BT = SC_Bullet::BULLET_TYPE;
    // Copying this handle shares the elements: an entry added through one record is seen by every
    // record holding the same handle.
    template <class T>
    using Shared = std::shared_ptr<std::vector<T>>;

    // The queued copy of the clone scheduler: settings and timers as they stand, the shared
    // arrays and aiming lines; effect, image, sound, burst counter, rest term and festival
    // pool stay at their defaults (a launch reads those from the authored record).
    std::shared_ptr<EnemyBossBullet> Clone() const {
        // The new record starts with empty arrays of its own; the handle assignments below replace
        // them with the source's.
        auto c = std::make_shared<EnemyBossBullet>();
        c->weaponIndex_ = weaponIndex_;
        c->isMoveAble_ = isMoveAble_;
        c->enemyBossBulletType_ = enemyBossBulletType_;
        // This list is rebuilt element by element, so adding or removing entries in the copy
        // leaves the source's list as it was.
        for (const EnemyGuideBullet& g : enemyBossGuideBullet_) c->enemyBossGuideBullet_.push_back(g.Clone());
        c->enemyBossBulletAnimation_ = enemyBossBulletAnimation_;
        c->bulletTargetPhase_ = bulletTargetPhase_;
        c->muzzleNames_ = muzzleNames_;
        c->BOSS_BULLET_START_POS_ = BOSS_BULLET_START_POS_;
        c->BOSS_BULLET_START_ANGLE_ = BOSS_BULLET_START_ANGLE_;
        c->fBossBulletStartDelaytime_ = fBossBulletStartDelaytime_;
        c->fNewScale_ = fNewScale_;
        c->fDamageRate_ = fDamageRate_;
        c->fSpeedBossBullet_ = fSpeedBossBullet_;
        c->iOnetimeBossBulletNumber_ = iOnetimeBossBulletNumber_;
        c->fOnetimeBossBulletDelaytime_ = fOnetimeBossBulletDelaytime_;
        c->bOnetimeSamePosition_ = bOnetimeSamePosition_;
        c->fTermFireBossBullet_ = fTermFireBossBullet_;
        c->fTermFireBossBulletPreDelay_ = fTermFireBossBulletPreDelay_;
        c->fTermFireBossBulletAfterDelay_ = fTermFireBossBulletAfterDelay_;
        // The running clocks are copied as well as the terms, so the moment of cloning matters: a
        // clone taken earlier would start from different times.
        c->fDelayFireBossBullet_ = fDelayFireBossBullet_;
        c->fDelayFireBossBulletPreDelay_ = fDelayFireBossBulletPreDelay_;
        c->fDelayFireBossBulletAfterDelay_ = fDelayFireBossBulletAfterDelay_;
        c->fDelayFireBossBulletContinuousFiringCount_ = fDelayFireBossBulletContinuousFiringCount_;
        c->bDelayFireBossBulletContinuousFiringDealy_ = bDelayFireBossBulletContinuousFiringDealy_;
        c->isOnlySamePhase_ = isOnlySamePhase_;
        c->enemyBossBulletAnimationDelay_ = enemyBossBulletAnimationDelay_;
        // Stepping a line through a queued copy steps the very line the authored record holds,
        // which is how SC_Boss::OnDisable can reach all of them without looking at the queue.
        c->Obj_BossGuideLine_ = Obj_BossGuideLine_;
        c->bossGuideLine_ = bossGuideLine_;
        return c;
    }

    // ---- what the boss and its scheduler read ----
    int weaponIndex() const { return weaponIndex_; }
    bool isMoveAble() const { return isMoveAble_; }
    BT enemyBossBulletType() const { return enemyBossBulletType_; }
    SC_Bullet::BULLET_EFFECT_TYPE bulletEffectType() const { return bulletEffectType_; }
    SC_Bullet::BULLET_IMAGE_TYPE enemyBossBulletImageType() const { return enemyBossBulletImageType_; }
    SC_Bullet::BULLET_SOUND enemyBossBulletSound() const { return enemyBossBulletSound_; }
    const std::vector<qx::ObjRef>& Obj_BossGuideLine() const { return *Obj_BossGuideLine_; }
    // Hands out the handle, not the vector, so a caller can keep the lines alive while the record
    // leaves the queue.
    const Shared<qx::Ref<SC_GuideLine>>& bossGuideLine() const { return bossGuideLine_; }
    const std::vector<EnemyGuideBullet>& enemyBossGuideBullet() const { return enemyBossGuideBullet_; }
    const std::string& enemyBossBulletAnimation() const { return enemyBossBulletAnimation_; }
    float enemyBossBulletAnimationDelay() const { return enemyBossBulletAnimationDelay_; }
    bool isOnlySamePhase() const { return isOnlySamePhase_; }
    BOSS_PHASE bulletTargetPhase() const { return bulletTargetPhase_; }
    const std::vector<std::string>& muzzleNames() const { return muzzleNames_; }
    // An entry's get() can be null, so SC_Boss tests it and falls back to the boss's own position.
    const std::vector<qx::ObjRef>& BOSS_BULLET_START_POS() const { return *BOSS_BULLET_START_POS_; }
    const std::vector<float>& BOSS_BULLET_START_ANGLE() const { return *BOSS_BULLET_START_ANGLE_; }
    const std::vector<float>& fBossBulletStartDelaytime() const { return *fBossBulletStartDelaytime_; }
    float fNewScale() const { return fNewScale_; }
    float fDamageRate() const { return fDamageRate_; }
    float fSpeedBossBullet() const { return fSpeedBossBullet_; }
    int iOnetimeBossBulletNumber() const { return iOnetimeBossBulletNumber_; }
    float fOnetimeBossBulletDelaytime() const { return fOnetimeBossBulletDelaytime_; }
    bool bOnetimeSamePosition() const { return bOnetimeSamePosition_; }
    float fTermFireBossBullet() const { return fTermFireBossBullet_; }
    float fTermFireBossBulletPreDelay() const { return fTermFireBossBulletPreDelay_; }
    float fTermFireBossBulletAfterDelay() const { return fTermFireBossBulletAfterDelay_; }
    float fDelayFireBossBullet() const { return fDelayFireBossBullet_; }
    float fDelayFireBossBulletPreDelay() const { return fDelayFireBossBulletPreDelay_; }
    float fDelayFireBossBulletAfterDelay() const { return fDelayFireBossBulletAfterDelay_; }
    float fDelayFireBossBulletContinuousFiringCount() const { return fDelayFireBossBulletContinuousFiringCount_; }
    float fDelayFireBossBulletContinuousFiringCounter() const { return fDelayFireBossBulletContinuousFiringCounter_; }
    float bDelayFireBossBulletContinuousFiringTerm() const { return bDelayFireBossBulletContinuousFiringTerm_; }
    float bDelayFireBossBulletContinuousFiringDealy() const { return bDelayFireBossBulletContinuousFiringDealy_; }
    const std::vector<qx::Ref<SC_Bullet>>& bulletFestival() const { return bulletFestival_; }

    // ---- the boss's set-up of the pattern when it starts ----
    void ClearMuzzles() { BOSS_BULLET_START_POS_->clear(); }
    // The place in this array pairs a muzzle with its angle and start delay, so the order of calls
    // matters.
    void AddMuzzle(qx::Object* muzzle) { BOSS_BULLET_START_POS_->emplace_back(muzzle); }
    // Both arrays are emptied together because entry k of one belongs to entry k of the other. The
    // line objects themselves are not destroyed here.
    void ClearGuideLines() {
        Obj_BossGuideLine_->clear();
        bossGuideLine_->clear();
    }
    // The object is kept for destroying the line at the end, the component for stepping it each
    // pass.
    void AddGuideLine(qx::Object* lineObj, SC_GuideLine* line) {
        Obj_BossGuideLine_->emplace_back(lineObj);
        bossGuideLine_->emplace_back(line);
    }
    // Replaces the whole pool, so its size becomes that of `slots`. Empty slots are allowed; the
    // boss's clean-up skips them.
    void SetFestival(std::vector<qx::Ref<SC_Bullet>> slots) { bulletFestival_ = std::move(slots); }
    // The head's pre-delay starts over (a fresh pass of the queue).
    void RestartPreDelay() { fDelayFireBossBulletPreDelay_ = 0.0f; }

    // The phase filter: whether the pattern takes part in a pass of a boss in `phase`.
    static bool IsActiveIn(bool onlySamePhase, BOSS_PHASE target, BOSS_PHASE phase) {
        // Has to come first: PHASE_ALL is 5, so the comparison below would turn it away in phases
        // 0 to 4.
        if (target == BOSS_PHASE::PHASE_ALL) return true;
        // With the flag set, a PHASE_2 pattern is active in PHASE_2 and no longer in PHASE_3.
        if (onlySamePhase) return target == phase;
        // Without the flag the target is the earliest phase: a PHASE_1 pattern is out in phase 0
        // (0 >= 1 fails) and in from phase 1 on. DIE is 100, so it passes this test too.
        return static_cast<int>(phase) >= static_cast<int>(target);
    }
    bool IsActiveIn(BOSS_PHASE phase) const { return IsActiveIn(isOnlySamePhase_, bulletTargetPhase_, phase); }

private:
    // The scheduler's rules move the timers; the template loader fills the record.
    friend bool bossrules::BurstRest(EnemyBossBullet& p, float dt);
    // The public accessors only read; these friends are what lets the rules write the private
    // timers.
    friend bool bossrules::PeriodDue(EnemyBossBullet& p, float dt);
    friend void bossrules::Queued(EnemyBossBullet& p, bool restartAtZero, bool bursts);
    friend bool bossrules::PreDelayOver(EnemyBossBullet& head, bool fired, float dt, bool nextPass);
    friend bool bossrules::FirstPreDelayOver(EnemyBossBullet& head, float dt);
    friend bool bossrules::AfterDelayOver(EnemyBossBullet& head, float dt);
    friend void bossrules::Rearm(const std::vector<std::shared_ptr<EnemyBossBullet>>& patterns, BOSS_PHASE phase);
    // Tests set up a pattern's state directly (tests/bosses/pattern_test_access.h).
    friend struct EnemyBossBullet_TestAccess;

    // SC_Boss uses this as an index into its pattern list and bullet pools, which are built in
    // list order. It must equal the record's place in that list, or the launch takes another
    // pattern's pool and settings.
    int weaponIndex_ = 0;
    // Read while the pattern heads the queue: false holds the boss's path still until the head has
    // left.
    bool isMoveAble_ = false;
    BT enemyBossBulletType_ = BT::BULLET_NORMAL_CIRCLE;
    SC_Bullet::BULLET_EFFECT_TYPE bulletEffectType_ = SC_Bullet::BULLET_EFFECT_TYPE::EFFECT_NORMAL;
    SC_Bullet::BULLET_IMAGE_TYPE enemyBossBulletImageType_ = SC_Bullet::BULLET_IMAGE_TYPE::ENEMY_BULLET_001;
    SC_Bullet::BULLET_SOUND enemyBossBulletSound_ = SC_Bullet::BULLET_SOUND::ENEMY_BULLET_001;
    // The shared arrays start empty but never null, because the accessors dereference the handles
    // without a test.
    Shared<qx::ObjRef> Obj_BossGuideLine_ = std::make_shared<std::vector<qx::ObjRef>>();
    Shared<qx::Ref<SC_GuideLine>> bossGuideLine_ = std::make_shared<std::vector<qx::Ref<SC_GuideLine>>>();
    std::vector<EnemyGuideBullet> enemyBossGuideBullet_;
    std::string enemyBossBulletAnimation_;
    float enemyBossBulletAnimationDelay_ = 0.0f;
    // Looked at twice by the second-version scheduler: when the pattern is queued, and again at
    // the head, as the phase may have changed while it waited.
    bool isOnlySamePhase_ = false;
    BOSS_PHASE bulletTargetPhase_ = BOSS_PHASE::PHASE_0;
    // The muzzles as the template names them (children of the boss); found when the boss starts.
    std::vector<std::string> muzzleNames_;
    Shared<qx::ObjRef> BOSS_BULLET_START_POS_ = std::make_shared<std::vector<qx::ObjRef>>();
    // May be shorter than the muzzle list: SC_Boss then repeats the last angle for the remaining
    // muzzles.
    Shared<float> BOSS_BULLET_START_ANGLE_ = std::make_shared<std::vector<float>>();
    // A missing entry counts as 0 for an ordinary volley, while an aiming line falls back to the
    // first entry.
    Shared<float> fBossBulletStartDelaytime_ = std::make_shared<std::vector<float>>();
    float fNewScale_ = 1.0f;
    float fDamageRate_ = 1.0f;
    float fSpeedBossBullet_ = 0.0f;
    // Shots per muzzle, not per volley: 3 with two muzzles makes six launches. The default 0 fires
    // nothing.
    int iOnetimeBossBulletNumber_ = 0;
    float fOnetimeBossBulletDelaytime_ = 0.0f;
    bool bOnetimeSamePosition_ = false;
    float fTermFireBossBullet_ = 0.0f;
    float fTermFireBossBulletPreDelay_ = 0.0f;
    float fTermFireBossBulletAfterDelay_ = 0.0f;
    // SC_Boss::Digest hashes these three clocks and the burst counter of each authored record, so
    // moving them differently changes the digest.
    float fDelayFireBossBullet_ = 0.0f;
    float fDelayFireBossBulletPreDelay_ = 0.0f;
    float fDelayFireBossBulletAfterDelay_ = 0.0f;
    float fDelayFireBossBulletContinuousFiringCount_ = -1.0f;
    float fDelayFireBossBulletContinuousFiringCounter_ = 0.0f;
    float bDelayFireBossBulletContinuousFiringTerm_ = 0.0f;
    float bDelayFireBossBulletContinuousFiringDealy_ = 0.0f;
    // Holds 24 empty slots until SetFestival replaces them; a launch passes on whatever is here,
    // empty slots included.
    std::vector<qx::Ref<SC_Bullet>> bulletFestival_ = std::vector<qx::Ref<SC_Bullet>>(24);


public:
    // The fields a pattern template sets by name, for the template loader (bosses/BossPrefabs.cpp).
    struct TemplateField {
        // A nested struct may name its enclosing class's private members, so these public member
        // pointers let the loader write `record.*field` without being a friend. The struct has to
        // stand below the fields, since its initialisers can name only members already declared. A
        // new template setting needs an entry here as well as its field.
        static constexpr auto weaponIndex = &EnemyBossBullet::weaponIndex_;
        static constexpr auto isMoveAble = &EnemyBossBullet::isMoveAble_;
        static constexpr auto enemyBossBulletType = &EnemyBossBullet::enemyBossBulletType_;
        static constexpr auto bulletEffectType = &EnemyBossBullet::bulletEffectType_;
        static constexpr auto enemyBossBulletImageType = &EnemyBossBullet::enemyBossBulletImageType_;
        static constexpr auto enemyBossBulletSound = &EnemyBossBullet::enemyBossBulletSound_;
        static constexpr auto Obj_BossGuideLine = &EnemyBossBullet::Obj_BossGuideLine_;
        static constexpr auto bossGuideLine = &EnemyBossBullet::bossGuideLine_;
        static constexpr auto enemyBossGuideBullet = &EnemyBossBullet::enemyBossGuideBullet_;
        static constexpr auto enemyBossBulletAnimation = &EnemyBossBullet::enemyBossBulletAnimation_;
        static constexpr auto enemyBossBulletAnimationDelay = &EnemyBossBullet::enemyBossBulletAnimationDelay_;
        static constexpr auto isOnlySamePhase = &EnemyBossBullet::isOnlySamePhase_;
        static constexpr auto bulletTargetPhase = &EnemyBossBullet::bulletTargetPhase_;
        static constexpr auto muzzleNames = &EnemyBossBullet::muzzleNames_;
        // Points at the handle, not the array: assigning through it swaps the handle of one
        // record, while writing to the array it leads to changes every copy that shares it.
        static constexpr auto BOSS_BULLET_START_POS = &EnemyBossBullet::BOSS_BULLET_START_POS_;
        static constexpr auto BOSS_BULLET_START_ANGLE = &EnemyBossBullet::BOSS_BULLET_START_ANGLE_;
        static constexpr auto fBossBulletStartDelaytime = &EnemyBossBullet::fBossBulletStartDelaytime_;
        static constexpr auto fNewScale = &EnemyBossBullet::fNewScale_;
        static constexpr auto fDamageRate = &EnemyBossBullet::fDamageRate_;
        static constexpr auto fSpeedBossBullet = &EnemyBossBullet::fSpeedBossBullet_;
        static constexpr auto iOnetimeBossBulletNumber = &EnemyBossBullet::iOnetimeBossBulletNumber_;
        static constexpr auto fOnetimeBossBulletDelaytime = &EnemyBossBullet::fOnetimeBossBulletDelaytime_;
        static constexpr auto bOnetimeSamePosition = &EnemyBossBullet::bOnetimeSamePosition_;
        static constexpr auto fTermFireBossBullet = &EnemyBossBullet::fTermFireBossBullet_;
        static constexpr auto fTermFireBossBulletPreDelay = &EnemyBossBullet::fTermFireBossBulletPreDelay_;
        static constexpr auto fTermFireBossBulletAfterDelay = &EnemyBossBullet::fTermFireBossBulletAfterDelay_;
        // The running clocks are reachable too, so a template can start a pattern partway through
        // its period.
        static constexpr auto fDelayFireBossBullet = &EnemyBossBullet::fDelayFireBossBullet_;
        static constexpr auto fDelayFireBossBulletPreDelay = &EnemyBossBullet::fDelayFireBossBulletPreDelay_;
        static constexpr auto fDelayFireBossBulletAfterDelay = &EnemyBossBullet::fDelayFireBossBulletAfterDelay_;
        static constexpr auto fDelayFireBossBulletContinuousFiringCount = &EnemyBossBullet::fDelayFireBossBulletContinuousFiringCount_;
        static constexpr auto fDelayFireBossBulletContinuousFiringCounter = &EnemyBossBullet::fDelayFireBossBulletContinuousFiringCounter_;
        static constexpr auto bDelayFireBossBulletContinuousFiringTerm = &EnemyBossBullet::bDelayFireBossBulletContinuousFiringTerm_;
        static constexpr auto bDelayFireBossBulletContinuousFiringDealy = &EnemyBossBullet::bDelayFireBossBulletContinuousFiringDealy_;
        static constexpr auto bulletFestival = &EnemyBossBullet::bulletFestival_;
    };
};
