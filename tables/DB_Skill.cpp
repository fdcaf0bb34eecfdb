/*
 * Holds the skill catalogue, finds the texts of a skill, decides which skills may be offered and
 * carries out the player's choice. An offer starts from a RunState, which the overloads without an
 * argument fetch from the current run; caps, flags and the chapter filter the candidates, and a
 * draw from the play stream picks one. The chosen skill goes through SkillUpGrade, which records
 * it in the scene's learned list, saves, applies the catalogue's operation and ends the skill-up.
 * NotLearnedSkillCheck reads that same list, which is how a choice narrows the later roulette
 * offers.
 */
#include "tables/DB_Skill.h"

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "engine/scene.h"
#include "engine/links.h"
#include "tables/TablesLinks.h"
#include "tables/TablesRandom.h"
#include "texts/TD.h"

namespace {

// Kept as scene state, in the order the skills were taken; a skill taken twice stands in the list
// twice.
struct SkillState {
    std::vector<DB_Skill::SKILL_CHECK> learned;
};
// Asks for the scene on each call and keeps no pointer, so callers need no set-up step but must
// check HasRun() before they use the run.
TablesLinks& Run() { return qx::Links<TablesLinks>(qx::Scene::Get()); }

SkillState& state() { return qx::Scene::Get().State<SkillState>(); }

// Guards the lookups that use a skill as an index into Catalogue(). END is the first value past
// the valid range and fails, as does a negative one.
bool InCatalogue(int v) { return v >= 0 && v < DB_Skill::END; }

}  // namespace

