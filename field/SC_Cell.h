// A destructible thing on the play field: a block, a monster, a figure, and the base every
// boss derives from. A cell computes its attack and hit points from its authored grades and
// the stage's place in the game, registers with the stage driver above it, takes hits
// through its hit colliders and runs the death step with its bookkeeping.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "stage/Run.h"
#include "field/EnemyBullet.h"
#include "tables/DB_Enemy.h"

class StageController;
class SC_Ball;
class SC_Bullet;
class SC_GuideLine;
class SC_Orb;
namespace qx {
class TweenComponent;
}

// A skill record: its kind, its element and the value of one tick.
struct Skill {
    enum class SKILL_TYPE { ACTIVE = 0, BUFF = 1, DE_BUFF = 2 };
    enum class SKILL_ELEMENTAL { NON = 0, FIRE = 1, ICE = 2, LIGHTNING = 3, POISON = 4 };
    SKILL_TYPE skillType = SKILL_TYPE::ACTIVE;
    SKILL_ELEMENTAL skillElemental = SKILL_ELEMENTAL::NON;
    float skillValue = 0.0f;
    Skill Clone() const { return *this; }
};

// One damage-over-time or freeze effect on a cell: the elemental hits, the armour's
// reflection and the smart watch's opening strike add them; the cell's physics step ticks them.
struct Skill_DeBuff : Skill {
    enum class DE_BUFF_TYPE { DAMAGE = 0, STATUS = 1 };
    DE_BUFF_TYPE deBuffType = DE_BUFF_TYPE::DAMAGE;
    int deBuffCount = 0;
    float deBuffTickDelay = 0.0f;
    float deBuffTickCollTime = 0.0f;
    float deBuffDurationDelay = 0.0f;
    float deBuffDurationTimer = 0.0f;

    // The gathered time starts full, so the first tick comes at the next physics step.
    Skill_DeBuff(SKILL_ELEMENTAL element, DE_BUFF_TYPE type, float tickCoolTime, float durationTimer, int count,
                 float value)
        : deBuffType(type), deBuffCount(count), deBuffTickDelay(tickCoolTime), deBuffTickCollTime(tickCoolTime),
          deBuffDurationTimer(durationTimer) {
        skillType = SKILL_TYPE::DE_BUFF;
        skillElemental = element;
        skillValue = value;
    }
    float getDeBuffTickCollTime() const { return deBuffTickCollTime; }
    float getDeBuffDurationTimer() const { return deBuffDurationTimer; }
    // Advances the freeze clock by one step of dt; true while the freeze still runs.
    bool IsDeBuffActive(float dt) {
        deBuffDurationDelay += dt;
        if (deBuffDurationDelay < deBuffDurationTimer) return true;
        deBuffDurationDelay -= deBuffDurationTimer;
        return false;
    }
};

// An authored movement of a cell, played from the serve. Two forms:
// - a sweep: side to side around where the cell was placed, `range` local units each way,
//   one full sweep every `period` seconds;
// - a waypoint path: `points` are local offsets from the placement, visited in order at an
//   even speed, one lap every `period` seconds; a `yoyo` path walks back along the same
//   points, any other closes the lap back to the first point.
struct SC_MovePath {
    float range = 0.0f;
    float period = 0.0f;
    bool isPlaying = false;
    float time = 0.0f;
    std::vector<qx::Vec2> points;
    bool yoyo = false;
    bool exists() const { return period > 0.0f && (points.size() >= 2 || (points.empty() && range > 0.0f)); }
    static SC_MovePath Sweep(float range, float period) {
        SC_MovePath p;
        p.range = range;
        p.period = period;
        return p;
    }
    // The offset from the placement after t seconds of play.
    qx::Vec2 OffsetAt(float t) const;
};

