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
#include "engine/ui/sprite.h"
#include "profile/AcheiveItem.h"
#include "tables/DB_Enemy.h"
#include "tables/DB_Skill.h"

class SC_Player;
class DamageLebel;
class PlayDataRun;

class SC_PlayData : public qx::Behaviour {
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
    PlayingSkillType playingSkillType = PlayingSkillType::BLESSING;

    // ---- hit points ----
    int HP_MAX = 1000;
    float RATE_UP_HP_MAX = 1.0f;
    bool isCharacterHit = false;
    int HP() const { return realHP; }
    // Every write rewrites the continue-run snapshot, also when the value is unchanged.
    void setHP(int v);

    // ---- experience ----
    float EXP = 0.0f;
    float needExp = 50.0f;
    float baseNeedEXP = 50.0f;
    float baseNeedEXP_PerLevel = 10.0f;
    float beforeExp = 0.0f;
    float leftValue = 0.0f;
    float expTimer = 0.0f;
    int LEVEL_UP_AVAIALBLE_SKILL_CNT = 0;
    int iPlayingLevel = 1;
    // The experience bar as the play screen shows it: its fill and its foreground material,
    // the glowing one from a level-up until the skill pick ends.
    const qx::Material* ui_Atlas = nullptr;
    const qx::Material* ui_Atlas_Add = nullptr;
    float expBarValue = 0.0f;
    const qx::Material* expBarForeground = nullptr;

    // ---- attack and criticals ----
    int ATTACK_DAMAGE = 100;
    float RATE_UP_ATTACK = 1.0f;
    float RATE_CRITICAL = 0.02f;
    float RATE_CRITICAL_POWER = 1.5f;
    float fDamageThisTime = 0.0f;
    float fAddDamageRate_RAGE = 0.0f;

    // ---- movement and dash ----
    float _SPEED_MOVE = 1.0f;
    float RATE_UP_SPEED_MOVE = 1.0f;
    float SLIDING_SPEED = 1.0f;
    float SLIDING_DISTANCE = 250.0f;
    float PLAYING_DASH_COOLTIME = 1.5f;

    // ---- weapon and ball ----
    int WEAPON_TYPE = 1;
    int CHARACTER_HEAD_SKIN_TYPE = 0, CHARACTER_BODY_SKIN_TYPE = 0, CHARACTER_FACEACC_SKIN_TYPE = 0;
    int WEAPON_BULLET_CNT = 5;
    int WEAPON_BULLET_CNT_SKILL_UP = 0;
    int WEAPON_BULLET_MULTIPLE = 1;
    int WEAPON_BULLET_MULTIPLE_SKILL_UP = 0;
    int BALL_CNT = 1;
    float SPEED_BALL_MOVE = 1.0f;
    float spawnFrequencyBase = 0.25f;
    int BALL_BULLET_CNT = 3;
    int BALL_BULLET_MULTIPLE = 1;

    // ---- defence ----
    float RATE_ENEMY_DAMAGE_REDUCE = 0.0f;
    float RATE_EVASION = 0.0f;
    float SPEED_ENEMY_BULLET = 1.0f;
    int AVAILABLE_SKILL_RESURRECTION = NON_RESSURRECTION;
    int AVAILABLE_POPUP_RESURRECTION = NON_RESSURRECTION;

    // ---- pets ----
    float PET_RATE_UP_ATTACK = 0.0f;
    float PET_RATE_CRITICAL = 0.02f;
    float PET_RATE_CRITICAL_POWER = 1.5f;
    float PET_RATE_ATTACK_SPEED = 1.0f;
    int PET_BULLET_MULTIPLE = 1;

    // ---- skill flags ----
    bool AVAILABLE_POTION_UP = false, AVAILABLE_EFFICIENCY = false, AVAILABLE_EXP_UP = false,
         AVAILABLE_RAGE = false, AVAILABLE_SONIC = false, AVAILABLE_DRAIN_HP = false, AVAILABLE_EXPLOSION = false,
         AVAILABLE_EXPLOSION_ICE = false, AVAILABLE_INSTANT_DEATH = false, AVAILABLE_BALL_FIRE = false,
         AVAILABLE_BALL_ICE = false, AVAILABLE_BALL_LIGHTNING = false, AVAILABLE_BALL_POISON = false,
         AVAILABLE_BULLET_FIRE = false, AVAILABLE_BULLET_ICE = false, AVAILABLE_BULLET_LIGHTNING = false,
         AVAILABLE_BULLET_POISON = false, AVAILABLE_INVINCIBILITY = false, IMMUNED_SLOW = false,
         IMMUNED_JUMP = false, IMMUNED_LOCK = false, AVAILABLE_SHOCKWAVE = false, AVAILABLE_INCLINED_GLOVES = false,
         AVAILABLE_SHIELD = false, AVAILABLE_BIG_SIZE_SMASH = false, AVAILABLE_ORB_FIRE = false,
         AVAILABLE_ORB_ICE = false, AVAILABLE_ORB_LIGHTNING = false, AVAILABLE_ORB_POISON = false,
         AVAILABLE_BALL_SPEED_UP = false, AVAILABLE_BALL_SPEED_DOWN = false, AVAILABLE_GUIDE_MISSILE_FIRE = false,
         AVAILABLE_GUIDE_MISSILE_ICE = false, AVAILABLE_GUIDE_MISSILE_POISON = false,
         AVAILABLE_GUIDE_MISSILE_LIGHTNING = false;

    // ---- the run's loot and the floating numbers ----
    std::vector<AcheiveItem> playingAcheiveItemList;
    std::vector<qx::Ref<DamageLebel>> damageLabels;
    int damamgeLabelCount = 0;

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