// Rows are found by position, not by searching, so row i must describe the skill whose enum value
// is i. A row added or moved without the same change in the enum would give the skills after it
// the wrong operation, text and icon. The name column is also part of the text field names built
// below, so changing its spelling breaks the text lookup.
const std::array<DB_Skill::CatalogueEntry, 56>& DB_Skill::Catalogue() {
    static const std::array<CatalogueEntry, 56> kCatalogue{{
        {ADD_BULLET, "ADD_BULLET", Operation::SkillUpActive_Weapon_Bullet_Add, "main_skill_icon_bullet_add"},
        {CONTINUOUS_FIRING, "CONTINUOUS_FIRING", Operation::SkillUpActive_Weapon_Bullet_Multiple, "main_skill_icon_bullet_add_fire"},
        {BALL_ADD_BULLET, "BALL_ADD_BULLET", Operation::SkillUpActive_Ball_Bullet_Add, "main_skill_icon_bullet_reflect_add"},
        {BALL_DOUBLE_BULLET, "BALL_DOUBLE_BULLET", Operation::SkillUpActive_Ball_Bullet_Multiple, "main_skill_icon_bullet_reflect_fire_add"},
        {FIRE_ORB, "FIRE_ORB", Operation::SkillUpActive_Orb_Fire, "main_skill_icon_orb_fire"},
        {ICE_ORB, "ICE_ORB", Operation::SkillUpActive_Orb_Ice, "main_skill_icon_orb_ice"},
        {LIGHTNING_ORB, "LIGHTNING_ORB", Operation::SkillUpActive_Orb_Lightning, "main_skill_icon_orb_lightning"},
        {POISON_ORB, "POISON_ORB", Operation::SkillUpActive_Orb_Poison, "main_skill_icon_orb_poison"},
        {SHIELD, "SHIELD", Operation::SkillUpPassive_Shield, "main_skill_icon_shield"},
        {INVINCIBILITY, "INVINCIBILITY", Operation::SkillUpPassive_Invincibility, "main_skill_icon_super"},
        {RESURRECTION, "RESURRECTION", Operation::SkillUpPassive_Resurrection, "main_skill_icon_resurrection"},
        {ATTACK_1, "ATTACK_1", Operation::SkillUpPassive_Add_Attack_1, "main_skill_icon_attack_1"},
        {ATTACK_2, "ATTACK_2", Operation::SkillUpPassive_Add_Attack_2, "main_skill_icon_attack_2"},
        {SPEED_1, "SPEED_1", Operation::SkillUpPassive_AddSpeed_1, "main_skill_icon_speed_1"},
        {SPEED_2, "SPEED_2", Operation::SkillUpPassive_AddSpeed_2, "main_skill_icon_speed_2"},
        {CRITICAL_1, "CRITICAL_1", Operation::SkillUpPassive_AddRateCritical_1, "main_skill_icon_critical_hit_1"},
        {CRITICAL_2, "CRITICAL_2", Operation::SkillUpPassive_AddRateCritical_2, "main_skill_icon_critical_hit_2"},
        {VITALITY, "VITALITY", Operation::SkillUpPassive_AddHPMax, "main_skill_icon_hp"},
        {ANGEL_RECOVERY, "ANGEL_RECOVERY", Operation::SkillUpPassive_HpRecovery, "main_skill_recovery"},
        {POTION, "POTION", Operation::SkillUpPassive_PotionUp, "main_skill_icon_potion"},
        {EXERTION, "EXERTION", Operation::SKillUpPassive_ExpUp, "main_skill_icon_effort"},
        {RAGE, "RAGE", Operation::SkillUpPassive_Rage, "main_skill_icon_rage"},
        {DRAIN, "DRAIN", Operation::SkillUpPassive_DrainHP, "main_skill_icon_drain"},
        {INSTANT_DEATH, "INSTANT_DEATH", Operation::SkillUpPassive_InstantDeath, "main_skill_icon_Instantdeath"},
        {SLOW_IMMUNITY, "SLOW_IMMUNITY", Operation::SkillUpPassive_ImmunedSlow, "main_skill_icon_immune_slow"},
        {JUMPING_IMMUNITY, "JUMPING_IMMUNITY", Operation::SkillUpPassive_ImmunedJump, "main_skill_icon_immune_jump"},
        {MISSING_IMMUNITY, "MISSING_IMMUNITY", Operation::SkillUpPassive_ImmunedStuck, "main_skill_icon_immune_lock"},
        {FIRE_BALL, "FIRE_BALL", Operation::SkillUpActive_Ball_Effect_Fire, "main_skill_icon_fire_ball"},
        {ICE_BALL, "ICE_BALL", Operation::SkillUpActive_Ball_Effect_Ice, "main_skill_icon_ice_ball"},
        {LIGHTNING_BALL, "LIGHTNING_BALL", Operation::SkillUpActive_Ball_Effect_Lightning, "main_skill_icon_lightning_ball"},
        {POISON_BALL, "POISON_BALL", Operation::SkillUpActive_Ball_Effect_Poison, "main_skill_icon_poison_ball"},
        {BALL_SPEED_UP, "BALL_SPEED_UP", Operation::SkillUpPassive_Ball_Speed_Up, "main_skill_icon_ball_speed_up"},
        {BALL_SPEED_DOWN, "BALL_SPEED_DOWN", Operation::SkillUpPassive_Ball_Speed_Down, "main_skill_icon_ball_speed_down"},
        {IRON_WALL, "IRON_WALL", Operation::SkillUpPassive_ReduceEnemyDamage, "main_skill_icon_iron_wall"},
        {BULLET_FIRE, "BULLET_FIRE", Operation::SkillUp_Bullet_Fire, "main_skill_icon_fire_bullet"},
        {BULLET_ICE, "BULLET_ICE", Operation::SkillUp_Bullet_Ice, "main_skill_icon_ice_bullet"},
        {BULLET_LIGHTNING, "BULLET_LIGHTNING", Operation::SkillUp_Bullet_Lightning, "main_skill_icon_lightning_bullet"},
        {BULLET_POISON, "BULLET_POISON", Operation::SkillUp_Bullet_Poison, "main_skill_icon_poison_bullet"},
        {DASH_CHARGING_SPEED_UP, "DASH_CHARGING_SPEED_UP", Operation::SkillUpPassive_AddDashChargingSpeedUp, "main_skill_icon_diving_catch"},
        {SLOW_ENEMY_BULLET, "SLOW_ENEMY_BULLET", Operation::SkillUpPassive_SlowEnemyBullet, "main_skill_icon_slow"},
        {EVATION_UP, "EVATION_UP", Operation::SkillUpPassive_EvationRateUp, "main_skill_icon_evasive_rate_increase"},
        {BIG_SIZE_SMASH, "BIG_SIZE_SMASH", Operation::SkillUpPassive_BigSizeSmash, "main_skill_icon_weapon_big_size"},
        {EXPLOSION, "EXPLOSION", Operation::SkillUpPassive_Explosion_Up, "main_skill_icon_explosion"},
        {SHOCKWAVE, "SHOCKWAVE", Operation::SkillUpPassive_ShockWave_Up, "main_skill_icon_shockwave"},
        {PET_ATTACK, "PET_ATTACK", Operation::SkillUpPassive_Pet_Attack_Up, "main_skill_icon_pet_attack"},
        {PET_CRITICAL, "PET_CRITICAL", Operation::SkillUpPassive_Pet_Critical_Up, "main_skill_icon_pet_critical_attack"},
        {PET_ATTACK_SPEED, "PET_ATTACK_SPEED", Operation::SkillUpPassive_Pet_Attack_Speed_Up, "main_skill_icon_pet_critical_attack_speed"},
        {PET_CONTINUOUS_FIRING, "PET_CONTINUOUS_FIRING", Operation::SkillUpPassive_Pet_Continuous_Firing_Up, "main_skill_icon_pet_continue_bullet"},
        {EXPLOSION_ICE, "EXPLOSION_ICE", Operation::SkillUpPassive_Explosion_Ice_Up, "main_skill_icon_ice_boom"},
        {GUIDE_MISSILE_FIRE, "GUIDE_MISSILE_FIRE", Operation::SkillUpPassive_GuideMissile_Fire_Up, "main_skill_icon_missile_fire"},
        {GUIDE_MISSILE_ICE, "GUIDE_MISSILE_ICE", Operation::SkillUpPassive_GuideMissile_Ice_Up, "main_skill_icon_missile_ice"},
        {GUIDE_MISSILE_POSION, "GUIDE_MISSILE_POSION", Operation::SkillUpPassive_GuideMissile_Posion_Up, "main_skill_icon_missile_poison"},
        {GUIDE_MISSILE_LIGHTNING, "GUIDE_MISSILE_LIGHTNING", Operation::SkillUpPassive_GuideMissile_Lightning_Up, "main_skill_icon_missile_lightning"},
        {EFFICIENCY, "EFFICIENCY", Operation::SkillUpPassive_Efficincy_Up, "main_skill_icon_efficiency"},
        {SONIC, "SONIC", Operation::SkillUpPassive_Sonic_Up, "main_skill_icon_sonic"},
        {INCLINED_GLOVES, "INCLINED_GLOVES", Operation::SkillUpPassive_Inclined_Gloves_Up, "main_skill_icon_evasion_armor"},
    }};
    return kCatalogue;
}

