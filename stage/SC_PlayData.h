// The run's stats: hit points, experience and level-ups, attack, move and dash values,
// critical rates, ball and bullet counts, the in-run skill flags, the run's loot and the pool
// of floating damage numbers, with the hero's damage formula. Derived from the profile at
// every run start.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "profile/AcheiveItem.h"
#include "tables/DB_Enemy.h"

class SC_Player;
class DamageLebel;

class SC_PlayData : public qx::Behaviour {
public:
    static SC_PlayData* Ins();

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
    static constexpr int DAMAGE_LABEL_POOL = 50;
    // Replaced with the chapter's ball speed at every run start (kept per scene).
    static float& BASE_SPEED_BALL_MOVE();

    qx::Ref<SC_Player> scPlayer;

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

    // ---- skill flags ----
    bool AVAILABLE_POTION_UP = false, AVAILABLE_EFFICIENCY = false, AVAILABLE_EXP_UP = false,
         AVAILABLE_RAGE = false, AVAILABLE_SONIC = false, AVAILABLE_DRAIN_HP = false, AVAILABLE_EXPLOSION = false,
         AVAILABLE_EXPLOSION_ICE = false, AVAILABLE_INSTANT_DEATH = false, AVAILABLE_BALL_FIRE = false,
         AVAILABLE_BALL_ICE = false, AVAILABLE_BALL_LIGHTNING = false, AVAILABLE_BALL_POISON = false,
         AVAILABLE_BULLET_FIRE = false, AVAILABLE_BULLET_ICE = false, AVAILABLE_BULLET_LIGHTNING = false,
         AVAILABLE_BULLET_POISON = false, AVAILABLE_INVINCIBILITY = false, IMMUNED_SLOW = false,
         IMMUNED_JUMP = false, IMMUNED_LOCK = false, AVAILABLE_SHOCKWAVE = false, AVAILABLE_INCLINED_GLOVES = false,
         AVAILABLE_SHIELD = false, AVAILABLE_BIG_SIZE_SMASH = false;

    // ---- the run's loot and the floating numbers ----
    std::vector<AcheiveItem> playingAcheiveItemList;
    std::vector<qx::Ref<DamageLebel>> damageLabels;
    int damamgeLabelCount = 0;

    // ---- run start ----
    void DoReset_FirstStart(int CALLER);
    void Skill_Init();
    void GameDataTempSave();

    // ---- hit points and experience ----
    // Heals (positive) or hurts (negative); clamps to [0, HP_MAX] and shows the change.
    void AddHP(int value);
    void AddHP_LevelUp();
    void AddEXP(int value);
    // The experience bar: animates on unscaled time and counts the level-ups.
    void Update() override;
    // A floating number at a world position (0 is not shown) or a floating text.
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

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Digest(uint64_t& h) const override;

    // The integer quotient a div b that the missing-HP bonuses use; 0 for a zero divisor.
    static int HpQuotient(int a, int b) { return b == 0 ? 0 : a / b; }

private:
    bool hpLow() const;
    void BuildDamageLabels();
    int realHP = 1000;
};
