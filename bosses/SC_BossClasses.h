// The boss classes with a mechanic of their own, each on the one boss template (SC_Boss) and
// its hooks. `bosses::AddBoss` gives a template node the component of its class.
#pragma once

#include "bosses/SC_Boss.h"

// New_010: a heal window in phase 1. The first opens in the frame after the boss enters phase
// 1; the boss then stands still and fires nothing new while its hit points rise evenly by a
// tenth of its maximum, and the next opens `SpecialSkillTerm` seconds after one closes.
class SC_Boss_New_010 : public SC_Boss {
public:
    enum class BossSpecialSkillStatus { Start = 0, Idle = 1, End = 2 };
    BossSpecialSkillStatus bossSpecialSkillStatus = BossSpecialSkillStatus::Start;
    std::string tempIdle, tempBeshot;
    std::string SpecialSkillAniStart = "heal_start", SpecialSkillAniIdle = "heal", SpecialSkillAniEnd = "heal_end";
    float SpecialSkillAniStartDelay = 0.4f, SpecialSkillAniEndDelay = 0.4f;
    float SpecialSkillDelay = 0.0f;
    float SpecialSkillTerm = 8.0f;
    float SpecialSkillRetentionTimeDelay = 0.0f;
    float SpecialSkillRetentionTimeTerm = 3.0f;
    float nowHP = 0.0f, plusHP = 0.0f;
    int windowsOpened = 0;

    void Start() override;
    void BossAI() override;
    void Digest(uint64_t& h) const override;

private:
    // True when this frame belongs to a heal window (and the window's step has run).
    bool healWindow(float dt);
};

// New_003: side walls. In phase 1 a shot of weapon 1 from the left half raises the left wall,
// one of weapon 0 from the right half the right wall; from phase 1 on each wall sinks by a
// fifth of its height per second.
class SC_Boss_New_003 : public SC_Boss {
public:
    std::string templateLeftWall = "Prefabs/Boss/Boss_New_003_WallL";
    std::string templateRightWall = "Prefabs/Boss/Boss_New_003_WallR";
    qx::ObjRef leftWall, rightWall;

    void BossAI() override;
    void Digest(uint64_t& h) const override;
    void RaiseWall(int targetIndex);

protected:
    void OnBossEnd() override;
    void BeforeVolley(int targetIndex) override { RaiseWall(targetIndex); }
};

// New_012's tackle hitbox, a child of the boss: it hurts the hero's hit point it meets for
// twice the boss's attack at the start, once per 0.3 s of play.
class SC_Boss_New_012_BodyTackle : public qx::Behaviour {
public:
    qx::ObjRef thisTrs;
    int iDamage = 0;
    qx::Ref<SC_Cell> scCellBulletOwner;
    bool isDamage = false;
    int hits = 0;  // contacts that hurt the hero (for the tests and the digest)

    void Init(int damage, SC_Cell* owner);
    void Update() override;
    void OnTriggerEnter(qx::Collider& other) override;
    void Contact(const std::string& tag);

private:
    bool armed_ = false;
    float rearm_ = 0.0f;
};

// New_012: after `SpecialSkillTerm` seconds of firing it stops, swells over a widening red zone,
// dives to the floor, stays, and rises back shrinking, then fires on from where it stood.
class SC_Boss_New_012 : public SC_Boss {
public:
    enum class BossSpecialSkillAttackStatus { Idle = 0, Start = 1, BodyTackleStart = 2, BodyTackling = 3, BodyTackleBack = 4, End = 5 };
    std::string templateRedZone = "Prefabs/Boss/Boss_New_012_RedZone";
    qx::ObjRef Obj_RedZone;
    std::string hitboxName = "BodyTackle";
    qx::Ref<SC_Boss_New_012_BodyTackle> SpecialBullet_BodyTackle;
    BossSpecialSkillAttackStatus bodyTackleStatus = BossSpecialSkillAttackStatus::Idle;
    float SpecialSkillTerm = 10.0f, SpecialSkillDelay = 0.0f;
    int phaseCondtionLength = 0;
    float SpecialSkill_Idle_Term = 0.0f, SpecialSkill_Scale_Term = 0.0f, SpecialSkill__BodyTackleStart_Term = 0.0f,
          SpecialSkill__BodyTackling_Term = 0.0f, SpecialSkill__BodyTackleBack_Term = 0.0f;
    float SpecialSkill_Idle_Delay = 0.0f, SpecialSkill_Scale_Delay = 0.0f, SpecialSkill__BodyTackleStart_Delay = 0.0f,
          SpecialSkill__BodyTackling_Delay = 0.0f, SpecialSkill__BodyTackleBack_Delay = 0.0f;
    qx::Vec2 startBossPos{}, startBossScale{1.0f, 1.0f}, targetBossScale{1.5f, 1.5f};
    int tackles = 0;  // impacts so far