// Copied once from the catalogue's icon column, so index i is the same skill in both tables and an
// icon is edited only in the catalogue.
const std::array<const char*, 56>& DB_Skill::SkillIcon() {
    static const std::array<const char*, 56> icons = [] {
        std::array<const char*, 56> out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = Catalogue()[i].icon;
        return out;
    }();
    return icons;
}

// Hands out the scene's own list, not a copy: what a caller adds or removes changes what
// NotLearnedSkillCheck leaves out.
std::vector<DB_Skill::SKILL_CHECK>& DB_Skill::LEARNED_SKILL_LIST() { return state().learned; }

// Applies the skill's effect to the run and does not touch the learned list; SkillUpGrade does
// both. A value outside the catalogue is dropped without a log, while a missing run is logged as
// an error.
void DB_Skill::Skill_Learn(SKILL_CHECK skill) {
    if (!InCatalogue(skill)) return;
    if (!Run().HasRun()) {
        OS_Support::LogError("<Color=Red>[ DB_Skill ] Skill_Learn: no run to apply the skill to</Color>\n");
        return;
    }
    Run().ApplySkill(Catalogue()[skill].learnedBy);
}

// ---- texts ------------------------------------------------------------------------------------

std::string DB_Skill::SkillNameField(SKILL_CHECK skill) {
    // These skills have text fields whose spelling does not follow from the catalogue name, so
    // they are answered before the general rule. POTION, for instance, is stored under PORTION.
    switch (skill) {
        case POTION: return "GAME_UPGRADE_SKILL_PORTION";
        case EVATION_UP: return "GAME_UPGRADE_SKILL_EVASION_UP";
        case BIG_SIZE_SMASH: return "GAME_UPGRADE_SKILL_BIG_SIZE_RACKET";
        case GUIDE_MISSILE_POSION: return "GAME_UPGRADE_SKILL_DASH_CHARGING_GUIDE_MISSILE_POISON";
        case GUIDE_MISSILE_LIGHTNING: return "GAME_UPGRADE_SKILL_DASH_CHARGING_GUIDE_MISSILE_LIGHTING";
        default: break;
    }
    if (!InCatalogue(skill)) return {};
    // The comparison relies on the enum order: skills up to BIG_SIZE_SMASH take the short prefix
    // and those after it the long one. RAGE gives GAME_UPGRADE_SKILL_RAGE, and SONIC gives
    // GAME_UPGRADE_SKILL_DASH_CHARGING_SONIC.
    const std::string prefix = skill <= BIG_SIZE_SMASH ? "GAME_UPGRADE_SKILL_" : "GAME_UPGRADE_SKILL_DASH_CHARGING_";
    return prefix + Catalogue()[skill].name;
}

