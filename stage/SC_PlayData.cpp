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
struct PlayDataStatics {
    float baseSpeedBallMove = 1.0f;
};
}  // namespace

float& SC_PlayData::BASE_SPEED_BALL_MOVE() { return qx::Scene::Get().State<PlayDataStatics>().baseSpeedBallMove; }

void SC_PlayData::Awake() { scene().setService(this); }
void SC_PlayData::Start() { BuildDamageLabels(); }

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

void SC_PlayData::DoReset_FirstStart(int CALLER) {
    if (OS_Support::LOG_PLAY_START)
        qx::log::Error("<Color=Yellow>[ Play Data ] - 1. DoReset_FirstStart - CALLER : " + std::to_string(CALLER) +
                       "</Color>\n");
    auto* profile = DB_PlayerGameData::Ins();
    // The skill table and the snapshot read this run from here on.
    InstallRun();
    playingSkillType_ = PlayingSkillType::BLESSING;
    if (auto* ui = run(scene()).state()) ui->ResetStageEquipmentItems(HXConfig::LAST_STAGE_EQUIPMENT_ITEM_RATE);
    if (!profile->isContinueGamePlaying()) {
        // A maximum at or below 0 stays 0: every quotient by it is guarded.
        HP_MAX_ = std::max(0, profile->FinalMaxHP());
        setHP(HP_MAX_);
    }
    Skill_Init();
    playingAcheiveItemList.clear();
    // A fresh run learns from nothing. The hero's reset empties the list as well, but the
    // snapshot written above must not carry the last run's skills into this one.
    if (!profile->isContinueGamePlaying()) DB_Skill::LEARNED_SKILL_LIST().clear();
    if (!ui_Atlas_) ui_Atlas_ = qx::Resources::LoadMaterial("Atlas/Atlas_UI");
    if (!ui_Atlas_Add_) ui_Atlas_Add_ = qx::Resources::LoadMaterial("Atlas/Atlas_UI_Add");
    expBarValue_ = 0.0f;
    expBarForeground_ = ui_Atlas_;
    if (auto* ui = run(scene()).state()) ui->setClearChapterStage(0);
    if (auto* p = scPlayer.get()) p->DoReset_FirstStart();
    // The fresh run's snapshot is written again now that the loot and counters are reset,
    // so a crash in the start room cannot hand the previous run's loot out again.
    if (!profile->isContinueGamePlaying()) GameDataTempSave();
}