class SC_Cell : public qx::Behaviour, public RunBound {
public:
    enum class PHASE_TYPE { None = 0, TotalEnemyCount_Under = 1, TotalEnemyCount_Over = 2,
                            TotalEnemyRate_Under = 3, TotalEnemyRate_Over = 4 };
    // Which marker the HP label of a skeleton cell follows: HP_POS_1 "hp_pos2", any other "hp_pos".
    enum class HP_POS_TYPE { HP_POS_0 = 0, HP_POS_1 = 1, HP_POS_2 = 2, HP_POS_4 = 3, HP_POS_5 = 4 };
    static constexpr int STATE_ALIVE = 1;
    static constexpr int STATE_DEAD = 2;
    static constexpr int COLOR_WHITE = 0, COLOR_FIRE = 1, COLOR_ICE = 2, COLOR_LIGHTNING = 3, COLOR_POISON = 4;

    // ---- authored identity and grades ----
    DB_Enemy::EnemyType enemyType() const { return enemyType_; }
    DB_Enemy::EnemyIndex enemyIndex() const { return enemyIndex_; }
    DB_Enemy::EnemyDieType enemyDieType() const { return enemyDieType_; }
    DB_Enemy::EnemyGrade_AT enemyGradeAttack() const { return enemyGradeAttack_; }
    DB_Enemy::EnemyGrade_HP enemyGradeHP() const { return enemyGradeHP_; }
    DB_Enemy::EnemyGradeEXP enemyGradeEXP() const { return enemyGradeEXP_; }
    bool isHitable() const { return isHitable_; }

    // ---- life ----
    int iCellHPMax() const { return iCellHPMax_; }
    int iCellHP() const { return iCellHP_; }
    int iAttackPower() const { return iAttackPower_; }
    bool isDead() const { return isDead_; }
    const qx::Ref<StageController>& stageController() const { return stageController_; }

    // ---- firing and movement (authored; the stage driver switches them at the serve) ----
    bool isFireableEnemy() const { return isFireableEnemy_; }
    bool isFiring() const { return isFiring_; }
    bool isFiringFinalCheck() const { return isFiringFinalCheck_; }
    float fFiringPreDelay() const { return fFiringPreDelay_; }
    PHASE_TYPE phaseType() const { return phaseType_; }
    int phaseValue_Count() const { return phaseValue_Count_; }
    float phaseValue_Rate() const { return phaseValue_Rate_; }
    float fRestingCooltime_Max() const { return fRestingCooltime_Max_; }
    float fRestingCooltime_Delay() const { return fRestingCooltime_Delay_; }
    float fRestingTime_Max() const { return fRestingTime_Max_; }
    float fRestingTime_Delay() const { return fRestingTime_Delay_; }
    bool isMoving() const { return isMoving_; }
    int iMovementOrderPath() const { return iMovementOrderPath_; }
    const std::vector<SC_MovePath>& arMovePath() const { return arMovePath_; }
    // Shorthand the stage files use for a cell with one patrol: half-width in local units and
    // seconds per sweep (0: none). It becomes path 0 and selects it when no path is chosen.
    float fPatrolRange() const { return fPatrolRange_; }
    float fPatrolPeriod() const { return fPatrolPeriod_; }
    bool isPathPlaying() const { return isPathPlaying_; }
    // The cell's own tween animations (on it and its children, found at start): a freeze
    // pauses them, its end plays them again. The movement paths are not paused by a freeze.
    const std::vector<qx::Ref<qx::TweenComponent>>& moveAnimations() const { return moveAnimations_; }

    HP_POS_TYPE hpPosType() const { return hpPosType_; }
    // The cell's centre; the first hit collider's object when the template names none.
    const qx::ObjRef& transformCenterOfCharacter() const { return transformCenterOfCharacter_; }
    int iStateColor_Character() const { return iStateColor_Character_; }
    float fEffectFire() const { return fEffectFire_; }
    float fEffectIce() const { return fEffectIce_; }
    float fEffectLightning() const { return fEffectLightning_; }
    // The shape and colour the field draws for a sprite cell ("box", "triangle", "hexagon",
    // "circle"); monsters are drawn as figures.
    const std::string& shape() const { return shape_; }
    int flashFrames() const { return flashFrames_; }

    // The debuffs in the order they were added; ticked by the physics step (SC_CellDebuffs.cpp).
    const std::vector<Skill_DeBuff>& deBuffList() const { return deBuffList_; }