// Unlike the name fields, the description fields use the short prefix for the late skills too, so
// SONIC gives GAME_UPGRADE_SKILL_SONIC_INFOMATION. The exceptions therefore differ from those in
// SkillNameField, and a renamed skill has to be checked in both switches.
std::string DB_Skill::SkillInfomationField(SKILL_CHECK skill) {
    switch (skill) {
        case POTION: return "GAME_UPGRADE_SKILL_PORTION_INFOMATION";
        case EVATION_UP: return "GAME_UPGRADE_SKILL_EVASION_UP_INFOMATION";
        case BIG_SIZE_SMASH: return "GAME_UPGRADE_SKILL_BIG_SIZE_RACKET_INFOMATION";
        case PET_CONTINUOUS_FIRING: return "GAME_UPGRADE_SKILL_PET_CONTINOUS_FIRING_INFOMATION";
        case GUIDE_MISSILE_LIGHTNING: return "GAME_UPGRADE_SKILL_GUIDE_MISSILE_LIGHTING_INFOMATION";
        default: break;
    }
    if (!InCatalogue(skill)) return {};
    return std::string("GAME_UPGRADE_SKILL_") + Catalogue()[skill].name + "_INFOMATION";
}

namespace {

// Turns a field name into its text. An empty name means the skill was outside the catalogue, and
// that case is logged, if logging is on, with the caller's label and the number. A name that TD
// does not know gives an empty text without a log, so a misspelt field shows up only as a blank
// label.
std::string TextOf(const std::string& field, const char* caller, int value) {
    if (field.empty()) {
        if (OS_Support::LOG) OS_Support::LogError(std::string(caller) + std::to_string(value) + "\n");
        return {};
    }
    TD* td = TD::Ins();
    const TD::Field* f = TD::FindField(field);
    if (!td || !f || !f->text) return {};
    // The field record holds a pointer to a member, so the text is read from the TD instance at
    // the time of the call.
    return td->*(f->text);
}

}  // namespace

std::string DB_Skill::SkillName(SKILL_CHECK skill) {
    return TextOf(SkillNameField(skill), " DB_Skill.SkillName : ", skill);
}

std::string DB_Skill::SkillInfomation(SKILL_CHECK skill) {
    return TextOf(SkillInfomationField(skill), " DB_Skill.SkillInfomation : ", skill);
}

// ---- offers --------------------------------------------------------------------------------------