void SC_PlayData::Skill_Init() {
    auto* p = DB_PlayerGameData::Ins();
    ATTACK_DAMAGE_ = p->FinalAttackDamage(false);
    iPlayingLevel_ = 1;
    if (auto* hero = scPlayer.get()) hero->SetPlayingLevel(1);
    EXP_ = 0.0f;
    needExp_ = baseNeedEXP_;
    beforeExp_ = -1.0f;
    expBarValue_ = 0.0f;
    LEVEL_UP_AVAIALBLE_SKILL_CNT_ = 0;
    _SPEED_MOVE_ = HXConfig::STATS_CHARACTER_MOVING_SPEED * ((p->Equip_Item_Weapon_MoveSpeed() + 1.0f) + p->Equip_Item_Acc_MoveSpeedPer());
    SLIDING_DISTANCE_ = p->Base_User_SlidingDistance() + p->Base_User_SlidingDistance() * p->Equip_Item_Armor_Dash_Distance();
    SLIDING_SPEED_ = p->Base_User_SlidingSpeed();
    WEAPON_TYPE_ = p->Equip_Item_Weapon_Type();
    CHARACTER_HEAD_SKIN_TYPE_ = p->Equip_Item_Head_Skin_Type();
    CHARACTER_BODY_SKIN_TYPE_ = p->Equip_Item_Body_Skin_Type();
    CHARACTER_FACEACC_SKIN_TYPE_ = p->Equip_Item_FaceAcc_Skin_Type();
    WEAPON_BULLET_CNT_SKILL_UP_ = 0;
    WEAPON_BULLET_MULTIPLE_SKILL_UP_ = 0;
    WEAPON_BULLET_MULTIPLE_ = HXConfig::BASE_BULLET_MULTI_COUNT;
    switch (WEAPON_TYPE_) {
        case 1: WEAPON_BULLET_CNT_ = 5; SLIDING_DISTANCE_ *= HXConfig::WEAPON_TYPE_RACKET_DASH_DISTANCE; break;
        case 2: WEAPON_BULLET_CNT_ = 3; SLIDING_DISTANCE_ *= HXConfig::WEAPON_TYPE_HAMMER_DASH_DISTANCE; break;
        case 3: WEAPON_BULLET_CNT_ = 2; SLIDING_DISTANCE_ *= HXConfig::WEAPON_TYPE_MAGIC_WAND_DASH_DISTANCE; break;
        case 4: WEAPON_BULLET_CNT_ = 2; SLIDING_DISTANCE_ *= HXConfig::WEAPON_TYPE_LIGHT_SABER_DASH_DISTANCE; break;
        case 5: WEAPON_BULLET_CNT_ = 1; SLIDING_DISTANCE_ *= HXConfig::WEAPON_TYPE_WOODEN_BAT_DASH_DISTANCE; break;
        case 6: WEAPON_BULLET_CNT_ = 1; SLIDING_DISTANCE_ *= HXConfig::WEAPON_TYPE_DRAGON_BLADE_DASH_DISTANCE; break;
        default: WEAPON_BULLET_CNT_ = 1; break;
    }
    BALL_CNT_ = BASE_BALL_CNT;
    int ch = p->getSelectedChapter();
    if (auto* table = DB_Chapter::Ins(); table && ch >= 0 && ch < static_cast<int>(table->CHAPTER().size()))
        BASE_SPEED_BALL_MOVE() = table->CHAPTER()[ch].ballSpeed();
    SPEED_BALL_MOVE_ = BASE_SPEED_BALL_MOVE();
    BALL_BULLET_CNT_ = BASE_BALL_BULLET_CNT;
    BALL_BULLET_MULTIPLE_ = BASE_BALL_BULLET_MULTIPLE;
    RATE_ENEMY_DAMAGE_REDUCE_ = p->Equip_Item_Armor_ReducedDamageOnHitRate();
    if (!p->isContinueGamePlaying()) RATE_UP_HP_MAX_ = BASE_RATE_UP_HP_MAX;
    RATE_UP_ATTACK_ = BASE_RATE_UP_ATTACK + p->Equip_Item_Weapon_DamageMultiplier_Add();
    RATE_UP_SPEED_MOVE_ = BASE_RATE_UP_SPEED_MOVE + DB_Talent::TALENT_BOOSTER_BASE * static_cast<float>(p->getUserTalentBooster());
    RATE_CRITICAL_POWER_ = p->Base_User_Critical_Power() + p->Equip_Item_Weapon_Critical_DamagePer();
    RATE_CRITICAL_ = p->FinalCritical();
    AVAILABLE_POTION_UP_ = AVAILABLE_EFFICIENCY_ = AVAILABLE_EXP_UP_ = AVAILABLE_RAGE_ = AVAILABLE_SONIC_ = false;
    AVAILABLE_DRAIN_HP_ = AVAILABLE_EXPLOSION_ = AVAILABLE_EXPLOSION_ICE_ = AVAILABLE_INSTANT_DEATH_ = false;
    AVAILABLE_BALL_FIRE_ = AVAILABLE_BALL_ICE_ = AVAILABLE_BALL_LIGHTNING_ = AVAILABLE_BALL_POISON_ = false;
    AVAILABLE_BULLET_FIRE_ = AVAILABLE_BULLET_ICE_ = AVAILABLE_BULLET_LIGHTNING_ = AVAILABLE_BULLET_POISON_ = false;
    AVAILABLE_INVINCIBILITY_ = IMMUNED_SLOW_ = IMMUNED_JUMP_ = IMMUNED_LOCK_ = false;
    AVAILABLE_SHOCKWAVE_ = AVAILABLE_INCLINED_GLOVES_ = AVAILABLE_SHIELD_ = AVAILABLE_BIG_SIZE_SMASH_ = false;
    AVAILABLE_ORB_FIRE_ = AVAILABLE_ORB_ICE_ = AVAILABLE_ORB_LIGHTNING_ = AVAILABLE_ORB_POISON_ = false;
    AVAILABLE_BALL_SPEED_UP_ = AVAILABLE_BALL_SPEED_DOWN_ = false;
    AVAILABLE_GUIDE_MISSILE_FIRE_ = AVAILABLE_GUIDE_MISSILE_ICE_ = AVAILABLE_GUIDE_MISSILE_POISON_ =
        AVAILABLE_GUIDE_MISSILE_LIGHTNING_ = false;
    AVAILABLE_SKILL_RESURRECTION_ = NON_RESSURRECTION;
    AVAILABLE_POPUP_RESURRECTION_ = AVAILABLE_RESSURRECTION;
    if (auto* ui = run(scene()).state(); ui && ui->TuTorialNewBie(0)) AVAILABLE_POPUP_RESURRECTION_ = NON_RESSURRECTION;
    PET_RATE_UP_ATTACK_ = BASE_PET_RATE_UP_ATTACK;
    PET_RATE_CRITICAL_ = BASE_PET_RATE_UP_CRITICAL;
    PET_RATE_CRITICAL_POWER_ = BASE_PET_RATE_UP_CRITICAL_DAMAMGE;
    PET_RATE_ATTACK_SPEED_ = BASE_PET_RATE_UP_ATTACK_SPEED;
    PET_BULLET_MULTIPLE_ = BASE_PET_BULLET_MULTIPLE;
    PLAYING_DASH_COOLTIME_ = HXConfig::GetPlayingDashCooltime();
    SPEED_ENEMY_BULLET_ = 1.0f;
    RATE_EVASION_ = GetEvasionRate();
    if (auto* hero = scPlayer.get()) {
        if (auto* o = hero->OBJ_Invincibility().get()) o->SetActive(false);
        hero->ShowShield(false);
    }
}