    // ---- elemental damage (SC_CellDebuffs.cpp) ----
    // Fire and poison start or refill damage over time, ice adds a freeze, lightning a short tint.
    void AddDamage_Elemental_Fire();
    void AddDamage_Elemental_Ice(float _fDamageGot_Ice);
    void AddDamage_Elemental_Lightning();
    void AddDamage_Elemental_Poison();
    // The debuff tick of one physics step of dt, and the element tint of one frame.
    void DeBuffStep(float dt);
    // Adds a debuff at the end of the list (its constructor's arguments).
    template <class... Args>
    void AddDeBuff(Args&&... args) {
        deBuffList_.emplace_back(std::forward<Args>(args)...);
    }
    // Refills every running debuff of the element with that cool-down to `count` ticks; false
    // when there is none.
    bool RefillDeBuff(Skill::SKILL_ELEMENTAL element, float coolTime, int count) {
        bool found = false;
        for (Skill_DeBuff& d : deBuffList_) {
            if (d.skillElemental == element && d.deBuffTickCollTime == coolTime) {
                d.deBuffCount = count;
                found = true;
            }
        }
        return found;
    }
    // The stage driver switches an armed cell's firing at the serve and at the stage's end.
    void SetFiring(bool on) { isFiring_ = on; }
    void ElementTintStep(float dt);

    // ---- creation and start ----
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void Init_Pre();
    void Init();

    // The stage index of the current stage: how far into the game it lies.
    static int StageIndex(const RunRef& run);
    static int GetCellAttackBase_Enemy(int iGrade, int iStageNo, float fChapterEnemyPowerUp);
    static int GetCellHPMaxBase_Block(int iGrade, int iStageNo, float fChapterEnemyPowerUp);
    static int GetCellHPMaxBase_Enemy(int iGrade, int iStageNo, float fChapterEnemyPowerUp);
    void SetHP(int hp);
    // Makes a re-used cell look new: tints off, scale (1, 1) again.
    void Cell_Reset();

    // ---- hits (overridable: bosses take them in their own form) ----
    virtual int Hit_Ball(SC_Ball* ball, bool isFixedDamage, int fixedDamage, float damageRate);
    virtual int SubDamage(int damage, int cellHitPoint, bool isCritical, bool isIntantKill);
    // An elemental orb's touch: its damage, then its element.
    virtual void Hit_Orb(SC_Orb* orb);
    bool IsInstantKill();
    virtual void DoDead(int attackerType);
    // Raised with the cell when its object is destroyed (by death or with its stage).
    using OnDestroyedEventHandler = std::function<void(SC_Cell*)>;
    int SubscribeDestroyed(OnDestroyedEventHandler handler);
    void UnsubscribeDestroyed(int id);

    void StartMovement();
    void StopMovement();
    // Whether the start condition of firing holds for the stage's remaining monsters.
    bool PhaseConditionHolds() const;
    // The firing part of the physics step: start condition, resting cycle, then the fire
    // queue while not resting. dt is the scaled step.
    void FiringStep(float dt);
    // Whether the cell is in a rest of its firing cycle.
    bool IsResting() const { return fRestingTime_Delay_ > 0.0f; }
    // Freeze and thaw: a freeze stops firing and moving and pauses the tween animations; its
    // end sets both going again.
    void Freeze();
    void Unfreeze();
    // Runs once per physics step while the cell may fire: the queue's head waits, fires and
    // leaves; every pattern's period puts it back in the queue. Counts the steps it ran.
    virtual void FirePatternStep(float dt);
    int firingSteps() const { return firingSteps_; }

    // ---- fire patterns ----
    const std::vector<EnemyBullet>& enemyBulletList() const { return enemyBulletList_; }
    // Indices into enemyBulletList of the patterns due to fire, oldest first.
    const std::deque<int>& BULLET_FIRE_QUEUE() const { return BULLET_FIRE_QUEUE_; }
    bool isAllNormalBulletEndFire() const { return isAllNormalBulletEndFire_; }
    const std::vector<std::vector<qx::Ref<SC_Bullet>>>& arBullet() const { return arBullet_; }
    const std::vector<int>& iOrderBullet() const { return iOrderBullet_; }
    const std::vector<int>& iOrderBulletLimite() const { return iOrderBulletLimite_; }
    const std::vector<qx::Ref<SC_GuideLine>>& guideLine() const { return guideLine_; }
    static constexpr int kBulletPoolSize = 10;

