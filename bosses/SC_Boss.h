// The boss template: a cell of a boss stage that moves on its own path, fires its authored
// patterns through a fire queue, changes phase at its share of hit points or after its time
// with a rage effect, and ends the stage's other cells when it goes. One class runs every
// roster form (bosses/BossForms.h); a class with a mechanic of its own derives from it and
// uses the hooks (BossAI, PhaseSpecialSkill, OnBossEnd).
#pragma once

#include <algorithm>
#include <coroutine>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "bosses/BossForms.h"
#include "bosses/EnemyBossBullet.h"
#include "field/SC_Cell.h"

// The red copy of the boss's figure that swells and fades during a rage (a child of the boss).
class SC_BossRageCopy : public qx::Behaviour {
public:
    qx::Color tint{1.0f, 0.0f, 0.0f, 1.0f};
};

// The rage mark over the boss's head: it shows for `life` seconds of play and removes itself.
class SC_BossRageMark : public qx::Behaviour {
public:
    float life = 1.5f;
    float age = 0.0f;
    void Update() override;
};

namespace bosses {
// The straight blend from a to b at t, t held to 0..1.
inline qx::Vec2 Lerp2(qx::Vec2 a, qx::Vec2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
}  // namespace bosses

// A boss's attack written as a routine that the boss steps itself, once a frame, from its own
// LateUpdate: each `co_await bosses::NextStep()` ends that frame's step. The scene's routine
// phase would run it before the other objects' LateUpdate (the ball's among them), and an
// attack that moves the boss or switches its colliders must keep its place after them. A
// script's routine awaits nothing else (no waits, no nested routines).
class BossScript {
public:
    // Starts `r` and runs its first step now.
    void Start(qx::Routine r) {
        r_ = std::move(r);
        Step();
    }
    void Step() {
        if (running()) r_.handle().resume();
    }
    bool running() const { return r_.valid() && !r_.done(); }

private:
    qx::Routine r_;
};

namespace bosses {
inline std::suspend_always NextStep() { return {}; }
}  // namespace bosses

class SC_Boss : public SC_Cell {
public:
    using EB = std::shared_ptr<EnemyBossBullet>;

    // ---- the form ----
    BossClass bossClass() const { return bossClass_; }
    const BossForm& form() const { return bossforms::Of(bossClass_); }
    // Sets the class and the path sizes its row gives (a template may author others after).
    void SetClass(BossClass c);

    // ---- the template's state ----
    BOSS_PHASE bossPhase() const { return bossPhase_; }
    // Puts the boss in a phase as it stands, without the rage of a phase change.
    void SetPhase(BOSS_PHASE p) { bossPhase_ = p; }
    const std::vector<EB>& enemyBossBulletList() const { return enemyBossBulletList_; }
    float runningTime() const { return runningTime_; }
    float posY() const { return posY_; }
    const std::deque<EB>& BOSS_BULLET_FIRE_QUEUE() const { return BOSS_BULLET_FIRE_QUEUE_; }
    bool isAllBossBulletEndFire() const { return isAllBossBulletEndFire_; }
    const std::vector<std::vector<qx::Ref<SC_Bullet>>>& arBossBullet() const { return arBossBullet_; }
    const std::vector<int>& iOrderBossBullet() const { return iOrderBossBullet_; }

    const std::string& AName_Attack1() const { return AName_Attack1_; }
    const std::string& AName_Beshot() const { return AName_Beshot_; }
    const std::string& AName_Idle() const { return AName_Idle_; }
    const std::string& currentAnimation() const { return currentAnimation_; }
    struct QueuedAnimation {
        std::string name;
        bool loop;
        float delay;
    };
    void Skeleton_SetAnimation(const std::string& name, bool loop);
    void Skeleton_AddAnimation(const std::string& name, bool loop, float delay);
    // The look the field draws (run/FieldDrawBosses.cpp): the class's figure (its roster row's)
    // in these colours, this large.
    qx::Color bodyColor() const { return bodyColor_; }
    qx::Color accentColor() const { return accentColor_; }
    float figureSize() const { return figureSize_; }

    // Counters the tests and the digest read.
    int rageCount() const { return rageCount_; }
    int launches() const { return launches_; }

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void Update() override;
    void OnDisable() override;

    // ---- the template's operations ----
    void InitBossBullet();
    // The per-frame entry's work without the hero test.
    virtual void BossAI();
    void BossBullestController();
    bool NextPhaseCheck();
    virtual void FireBossBullet(int targetIndex, const EB& bossBullet, float fAngle);
    void FireBossGuideBullet(qx::Object* startTransform, int targetIndex, const EB& bossBullet, float fAngle,
                             float fGenDelay);
    qx::Routine GenerateBossBullet(int targetIndex, EB enemyBullet, qx::ObjRef trs_bullet, bool hasMuzzle,
                                   float fGenDelay, int DAMAGE, float SPEED, bool FIXED_ANGLE, float ANGLE);
    qx::Routine AngryBoss();
    virtual void PhaseSpecialSkill() {}
    // A dying plain block of this boss's stage, for the bosses that revive them (New_002, 008).
    virtual void SaveCellObj(qx::Object* /*cell*/) {}
    // The phase as the scheduler and the phase check read it (New_016 sets its trigger here).
    BOSS_PHASE ReadPhase();
    // The local position of the path at parameter t.
    qx::Vec2 PathAt(float t) const;