void SC_PlayData::AddHP(int value) {
    if (OS_Support::LOG_PLAY) qx::log::Error("[ PLAYER ] - HP recovery\n");
    auto* hero = scPlayer.get();
    qx::Vec2 pos = hero ? hero->object()->position() + qx::Vec2{0.0f, 0.15f} : qx::Vec2{};
    if (value < 0) {
        HP_Effect(pos, -value, true, true);
        isCharacterHit_ = true;
        if (hero) hero->SetInvincibilityDuration(HXConfig::SETTING_PLAY_HIT_INVINCIBILITY_DURATION);
        int next = realHP + value;
        if (next < 0) {
            next = 0;
            if (hero) hero->SetPlayerDead(true);
        }
        setHP(next);
    } else {
        int n = value;
        int bonusPotion = AVAILABLE_POTION_UP_ ? static_cast<int>(static_cast<float>(n) * 0.2f) : 0;
        int bonusEfficiency = AVAILABLE_EFFICIENCY_ ? n * (1 - HpQuotient(realHP, HP_MAX_)) : 0;
        int heal = n + bonusPotion + bonusEfficiency;
        if (heal + realHP >= HP_MAX_) heal = HP_MAX_ - realHP;
        int next = realHP + heal;
        if (next > HP_MAX_) next = HP_MAX_;
        setHP(next);
        HP_Effect(pos, heal, false, false);
    }
    if (hero) hero->RefreshHPGaugeAndText();
}

void SC_PlayData::AddHP_LevelUp() {
    auto* p = DB_PlayerGameData::Ins();
    AddHP(DB_Talent::TALENT_ENERGE_BASE + p->getUserTalentEnerge() * DB_Talent::TALENT_ENERGE_PLUS);
}

void SC_PlayData::AddEXP(int value) {
    if (AVAILABLE_EXP_UP_)
        EXP_ = EXP_ + static_cast<float>(field::RoundHalfEven(static_cast<float>(value) * 1.3f));
    else
        EXP_ = EXP_ + static_cast<float>(value);
    expTimer_ = 0.0f;
    if (beforeExp_ != EXP_) beforeExp_ = leftValue_;
}

