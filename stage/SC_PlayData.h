// The run's stats: hit points, experience and level-ups, attack, move and dash values,
// critical rates, ball and bullet counts, the in-run skill flags, the run's loot and the pool
// of floating damage numbers, with the hero's damage formula. Derived from the profile at
// every run start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "stage/Run.h"
#include "engine/ui/sprite.h"
#include "profile/AcheiveItem.h"
#include "tables/DB_Enemy.h"
#include "tables/DB_Skill.h"

class SC_Player;
class DamageLebel;
class PlayDataRun;

class SC_PlayData : public qx::Behaviour, public RunBound {
public:
    static SC_PlayData* Ins() { return qx::FindService<SC_PlayData>(); }

    enum class HeroDamageType {
        WEAPON_TYPE_HERO_BULLET = 1, WEAPON_TYPE_HERO_BALL = 2, WEAPON_TYPE_HERO_BALL_BULLET = 3,
        WEAPON_TYPE_HERO_ORB = 4, WEAPON_TYPE_HERO_ORB_FIRE = 5, WEAPON_TYPE_HERO_ORB_ICE = 6,
        WEAPON_TYPE_HERO_ORB_LIGHTNING = 7, WEAPON_TYPE_HERO_ORB_POISON = 8, EFFECT_DAMAGE_FIRE = 9,
        EFFECT_DAMAGE_ICE = 10, EFFECT_DAMAGE_LIGHTNING = 11, EFFECT_DAMAGE_POISON = 12
    };
    enum class BallOption { NONE = -1, HP_30_DOWN_ATTACK = 0, HP_30_DOWN_CRITICAL = 1, HP_30_DOWN_SPEED = 2,
                            HP_30_DOWN_CRITICAL_DAMAGE = 3 };

    static constexpr int NON_RESSURRECTION = 0;
    static constexpr int AVAILABLE_RESSURRECTION = 1;
    static constexpr int USING_RESSURRECTION = 2;
    static constexpr int USED_RESSURRECTION = 3;
    static constexpr int BASE_BALL_CNT = 1;
    static constexpr int BASE_BALL_BULLET_CNT = 3;
    static constexpr int BASE_BALL_BULLET_MULTIPLE = 1;
    static constexpr float BASE_RATE_UP_ATTACK = 1.0f;
    static constexpr float BASE_RATE_UP_SPEED_MOVE = 1.0f;
    static constexpr float BASE_RATE_UP_HP_MAX = 1.0f;
    static constexpr float BASE_PET_RATE_UP_ATTACK = 1.0f;
    static constexpr float BASE_PET_RATE_UP_CRITICAL = 0.02f;
    static constexpr float BASE_PET_RATE_UP_CRITICAL_DAMAMGE = 1.5f;
    static constexpr float BASE_PET_RATE_UP_ATTACK_SPEED = 1.0f;
    static constexpr int BASE_PET_BULLET_MULTIPLE = 1;
    static constexpr int DAMAGE_LABEL_POOL = 50;
    // Replaced with the chapter's ball speed at every run start (kept per scene).
    static float& BASE_SPEED_BALL_MOVE();

    qx::Ref<SC_Player> scPlayer;

    // Which kind of skill offer the run director shows (the offer popup's kinds).
    enum class PlayingSkillType { BLESSING = 0, LEVEL_UP = 1, ANGEL = 2, DEVIL = 3 };

    // ---- hit points ----
    int HP() const { return realHP; }
    // Every write rewrites the continue-run snapshot, also when the value is unchanged.
    void setHP(int v);

    // ---- the run's loot and the floating numbers ----
    std::vector<AcheiveItem> playingAcheiveItemList;
    std::vector<qx::Ref<DamageLebel>> damageLabels;

    // ---- run start ----
    void DoReset_FirstStart(int CALLER);
    void Skill_Init();
    void GameDataTempSave();
    // Re-derives the stats, then restores the continue-run snapshot over them.
    void GameDataTempLoad();
    // While a run is in play: focus loss writes the snapshot, focus return restores it.
    void OnApplicationFocus(bool focus) override;

