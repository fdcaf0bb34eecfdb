/*
 * Holds the numbers a run is played with and the rules that change them: health, experience,
 * level, skill flags, damage and speed. DoReset_FirstStart prepares a run and calls Skill_Init,
 * which rebuilds the values from profile, equipment, talents and chapter. During play, AddHP
 * passes health changes through setHP, which also saves the snapshot, while AddEXP just adds
 * points and leaves the level-ups to Update. The getters work out conditional bonuses when asked,
 * so the stored base values stay unchanged.
 */
#include "stage/SC_PlayData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "core/SCGlobal.h"
#include "engine/log.h"
#include "field/DamageLebel.h"
#include "field/FieldServices.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"
#include "stage/PlayRunState.h"
#include "stage/PlayController.h"
#include "stage/SC_Player.h"
#include "tables/DB_Chapter.h"
#include "tables/DB_Talent.h"
#include "base/BaseLinks.h"
#include "engine/links.h"

namespace {
// Kept as scene state and not as a member, so the base ball speed can be reached without a play
// data object.
struct PlayDataStatics {
    float baseSpeedBallMove = 1.0f;
};
}  // namespace

// Returns a reference, and Skill_Init assigns the chapter's speed through it.
float& SC_PlayData::BASE_SPEED_BALL_MOVE() { return qx::Scene::Get().State<PlayDataStatics>().baseSpeedBallMove; }

void SC_PlayData::Awake() { scene().setService(this); }
void SC_PlayData::Start() { BuildDamageLabels(); }

// Can be called again at no cost: a filled pool returns at once. HP_Effect calls it too, so a hit
// that comes before Start still finds its labels. Without a damage panel the labels hang under
// this object.
void SC_PlayData::BuildDamageLabels() {
    if (!damageLabels.empty()) return;
    qx::Object* panel = nullptr;
    if (auto* g = SCGlobal::Ins()) panel = g->damagePanel();
    if (!panel) panel = object();
    damageLabels.resize(DAMAGE_LABEL_POOL);
    for (int i = 0; i < DAMAGE_LABEL_POOL; ++i) {
        qx::Object* o = scene().CreateObject("DamageLebel_" + std::to_string(i), panel);
        damageLabels[i].reset(o->AddComponent<DamageLebel>());
        o->SetActive(false);
    }
}

// Stores the value as given; callers keep it between 0 and HP_MAX.
void SC_PlayData::setHP(int v) {
    if (v != realHP) realHP = v;
    // Hits and heals come many times a stage, several in one frame: each stores the snapshot
    // in memory at once, and the frame's end writes what changed to the file.
    const DB_PlayerGameData::FrameWrites atFrameEnd;
    GameDataTempSave();
}

void SC_PlayData::GameDataTempSave() {
    if (auto* p = DB_PlayerGameData::Ins()) p->SavePlayingData(false);
}

// The order matters: the run is installed before the first snapshot, and HP_MAX is set before
// health is filled from it. A continued run keeps its health, maximum and learned skills, while a
// fresh one starts full and with no skills.
void SC_PlayData::DoReset_FirstStart(int CALLER) {
    if (OS_Support::LOG_PLAY_START)
        qx::log::Error("<Color=Yellow>[ Play Data ] - 1. DoReset_FirstStart - CALLER : " + std::to_string(CALLER) +
                       "</Color>\n");
    auto* profile = DB_PlayerGameData::Ins();
    // The skill table and the snapshot read this run from here on.
    InstallRun();
    playingSkillType = PlayingSkillType::BLESSING;
    if (auto* ui = run(scene()).state()) ui->ResetStageEquipmentItems(HXConfig::LAST_STAGE_EQUIPMENT_ITEM_RATE);
    if (!profile->isContinueGamePlaying()) {
        // A maximum at or below 0 stays 0: every quotient by it is guarded.
        HP_MAX = std::max(0, profile->FinalMaxHP());
        setHP(HP_MAX);
    }
    Skill_Init();
    playingAcheiveItemList.clear();
    // A fresh run learns from nothing. The hero's reset empties the list as well, but the
    // snapshot written above must not carry the last run's skills into this one.
    if (!profile->isContinueGamePlaying()) DB_Skill::LEARNED_SKILL_LIST().clear();
    if (!ui_Atlas) ui_Atlas = qx::Resources::LoadMaterial("Atlas/Atlas_UI");
    if (!ui_Atlas_Add) ui_Atlas_Add = qx::Resources::LoadMaterial("Atlas/Atlas_UI_Add");
    expBarValue = 0.0f;
    expBarForeground = ui_Atlas;
    if (auto* ui = run(scene()).state()) ui->setClearChapterStage(0);
    if (auto* p = scPlayer.get()) p->DoReset_FirstStart();
    // The fresh run's snapshot is written again now that the loot and counters are reset,
    // so a crash in the start room cannot hand the previous run's loot out again.
    if (!profile->isContinueGamePlaying()) GameDataTempSave();
}