std::vector<DB_Skill::SKILL_CHECK> DB_Skill::InGameSkillCheck(const RunState& s) {
    using H = HXConfig;
    // The order of the additions matters: RouletteNormalSkill draws an index into this list, so
    // moving a line changes which skill a given draw yields. Skills that never appear here, such
    // as RESURRECTION, the three immunities and ANGEL_RECOVERY, come only from the devil and angel
    // offers.
    std::vector<SKILL_CHECK> l;
    auto add = [&l](bool when, SKILL_CHECK k) {
        if (when) l.push_back(k);
    };
    // Counted caps are "below", rate caps "at or below" (a float rate against an int cap).
    auto atMost = [](float rate, int cap) { return rate <= static_cast<float>(cap); };

    add(s.WEAPON_BULLET_CNT_SKILL_UP < H::WEAPON_BULLET_CNT_SKILL_UP_MAX, ADD_BULLET);
    add(s.WEAPON_BULLET_MULTIPLE_SKILL_UP < H::WEAPON_BULLET_MULTIPLE_SKILL_UP_MAX, CONTINUOUS_FIRING);
    add(!s.AVAILABLE_BALL_FIRE, FIRE_BALL);
    add(!s.AVAILABLE_BALL_ICE, ICE_BALL);
    add(!s.AVAILABLE_BALL_LIGHTNING, LIGHTNING_BALL);
    add(!s.AVAILABLE_BALL_POISON, POISON_BALL);
    add(s.BALL_BULLET_CNT < H::BALL_ADD_BULLET_MAX_COUNT, BALL_ADD_BULLET);
    add(s.BALL_BULLET_MULTIPLE < H::BALL_DOUBLE_BULLET_MAX_COUNT, BALL_DOUBLE_BULLET);
    add(!s.AVAILABLE_ORB_FIRE, FIRE_ORB);
    add(!s.AVAILABLE_ORB_ICE, ICE_ORB);
    add(!s.AVAILABLE_ORB_LIGHTNING, LIGHTNING_ORB);
    add(!s.AVAILABLE_ORB_POISON, POISON_ORB);
    add(!s.AVAILABLE_SHIELD, SHIELD);
    add(!s.AVAILABLE_INVINCIBILITY, INVINCIBILITY);
    add(atMost(s.RATE_UP_ATTACK, H::ATTACK_1_MAX_COUNT), ATTACK_1);
    add(atMost(s.RATE_UP_ATTACK, H::ATTACK_2_MAX_COUNT), ATTACK_2);
    add(atMost(s.RATE_UP_SPEED_MOVE, H::SPEED_1_MAX_COUNT), SPEED_1);
    add(atMost(s.RATE_UP_SPEED_MOVE, H::SPEED_2_MAX_COUNT), SPEED_2);
    add(atMost(s.GET_RATE_CRITICAL, H::CRITICAL_1_MAX_COUNT), CRITICAL_1);
    add(atMost(s.GET_RATE_CRITICAL, H::CRITICAL_2_MAX_COUNT), CRITICAL_2);
    // These two have no condition, so the list is never empty. RouletteNormalSkill depends on that
    // when it falls back to this list.
    l.push_back(VITALITY);
    l.push_back(POTION);
    add(!s.AVAILABLE_EXP_UP, EXERTION);
    add(!s.AVAILABLE_RAGE, RAGE);
    add(!s.AVAILABLE_DRAIN_HP, DRAIN);
    add(!s.AVAILABLE_INSTANT_DEATH, INSTANT_DEATH);
    // Offered only while the value is exactly 1; once anything has changed the enemy bullet speed,
    // the card stays away.
    add(s.SPEED_ENEMY_BULLET == 1.0f, SLOW_ENEMY_BULLET);
    add(!s.AVAILABLE_BIG_SIZE_SMASH, BIG_SIZE_SMASH);
    // Equality with the armor's own rate means that nothing else has added to the reduction yet.
    // The baseline is the equipped value and not zero, so wearing such armor does not block the
    // card.
    add(s.RATE_ENEMY_DAMAGE_REDUCE == s.Equip_Item_Armor_ReducedDamageOnHitRate, IRON_WALL);
    add(!s.AVAILABLE_BULLET_FIRE, BULLET_FIRE);
    add(!s.AVAILABLE_BULLET_ICE, BULLET_ICE);
    add(!s.AVAILABLE_BULLET_LIGHTNING, BULLET_LIGHTNING);
    add(!s.AVAILABLE_BULLET_POISON, BULLET_POISON);
    const int c = s.selectedChapter;
    // The chapter gates add up: a run in chapter index 3 gets the skills of gates 1, 2 and 3 on
    // top of the ones above.
    if (c >= 1) {
        add(s.PLAYING_DASH_COOLTIME == s.GetPlayingDashCooltime, DASH_CHARGING_SPEED_UP);
        add(s.RATE_EVASION == s.GetEvasionRate, EVATION_UP);
        // At base speed both cards are offered. After one is taken the speed differs from the
        // base, so that card drops out, while its flag keeps the opposite card on offer.
        add(s.SPEED_BALL_MOVE == s.BASE_SPEED_BALL_MOVE || s.AVAILABLE_BALL_SPEED_DOWN, BALL_SPEED_UP);
        add(s.SPEED_BALL_MOVE == s.BASE_SPEED_BALL_MOVE || s.AVAILABLE_BALL_SPEED_UP, BALL_SPEED_DOWN);
    }
    if (c >= 2) {
        add(!s.AVAILABLE_EXPLOSION, EXPLOSION);
        add(!s.AVAILABLE_SHOCKWAVE, SHOCKWAVE);
    }
    if (c >= 3) {
        add(atMost(s.PET_RATE_UP_ATTACK, H::PET_ATTACK_MAX_COUNT), PET_ATTACK);
        add(atMost(s.PET_RATE_CRITICAL, H::PET_CRITICAL_MAX_COUNT), PET_CRITICAL);
        add(atMost(s.PET_RATE_ATTACK_SPEED, H::PET_ATTACK_SPEED_MAX_COUNT), PET_ATTACK_SPEED);
    }
    if (c >= 4) {
        add(s.PET_BULLET_MULTIPLE <= H::PET_ADD_BULLET_MAX_COUNT, PET_CONTINUOUS_FIRING);
        add(!s.AVAILABLE_EXPLOSION_ICE, EXPLOSION_ICE);
    }
    if (c >= 5) {
        add(!s.AVAILABLE_GUIDE_MISSILE_FIRE, GUIDE_MISSILE_FIRE);
        add(!s.AVAILABLE_GUIDE_MISSILE_ICE, GUIDE_MISSILE_ICE);
        add(!s.AVAILABLE_GUIDE_MISSILE_POISON, GUIDE_MISSILE_POSION);
        add(!s.AVAILABLE_GUIDE_MISSILE_LIGHTNING, GUIDE_MISSILE_LIGHTNING);
    }
    if (c >= 6) {
        add(!s.AVAILABLE_EFFICIENCY, EFFICIENCY);
        add(!s.AVAILABLE_SONIC, SONIC);
        add(!s.AVAILABLE_INCLINED_GLOVES, INCLINED_GLOVES);
    }
    return l;
}