    // ---- hit points and experience ----
    // Heals (positive) or hurts (negative); clamps to [0, HP_MAX] and shows the change.
    void AddHP(int value);
    void AddHP_LevelUp();
    void AddEXP(int value);
    // The end of a skill pick: the bar animates again with its normal material.
    void EndSkillUp(DB_Skill::GetSkillType skilType);
    // A boss's phase-change voice; phases 0, 1 and 2 have one, any other none.
    void Boss_Angry_Sound(int bossPhase);
    // The experience bar: animates on unscaled time and counts the level-ups.
    void Update() override;
    // A floating number (its size, 0 is not shown) at a world position, or a floating text.
    void HP_Effect(qx::Vec2 worldPos, int damage, bool isCritical, bool isEnemy);
    void HP_Effect(qx::Vec2 worldPos, const std::string& text);

    // ---- the damage formula ----
    int GET_ATTACK_DAMAGE() const;
    float GET_RATE_CRITICAL() const;
    float GET_RATE_CRITICAL_POWER() const;
    float GET_SPEED_MOVE() const;
    bool isCritical();
    float GetEvasionRate() const;
    float GetSpeedMove() const;
    int GetDamageBallHitGround() const;
    int GetDamage(HeroDamageType type, DB_Enemy::EnemyType enemyType);

    // ---- in-run skills: one setter per skill, learned through DB_Skill ----
    void SkillUpActive_Weapon_Bullet_Add();
    void SkillUpActive_Weapon_Bullet_Multiple();
    void SkillUpActive_Ball_Bullet_Add();
    void SkillUpActive_Ball_Bullet_Multiple();
    void SkillUpActive_Orb_Fire();
    void SkillUpActive_Orb_Ice();
    void SkillUpActive_Orb_Lightning();
    void SkillUpActive_Orb_Poison();
    void SkillUpPassive_Shield();
    void SkillUpPassive_Invincibility();
    void SkillUpPassive_Resurrection();
    void SkillUpPassive_Add_Attack_1();
    void SkillUpPassive_Add_Attack_2();
    void SkillUpPassive_AddSpeed_1();
    void SkillUpPassive_AddSpeed_2();
    void SkillUpPassive_AddRateCritical_1();
    void SkillUpPassive_AddRateCritical_2();
    void SkillUpPassive_AddHPMax();
    void SkillUpPassive_HpRecovery();
    void SkillUpPassive_PotionUp();
    void SKillUpPassive_ExpUp();
    void SkillUpPassive_Rage();
    void SkillUpPassive_DrainHP();
    void SkillUpPassive_InstantDeath();
    void SkillUpPassive_ImmunedSlow();
    void SkillUpPassive_ImmunedJump();
    void SkillUpPassive_ImmunedStuck();
    void SkillUpActive_Ball_Effect_Fire();
    void SkillUpActive_Ball_Effect_Ice();
    void SkillUpActive_Ball_Effect_Lightning();
    void SkillUpActive_Ball_Effect_Poison();
    void SkillUpPassive_Ball_Speed_Up();
    void SkillUpPassive_Ball_Speed_Down();
    void SkillUpPassive_ReduceEnemyDamage();
    void SkillUp_Bullet_Fire();
    void SkillUp_Bullet_Ice();
    void SkillUp_Bullet_Lightning();
    void SkillUp_Bullet_Poison();
    void SkillUpPassive_AddDashChargingSpeedUp();
    void SkillUpPassive_SlowEnemyBullet();
    void SkillUpPassive_EvationRateUp();
    void SkillUpPassive_BigSizeSmash();
    void SkillUpPassive_Explosion_Up();
    void SkillUpPassive_ShockWave_Up();
    void SkillUpPassive_Pet_Attack_Up();
    void SkillUpPassive_Pet_Critical_Up();
    void SkillUpPassive_Pet_Attack_Speed_Up();
    void SkillUpPassive_Pet_Continuous_Firing_Up();
    void SkillUpPassive_Explosion_Ice_Up();
    void SkillUpPassive_GuideMissile_Fire_Up();
    void SkillUpPassive_GuideMissile_Ice_Up();
    void SkillUpPassive_GuideMissile_Posion_Up();
    void SkillUpPassive_GuideMissile_Lightning_Up();
    void SkillUpPassive_Efficincy_Up();
    void SkillUpPassive_Sonic_Up();
    void SkillUpPassive_Inclined_Gloves_Up();
    // The devil's bargain: the max-HP factor drops by the devil's share (less the ball's).
    void DevilSkillLearn_SubHPMax();
    // Calls the setter of one skill operation.
    void ApplySkill(DB_Skill::Operation op);
    // What the offer rules read of this run.
    DB_Skill::RunState SkillRunState() const;
    // Hands this run to the skill table and the profile's snapshot (at every run start).
    void InstallRun();
    // What the offer rules read of the run handed over last, while its run stats live; an empty
    // state when there is none.
    static DB_Skill::RunState InstalledRunState();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Digest(uint64_t& h) const override;