void SC_PlayData::Update() {
    int level = scPlayer ? scPlayer->iPlayingLevel() : iPlayingLevel_;
    if (beforeExp_ == EXP_ || level > HXConfig::USER_GAME_MAX_PLAYERING_LEVEL) return;
    expTimer_ += 3.0f * scene().clock().unscaledDeltaTime();
    float t = std::clamp(expTimer_, 0.0f, 1.0f);
    leftValue_ = beforeExp_ + (EXP_ - beforeExp_) * t;
    expBarValue_ = needExp_ > 0.0f ? leftValue_ / needExp_ : 0.0f;
    if (needExp_ > 0.0f && leftValue_ / needExp_ >= 1.0f) {
        // Glows from the level-up until the skill pick ends.
        expBarForeground_ = ui_Atlas_Add_;
        while (EXP_ >= needExp_ && level <= HXConfig::USER_GAME_MAX_PLAYERING_LEVEL) {
            EXP_ -= needExp_;
            needExp_ += baseNeedEXP_PerLevel_;
            ++level;
            iPlayingLevel_ = level;
            if (auto* hero = scPlayer.get()) hero->SetPlayingLevel(level);
            ++LEVEL_UP_AVAIALBLE_SKILL_CNT_;
                    AddHP_LevelUp();
        }
        expTimer_ = 0.0f;
    }
    if (expTimer_ >= 1.0f) beforeExp_ = EXP_;
}

void SC_PlayData::HP_Effect(qx::Vec2 worldPos, int damage, bool critical, bool isEnemy) {
    BuildDamageLabels();
    if (damage == 0) return;
    DamageLebel* label = damageLabels[damamgeLabelCount_].get();
    damamgeLabelCount_ = (damamgeLabelCount_ + 1) % DAMAGE_LABEL_POOL;
    if (!label) return;
    label->Show(worldPos, std::to_string(std::abs(damage)),
                isEnemy ? (critical ? DamageLebel::Style::Critical : DamageLebel::Style::Normal)
                        : DamageLebel::Style::Hero);
}

void SC_PlayData::HP_Effect(qx::Vec2 worldPos, const std::string& text) {
    BuildDamageLabels();
    DamageLebel* label = damageLabels[damamgeLabelCount_].get();
    damamgeLabelCount_ = (damamgeLabelCount_ + 1) % DAMAGE_LABEL_POOL;
    if (label) label->Show(worldPos, text, DamageLebel::Style::Text);
}

bool SC_PlayData::hpLow() const {
    if (HP_MAX_ == 0) return false;
    return static_cast<float>(realHP) / static_cast<float>(HP_MAX_) <= 0.3f;
}

int SC_PlayData::GET_ATTACK_DAMAGE() const {
    auto* p = DB_PlayerGameData::Ins();
    if (p->Equip_Item_Ball_Option() == static_cast<int>(BallOption::HP_30_DOWN_ATTACK) && hpLow())
        return ATTACK_DAMAGE_ + static_cast<int>(p->Equip_Item_Ball_Option_Value() * static_cast<float>(ATTACK_DAMAGE_));
    return ATTACK_DAMAGE_;
}

float SC_PlayData::GET_RATE_CRITICAL() const {
    auto* p = DB_PlayerGameData::Ins();
    if (p->Equip_Item_Ball_Option() == static_cast<int>(BallOption::HP_30_DOWN_CRITICAL) && hpLow())
        return RATE_CRITICAL_ + p->Equip_Item_Ball_Option_Value();
    return RATE_CRITICAL_;
}

float SC_PlayData::GET_RATE_CRITICAL_POWER() const {
    auto* p = DB_PlayerGameData::Ins();
    if (p->Equip_Item_Ball_Option() == static_cast<int>(BallOption::HP_30_DOWN_CRITICAL_DAMAGE) && hpLow())
        return RATE_CRITICAL_POWER_ * p->Equip_Item_Ball_Option_Value() + RATE_CRITICAL_POWER_;
    return RATE_CRITICAL_POWER_;
}

float SC_PlayData::GET_SPEED_MOVE() const {
    auto* p = DB_PlayerGameData::Ins();
    if (p->Equip_Item_Ball_Option() == static_cast<int>(BallOption::HP_30_DOWN_SPEED) && hpLow())
        return _SPEED_MOVE_ * p->Equip_Item_Ball_Option_Value() + _SPEED_MOVE_;
    return _SPEED_MOVE_;
}