    void Start() override;
    void BossAI() override;
    void Digest(uint64_t& h) const override;
    // The boss's hit colliders, which the tackle switches off while it dives and rises.
    bool HitCollidersOn() const;

protected:
    void OnBossEnd() override;

private:
    void tackleStep(float dt);
    void setHitColliders(bool on);
    void setZoneScale(qx::Vec2 s);
    std::vector<qx::Ref<qx::Collider>> hitColliders_;
};

// New_013: bobs in the middle; from phase 1 on, at most every 10 s and just after its queue head
// fired, it marks one floor lane (or, in half the draws of phases 2-4, one on each side) and a
// second later rakes it: a hero in a raked lane takes five times the boss's attack.
class SC_Boss_New_013 : public SC_Boss {
public:
    std::string AName_Special_Right_Rake_Attack_Ago = "rake_r_ready", AName_Special_Right_Rake_Attack = "rake_r",
                AName_Special_Left_Rake_Attack_Ago = "rake_l_ready", AName_Special_Left_Rake_Attack = "rake_l",
                AName_Special_Both_Side_Rake_Attack_Ago = "rake_both_ready", AName_Special_Both_Side_Rake_Attack = "rake_both";
    std::string Template_SpecialSkill_RedZone = "Prefabs/Boss/Boss_New_013_RedZone";
    std::string Template_SpecialSkill = "Prefabs/Boss/Boss_New_013_Rake";
    float SpecialSkill_Term = 10.0f, SpecialSkill_Delay = 10.0f;
    bool isSpecialSkillEnd = true;
    qx::ObjRef leftRedZone, leftRakeAttack, rightRedZone, rightRakeAttack;
    float specialSkillLeft1 = -270.0f, specialSkillLeft2 = -90.0f, specialSkillRight1 = 90.0f, specialSkillRight2 = 270.0f;
    int rakes = 0;        // rakes started
    int rakeHits = 0;     // lanes that caught the hero
    int lastTarget = -1;  // the last draw of the side (0 right, 1 left, 2-3 both)

    void BossAI() override;
    void PhaseSpecialSkill() override;
    qx::Routine SpecialSkill(int skillTarget);
    void RedZeonSetting(qx::Object* targetZone, int targetIndex) const;
    void SpeciaslSkillStart(int targetIndex);
    void SpecialSkillDamage(int targetIndex);
    // Lane centre x (0, 1 right; 2, 3 left), in the enemy-bullet panel's local units.
    float LaneCentre(int lane) const;
    void Digest(uint64_t& h) const override;

protected:
    void OnBossEnd() override;

private:
    qx::Vec2 heroLocal() const;
};

// New_002 and 008: the plain blocks that die on their stage are kept as hidden copies; from the
// first skill phase on (New_002: every later phase too; 008: phase 1 only) a revival window opens
// every `specialSkillTerm` seconds, bringing one kept block back per step and slowing the balls.
// New_002 stands still while a window is open; 008 keeps moving and firing.
class SC_BossRevival : public SC_Boss {
public:
    std::vector<qx::ObjRef> saveCellObj;
    bool isCellCreate = false;
    float specialSkillTerm = 8.0f, specialSkillDelay = 0.0f;
    float specialSkillCreateCellTerm = 1.5f, specialSkillCreateCellDelay = 0.0f;
    float specialSkillRetentionTime = 4.5f;
    int revived = 0;

    void Start() override;
    void BossAI() override;
    void SaveCellObj(qx::Object* cell) override;
    void CreateCell();
    void Digest(uint64_t& h) const override;

protected:
    void OnBossEnd() override;

private:
    void slowBalls(bool on);
};