// Puts the run's values back to level 1 and base strength. Values are assigned before they are
// scaled, so a second call does not stack bonuses. Skills picked later change these fields, so
// calling this in the middle of a run would drop their effects.
void SC_PlayData::Skill_Init() {
    auto* p = DB_PlayerGameData::Ins();
    ATTACK_DAMAGE = p->FinalAttackDamage(false);
    iPlayingLevel = 1;
    if (auto* hero = scPlayer.get()) hero->iPlayingLevel = 1;
    EXP = 0.0f;
    needExp = baseNeedEXP;
    // Differs from the fresh EXP of 0, so Update does not return early and works the bar out anew.
    beforeExp = -1.0f;
    expBarValue = 0.0f;
    LEVEL_UP_AVAIALBLE_SKILL_CNT = 0;
    // Weapon and accessory bonuses add up before they multiply: 0.1 and 0.05 give 1.15 times the
    // base speed, not 1.155.
    _SPEED_MOVE = HXConfig::STATS_CHARACTER_MOVING_SPEED * ((p->Equip_Item_Weapon_MoveSpeed() + 1.0f) + p->Equip_Item_Acc_MoveSpeedPer());
    SLIDING_DISTANCE = p->Base_User_SlidingDistance() + p->Base_User_SlidingDistance() * p->Equip_Item_Armor_Dash_Distance();
    SLIDING_SPEED = p->Base_User_SlidingSpeed();
    WEAPON_TYPE = p->Equip_Item_Weapon_Type();
    CHARACTER_HEAD_SKIN_TYPE = p->Equip_Item_Head_Skin_Type();
    CHARACTER_BODY_SKIN_TYPE = p->Equip_Item_Body_Skin_Type();
    CHARACTER_FACEACC_SKIN_TYPE = p->Equip_Item_FaceAcc_Skin_Type();
    WEAPON_BULLET_CNT_SKILL_UP = 0;
    WEAPON_BULLET_MULTIPLE_SKILL_UP = 0;
    WEAPON_BULLET_MULTIPLE = HXConfig::BASE_BULLET_MULTI_COUNT;
    // Each known weapon sets its bullet count and scales the dash distance worked out above, so
    // this must come after that assignment. An unknown type fires one bullet and keeps the plain
    // distance.
    switch (WEAPON_TYPE) {
        case 1: WEAPON_BULLET_CNT = 5; SLIDING_DISTANCE *= HXConfig::WEAPON_TYPE_RACKET_DASH_DISTANCE; break;
        case 2: WEAPON_BULLET_CNT = 3; SLIDING_DISTANCE *= HXConfig::WEAPON_TYPE_HAMMER_DASH_DISTANCE; break;
        case 3: WEAPON_BULLET_CNT = 2; SLIDING_DISTANCE *= HXConfig::WEAPON_TYPE_MAGIC_WAND_DASH_DISTANCE; break;
        case 4: WEAPON_BULLET_CNT = 2; SLIDING_DISTANCE *= HXConfig::WEAPON_TYPE_LIGHT_SABER_DASH_DISTANCE; break;
        case 5: WEAPON_BULLET_CNT = 1; SLIDING_DISTANCE *= HXConfig::WEAPON_TYPE_WOODEN_BAT_DASH_DISTANCE; break;
        case 6: WEAPON_BULLET_CNT = 1; SLIDING_DISTANCE *= HXConfig::WEAPON_TYPE_DRAGON_BLADE_DASH_DISTANCE; break;
        default: WEAPON_BULLET_CNT = 1; break;
    }
    BALL_CNT = BASE_BALL_CNT;
    int ch = p->getSelectedChapter();
    // A chapter outside the table leaves the shared base speed as it was, and the run takes that
    // value.
    if (auto* table = DB_Chapter::Ins(); table && ch >= 0 && ch < static_cast<int>(table->CHAPTER().size()))
        BASE_SPEED_BALL_MOVE() = table->CHAPTER()[ch].ballSpeed();
    SPEED_BALL_MOVE = BASE_SPEED_BALL_MOVE();
    BALL_BULLET_CNT = BASE_BALL_BULLET_CNT;
    BALL_BULLET_MULTIPLE = BASE_BALL_BULLET_MULTIPLE;
    RATE_ENEMY_DAMAGE_REDUCE = p->Equip_Item_Armor_ReducedDamageOnHitRate();
    // A continued run keeps this rate, just as DoReset_FirstStart keeps its HP_MAX.
    if (!p->isContinueGamePlaying()) RATE_UP_HP_MAX = BASE_RATE_UP_HP_MAX;
    RATE_UP_ATTACK = BASE_RATE_UP_ATTACK + p->Equip_Item_Weapon_DamageMultiplier_Add();
    RATE_UP_SPEED_MOVE = BASE_RATE_UP_SPEED_MOVE + DB_Talent::TALENT_BOOSTER_BASE * static_cast<float>(p->getUserTalentBooster());
    RATE_CRITICAL_POWER = p->Base_User_Critical_Power() + p->Equip_Item_Weapon_Critical_DamagePer();
    RATE_CRITICAL = p->FinalCritical();
    AVAILABLE_POTION_UP = AVAILABLE_EFFICIENCY = AVAILABLE_EXP_UP = AVAILABLE_RAGE = AVAILABLE_SONIC = false;
    AVAILABLE_DRAIN_HP = AVAILABLE_EXPLOSION = AVAILABLE_EXPLOSION_ICE = AVAILABLE_INSTANT_DEATH = false;
    AVAILABLE_BALL_FIRE = AVAILABLE_BALL_ICE = AVAILABLE_BALL_LIGHTNING = AVAILABLE_BALL_POISON = false;
    AVAILABLE_BULLET_FIRE = AVAILABLE_BULLET_ICE = AVAILABLE_BULLET_LIGHTNING = AVAILABLE_BULLET_POISON = false;
    AVAILABLE_INVINCIBILITY = IMMUNED_SLOW = IMMUNED_JUMP = IMMUNED_LOCK = false;
    AVAILABLE_SHOCKWAVE = AVAILABLE_INCLINED_GLOVES = AVAILABLE_SHIELD = AVAILABLE_BIG_SIZE_SMASH = false;
    AVAILABLE_ORB_FIRE = AVAILABLE_ORB_ICE = AVAILABLE_ORB_LIGHTNING = AVAILABLE_ORB_POISON = false;
    AVAILABLE_BALL_SPEED_UP = AVAILABLE_BALL_SPEED_DOWN = false;
    AVAILABLE_GUIDE_MISSILE_FIRE = AVAILABLE_GUIDE_MISSILE_ICE = AVAILABLE_GUIDE_MISSILE_POISON =
        AVAILABLE_GUIDE_MISSILE_LIGHTNING = false;
    AVAILABLE_SKILL_RESURRECTION = NON_RESSURRECTION;
    AVAILABLE_POPUP_RESURRECTION = AVAILABLE_RESSURRECTION;
    // The tutorial run gets no resurrection popup; this has to follow the assignment above, which
    // grants it to the others.
    if (auto* ui = run(scene()).state(); ui && ui->TuTorialNewBie(0)) AVAILABLE_POPUP_RESURRECTION = NON_RESSURRECTION;
    PET_RATE_UP_ATTACK = BASE_PET_RATE_UP_ATTACK;
    PET_RATE_CRITICAL = BASE_PET_RATE_UP_CRITICAL;
    PET_RATE_CRITICAL_POWER = BASE_PET_RATE_UP_CRITICAL_DAMAMGE;
    PET_RATE_ATTACK_SPEED = BASE_PET_RATE_UP_ATTACK_SPEED;
    PET_BULLET_MULTIPLE = BASE_PET_BULLET_MULTIPLE;
    PLAYING_DASH_COOLTIME = HXConfig::GetPlayingDashCooltime();
    SPEED_ENEMY_BULLET = 1.0f;
    RATE_EVASION = GetEvasionRate();
    // The flags for invincibility and shield were cleared above, so their visuals on the hero are
    // switched off to match.
    if (auto* hero = scPlayer.get()) {
        if (auto* o = hero->OBJ_Invincibility.get()) o->SetActive(false);
        hero->ShowShield(false);
    }
}