    // Builds one pool per pattern (and the aiming lines of an aimed pattern).
    void InitBullet();
    // One shot of a pattern from its pool.
    void FireBullet(int targetIndex, const EnemyBullet& enemyBullet, float fAngle);
    qx::Routine GenerateBullet(int targetIndex, SC_Bullet::BULLET_TYPE type, bool hasMuzzle, qx::ObjRef trs_bullet,
                               float fGenDelay, int DAMAGE, float SPEED, bool FIXED_ANGLE, float ANGLE);
    float GetBulletAngle(qx::Vec2 _startPos, qx::Vec2 _targetingPos, SC_Bullet::BULLET_TYPE _bulletType, float fAngle);
    static std::string ENEMY_BULLET_NAME(SC_Bullet::BULLET_IMAGE_TYPE enemyBulletImageType);
    // Bullets of the hero's side: the damage by owner kind (volley slot, criticals, elements).
    virtual void Hit_Bullet(SC_Bullet* bullet);

    qx::Routine PunchScaleRoutine(float amplitudeX, float amplitudeY, float time);

    void Digest(uint64_t& h) const override;

private:
    // The learned elements of a hit, in the order fire, ice, lightning, poison.
    void elementalSkillsOnHit(bool fire, bool ice, bool lightning, bool poison);
    void lowHpInstantDeath(bool isCritical, int attacker, int& state);
    qx::Vec2 patrolOrigin_{};
    // The last aimed angle, kept for a target that sits right on the muzzle.
    float lastAimAngle_ = 270.0f;
    qx::Vec2 HeroPosition() const;
    std::vector<std::pair<int, OnDestroyedEventHandler>> destroyedHandlers_;
    int nextHandlerId_ = 0;
    void moveStep(float dt);

protected:
    // ---- authored identity and grades ----
    DB_Enemy::EnemyType enemyType_ = DB_Enemy::EnemyType::None;
    DB_Enemy::EnemyIndex enemyIndex_ = DB_Enemy::EnemyIndex::None;
    DB_Enemy::EnemyDieType enemyDieType_ = DB_Enemy::EnemyDieType::None;
    DB_Enemy::EnemyGrade_AT enemyGradeAttack_ = DB_Enemy::EnemyGrade_AT::None;
    DB_Enemy::EnemyGrade_HP enemyGradeHP_ = DB_Enemy::EnemyGrade_HP::None;
    DB_Enemy::EnemyGradeEXP enemyGradeEXP_ = DB_Enemy::EnemyGradeEXP::None;
    bool isHitable_ = true;
    // ---- life ----
    int iCellHPMax_ = 0;
    int iCellHP_ = 0;
    int iAttackPower_ = -1;
    bool isDead_ = false;
    qx::Ref<StageController> stageController_;
    // ---- firing and movement (authored; the stage driver switches them at the serve) ----
    bool isFireableEnemy_ = false;
    bool isFiring_ = false;
    bool isFiringFinalCheck_ = false;
    float fFiringPreDelay_ = 0.0f;
    PHASE_TYPE phaseType_ = PHASE_TYPE::None;
    int phaseValue_Count_ = 0;
    float phaseValue_Rate_ = 0.0f;
    float fRestingCooltime_Max_ = 0.0f;
    float fRestingCooltime_Delay_ = 0.0f;
    float fRestingTime_Max_ = 0.0f;
    float fRestingTime_Delay_ = 0.0f;
    bool isMoving_ = true;
    int iMovementOrderPath_ = -1;
    std::vector<SC_MovePath> arMovePath_;
    // Shorthand the stage files use for a cell with one patrol: half-width in local units and
    // seconds per sweep (0: none). It becomes path 0 and selects it when no path is chosen.
    float fPatrolRange_ = 0.0f;
    float fPatrolPeriod_ = 0.0f;
    bool isPathPlaying_ = false;  // the selected path is playing
    // The cell's own tween animations (on it and its children, found at start): a freeze
    // pauses them, its end plays them again. The movement paths are not paused by a freeze.
    std::vector<qx::Ref<qx::TweenComponent>> moveAnimations_;
    bool isTweenAnimationStop_ = false;
    // ---- presentation ----
    qx::Vec2 startScale_{0.0f, 0.0f};
    HP_POS_TYPE hpPosType_ = HP_POS_TYPE::HP_POS_0;
    // The cell's centre; the first hit collider's object when the template names none.
    qx::ObjRef transformCenterOfCharacter_;
    int iStateColor_Character_ = COLOR_WHITE;
    float fEffectFire_ = 0.0f, fEffectIce_ = 0.0f, fEffectLightning_ = 0.0f, fEffectPoison_ = 0.0f;
    float fRndInstantKill_ = 0.0f;
    // The shape and colour the field draws for a sprite cell ("box", "triangle", "hexagon",
    // "circle"); monsters are drawn as figures.
    std::string shape_ = "box";
    int flashFrames_ = 0;
    // The debuffs in the order they were added; ticked by the physics step (SC_CellDebuffs.cpp).
    std::vector<Skill_DeBuff> deBuffList_;
    std::string hpText_;  // what the HP label shows
    int firingSteps_ = 0;
    // ---- fire patterns ----
    std::vector<EnemyBullet> enemyBulletList_;
    // Indices into enemyBulletList of the patterns due to fire, oldest first.
    std::deque<int> BULLET_FIRE_QUEUE_;
    bool isAllNormalBulletEndFire_ = false;
    std::vector<std::vector<qx::Ref<SC_Bullet>>> arBullet_;
    std::vector<int> iOrderBullet_, iOrderBulletLimite_;
    std::string arTemplate_GuideLine_ = "Prefabs/InGame/GuideLine/Prefab_GuideLine";
    std::vector<qx::ObjRef> Obj_GuideLine_;
    std::vector<qx::Ref<SC_GuideLine>> guideLine_;

