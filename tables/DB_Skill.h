// The in-run skills: the catalogue of 56 skills (what learning each does to the run stats,
// their texts and icons), the run's learned-skill list, which skills may be offered at a
// moment of the run, the angel's and the devil's offers drawn from the run's play stream, and
// learning a chosen skill.
#pragma once

#include <array>
#include <string>
#include <vector>

class DB_Skill {
public:
    enum SKILL_CHECK {
        ADD_BULLET = 0, CONTINUOUS_FIRING, BALL_ADD_BULLET, BALL_DOUBLE_BULLET, FIRE_ORB, ICE_ORB, LIGHTNING_ORB,
        POISON_ORB, SHIELD, INVINCIBILITY, RESURRECTION, ATTACK_1, ATTACK_2, SPEED_1, SPEED_2, CRITICAL_1,
        CRITICAL_2, VITALITY, ANGEL_RECOVERY, POTION, EXERTION, RAGE, DRAIN, INSTANT_DEATH, SLOW_IMMUNITY,
        JUMPING_IMMUNITY, MISSING_IMMUNITY, FIRE_BALL, ICE_BALL, LIGHTNING_BALL, POISON_BALL, BALL_SPEED_UP,
        BALL_SPEED_DOWN, IRON_WALL, BULLET_FIRE, BULLET_ICE, BULLET_LIGHTNING, BULLET_POISON,
        DASH_CHARGING_SPEED_UP, SLOW_ENEMY_BULLET, EVATION_UP, BIG_SIZE_SMASH, EXPLOSION, SHOCKWAVE, PET_ATTACK,
        PET_CRITICAL, PET_ATTACK_SPEED, PET_CONTINUOUS_FIRING, EXPLOSION_ICE, GUIDE_MISSILE_FIRE,
        GUIDE_MISSILE_ICE, GUIDE_MISSILE_POSION, GUIDE_MISSILE_LIGHTNING, EFFICIENCY, SONIC, INCLINED_GLOVES,
        END = 56
    };
    enum class GetSkillType { NONE = 0, BLESSING = 1, LEVEL_UP = 2, ANGEL = 3, DEVIL = 4, RANDOM_ROULLET = 5 };

    // The run-stats operation that learning a skill calls, one per skill, in skill order.
    enum class Operation {
        SkillUpActive_Weapon_Bullet_Add, SkillUpActive_Weapon_Bullet_Multiple, SkillUpActive_Ball_Bullet_Add,
        SkillUpActive_Ball_Bullet_Multiple, SkillUpActive_Orb_Fire, SkillUpActive_Orb_Ice,
        SkillUpActive_Orb_Lightning, SkillUpActive_Orb_Poison, SkillUpPassive_Shield, SkillUpPassive_Invincibility,
        SkillUpPassive_Resurrection, SkillUpPassive_Add_Attack_1, SkillUpPassive_Add_Attack_2,
        SkillUpPassive_AddSpeed_1, SkillUpPassive_AddSpeed_2, SkillUpPassive_AddRateCritical_1,
        SkillUpPassive_AddRateCritical_2, SkillUpPassive_AddHPMax, SkillUpPassive_HpRecovery,
        SkillUpPassive_PotionUp, SKillUpPassive_ExpUp, SkillUpPassive_Rage, SkillUpPassive_DrainHP,
        SkillUpPassive_InstantDeath, SkillUpPassive_ImmunedSlow, SkillUpPassive_ImmunedJump,
        SkillUpPassive_ImmunedStuck, SkillUpActive_Ball_Effect_Fire, SkillUpActive_Ball_Effect_Ice,
        SkillUpActive_Ball_Effect_Lightning, SkillUpActive_Ball_Effect_Poison, SkillUpPassive_Ball_Speed_Up,
        SkillUpPassive_Ball_Speed_Down, SkillUpPassive_ReduceEnemyDamage, SkillUp_Bullet_Fire, SkillUp_Bullet_Ice,
        SkillUp_Bullet_Lightning, SkillUp_Bullet_Poison, SkillUpPassive_AddDashChargingSpeedUp,
        SkillUpPassive_SlowEnemyBullet, SkillUpPassive_EvationRateUp, SkillUpPassive_BigSizeSmash,
        SkillUpPassive_Explosion_Up, SkillUpPassive_ShockWave_Up, SkillUpPassive_Pet_Attack_Up,
        SkillUpPassive_Pet_Critical_Up, SkillUpPassive_Pet_Attack_Speed_Up, SkillUpPassive_Pet_Continuous_Firing_Up,
        SkillUpPassive_Explosion_Ice_Up, SkillUpPassive_GuideMissile_Fire_Up, SkillUpPassive_GuideMissile_Ice_Up,
        SkillUpPassive_GuideMissile_Posion_Up, SkillUpPassive_GuideMissile_Lightning_Up,
        SkillUpPassive_Efficincy_Up, SkillUpPassive_Sonic_Up, SkillUpPassive_Inclined_Gloves_Up
    };

    struct CatalogueEntry {
        SKILL_CHECK skill;
        const char* name;  // the enumeration name
        Operation learnedBy;
        const char* icon;
    };
    static const std::array<CatalogueEntry, 56>& Catalogue();
    static const std::array<const char*, 56>& SkillIcon();