// A negative value is a hit, zero or more is a heal. The hero may be missing: health still
// changes, but the death flag, the invincibility time and the gauge refresh are skipped.
void SC_PlayData::AddHP(int value) {
    if (OS_Support::LOG_PLAY) qx::log::Error("[ PLAYER ] - HP recovery\n");
    auto* hero = scPlayer.get();
    qx::Vec2 pos = hero ? hero->object()->position() + qx::Vec2{0.0f, 0.15f} : qx::Vec2{};
    if (value < 0) {
        // The label shows the full hit even when less health was left: a hit of 50 on 30 health
        // shows 50 and leaves 0.
        HP_Effect(pos, -value, true, true);
        isCharacterHit = true;
        if (hero) hero->fInvincibility_Duration = HXConfig::SETTING_PLAY_HIT_INVINCIBILITY_DURATION;
        int next = realHP + value;
        if (next < 0) {
            next = 0;
            if (hero) hero->isPlayerDead = true;
        }
        setHP(next);
    } else {
        int n = value;
        // The bonus is cut to a whole number, so a heal of 33 gains 6.
        int bonusPotion = AVAILABLE_POTION_UP ? static_cast<int>(static_cast<float>(n) * 0.2f) : 0;
        int bonusEfficiency = AVAILABLE_EFFICIENCY ? n * (1 - HpQuotient(realHP, HP_MAX)) : 0;
        int heal = n + bonusPotion + bonusEfficiency;
        // Limits the heal to what is missing, and the label shows that smaller number: at 90 of
        // 100, a heal of 24 becomes 10. At full health it becomes 0 and no label appears.
        if (heal + realHP >= HP_MAX) heal = HP_MAX - realHP;
        int next = realHP + heal;
        if (next > HP_MAX) next = HP_MAX;
        setHP(next);
        HP_Effect(pos, heal, false, false);
    }
    if (hero) hero->RefreshHPGaugeAndText();
}