// New_009: a companion fragment, shown from the frame after phase 1 begins, flies the boss's path
// mirrored and repeats its volleys from two muzzles of its own; ten ball hits on the boss drive it
// off, and it comes back 10 s later.
class SC_Boss_New_009 : public SC_Boss {
public:
    std::string TemplateFragmentation = "Prefabs/Boss/Boss_New_009_Fragment";
    qx::ObjRef fragmentationTransfom;
    qx::ObjRef FRAGMENTATION_BULLET_START_POS[2];
    float fragmentationTerm = 10.0f, fragmentationDelay = 10.0f;
    int fragmentationMaxHp = 10, fragmentationHp = 10;
    int repeats = 0;  // shots the fragment repeated

    void Awake() override;
    void Start() override;
    void BossAI() override;
    int Hit_Ball(SC_Ball* ball, bool isFixedDamage, int fixedDamage, float damageRate) override;
    void FireBossBullet(int targetIndex, const EB& bossBullet, float fAngle) override;
    void DisappearFragmentation();
    bool FragmentShown() const;
    void Digest(uint64_t& h) const override;

protected:
    void AfterPathStep() override;
    void OnBossEnd() override;
};

// 009's special bullet: thrown at the spot an aiming line locked onto, it lies there, is pulled
// back into the boss and hurts the hero for the boss's attack per 0.2 s of contact.
class SC_Boss_009;
class SC_Boss_SpecialBullet : public qx::Behaviour {
public:
    qx::Ref<SC_Boss_009> boss009;
    qx::ObjRef thisTrs;
    float damageDelay = 0.0f, damageTerm = 0.2f, moveBackDelay = -5.0f;
    int hits = 0;

    void Awake() override;
    void LateUpdate() override;
    void OnTriggerStay(qx::Collider& other) override;
    void Contact(const std::string& tag);
    void StartSpecialBullet(qx::Vec2 targetPos);
};

// 009: on the first-version scheduler, with a mirrored path where `isLefe` is false; each aiming
// line that fires throws its special bullet at the line's locked point when it is not already out.
class SC_Boss_009 : public SC_Boss {
public:
    std::string templateSpecialSkill = "Prefabs/Boss/Boss_009_SpecialBullet";
    std::string throwPointName = "ThrowPoint";
    qx::ObjRef trsStartSpecialSkill, objSpecialSkill;
    qx::Ref<SC_Boss_SpecialBullet> specialBullet;
    int throws = 0;

    void Awake() override;
    void Digest(uint64_t& h) const override;

protected:
    void OnGuideLineFire(SC_GuideLine& line, bool firstInPass) override;
    void OnBossEnd() override;
};

// 007: from phase 1 on a shield goes up and down in turn; while it is up the ball, the orbs and
// bullets do the boss no harm.
class SC_Boss_007 : public SC_Boss {
public:
    std::string shieldName = "Shield";
    qx::ObjRef Obj_SpecialSkill_Invincibility;
    float specialSkillTerm = 6.0f, SpecialSkillRetentionTime = 3.0f, specialSkillDelay = 0.0f;

    void Awake() override;
    void Start() override;
    void BossAI() override;
    bool ShieldUp() const;
    int Hit_Ball(SC_Ball* ball, bool isFixedDamage, int fixedDamage, float damageRate) override;
    void Hit_Orb(SC_Orb* orb) override;
    void Hit_Bullet(SC_Bullet* bullet) override;
    void Digest(uint64_t& h) const override;
};