    // Tests set up a cell's state directly (tests/field/cell_test_access.h).
    friend struct SC_Cell_TestAccess;

public:
    // The fields a cell template sets by name, for the template loader (stage/PrefabLoader.cpp).
    struct TemplateField {
        static constexpr auto arMovePath = &SC_Cell::arMovePath_;
        static constexpr auto enemyBulletList = &SC_Cell::enemyBulletList_;
        static constexpr auto enemyDieType = &SC_Cell::enemyDieType_;
        static constexpr auto enemyGradeAttack = &SC_Cell::enemyGradeAttack_;
        static constexpr auto enemyGradeEXP = &SC_Cell::enemyGradeEXP_;
        static constexpr auto enemyGradeHP = &SC_Cell::enemyGradeHP_;
        static constexpr auto enemyIndex = &SC_Cell::enemyIndex_;
        static constexpr auto enemyType = &SC_Cell::enemyType_;
        static constexpr auto fFiringPreDelay = &SC_Cell::fFiringPreDelay_;
        static constexpr auto fPatrolPeriod = &SC_Cell::fPatrolPeriod_;
        static constexpr auto fPatrolRange = &SC_Cell::fPatrolRange_;
        static constexpr auto fRestingCooltime_Delay = &SC_Cell::fRestingCooltime_Delay_;
        static constexpr auto fRestingCooltime_Max = &SC_Cell::fRestingCooltime_Max_;
        static constexpr auto fRestingTime_Delay = &SC_Cell::fRestingTime_Delay_;
        static constexpr auto fRestingTime_Max = &SC_Cell::fRestingTime_Max_;
        static constexpr auto hpPosType = &SC_Cell::hpPosType_;
        static constexpr auto iMovementOrderPath = &SC_Cell::iMovementOrderPath_;
        static constexpr auto isFireableEnemy = &SC_Cell::isFireableEnemy_;
        static constexpr auto isHitable = &SC_Cell::isHitable_;
        static constexpr auto phaseType = &SC_Cell::phaseType_;
        static constexpr auto phaseValue_Count = &SC_Cell::phaseValue_Count_;
        static constexpr auto phaseValue_Rate = &SC_Cell::phaseValue_Rate_;
        static constexpr auto shape = &SC_Cell::shape_;
    };
};