// Goes through AddHP, so the heal bonuses, the cap and the snapshot apply to it as well. Update
// calls it once per level gained.
void SC_PlayData::AddHP_LevelUp() {
    auto* p = DB_PlayerGameData::Ins();
    AddHP(DB_Talent::TALENT_ENERGE_BASE + p->getUserTalentEnerge() * DB_Talent::TALENT_ENERGE_PLUS);
}

// Levels are not raised here; Update does that when the bar has filled. With AVAILABLE_EXP_UP a
// gain of 10 becomes 13.
void SC_PlayData::AddEXP(int value) {
    if (AVAILABLE_EXP_UP)
        EXP = EXP + static_cast<float>(field::RoundHalfEven(static_cast<float>(value) * 1.3f));
    else
        EXP = EXP + static_cast<float>(value);
    expTimer = 0.0f;
    // The bar goes on from the value it shows now, so a gain during an animation does not make it
    // jump back.
    if (beforeExp != EXP) beforeExp = leftValue;
}

// Moves the experience bar and grants levels once it is full. beforeExp equal to EXP means there
// is nothing to animate.
void SC_PlayData::Update() {
    int level = scPlayer ? scPlayer->iPlayingLevel : iPlayingLevel;
    if (beforeExp == EXP || level > HXConfig::USER_GAME_MAX_PLAYERING_LEVEL) return;
    // A full pass takes a third of a second. It uses unscaled time, so slowing the game clock does
    // not slow the bar.
    expTimer += 3.0f * scene().clock().unscaledDeltaTime();
    float t = std::clamp(expTimer, 0.0f, 1.0f);
    leftValue = beforeExp + (EXP - beforeExp) * t;
    expBarValue = needExp > 0.0f ? leftValue / needExp : 0.0f;
    if (needExp > 0.0f && leftValue / needExp >= 1.0f) {
        // Glows from the level-up until the skill pick ends.
        expBarForeground = ui_Atlas_Add;
        // One large gain can grant several levels at once. If needExp were 100 with a step of 50,
        // an EXP of 270 would pay 100, then 150, and stop at 20 of 200 with two levels gained. The
        // last pass may lift the level one above the limit, and from then on the check at the top
        // returns.
        while (EXP >= needExp && level <= HXConfig::USER_GAME_MAX_PLAYERING_LEVEL) {
            EXP -= needExp;
            needExp += baseNeedEXP_PerLevel;
            ++level;
            iPlayingLevel = level;
            if (auto* hero = scPlayer.get()) hero->iPlayingLevel = level;
            // Adds up the skill picks earned, one for each level.
            ++LEVEL_UP_AVAIALBLE_SKILL_CNT;
                    AddHP_LevelUp();
        }
        // Starts the ease again, now toward the experience left after paying for the levels.
        expTimer = 0.0f;
    }
    // Ends the animation: the two values are equal from here on, so Update returns early until the
    // next gain.
    if (expTimer >= 1.0f) beforeExp = EXP;
}