    // The integer quotient a div b that the missing-HP bonuses use; 0 for a zero divisor.
    static int HpQuotient(int a, int b) { return b == 0 ? 0 : a / b; }

    // ---- the run's values: the field, the HUD and the offers read them; skills change them
    // through the setters above, and tests set them up ----
    int ATTACK_DAMAGE() const { return ATTACK_DAMAGE_; }
    void SetATTACK_DAMAGE(int v) { ATTACK_DAMAGE_ = v; }
    bool AVAILABLE_BALL_FIRE() const { return AVAILABLE_BALL_FIRE_; }
    void SetAVAILABLE_BALL_FIRE(bool v) { AVAILABLE_BALL_FIRE_ = v; }
    bool AVAILABLE_BALL_ICE() const { return AVAILABLE_BALL_ICE_; }
    void SetAVAILABLE_BALL_ICE(bool v) { AVAILABLE_BALL_ICE_ = v; }
    bool AVAILABLE_BALL_LIGHTNING() const { return AVAILABLE_BALL_LIGHTNING_; }
    void SetAVAILABLE_BALL_LIGHTNING(bool v) { AVAILABLE_BALL_LIGHTNING_ = v; }
    bool AVAILABLE_BALL_POISON() const { return AVAILABLE_BALL_POISON_; }
    void SetAVAILABLE_BALL_POISON(bool v) { AVAILABLE_BALL_POISON_ = v; }
    bool AVAILABLE_BALL_SPEED_DOWN() const { return AVAILABLE_BALL_SPEED_DOWN_; }
    void SetAVAILABLE_BALL_SPEED_DOWN(bool v) { AVAILABLE_BALL_SPEED_DOWN_ = v; }
    bool AVAILABLE_BALL_SPEED_UP() const { return AVAILABLE_BALL_SPEED_UP_; }
    bool AVAILABLE_BIG_SIZE_SMASH() const { return AVAILABLE_BIG_SIZE_SMASH_; }
    bool AVAILABLE_BULLET_FIRE() const { return AVAILABLE_BULLET_FIRE_; }
    void SetAVAILABLE_BULLET_FIRE(bool v) { AVAILABLE_BULLET_FIRE_ = v; }
    bool AVAILABLE_BULLET_ICE() const { return AVAILABLE_BULLET_ICE_; }
    void SetAVAILABLE_BULLET_ICE(bool v) { AVAILABLE_BULLET_ICE_ = v; }
    bool AVAILABLE_BULLET_LIGHTNING() const { return AVAILABLE_BULLET_LIGHTNING_; }
    void SetAVAILABLE_BULLET_LIGHTNING(bool v) { AVAILABLE_BULLET_LIGHTNING_ = v; }
    bool AVAILABLE_BULLET_POISON() const { return AVAILABLE_BULLET_POISON_; }
    void SetAVAILABLE_BULLET_POISON(bool v) { AVAILABLE_BULLET_POISON_ = v; }
    bool AVAILABLE_DRAIN_HP() const { return AVAILABLE_DRAIN_HP_; }
    void SetAVAILABLE_DRAIN_HP(bool v) { AVAILABLE_DRAIN_HP_ = v; }
    bool AVAILABLE_EFFICIENCY() const { return AVAILABLE_EFFICIENCY_; }
    void SetAVAILABLE_EFFICIENCY(bool v) { AVAILABLE_EFFICIENCY_ = v; }
    bool AVAILABLE_EXPLOSION() const { return AVAILABLE_EXPLOSION_; }
    bool AVAILABLE_EXPLOSION_ICE() const { return AVAILABLE_EXPLOSION_ICE_; }
    bool AVAILABLE_EXP_UP() const { return AVAILABLE_EXP_UP_; }
    void SetAVAILABLE_EXP_UP(bool v) { AVAILABLE_EXP_UP_ = v; }
    bool AVAILABLE_GUIDE_MISSILE_FIRE() const { return AVAILABLE_GUIDE_MISSILE_FIRE_; }
    void SetAVAILABLE_GUIDE_MISSILE_FIRE(bool v) { AVAILABLE_GUIDE_MISSILE_FIRE_ = v; }
    bool AVAILABLE_GUIDE_MISSILE_ICE() const { return AVAILABLE_GUIDE_MISSILE_ICE_; }
    bool AVAILABLE_GUIDE_MISSILE_LIGHTNING() const { return AVAILABLE_GUIDE_MISSILE_LIGHTNING_; }
    bool AVAILABLE_GUIDE_MISSILE_POISON() const { return AVAILABLE_GUIDE_MISSILE_POISON_; }
    void SetAVAILABLE_GUIDE_MISSILE_POISON(bool v) { AVAILABLE_GUIDE_MISSILE_POISON_ = v; }
    bool AVAILABLE_INCLINED_GLOVES() const { return AVAILABLE_INCLINED_GLOVES_; }
    void SetAVAILABLE_INCLINED_GLOVES(bool v) { AVAILABLE_INCLINED_GLOVES_ = v; }
    bool AVAILABLE_INSTANT_DEATH() const { return AVAILABLE_INSTANT_DEATH_; }
    void SetAVAILABLE_INSTANT_DEATH(bool v) { AVAILABLE_INSTANT_DEATH_ = v; }
    bool AVAILABLE_INVINCIBILITY() const { return AVAILABLE_INVINCIBILITY_; }
    void SetAVAILABLE_INVINCIBILITY(bool v) { AVAILABLE_INVINCIBILITY_ = v; }
    bool AVAILABLE_ORB_FIRE() const { return AVAILABLE_ORB_FIRE_; }
    bool AVAILABLE_ORB_ICE() const { return AVAILABLE_ORB_ICE_; }
    bool AVAILABLE_ORB_LIGHTNING() const { return AVAILABLE_ORB_LIGHTNING_; }
    bool AVAILABLE_ORB_POISON() const { return AVAILABLE_ORB_POISON_; }
    int AVAILABLE_POPUP_RESURRECTION() const { return AVAILABLE_POPUP_RESURRECTION_; }
    void SetAVAILABLE_POPUP_RESURRECTION(int v) { AVAILABLE_POPUP_RESURRECTION_ = v; }
    bool AVAILABLE_POTION_UP() const { return AVAILABLE_POTION_UP_; }
    void SetAVAILABLE_POTION_UP(bool v) { AVAILABLE_POTION_UP_ = v; }
    bool AVAILABLE_RAGE() const { return AVAILABLE_RAGE_; }
    void SetAVAILABLE_RAGE(bool v) { AVAILABLE_RAGE_ = v; }
    bool AVAILABLE_SHIELD() const { return AVAILABLE_SHIELD_; }
    bool AVAILABLE_SHOCKWAVE() const { return AVAILABLE_SHOCKWAVE_; }
    void SetAVAILABLE_SHOCKWAVE(bool v) { AVAILABLE_SHOCKWAVE_ = v; }
    int AVAILABLE_SKILL_RESURRECTION() const { return AVAILABLE_SKILL_RESURRECTION_; }
    void SetAVAILABLE_SKILL_RESURRECTION(int v) { AVAILABLE_SKILL_RESURRECTION_ = v; }
    bool AVAILABLE_SONIC() const { return AVAILABLE_SONIC_; }
    void SetAVAILABLE_SONIC(bool v) { AVAILABLE_SONIC_ = v; }
    int BALL_BULLET_CNT() const { return BALL_BULLET_CNT_; }
    void SetBALL_BULLET_CNT(int v) { BALL_BULLET_CNT_ = v; }
    int BALL_BULLET_MULTIPLE() const { return BALL_BULLET_MULTIPLE_; }
    void SetBALL_BULLET_MULTIPLE(int v) { BALL_BULLET_MULTIPLE_ = v; }
    int BALL_CNT() const { return BALL_CNT_; }
    void SetBALL_CNT(int v) { BALL_CNT_ = v; }
    int CHARACTER_BODY_SKIN_TYPE() const { return CHARACTER_BODY_SKIN_TYPE_; }
    void SetCHARACTER_BODY_SKIN_TYPE(int v) { CHARACTER_BODY_SKIN_TYPE_ = v; }
    int CHARACTER_FACEACC_SKIN_TYPE() const { return CHARACTER_FACEACC_SKIN_TYPE_; }
    int CHARACTER_HEAD_SKIN_TYPE() const { return CHARACTER_HEAD_SKIN_TYPE_; }
    void SetCHARACTER_HEAD_SKIN_TYPE(int v) { CHARACTER_HEAD_SKIN_TYPE_ = v; }
    float EXP() const { return EXP_; }
    void SetEXP(float v) { EXP_ = v; }
    int HP_MAX() const { return HP_MAX_; }
    void SetHP_MAX(int v) { HP_MAX_ = v; }
    bool IMMUNED_JUMP() const { return IMMUNED_JUMP_; }
    bool IMMUNED_LOCK() const { return IMMUNED_LOCK_; }
    bool IMMUNED_SLOW() const { return IMMUNED_SLOW_; }
    void SetIMMUNED_SLOW(bool v) { IMMUNED_SLOW_ = v; }
    int LEVEL_UP_AVAIALBLE_SKILL_CNT() const { return LEVEL_UP_AVAIALBLE_SKILL_CNT_; }
    void SetLEVEL_UP_AVAIALBLE_SKILL_CNT(int v) { LEVEL_UP_AVAIALBLE_SKILL_CNT_ = v; }
    int PET_BULLET_MULTIPLE() const { return PET_BULLET_MULTIPLE_; }
    void SetPET_BULLET_MULTIPLE(int v) { PET_BULLET_MULTIPLE_ = v; }
    float PET_RATE_ATTACK_SPEED() const { return PET_RATE_ATTACK_SPEED_; }
    void SetPET_RATE_ATTACK_SPEED(float v) { PET_RATE_ATTACK_SPEED_ = v; }
    float PET_RATE_CRITICAL() const { return PET_RATE_CRITICAL_; }
    void SetPET_RATE_CRITICAL(float v) { PET_RATE_CRITICAL_ = v; }
    float PET_RATE_CRITICAL_POWER() const { return PET_RATE_CRITICAL_POWER_; }
    void SetPET_RATE_CRITICAL_POWER(float v) { PET_RATE_CRITICAL_POWER_ = v; }
    float PET_RATE_UP_ATTACK() const { return PET_RATE_UP_ATTACK_; }
    void SetPET_RATE_UP_ATTACK(float v) { PET_RATE_UP_ATTACK_ = v; }
    float PLAYING_DASH_COOLTIME() const { return PLAYING_DASH_COOLTIME_; }
    void SetPLAYING_DASH_COOLTIME(float v) { PLAYING_DASH_COOLTIME_ = v; }
    float RATE_CRITICAL() const { return RATE_CRITICAL_; }
    void SetRATE_CRITICAL(float v) { RATE_CRITICAL_ = v; }
    float RATE_CRITICAL_POWER() const { return RATE_CRITICAL_POWER_; }
    void SetRATE_CRITICAL_POWER(float v) { RATE_CRITICAL_POWER_ = v; }
    float RATE_ENEMY_DAMAGE_REDUCE() const { return RATE_ENEMY_DAMAGE_REDUCE_; }
    void SetRATE_ENEMY_DAMAGE_REDUCE(float v) { RATE_ENEMY_DAMAGE_REDUCE_ = v; }
    float RATE_EVASION() const { return RATE_EVASION_; }
    void SetRATE_EVASION(float v) { RATE_EVASION_ = v; }
    float RATE_UP_ATTACK() const { return RATE_UP_ATTACK_; }
    void SetRATE_UP_ATTACK(float v) { RATE_UP_ATTACK_ = v; }
    float RATE_UP_HP_MAX() const { return RATE_UP_HP_MAX_; }
    void SetRATE_UP_HP_MAX(float v) { RATE_UP_HP_MAX_ = v; }
    float RATE_UP_SPEED_MOVE() const { return RATE_UP_SPEED_MOVE_; }
    void SetRATE_UP_SPEED_MOVE(float v) { RATE_UP_SPEED_MOVE_ = v; }
    float SLIDING_DISTANCE() const { return SLIDING_DISTANCE_; }
    float SLIDING_SPEED() const { return SLIDING_SPEED_; }
    float SPEED_BALL_MOVE() const { return SPEED_BALL_MOVE_; }
    void SetSPEED_BALL_MOVE(float v) { SPEED_BALL_MOVE_ = v; }
    float SPEED_ENEMY_BULLET() const { return SPEED_ENEMY_BULLET_; }
    void SetSPEED_ENEMY_BULLET(float v) { SPEED_ENEMY_BULLET_ = v; }
    int WEAPON_BULLET_CNT() const { return WEAPON_BULLET_CNT_; }
    void SetWEAPON_BULLET_CNT(int v) { WEAPON_BULLET_CNT_ = v; }
    int WEAPON_BULLET_CNT_SKILL_UP() const { return WEAPON_BULLET_CNT_SKILL_UP_; }
    void SetWEAPON_BULLET_CNT_SKILL_UP(int v) { WEAPON_BULLET_CNT_SKILL_UP_ = v; }
    int WEAPON_BULLET_MULTIPLE() const { return WEAPON_BULLET_MULTIPLE_; }
    void SetWEAPON_BULLET_MULTIPLE(int v) { WEAPON_BULLET_MULTIPLE_ = v; }
    int WEAPON_BULLET_MULTIPLE_SKILL_UP() const { return WEAPON_BULLET_MULTIPLE_SKILL_UP_; }
    int WEAPON_TYPE() const { return WEAPON_TYPE_; }
    void SetWEAPON_TYPE(int v) { WEAPON_TYPE_ = v; }
    float beforeExp() const { return beforeExp_; }
    void SetbeforeExp(float v) { beforeExp_ = v; }
    int damamgeLabelCount() const { return damamgeLabelCount_; }
    const qx::Material* expBarForeground() const { return expBarForeground_; }
    void SetexpBarForeground(const qx::Material* v) { expBarForeground_ = v; }
    float expBarValue() const { return expBarValue_; }
    float expTimer() const { return expTimer_; }
    int iPlayingLevel() const { return iPlayingLevel_; }
    void SetiPlayingLevel(int v) { iPlayingLevel_ = v; }
    bool isCharacterHit() const { return isCharacterHit_; }
    void SetisCharacterHit(bool v) { isCharacterHit_ = v; }
    float leftValue() const { return leftValue_; }
    void SetleftValue(float v) { leftValue_ = v; }
    float needExp() const { return needExp_; }
    void SetneedExp(float v) { needExp_ = v; }
    PlayingSkillType playingSkillType() const { return playingSkillType_; }
    void SetplayingSkillType(PlayingSkillType v) { playingSkillType_ = v; }
    float spawnFrequencyBase() const { return spawnFrequencyBase_; }
    void SetspawnFrequencyBase(float v) { spawnFrequencyBase_ = v; }
    const qx::Material* ui_Atlas() const { return ui_Atlas_; }
    const qx::Material* ui_Atlas_Add() const { return ui_Atlas_Add_; }