// 006, hand-coded: no authored patterns; it sways and fires fixed Right, Left and All volleys
// from five muzzles; at half its hit points it enters phase 1, where every 7 s of movement it
// shows a red zone on one side, glides there, fires ten volleys and glides back.
class SC_Boss_006 : public SC_Boss {
public:
    enum class BossAttackStatus { Right = 0, Left = 1, All = 2, Special = 3 };
    enum class BossStatus { Move = 0, Move_Left = 1, Move_Right = 2, Move_Back = 3, SpecialSkill = 4 };
    std::vector<qx::ObjRef> BOSS_BULLET_START_POS_01;
    float fBossTermFireBullet_01 = 0.6f, fDelayFireBossBullet_01 = 0.0f, fBossBulletSpeed_01 = 1.1f;
    std::vector<qx::Ref<SC_Bullet>> arBossBullet_001;
    int iOrderBossBullet_001 = 0, iOrderBossBulletLimite_001 = 0;
    BossAttackStatus attackStatus = BossAttackStatus::Right;
    BossStatus bossStatus = BossStatus::Move;
    std::string templateLeftRedZone = "Prefabs/Boss/Boss_006_RedZone", templateRightRedZone = "Prefabs/Boss/Boss_006_RedZone";
    qx::ObjRef Obj_LeftRedZone, Obj_RightRedZone;
    qx::Vec2 leftRedZonePos{-180.0f, -500.0f}, rightRedZonePos{180.0f, -500.0f};
    qx::Vec2 specialSkillLeftPos{-180.0f, 400.0f}, specialSkillRightPos{180.0f, 400.0f}, specialSkillBeforePos{};
    float specialSkillTerm = 7.0f, specialSkillDelay = 7.0f, specialMove = 0.0f;
    int specialSkillCount = 0, specialSkillMaxCount = 10;
    int volleys = 0, dashes = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void BossAI() override;
    void CreateBullet();
    void FireVolley(BossAttackStatus status);
    bool NextPhaseCheck006();
    void Digest(uint64_t& h) const override;

protected:
    void OnBossEnd() override;

private:
    qx::Routine GenerateBossBullet_Normal(float fGenDelay, qx::ObjRef from, float angle);
    void glide(qx::Vec2 to, BossStatus next);
};

// 005, hand-coded: like 006 a fixed-volley boss (six muzzles, a pool of 100); in phase 1, every
// 5-14 s of movement it stops, drops three markers on the hero 0.2 s apart and fires one aimed
// volley at each marked spot in turn.
class SC_Boss_005 : public SC_Boss {
public:
    enum class BossAttackStatus { Right = 0, Left = 1, All = 2, Special = 3 };
    enum class BossStatus { Move = 0, SpecialSkill = 1 };
    enum class SpecialSkillStatus { Idle = 0, Targeting = 1, Attack = 2 };
    std::vector<qx::ObjRef> BOSS_BULLET_START_POS_01;
    float fBossTermFireBullet_01 = 0.7f, fDelayFireBossBullet_01 = 0.0f, fBossBulletSpeed_01 = 0.9f;
    std::vector<qx::Ref<SC_Bullet>> arBossBullet_001;
    int iOrderBossBullet_001 = 0, iOrderBossBulletLimite_001 = 0;
    BossAttackStatus attackStatus = BossAttackStatus::Right;
    BossStatus bossStatus = BossStatus::Move;
    SpecialSkillStatus specialSkillStatus = SpecialSkillStatus::Targeting;
    std::string TemplateTargeting = "Prefabs/Boss/Boss_005_Target";
    std::vector<qx::ObjRef> Obj_TargetTing;
    int targetingMAXCount = 3, targetingCount = 0, targetingPosCount = 0;
    float fSpeicalSkillTargetingCount = 0.0f;
    float fSpecialSkillTerm = 10.0f, fSpecialSkillDelay = 10.0f, fSpecialSkillTargetingTerm = 0.2f, fSpecialSkillTargetingDelay = 0.0f;
    std::vector<qx::Vec2> targetPosList;
    int volleys = 0, skills = 0;
    std::vector<float> lastVolleyAngles;  // the angles of the last volley's bullets, in order

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void BossAI() override;
    void CreateBullet();
    void FireVolley(BossAttackStatus status);
    void Digest(uint64_t& h) const override;

protected:
    void OnBossEnd() override;

private:
    qx::Routine GenerateBossBullet_Normal(float fGenDelay, qx::ObjRef from, float angle);
    qx::Routine TargetingActive(qx::Vec2 targetPos, int index);
};

namespace bosses {
// The boss component for class `c` on `o` (an existing boss there is kept as it is).
SC_Boss* AddBoss(qx::Object* o, BossClass c);
// Whether class `c` has a component of its own (beyond SC_Boss).
bool HasOwnClass(BossClass c);
}  // namespace bosses