bool SC_PlayData::isCritical() { return SharedRandom().Range(1e-8f, 1.0f) <= GET_RATE_CRITICAL(); }

float SC_PlayData::GetEvasionRate() const {
    auto* p = DB_PlayerGameData::Ins();
    return p->Base_User_Avoid_Rate() + static_cast<float>(p->getUserTalentEvasion()) * DB_Talent::TALENT_EVASION_BASE +
           (p->Equip_Item_Armor_Evasion() + p->Equip_Item_Acc_EvasionPer());
}

float SC_PlayData::GetSpeedMove() const {
    float rate = 1.0f;
    if (auto* pc = run(scene()).controller()) rate = pc->RATE_SPEED_BY_MAP_SIZE();
    float s = GET_SPEED_MOVE() * RATE_UP_SPEED_MOVE_ * rate;
    if (AVAILABLE_SONIC_) s += GET_SPEED_MOVE() * static_cast<float>(1 - HpQuotient(realHP, HP_MAX_)) * 0.4f;
    return s;
}

int SC_PlayData::GetDamageBallHitGround() const {
    int ch = DB_PlayerGameData::Ins()->getSelectedChapter();
    auto* t = DB_Chapter::Ins();
    if (!t || ch < 0 || ch >= static_cast<int>(t->CHAPTER().size())) return 0;
    return t->CHAPTER()[ch].ballCrashFloorDamage();
}