    void Digest(uint64_t& h) const override;

    // Reads the template's "SC_Boss" node onto the boss (bosses/BossPrefabs.cpp).
    void ReadTemplate(const nlohmann::ordered_json& f, const std::string& who);

    // ---- a class's own mechanic ----
    // Reads the mechanic's fields from the template's "SC_Boss" node, after the template's own.
    virtual void ReadOwnFields(const nlohmann::ordered_json& /*f*/, const std::string& /*who*/) {}
    // Names what the template lacks for the mechanic to work.
    virtual void CheckOwn(const std::string& /*who*/, std::vector<std::string>& /*problems*/) const {}
    // The mechanic's pieces the field shows by their box sprites, as they stand: `under` the
    // bosses (warning zones, lanes, rakes) or `over` them (walls). A hidden piece shows nothing.
    virtual void SkillPieces(std::vector<qx::Object*>& /*under*/, std::vector<qx::Object*>& /*over*/) const {}

protected:
    // ---- the form ----
    BossClass bossClass_ = BossClass::Base;
    // ---- the template's state ----
    BOSS_PHASE bossPhase_ = BOSS_PHASE::PHASE_0;
    std::vector<NextPhaseCondition> nextPhaseCondtion_;
    qx::ObjRef thisTrs_;
    std::vector<EB> enemyBossBulletList_;
    float runningTime_ = 0.0f;
    float radiusX_ = 200.0f, radiusY_ = 70.0f, posY_ = 400.0f;
    float moveSpeedX_ = 0.5f;  // New_001
    bool isLefe_ = true;       // 008, 009: false mirrors the path
    std::deque<EB> BOSS_BULLET_FIRE_QUEUE_;
    float naxtPahseDelay_ = 0.0f;
    bool isAllBossBulletEndFire_ = false;
    std::vector<std::vector<qx::Ref<SC_Bullet>>> arBossBullet_;
    std::vector<int> iOrderBossBullet_, iOrderBossBulletLimite_;
    std::string guideLinePath_ = "Prefabs/InGame/GuideLine/Prefab_GuideLine";
    // ---- the figure (a skeleton stand-in: the animation on track 0 and what is queued) ----
    bool hasSkeleton_ = true;
    std::string AName_Idle_ = "idle", AName_Beshot_ = "beshot", AName_Attack1_ = "attack1";
    std::string currentAnimation_;
    bool currentLoop_ = true;
    std::deque<QueuedAnimation> animationQueue_;
    float animationTime_ = 0.0f;  // seconds the current animation has played
    // New_016's animator: the trigger "Active", set by every read of the phase in phases 1 to 4.
    int bossAnimatorActiveTriggers_ = 0;
    // The look the field draws (run/FieldDrawBosses.cpp): the class's figure (its roster row's)
    // in these colours, this large.
    qx::Color bodyColor_{0.55f, 0.35f, 0.8f, 1.0f};
    qx::Color accentColor_{1.0f, 0.85f, 0.3f, 1.0f};
    float figureSize_ = 90.0f;
    // Counters the tests and the digest read.
    int rageCount_ = 0;
    int launches_ = 0;

    float Dt() const { return scene().clock().deltaTime(); }
    static bool PhaseUpTo4(BOSS_PHASE p) { return static_cast<int>(p) >= 0 && static_cast<int>(p) <= 4; }
    qx::Vec2 heroPosition() const;
    // A mechanic's own clean-up when the boss ends, before the other cells are ended.
    virtual void OnBossEnd() {}
    // Runs when an aiming line of the queue head reaches its fire state, before its shots;
    // `firstInPass` is true for the first such line of the head in this pass.
    virtual void OnGuideLineFire(SC_GuideLine& /*line*/, bool /*firstInPass*/) {}
    // Runs in every scheduler pass right after the boss's own position is written.
    virtual void AfterPathStep() {}
    // Runs at the start of every volley (FireBossBullet) with the pattern's weapon index.
    virtual void BeforeVolley(int /*targetIndex*/) {}

private:
    void advancePath(float dt);
    void headSecondVersion(float dt);
    void headFirstVersion(float dt);
    void examineHead(const EB& H, float dt);
    void fireGuideLines(const EB& H, bool& leftQueue, bool firstVersion);
    void patternsSecondVersion(float dt);
    void patternsFirstVersion(float dt);
    bool queued(const EB& p) const;
    bool ended_ = false;
};