// Labels are taken in a ring, so when the pool is used up the oldest one is reused even if it is
// still showing. An amount of 0 returns before a label is taken. The critical argument has no
// effect when isEnemy is false.
void SC_PlayData::HP_Effect(qx::Vec2 worldPos, int damage, bool critical, bool isEnemy) {
    BuildDamageLabels();
    if (damage == 0) return;
    DamageLebel* label = damageLabels[damamgeLabelCount].get();
    damamgeLabelCount = (damamgeLabelCount + 1) % DAMAGE_LABEL_POOL;
    if (!label) return;
    label->Show(worldPos, std::to_string(std::abs(damage)),
                isEnemy ? (critical ? DamageLebel::Style::Critical : DamageLebel::Style::Normal)
                        : DamageLebel::Style::Hero);
}

// Shares the ring and its counter with the number version, so text and numbers use up the same
// labels.
void SC_PlayData::HP_Effect(qx::Vec2 worldPos, const std::string& text) {
    BuildDamageLabels();
    DamageLebel* label = damageLabels[damamgeLabelCount].get();
    damamgeLabelCount = (damamgeLabelCount + 1) % DAMAGE_LABEL_POOL;
    if (label) label->Show(worldPos, text, DamageLebel::Style::Text);
}

// Exactly 30 percent counts as low: 30 of 100 is low, 31 is not. A maximum of 0 is never low,
// which also avoids the division.
bool SC_PlayData::hpLow() const {
    if (HP_MAX == 0) return false;
    return static_cast<float>(realHP) / static_cast<float>(HP_MAX) <= 0.3f;
}

// The ball option's bonus exists just while health is low and goes away with healing, because it
// is not stored. An ATTACK_DAMAGE of 101 with an option value of 0.25 gains 25 and gives 126.
int SC_PlayData::GET_ATTACK_DAMAGE() const {
    auto* p = DB_PlayerGameData::Ins();
    if (p->Equip_Item_Ball_Option() == static_cast<int>(BallOption::HP_30_DOWN_ATTACK) && hpLow())
        return ATTACK_DAMAGE + static_cast<int>(p->Equip_Item_Ball_Option_Value() * static_cast<float>(ATTACK_DAMAGE));
    return ATTACK_DAMAGE;
}

// Here the option value is added to the rate as it is, unlike the damage, critical power and speed
// options, which take a share of their base: 0.1 with a value of 0.2 gives 0.3.
float SC_PlayData::GET_RATE_CRITICAL() const {
    auto* p = DB_PlayerGameData::Ins();
    if (p->Equip_Item_Ball_Option() == static_cast<int>(BallOption::HP_30_DOWN_CRITICAL) && hpLow())
        return RATE_CRITICAL + p->Equip_Item_Ball_Option_Value();
    return RATE_CRITICAL;
}