    // The run the skill table and the continue-run snapshot see (none before InstallRun).
    PlayDataRun* playingRun() const { return run_.get(); }

private:
    bool hpLow() const;
    void BuildDamageLabels();
    // Sets HP_MAX from the max-HP factor (never below 0) and stores both in the snapshot.
    void recomputeHpMax();
    void logSkill(const char* setter) const;
    int realHP = 1000;
    std::shared_ptr<PlayDataRun> run_;
    PlayingSkillType playingSkillType_ = PlayingSkillType::BLESSING;
    int HP_MAX_ = 1000;
    float RATE_UP_HP_MAX_ = 1.0f;
    bool isCharacterHit_ = false;
    float EXP_ = 0.0f;
    float needExp_ = 50.0f;
    float baseNeedEXP_ = 50.0f;
    float baseNeedEXP_PerLevel_ = 10.0f;
    float beforeExp_ = 0.0f;
    float leftValue_ = 0.0f;
    float expTimer_ = 0.0f;
    int LEVEL_UP_AVAIALBLE_SKILL_CNT_ = 0;
    int iPlayingLevel_ = 1;
    // The experience bar as the play screen shows it: its fill and its foreground material,
    // the glowing one from a level-up until the skill pick ends.
    const qx::Material* ui_Atlas_ = nullptr;
    const qx::Material* ui_Atlas_Add_ = nullptr;
    float expBarValue_ = 0.0f;
    const qx::Material* expBarForeground_ = nullptr;
    int ATTACK_DAMAGE_ = 100;
    float RATE_UP_ATTACK_ = 1.0f;
    float RATE_CRITICAL_ = 0.02f;
    float RATE_CRITICAL_POWER_ = 1.5f;
    float fDamageThisTime_ = 0.0f;
    float fAddDamageRate_RAGE_ = 0.0f;
    float _SPEED_MOVE_ = 1.0f;
    float RATE_UP_SPEED_MOVE_ = 1.0f;
    float SLIDING_SPEED_ = 1.0f;
    float SLIDING_DISTANCE_ = 250.0f;
    float PLAYING_DASH_COOLTIME_ = 1.5f;
    int WEAPON_TYPE_ = 1;
    int CHARACTER_HEAD_SKIN_TYPE_ = 0, CHARACTER_BODY_SKIN_TYPE_ = 0, CHARACTER_FACEACC_SKIN_TYPE_ = 0;
    int WEAPON_BULLET_CNT_ = 5;
    int WEAPON_BULLET_CNT_SKILL_UP_ = 0;
    int WEAPON_BULLET_MULTIPLE_ = 1;
    int WEAPON_BULLET_MULTIPLE_SKILL_UP_ = 0;
    int BALL_CNT_ = 1;
    float SPEED_BALL_MOVE_ = 1.0f;
    float spawnFrequencyBase_ = 0.25f;
    int BALL_BULLET_CNT_ = 3;
    int BALL_BULLET_MULTIPLE_ = 1;
    float RATE_ENEMY_DAMAGE_REDUCE_ = 0.0f;
    float RATE_EVASION_ = 0.0f;
    float SPEED_ENEMY_BULLET_ = 1.0f;
    int AVAILABLE_SKILL_RESURRECTION_ = NON_RESSURRECTION;
    int AVAILABLE_POPUP_RESURRECTION_ = NON_RESSURRECTION;
    float PET_RATE_UP_ATTACK_ = 0.0f;
    float PET_RATE_CRITICAL_ = 0.02f;
    float PET_RATE_CRITICAL_POWER_ = 1.5f;
    float PET_RATE_ATTACK_SPEED_ = 1.0f;
    int PET_BULLET_MULTIPLE_ = 1;
    bool AVAILABLE_POTION_UP_ = false, AVAILABLE_EFFICIENCY_ = false, AVAILABLE_EXP_UP_ = false,
         AVAILABLE_RAGE_ = false, AVAILABLE_SONIC_ = false, AVAILABLE_DRAIN_HP_ = false, AVAILABLE_EXPLOSION_ = false,
         AVAILABLE_EXPLOSION_ICE_ = false, AVAILABLE_INSTANT_DEATH_ = false, AVAILABLE_BALL_FIRE_ = false,
         AVAILABLE_BALL_ICE_ = false, AVAILABLE_BALL_LIGHTNING_ = false, AVAILABLE_BALL_POISON_ = false,
         AVAILABLE_BULLET_FIRE_ = false, AVAILABLE_BULLET_ICE_ = false, AVAILABLE_BULLET_LIGHTNING_ = false,
         AVAILABLE_BULLET_POISON_ = false, AVAILABLE_INVINCIBILITY_ = false, IMMUNED_SLOW_ = false,
         IMMUNED_JUMP_ = false, IMMUNED_LOCK_ = false, AVAILABLE_SHOCKWAVE_ = false, AVAILABLE_INCLINED_GLOVES_ = false,
         AVAILABLE_SHIELD_ = false, AVAILABLE_BIG_SIZE_SMASH_ = false, AVAILABLE_ORB_FIRE_ = false,
         AVAILABLE_ORB_ICE_ = false, AVAILABLE_ORB_LIGHTNING_ = false, AVAILABLE_ORB_POISON_ = false,
         AVAILABLE_BALL_SPEED_UP_ = false, AVAILABLE_BALL_SPEED_DOWN_ = false, AVAILABLE_GUIDE_MISSILE_FIRE_ = false,
         AVAILABLE_GUIDE_MISSILE_ICE_ = false, AVAILABLE_GUIDE_MISSILE_POISON_ = false,
         AVAILABLE_GUIDE_MISSILE_LIGHTNING_ = false;
    int damamgeLabelCount_ = 0;
};

// One icon of a learned skill on the pause screen; a tap shows the skill's description.
class SC_LearnedSkill : public qx::Behaviour {
public:
    DB_Skill::SKILL_CHECK skill = DB_Skill::END;
    qx::Ref<qx::UISprite> Sprite_LearnedSkillIcon;

    // Shows the skill's icon with its longer side 65 pixels; a code outside the catalogue
    // (a damaged stored list) shows no icon.
    void Init(DB_Skill::SKILL_CHECK _skill);
    void ShowSkillInfo();
    // Pixel-perfect, then the longer side to 65 with the aspect kept (a square fits by width).
    static void FitIcon(qx::UISprite& sprite);
};