    static constexpr float DEVIL_SKILL_HP_MINUS = 0.2f;

    // The run state the offer rules read back: the run stats' counters, rates and flags and
    // the references they are compared with. The run stats fill it.
    struct RunState {
        int WEAPON_BULLET_CNT_SKILL_UP = 0, WEAPON_BULLET_MULTIPLE_SKILL_UP = 0;
        int BALL_BULLET_CNT = 0, BALL_BULLET_MULTIPLE = 0, PET_BULLET_MULTIPLE = 0;
        float RATE_UP_ATTACK = 0, RATE_UP_SPEED_MOVE = 0, GET_RATE_CRITICAL = 0;
        float RATE_ENEMY_DAMAGE_REDUCE = 0, Equip_Item_Armor_ReducedDamageOnHitRate = 0;
        float RATE_EVASION = 0, GetEvasionRate = 0;
        float PLAYING_DASH_COOLTIME = 0, GetPlayingDashCooltime = 0;
        float SPEED_ENEMY_BULLET = 1, SPEED_BALL_MOVE = 0, BASE_SPEED_BALL_MOVE = 0;
        float PET_RATE_UP_ATTACK = 0, PET_RATE_CRITICAL = 0, PET_RATE_ATTACK_SPEED = 0;
        bool AVAILABLE_BALL_FIRE = false, AVAILABLE_BALL_ICE = false, AVAILABLE_BALL_LIGHTNING = false,
             AVAILABLE_BALL_POISON = false;
        bool AVAILABLE_ORB_FIRE = false, AVAILABLE_ORB_ICE = false, AVAILABLE_ORB_LIGHTNING = false,
             AVAILABLE_ORB_POISON = false;
        bool AVAILABLE_SHIELD = false, AVAILABLE_INVINCIBILITY = false;
        bool AVAILABLE_EXP_UP = false, AVAILABLE_RAGE = false, AVAILABLE_DRAIN_HP = false,
             AVAILABLE_INSTANT_DEATH = false;
        bool AVAILABLE_BIG_SIZE_SMASH = false;
        bool AVAILABLE_BULLET_FIRE = false, AVAILABLE_BULLET_ICE = false, AVAILABLE_BULLET_LIGHTNING = false,
             AVAILABLE_BULLET_POISON = false;
        bool AVAILABLE_BALL_SPEED_UP = false, AVAILABLE_BALL_SPEED_DOWN = false;
        bool AVAILABLE_EXPLOSION = false, AVAILABLE_SHOCKWAVE = false, AVAILABLE_EXPLOSION_ICE = false;
        bool AVAILABLE_GUIDE_MISSILE_FIRE = false, AVAILABLE_GUIDE_MISSILE_ICE = false,
             AVAILABLE_GUIDE_MISSILE_POISON = false, AVAILABLE_GUIDE_MISSILE_LIGHTNING = false;
        bool AVAILABLE_EFFICIENCY = false, AVAILABLE_SONIC = false, AVAILABLE_INCLINED_GLOVES = false;
        bool IMMUNED_SLOW = false, IMMUNED_JUMP = false, IMMUNED_LOCK = false;
        int AVAILABLE_SKILL_RESURRECTION = 0;  // 0 none, 1 ready, 2 in use, 3 used
        int selectedChapter = 0;
    };

    // The run this scene plays (its state, the operations that apply a skill, the end of a
    // pick and its save) is reached through TablesLinks; the run stats serve it.

    // The skills learned in the current run, in the order learned.
    static std::vector<SKILL_CHECK>& LEARNED_SKILL_LIST();

    // ---- the catalogue ------------------------------------------------------------------------
    // Applies one skill to the run without recording it; values outside 0-55 do nothing.
    static void Skill_Learn(SKILL_CHECK skill);
    // The text object's field names of a skill's name and description; empty outside 0-55.
    static std::string SkillNameField(SKILL_CHECK skill);
    static std::string SkillInfomationField(SKILL_CHECK skill);
    // The texts in the current language.
    static std::string SkillName(SKILL_CHECK skill);
    static std::string SkillInfomation(SKILL_CHECK skill);

    // ---- the offers -----------------------------------------------------------------------------
    static std::vector<SKILL_CHECK> InGameSkillCheck(const RunState& s);
    static std::vector<SKILL_CHECK> NotLearnedSkillCheck(const RunState& s);
    // The roulette's skill slot: a not-learned skill, or, when every offerable skill is
    // learned, one from the offerable list (which always holds VITALITY and POTION), so the
    // slot never stays empty. One draw of the play stream.
    static SKILL_CHECK RouletteNormalSkill(const RunState& s);
    static SKILL_CHECK Angel_Left_Skill(const RunState& s);
    static SKILL_CHECK Angel_Right_Skill();
    static SKILL_CHECK Devil_Left_Skill(const RunState& s);
    // The same, reading the installed run.
    static std::vector<SKILL_CHECK> InGameSkillCheck();
    static std::vector<SKILL_CHECK> NotLearnedSkillCheck();
    static SKILL_CHECK Angel_Left_Skill();
    static SKILL_CHECK Devil_Left_Skill();

    // Records, saves the snapshot, applies the skill and ends the pick.
    static void SkillUpGrade(SKILL_CHECK skill, GetSkillType type);
};