// The option value is a share of the base: a power of 1.5 with a value of 0.2 gives 1.8.
float SC_PlayData::GET_RATE_CRITICAL_POWER() const {
    auto* p = DB_PlayerGameData::Ins();
    if (p->Equip_Item_Ball_Option() == static_cast<int>(BallOption::HP_30_DOWN_CRITICAL_DAMAGE) && hpLow())
        return RATE_CRITICAL_POWER * p->Equip_Item_Ball_Option_Value() + RATE_CRITICAL_POWER;
    return RATE_CRITICAL_POWER;
}

float SC_PlayData::GET_SPEED_MOVE() const {
    auto* p = DB_PlayerGameData::Ins();
    if (p->Equip_Item_Ball_Option() == static_cast<int>(BallOption::HP_30_DOWN_SPEED) && hpLow())
        return _SPEED_MOVE * p->Equip_Item_Ball_Option_Value() + _SPEED_MOVE;
    return _SPEED_MOVE;
}

// The draw starts just above 0, so a rate of 0 never hits and a rate of 1 or more always does.
// Each call takes a number from the shared random sequence, so an extra call shifts later draws.
bool SC_PlayData::isCritical() { return SharedRandom().Range(1e-8f, 1.0f) <= GET_RATE_CRITICAL(); }

// Adds the profile, talent, armor and accessory shares. Skill_Init stores the result in
// RATE_EVASION, so a later change of these inputs shows there after the next assignment.
float SC_PlayData::GetEvasionRate() const {
    auto* p = DB_PlayerGameData::Ins();
    return p->Base_User_Avoid_Rate() + static_cast<float>(p->getUserTalentEvasion()) * DB_Talent::TALENT_EVASION_BASE +
           (p->Equip_Item_Armor_Evasion() + p->Equip_Item_Acc_EvasionPer());
}

// Without a play controller the map size rate is 1.
float SC_PlayData::GetSpeedMove() const {
    float rate = 1.0f;
    if (auto* pc = run(scene()).controller()) rate = pc->RATE_SPEED_BY_MAP_SIZE;
    float s = GET_SPEED_MOVE() * RATE_UP_SPEED_MOVE * rate;
    // This part is taken from the speed before the move and map rates, so neither of them scales
    // it.
    if (AVAILABLE_SONIC) s += GET_SPEED_MOVE() * static_cast<float>(1 - HpQuotient(realHP, HP_MAX)) * 0.4f;
    return s;
}

// A missing table or a chapter outside it costs no health.
int SC_PlayData::GetDamageBallHitGround() const {
    int ch = DB_PlayerGameData::Ins()->getSelectedChapter();
    auto* t = DB_Chapter::Ins();
    if (!t || ch < 0 || ch >= static_cast<int>(t->CHAPTER().size())) return 0;
    return t->CHAPTER()[ch].ballCrashFloorDamage();
}