// Takes the allowed skills and removes those already learned, keeping their order. VITALITY, which
// InGameSkillCheck always allows, drops out here after it has been taken once. The result can be
// empty, so callers must handle that.
std::vector<DB_Skill::SKILL_CHECK> DB_Skill::NotLearnedSkillCheck(const RunState& s) {
    const auto& learned = LEARNED_SKILL_LIST();
    std::vector<SKILL_CHECK> out;
    for (SKILL_CHECK k : InGameSkillCheck(s)) {
        bool known = false;
        for (SKILL_CHECK l : learned) known = known || l == k;
        if (!known) out.push_back(k);
    }
    return out;
}

DB_Skill::SKILL_CHECK DB_Skill::RouletteNormalSkill(const RunState& s) {
    std::vector<SKILL_CHECK> candidates = NotLearnedSkillCheck(s);
    // When every allowed skill has been learned, the roulette repeats one rather than offering
    // nothing.
    if (candidates.empty()) candidates = InGameSkillCheck(s);
    // The upper bound is the list's size, so the draw has to stay below it. Each call makes one
    // draw from the play stream, whichever list is used.
    return candidates[TablesRandom::PlayRange(0, static_cast<int>(candidates.size()))];
}

// The draw covers the weaker stat cards still at or below their caps, plus vitality and potion, so
// there are two to five candidates. The learned list is not consulted, and a card may therefore
// come back.
DB_Skill::SKILL_CHECK DB_Skill::Angel_Left_Skill(const RunState& s) {
    using H = HXConfig;
    std::vector<SKILL_CHECK> l;
    if (s.RATE_UP_ATTACK <= H::ATTACK_1_MAX_COUNT) l.push_back(ATTACK_1);
    if (s.RATE_UP_SPEED_MOVE <= H::SPEED_1_MAX_COUNT) l.push_back(SPEED_1);
    if (s.GET_RATE_CRITICAL <= H::CRITICAL_1_MAX_COUNT) l.push_back(CRITICAL_1);
    l.push_back(VITALITY);
    l.push_back(POTION);
    return l[TablesRandom::PlayRange(0, static_cast<int>(l.size()))];
}