int SC_PlayData::GetDamage(HeroDamageType type, DB_Enemy::EnemyType enemyType) {
    using T = HeroDamageType;
    auto* p = DB_PlayerGameData::Ins();
    auto A = [&] { return static_cast<float>(GET_ATTACK_DAMAGE()); };
    float& D = fDamageThisTime_;
    if (type == T::WEAPON_TYPE_HERO_BULLET || type == T::WEAPON_TYPE_HERO_BALL || type == T::WEAPON_TYPE_HERO_BALL_BULLET) {
        switch (enemyType) {
            case DB_Enemy::EnemyType::Block: D = RATE_UP_ATTACK_ * A() + p->Equip_Item_Acc_Block_Damage(); break;
            case DB_Enemy::EnemyType::Enemy: D = RATE_UP_ATTACK_ * A() + p->Equip_Item_Acc_Monster_Damage(); break;
            case DB_Enemy::EnemyType::Boss: D = RATE_UP_ATTACK_ * A() + p->Equip_Item_Acc_Boss_Damage(); break;
            default:
                if (OS_Support::LOG_PLAY)
                    qx::log::Error("<Color=Yellow>[ PLAY DATA - ERROR ] - Wrong - Opponent Type - 1</Color>\n");
                break;
        }
    }
    auto atLeast1 = [](float v) { return v < 1.0f ? 1.0f : v; };
    switch (type) {
        case T::WEAPON_TYPE_HERO_BULLET:
            if (AVAILABLE_BULLET_FIRE_) D = D + A() * 0.1f;
            if (AVAILABLE_BULLET_ICE_) D = D + A() * 0.06f;
            if (AVAILABLE_BULLET_LIGHTNING_) D = D + A() * 0.16f;
            if (AVAILABLE_BULLET_POISON_) D = D + A() * 0.08f;
            D = D * p->Equip_Item_Weapon_DamageMultiplier();
            break;
        case T::WEAPON_TYPE_HERO_BALL:
            if (AVAILABLE_BALL_FIRE_) D = D + A() * 0.2f;
            if (AVAILABLE_BALL_ICE_) D = D + A() * 0.12f;
            if (AVAILABLE_BALL_LIGHTNING_) D = D + A() * 0.32f;
            if (AVAILABLE_BALL_POISON_) D = D + A() * 0.16f;
            break;
        case T::WEAPON_TYPE_HERO_BALL_BULLET: D = D * 0.3f; break;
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
    if (AVAILABLE_RAGE_) {
        float factor = 1.0f + static_cast<float>(HpQuotient(HP_MAX_ - realHP, HP_MAX_));
        if (factor > 1.9f) factor = 1.9f;
        else if (factor < 1.0f) factor = 1.0f;
        fAddDamageRate_RAGE_ = factor;
        D = D * factor;
    }
    if (D < 0.0f) {
        D = 0.0f;
        for (int i = 0; i < 100; ++i) qx::log::Error("[ Play Data ] - Wrong hero attack damage -\n");
    }
    return field::RoundHalfEven(D);
}

void SC_PlayData::Digest(uint64_t& h) const {
    qx::DigestValue(h, realHP);
    qx::DigestValue(h, HP_MAX_);
    qx::DigestValue(h, RATE_UP_HP_MAX_);
    qx::DigestValue(h, EXP_);
    qx::DigestValue(h, needExp_);
    qx::DigestValue(h, iPlayingLevel_);
    qx::DigestValue(h, LEVEL_UP_AVAIALBLE_SKILL_CNT_);
    // What the learned skills change: rates, counts and the flags as one word.
    for (float f : {RATE_UP_ATTACK_, RATE_UP_SPEED_MOVE_, RATE_CRITICAL_, RATE_CRITICAL_POWER_, RATE_ENEMY_DAMAGE_REDUCE_,
                    RATE_EVASION_, PLAYING_DASH_COOLTIME_, SPEED_BALL_MOVE_, SPEED_ENEMY_BULLET_, PET_RATE_UP_ATTACK_,
                    PET_RATE_CRITICAL_, PET_RATE_CRITICAL_POWER_, PET_RATE_ATTACK_SPEED_})
        qx::DigestValue(h, f);
    for (int i : {WEAPON_BULLET_CNT_, WEAPON_BULLET_MULTIPLE_, BALL_BULLET_CNT_, BALL_BULLET_MULTIPLE_, PET_BULLET_MULTIPLE_,
                  AVAILABLE_SKILL_RESURRECTION_, AVAILABLE_POPUP_RESURRECTION_})
        qx::DigestValue(h, i);
    uint64_t flags = 0;
    int bit = 0;
    for (bool b : {AVAILABLE_POTION_UP_, AVAILABLE_EFFICIENCY_, AVAILABLE_EXP_UP_, AVAILABLE_RAGE_, AVAILABLE_SONIC_,
                   AVAILABLE_DRAIN_HP_, AVAILABLE_EXPLOSION_, AVAILABLE_EXPLOSION_ICE_, AVAILABLE_INSTANT_DEATH_,
                   AVAILABLE_BALL_FIRE_, AVAILABLE_BALL_ICE_, AVAILABLE_BALL_LIGHTNING_, AVAILABLE_BALL_POISON_,
                   AVAILABLE_BULLET_FIRE_, AVAILABLE_BULLET_ICE_, AVAILABLE_BULLET_LIGHTNING_, AVAILABLE_BULLET_POISON_,
                   AVAILABLE_INVINCIBILITY_, IMMUNED_SLOW_, IMMUNED_JUMP_, IMMUNED_LOCK_, AVAILABLE_SHOCKWAVE_,
                   AVAILABLE_INCLINED_GLOVES_, AVAILABLE_SHIELD_, AVAILABLE_BIG_SIZE_SMASH_, AVAILABLE_ORB_FIRE_,
                   AVAILABLE_ORB_ICE_, AVAILABLE_ORB_LIGHTNING_, AVAILABLE_ORB_POISON_, AVAILABLE_BALL_SPEED_UP_,
                   AVAILABLE_BALL_SPEED_DOWN_, AVAILABLE_GUIDE_MISSILE_FIRE_, AVAILABLE_GUIDE_MISSILE_ICE_,
                   AVAILABLE_GUIDE_MISSILE_POISON_, AVAILABLE_GUIDE_MISSILE_LIGHTNING_})
        flags |= static_cast<uint64_t>(b) << bit++;
    qx::DigestValue(h, flags);
    for (const auto& a : playingAcheiveItemList) {
        qx::DigestValue(h, a.acheiveItemSubType);
        qx::DigestValue(h, a.value);
    }
}

namespace {
// The smash circle's size follows the weapon the run is played with.
const qx::LinkFill<BaseLinks> kBaseFill([](BaseLinks& l) {
    l.RunWeaponType = [] {
        SC_PlayData* pd = SC_PlayData::Ins();
        return pd ? pd->WEAPON_TYPE() : 1;
    };
});
}  // namespace