// Works out one hit's damage before any critical, which is not applied here. Bullet, ball and ball
// bullet hits start from the raised attack plus the accessory bonus for the target kind; orbs and
// lasting effects use a share of the plain attack and ignore the target.
int SC_PlayData::GetDamage(HeroDamageType type, DB_Enemy::EnemyType enemyType) {
    using T = HeroDamageType;
    auto* p = DB_PlayerGameData::Ins();
    auto A = [&] { return static_cast<float>(GET_ATTACK_DAMAGE()); };
    // An alias of the member, so the steps below also leave the unrounded result in
    // fDamageThisTime.
    float& D = fDamageThisTime;
    if (type == T::WEAPON_TYPE_HERO_BULLET || type == T::WEAPON_TYPE_HERO_BALL || type == T::WEAPON_TYPE_HERO_BALL_BULLET) {
        switch (enemyType) {
            case DB_Enemy::EnemyType::Block: D = RATE_UP_ATTACK * A() + p->Equip_Item_Acc_Block_Damage(); break;
            case DB_Enemy::EnemyType::Enemy: D = RATE_UP_ATTACK * A() + p->Equip_Item_Acc_Monster_Damage(); break;
            case DB_Enemy::EnemyType::Boss: D = RATE_UP_ATTACK * A() + p->Equip_Item_Acc_Boss_Damage(); break;
            default:
                if (OS_Support::LOG_PLAY)
                    qx::log::Error("<Color=Yellow>[ PLAY DATA - ERROR ] - Wrong - Opponent Type - 1</Color>\n");
                break;
        }
    }
    auto atLeast1 = [](float v) { return v < 1.0f ? 1.0f : v; };
    switch (type) {
        case T::WEAPON_TYPE_HERO_BULLET:
            // Element shares come from the plain attack, without RATE_UP_ATTACK, and they add up.
            // With an attack of 100, a rate of 1 and no accessory bonus, fire and ice give 100 +
            // 10 + 6 = 116, which the weapon multiplier then scales.
            if (AVAILABLE_BULLET_FIRE) D = D + A() * 0.1f;
            if (AVAILABLE_BULLET_ICE) D = D + A() * 0.06f;
            if (AVAILABLE_BULLET_LIGHTNING) D = D + A() * 0.16f;
            if (AVAILABLE_BULLET_POISON) D = D + A() * 0.08f;
            D = D * p->Equip_Item_Weapon_DamageMultiplier();
            break;
        case T::WEAPON_TYPE_HERO_BALL:
            // The ball's element shares are twice the bullet's, and the weapon multiplier is not
            // applied to it.
            if (AVAILABLE_BALL_FIRE) D = D + A() * 0.2f;
            if (AVAILABLE_BALL_ICE) D = D + A() * 0.12f;
            if (AVAILABLE_BALL_LIGHTNING) D = D + A() * 0.32f;
            if (AVAILABLE_BALL_POISON) D = D + A() * 0.16f;
            break;
        // Takes 30 percent of the whole sum, accessory bonus included.
        case T::WEAPON_TYPE_HERO_BALL_BULLET: D = D * 0.3f; break;
        // Small shares are lifted to 1 so a weak hero still does damage: an attack of 5 gives 0.5,
        // which becomes 1.
        case T::WEAPON_TYPE_HERO_ORB_FIRE: D = atLeast1(A() * 0.1f); break;
        case T::WEAPON_TYPE_HERO_ORB_ICE: D = atLeast1(A() * 0.06f); break;
        case T::WEAPON_TYPE_HERO_ORB_LIGHTNING: D = atLeast1(A() * 0.16f); break;
        case T::WEAPON_TYPE_HERO_ORB_POISON: D = atLeast1(A() * 0.08f); break;
        case T::EFFECT_DAMAGE_FIRE: D = atLeast1(A() * 0.1f); break;
        case T::EFFECT_DAMAGE_POISON: D = atLeast1(A() * 0.08f); break;
        case T::EFFECT_DAMAGE_ICE:
        case T::EFFECT_DAMAGE_LIGHTNING: D = 0.0f; break;
        default:
            if (OS_Support::LOG_PLAY) qx::log::Error("<Color=Yellow>[ PLAY DATA - ERROR ] - Wrong - Weapon Type -</Color>\n");
            break;
    }
    // Rage comes last and so also scales the results lifted to 1. The factor stays between 1 and
    // 1.9, which means it cannot lower a hit.
    if (AVAILABLE_RAGE) {
        float factor = 1.0f + static_cast<float>(HpQuotient(HP_MAX - realHP, HP_MAX));
        if (factor > 1.9f) factor = 1.9f;
        else if (factor < 1.0f) factor = 1.0f;
        fAddDamageRate_RAGE = factor;
        D = D * factor;
    }
    if (D < 0.0f) {
        D = 0.0f;
        for (int i = 0; i < 100; ++i) qx::log::Error("[ Play Data ] - Wrong hero attack damage -\n");
    }
    return field::RoundHalfEven(D);
}