DB_Skill::SKILL_CHECK DB_Skill::Angel_Right_Skill() {
    // The draw only advances the play stream, so a replay stays in step.
    (void)TablesRandom::PlayRange(0, 1);
    // The result is fixed and does not depend on the draw above.
    return ANGEL_RECOVERY;
}

// Chooses among the stronger cards, each while its cap or flag allows it. As with the angel, the
// learned list plays no part; a taken card drops out only when the run's own values show it.
DB_Skill::SKILL_CHECK DB_Skill::Devil_Left_Skill(const RunState& s) {
    using H = HXConfig;
    std::vector<SKILL_CHECK> l;
    if (s.WEAPON_BULLET_MULTIPLE_SKILL_UP < H::WEAPON_BULLET_MULTIPLE_SKILL_UP_MAX) l.push_back(CONTINUOUS_FIRING);
    if (s.BALL_BULLET_MULTIPLE < H::BALL_DOUBLE_BULLET_MAX_COUNT) l.push_back(BALL_DOUBLE_BULLET);
    if (!s.IMMUNED_SLOW) l.push_back(SLOW_IMMUNITY);
    if (!s.IMMUNED_JUMP) l.push_back(JUMPING_IMMUNITY);
    if (!s.IMMUNED_LOCK) l.push_back(MISSING_IMMUNITY);
    // The value is compared with zero, so the card is withheld as long as the run holds a
    // resurrection.
    if (s.AVAILABLE_SKILL_RESURRECTION == 0) l.push_back(RESURRECTION);
    if (s.RATE_UP_ATTACK <= H::ATTACK_2_MAX_COUNT) l.push_back(ATTACK_2);
    if (s.RATE_UP_SPEED_MOVE <= H::SPEED_2_MAX_COUNT) l.push_back(SPEED_2);
    if (s.GET_RATE_CRITICAL <= H::CRITICAL_2_MAX_COUNT) l.push_back(CRITICAL_2);
    // The caps are never reached in a run; should a remote change ever empty the list, the
    // devil offers a plain vitality card rather than an index into nothing.
    if (l.empty()) l.push_back(VITALITY);
    return l[TablesRandom::PlayRange(0, static_cast<int>(l.size()))];
}

namespace {

// Without a run the offers are worked out from a default RunState, so the overloads below can be
// called outside a run.
DB_Skill::RunState InstalledState() { return Run().HasRun() ? Run().SkillRunState() : DB_Skill::RunState{}; }

}  // namespace

// Each of these overloads fetches a fresh state, so two calls around a skill-up can give different
// lists. Code that needs several answers about the same moment should fetch one RunState and pass
// it in.
std::vector<DB_Skill::SKILL_CHECK> DB_Skill::InGameSkillCheck() { return InGameSkillCheck(InstalledState()); }
std::vector<DB_Skill::SKILL_CHECK> DB_Skill::NotLearnedSkillCheck() { return NotLearnedSkillCheck(InstalledState()); }
DB_Skill::SKILL_CHECK DB_Skill::Angel_Left_Skill() { return Angel_Left_Skill(InstalledState()); }
DB_Skill::SKILL_CHECK DB_Skill::Devil_Left_Skill() { return Devil_Left_Skill(InstalledState()); }

// The entry point for a chosen skill; calling Skill_Learn alone would leave the skill out of the
// learned list and the save. With no run, the skill is still added to the list, nothing is saved,
// and Skill_Learn logs the error.
void DB_Skill::SkillUpGrade(SKILL_CHECK skill, GetSkillType type) {
    LEARNED_SKILL_LIST().push_back(skill);
    const bool run = Run().HasRun();
    if (run) Run().SavePlayingData(true);  // the stored list already holds the new skill
    Skill_Learn(skill);
    // Comes last, so the skill has already been applied when the run is told that the skill-up is
    // over.
    if (run) Run().EndSkillUp(type);
}