// The order of the values is part of the result, so moving a line or a list entry changes the
// digest of the same state.
void SC_PlayData::Digest(uint64_t& h) const {
    qx::DigestValue(h, realHP);
    qx::DigestValue(h, HP_MAX);
    qx::DigestValue(h, RATE_UP_HP_MAX);
    qx::DigestValue(h, EXP);
    qx::DigestValue(h, needExp);
    qx::DigestValue(h, iPlayingLevel);
    qx::DigestValue(h, LEVEL_UP_AVAIALBLE_SKILL_CNT);
    // What the learned skills change: rates, counts and the flags as one word.
    for (float f : {RATE_UP_ATTACK, RATE_UP_SPEED_MOVE, RATE_CRITICAL, RATE_CRITICAL_POWER, RATE_ENEMY_DAMAGE_REDUCE,
                    RATE_EVASION, PLAYING_DASH_COOLTIME, SPEED_BALL_MOVE, SPEED_ENEMY_BULLET, PET_RATE_UP_ATTACK,
                    PET_RATE_CRITICAL, PET_RATE_CRITICAL_POWER, PET_RATE_ATTACK_SPEED})
        qx::DigestValue(h, f);
    for (int i : {WEAPON_BULLET_CNT, WEAPON_BULLET_MULTIPLE, BALL_BULLET_CNT, BALL_BULLET_MULTIPLE, PET_BULLET_MULTIPLE,
                  AVAILABLE_SKILL_RESURRECTION, AVAILABLE_POPUP_RESURRECTION})
        qx::DigestValue(h, i);
    // Each flag takes the next bit, from AVAILABLE_POTION_UP in bit 0 to
    // AVAILABLE_GUIDE_MISSILE_LIGHTNING in bit 34. That is more than 32 bits hold, so the cast to
    // 64 bits must come before the shift.
    uint64_t flags = 0;
    int bit = 0;
    for (bool b : {AVAILABLE_POTION_UP, AVAILABLE_EFFICIENCY, AVAILABLE_EXP_UP, AVAILABLE_RAGE, AVAILABLE_SONIC,
                   AVAILABLE_DRAIN_HP, AVAILABLE_EXPLOSION, AVAILABLE_EXPLOSION_ICE, AVAILABLE_INSTANT_DEATH,
                   AVAILABLE_BALL_FIRE, AVAILABLE_BALL_ICE, AVAILABLE_BALL_LIGHTNING, AVAILABLE_BALL_POISON,
                   AVAILABLE_BULLET_FIRE, AVAILABLE_BULLET_ICE, AVAILABLE_BULLET_LIGHTNING, AVAILABLE_BULLET_POISON,
                   AVAILABLE_INVINCIBILITY, IMMUNED_SLOW, IMMUNED_JUMP, IMMUNED_LOCK, AVAILABLE_SHOCKWAVE,
                   AVAILABLE_INCLINED_GLOVES, AVAILABLE_SHIELD, AVAILABLE_BIG_SIZE_SMASH, AVAILABLE_ORB_FIRE,
                   AVAILABLE_ORB_ICE, AVAILABLE_ORB_LIGHTNING, AVAILABLE_ORB_POISON, AVAILABLE_BALL_SPEED_UP,
                   AVAILABLE_BALL_SPEED_DOWN, AVAILABLE_GUIDE_MISSILE_FIRE, AVAILABLE_GUIDE_MISSILE_ICE,
                   AVAILABLE_GUIDE_MISSILE_POISON, AVAILABLE_GUIDE_MISSILE_LIGHTNING})
        flags |= static_cast<uint64_t>(b) << bit++;
    qx::DigestValue(h, flags);
    // The loot is hashed in list order, so the same items picked up in another order can give
    // another digest.
    for (const auto& a : playingAcheiveItemList) {
        qx::DigestValue(h, a.acheiveItemSubType);
        qx::DigestValue(h, a.value);
    }
}

namespace {
// The smash circle's size follows the weapon the run is played with.
const qx::LinkFill<BaseLinks> kBaseFill([](BaseLinks& l) {
    // The weapon is looked up at each call and not when the link is filled, so it follows the
    // current run. Without play data the answer is type 1.
    l.RunWeaponType = [] {
        SC_PlayData* pd = SC_PlayData::Ins();
        return pd ? pd->WEAPON_TYPE : 1;
    };
});
}  // namespace
