// The in-run skills on the run stats: one setter per skill, the devil's bargain, the end of a
// skill pick, and the run as the skill table and the continue-run snapshot see it.
#include <algorithm>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "engine/log.h"
#include "field/FieldServices.h"
#include "profile/DB_PlayerGameData.h"
#include "engine/links.h"
#include "profile/ProfileLinks.h"
#include "tables/TablesLinks.h"
#include "engine/links.h"
#include "stage/PlayLinks.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "tables/DB_Skill.h"

// The scene's run for the skill table (offers, learning, the end of a pick) and for the
// profile's continue-run snapshot (what is stored and how a stored run comes back). It holds
// the run stats weakly: the profile may keep it a moment longer than the stats live.
class PlayDataRun final {
public:
    // Keeps only a weak reference back to the stats that own this object through run_, so the two
    // do not keep each other alive.
    explicit PlayDataRun(SC_PlayData* pd) : pd_(pd) {}

    // ---- the skill table ----
    DB_Skill::RunState State() const { return pd_ ? pd_->SkillRunState() : DB_Skill::RunState{}; }
    // The reference is resolved on each call, so once the stats are gone the operation is dropped
    // without effect.
    void Apply(DB_Skill::Operation op) {
        if (auto* pd = pd_.get()) pd->ApplySkill(op);
    }
    void EndSkillUp(DB_Skill::GetSkillType type) {
        if (auto* pd = pd_.get()) pd->EndSkillUp(type);
    }
    // Saving is the profile's job; the profile reaches this run's values through the Capture link
    // filled further down.
    void SavePlayingData(bool isStageSave) {
        if (auto* p = DB_PlayerGameData::Ins()) p->SavePlayingData(isStageSave);
    }

    // ---- the continue-run snapshot ----
    PlayingRunValues Capture() {
        PlayingRunValues v;
        SC_PlayData* pd = pd_.get();
        // With the stats gone the caller gets a default-constructed set of values, not a partly
        // filled one.
        if (!pd) return v;
        v.loot = pd->playingAcheiveItemList;
        // The list belongs to DB_Skill, not to this object. Its order has to survive the round
        // trip, because Restore replays the skills in it and some setters overwrite each other:
        // speed down followed by speed up must again end at 1.2 times the chapter's speed, not
        // 0.8.
        for (DB_Skill::SKILL_CHECK k : DB_Skill::LEARNED_SKILL_LIST()) v.learnedSkills.push_back(static_cast<int>(k));
        // Without a director the three stage values keep the defaults of PlayingRunValues.
        if (auto* ui = director()) {
            v.stageNumber = ui->StageNumber();
            v.clearStage = ui->getClearChapterStage();
            v.stageEquipmentGetCount = ui->StageEquipmentItemGetCount();
        }
        SC_Player* hero = pd->scPlayer.get();
        // The hero's own level wins over the copy in the stats while a hero exists; Restore
        // therefore writes the level to both.
        v.playingLevel = hero ? hero->iPlayingLevel() : pd->iPlayingLevel();
        v.exp = pd->EXP();
        v.needExp = pd->needExp();
        v.beforeExp = pd->beforeExp();
        v.maxHpRate = pd->RATE_UP_HP_MAX();
        v.maxHp = pd->HP_MAX();
        v.hp = pd->HP();
        v.skillResurrection = pd->AVAILABLE_SKILL_RESURRECTION();
        v.popupResurrection = pd->AVAILABLE_POPUP_RESURRECTION();
        v.levelUpSkillCnt = pd->LEVEL_UP_AVAIALBLE_SKILL_CNT();
        return v;
    }
    // A save at a clear moves the director on to the next stage's number at once and marks it
    // stored, so the lever's next stage only clears the mark instead of adding one again.
    void SetStageNumber(int stage) {
        if (auto* ui = director()) ui->SetStageNumber(stage);
    }
    void Restore(const PlayingRunValues& v, bool lootRestored);
    void ClearLearnedSkills() { DB_Skill::LEARNED_SKILL_LIST().clear(); }

private:
    qx::Ref<SC_PlayData> pd_;
    // The director of the run these stats are part of.
    PlayRunState* director() const {
        // Looked up through the stats' own scene each time instead of being cached, so the result
        // is null as soon as the stats are gone.
        SC_PlayData* pd = pd_.get();
        return pd ? pd->run(pd->scene()).state() : nullptr;
    }
};

namespace {

// The resurrection states are small codes; anything else read back counts as "none".
int ResurrectionState(int v) {
    // The codes 0 to 3 pass unchanged; a stored 4 or -1 becomes 0, NON_RESSURRECTION.
    return v >= SC_PlayData::NON_RESSURRECTION && v <= SC_PlayData::USED_RESSURRECTION ? v
                                                                                      : SC_PlayData::NON_RESSURRECTION;
}

// Text for the log line in EndSkillUp only; no decision depends on it.
const char* SkillTypeName(DB_Skill::GetSkillType t) {
    switch (t) {
        case DB_Skill::GetSkillType::NONE: return "NONE";
        case DB_Skill::GetSkillType::BLESSING: return "BLESSING";
        case DB_Skill::GetSkillType::LEVEL_UP: return "LEVEL_UP";
        case DB_Skill::GetSkillType::ANGEL: return "ANGEL";
        case DB_Skill::GetSkillType::DEVIL: return "DEVIL";
        case DB_Skill::GetSkillType::RANDOM_ROULLET: return "RANDOM_ROULLET";
    }
    // Reached only by a value that matches none of the enumerators, such as one cast from a stray
    // integer.
    return "?";
}

}  // namespace

// Brings a stored run back in a fixed order: install the run, replay the learned skills, then
// write the stored stage, level, experience and hit points over the result. The replay is needed
// for the flags and rates, which are not part of the snapshot, but its setters also touch hit
// points and the resurrection state. Writing the stored values first would let the replay change
// them again.
void PlayDataRun::Restore(const PlayingRunValues& v, bool lootRestored) {
    SC_PlayData* pd = pd_.get();
    if (!pd) return;
    // Learning a skill reaches the stats through the links below, which act on the installed run
    // only, so this comes before the replay.
    pd->InstallRun();
    // When the caller says no loot was restored, the list the run already holds is left alone.
    if (lootRestored) pd->playingAcheiveItemList = v.loot;
    auto* ui = director();
    // The stored list may come from a cloud restore: codes outside the catalogue are dropped
    // (and said so), never used as an index.
    auto& learned = DB_Skill::LEARNED_SKILL_LIST();
    // Emptied first because a restore can happen repeatedly within one run, on each return of
    // focus; otherwise the list would grow by its own length every time.
    learned.clear();
    for (int k : v.learnedSkills) {
        if (k < 0 || k >= DB_Skill::END) {
            qx::log::Error("[ Play Data ] - a stored learned skill is outside the catalogue and is skipped : " +
                           std::to_string(k) + "\n");
            continue;
        }
        learned.push_back(static_cast<DB_Skill::SKILL_CHECK>(k));
        DB_Skill::Skill_Learn(static_cast<DB_Skill::SKILL_CHECK>(k));
    }
    if (ui) {
        ui->SetStageNumber(std::max(0, v.stageNumber));
        ui->setClearChapterStage(std::max(0, v.clearStage));
        ui->RestoreStageEquipmentItemGetCount(v.stageEquipmentGetCount);
    }
    // Levels start at 1, so a stored 0 or a negative number becomes 1.
    int level = std::max(1, v.playingLevel);
    pd->SetiPlayingLevel(level);
    SC_Player* hero = pd->scPlayer.get();
    // Capture prefers the hero's level, so setting only the stats would let the next save store an
    // old one.
    if (hero) hero->SetPlayingLevel(level);
    pd->SetEXP(v.exp);
    pd->SetneedExp(v.needExp);
    pd->SetbeforeExp(v.beforeExp);
    // Has to follow the replay: learning the resurrection skill sets the state to
    // AVAILABLE_RESSURRECTION (1) whatever it was. A run that had already used it, stored as 3,
    // would otherwise come back with a second revival.
    pd->SetAVAILABLE_SKILL_RESURRECTION(ResurrectionState(v.skillResurrection));
    pd->SetAVAILABLE_POPUP_RESURRECTION(ResurrectionState(v.popupResurrection));
    pd->SetLEVEL_UP_AVAIALBLE_SKILL_CNT(std::max(0, v.levelUpSkillCnt));
    // The factor and the maximum are both taken as stored, without recomputeHpMax, so the run
    // keeps its maximum even if the profile's FinalMaxHP has changed since the save.
    pd->SetRATE_UP_HP_MAX(v.maxHpRate);
    pd->SetHP_MAX(std::max(0, v.maxHp));
    // The maximum must be in place before this line, as it is the upper limit: stored 1200 hit
    // points with a maximum of 1000 come back as 1000. It also replaces whatever a replayed
    // HpRecovery or AddHPMax healed.
    pd->setHP(std::min(v.hp, pd->HP_MAX()));
    // A run stored at 0 hit points goes through the hero's death decision.
    if (hero && pd->HP() <= 0) hero->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, 1, 0, 0.0f, nullptr);
    // Last, so the gauge shows the final hit points and maximum.
    if (hero) hero->RefreshHPGaugeAndText();
}

// ---- installing the run ----------------------------------------------------------------------

namespace {
// The run stats whose run the skill table and the profile's continue-run snapshot see: those
// that installed their run last, while they live.
struct SnapshotRun {
    // Scene state holding a reference that reads as null once the stats are gone; ActiveRun tests
    // for that on every call.
    qx::Ref<SC_PlayData> stats;
};
// Finds the run through the current scene: scene, then installed stats, then their run object,
// with null as the answer if a link in that chain is absent. The pointer is borrowed from the
// stats' run_, so use it at once and do not keep it.
PlayDataRun* ActiveRun() {
    qx::Scene* scene = qx::Scene::Current();
    SC_PlayData* pd = scene ? scene->State<SnapshotRun>().stats.get() : nullptr;
    return pd ? pd->playingRun() : nullptr;
}
// Fills the skill table's links with functions that capture nothing and look up the active run at
// each call. They can therefore be set up before a scene exists and need no change when another
// run is installed. Without an active run the actions do nothing and SkillRunState gives a default
// state.
const qx::LinkFill<TablesLinks> kTablesFill([](TablesLinks& l) {
    l.HasRun = [] { return ActiveRun() != nullptr; };
    l.SkillRunState = [] { return SC_PlayData::InstalledRunState(); };
    l.ApplySkill = [](DB_Skill::Operation op) {
        if (PlayDataRun* r = ActiveRun()) r->Apply(op);
    };
    l.EndSkillUp = [](DB_Skill::GetSkillType type) {
        if (PlayDataRun* r = ActiveRun()) r->EndSkillUp(type);
    };
    l.SavePlayingData = [](bool isStageSave) {
        if (PlayDataRun* r = ActiveRun()) r->SavePlayingData(isStageSave);
    };
});
// The same arrangement for the profile. With no active run Capture returns default values, and
// Restore does nothing at all, which is why GameDataTempLoad installs the run before it loads.
const qx::LinkFill<ProfileLinks> kProfileFill([](ProfileLinks& l) {
    l.Capture = [] {
        PlayDataRun* r = ActiveRun();
        return r ? r->Capture() : PlayingRunValues{};
    };
    l.SetStageNumber = [](int stage) {
        if (PlayDataRun* r = ActiveRun()) r->SetStageNumber(stage);
    };
    l.Restore = [](const PlayingRunValues& v, bool loot) {
        if (PlayDataRun* r = ActiveRun()) r->Restore(v, loot);
    };
    l.ClearLearnedSkills = [] {
        if (PlayDataRun* r = ActiveRun()) r->ClearLearnedSkills();
    };
});
}  // namespace

DB_Skill::RunState SC_PlayData::InstalledRunState() {
    PlayDataRun* r = ActiveRun();
    return r ? r->State() : DB_Skill::RunState{};
}

// May be called repeatedly: the run object is created once and kept, while the scene's entry is
// pointed at these stats each time, so the last caller wins.
void SC_PlayData::InstallRun() {
    if (!run_) run_ = std::make_shared<PlayDataRun>(this);
    scene().State<SnapshotRun>().stats = this;
}

void SC_PlayData::OnDestroy() {
    if (run_) {
        SnapshotRun& snapshot = scene().State<SnapshotRun>();
        // Another stats object may have installed itself since; its entry must survive the
        // destruction of this one, so only an own entry is cleared.
        if (snapshot.stats.get() == this) snapshot.stats.reset();
    }
    scene().clearService(this);
}

// The order matters. Skill_Init first puts the stats back to their starting values, because many
// setters add to what is there: replaying a 0.15 attack skill onto an already raised 1.15 would
// give 1.30. InstallRun then makes this run the one the profile's links reach.
void SC_PlayData::GameDataTempLoad() {
    Skill_Init();
    InstallRun();
    if (auto* p = DB_PlayerGameData::Ins()) p->LoadPlayingData(3, false);
}

void SC_PlayData::OnApplicationFocus(bool focus) {
    auto* p = scene().service<DB_PlayerGameData>();
    auto* ui = run(scene()).state();
    // Only a run in play has stats worth keeping or bringing back; in the lobby a stale
    // snapshot must not be restored into the next run's stats.
    if (!p || !p->isLoaded() || !ui || !ui->CurrentStage() || ui->IsRunOver()) return;
    if (focus) GameDataTempLoad();
    else GameDataTempSave();
}

// Copies the values into a plain struct, so a caller that learns a skill has to ask again to see
// its effect. Most entries come from this run's fields; the armour's damage reduction and the
// selected chapter come from the profile, the configured dash cooltime from HXConfig. A new field
// that the offer rules should see must be added here as well as to RunState.
DB_Skill::RunState SC_PlayData::SkillRunState() const {
    DB_Skill::RunState s;
    auto* p = DB_PlayerGameData::Ins();
    s.WEAPON_BULLET_CNT_SKILL_UP = WEAPON_BULLET_CNT_SKILL_UP_;
    s.WEAPON_BULLET_MULTIPLE_SKILL_UP = WEAPON_BULLET_MULTIPLE_SKILL_UP_;
    s.BALL_BULLET_CNT = BALL_BULLET_CNT_;
    s.BALL_BULLET_MULTIPLE = BALL_BULLET_MULTIPLE_;
    s.PET_BULLET_MULTIPLE = PET_BULLET_MULTIPLE_;
    s.RATE_UP_ATTACK = RATE_UP_ATTACK_;
    s.RATE_UP_SPEED_MOVE = RATE_UP_SPEED_MOVE_;
    s.GET_RATE_CRITICAL = GET_RATE_CRITICAL();
    s.RATE_ENEMY_DAMAGE_REDUCE = RATE_ENEMY_DAMAGE_REDUCE_;
    s.Equip_Item_Armor_ReducedDamageOnHitRate = p->Equip_Item_Armor_ReducedDamageOnHitRate();
    s.RATE_EVASION = RATE_EVASION_;
    // Handed over beside the raw RATE_EVASION, so the rules can read both the run's own rate and
    // the computed one.
    s.GetEvasionRate = GetEvasionRate();
    s.PLAYING_DASH_COOLTIME = PLAYING_DASH_COOLTIME_;
    s.GetPlayingDashCooltime = HXConfig::GetPlayingDashCooltime();
    s.SPEED_ENEMY_BULLET = SPEED_ENEMY_BULLET_;
    s.SPEED_BALL_MOVE = SPEED_BALL_MOVE_;
    // The chapter's speed goes along with the current one; after a speed-up skill the two stand at
    // 1.2 to 1.
    s.BASE_SPEED_BALL_MOVE = BASE_SPEED_BALL_MOVE();
    s.PET_RATE_UP_ATTACK = PET_RATE_UP_ATTACK_;
    s.PET_RATE_CRITICAL = PET_RATE_CRITICAL_;
    s.PET_RATE_ATTACK_SPEED = PET_RATE_ATTACK_SPEED_;
    s.AVAILABLE_BALL_FIRE = AVAILABLE_BALL_FIRE_;
    s.AVAILABLE_BALL_ICE = AVAILABLE_BALL_ICE_;
    s.AVAILABLE_BALL_LIGHTNING = AVAILABLE_BALL_LIGHTNING_;
    s.AVAILABLE_BALL_POISON = AVAILABLE_BALL_POISON_;
    s.AVAILABLE_ORB_FIRE = AVAILABLE_ORB_FIRE_;
    s.AVAILABLE_ORB_ICE = AVAILABLE_ORB_ICE_;
    s.AVAILABLE_ORB_LIGHTNING = AVAILABLE_ORB_LIGHTNING_;
    s.AVAILABLE_ORB_POISON = AVAILABLE_ORB_POISON_;
    s.AVAILABLE_SHIELD = AVAILABLE_SHIELD_;
    s.AVAILABLE_INVINCIBILITY = AVAILABLE_INVINCIBILITY_;
    s.AVAILABLE_EXP_UP = AVAILABLE_EXP_UP_;
    s.AVAILABLE_RAGE = AVAILABLE_RAGE_;
    s.AVAILABLE_DRAIN_HP = AVAILABLE_DRAIN_HP_;
    s.AVAILABLE_INSTANT_DEATH = AVAILABLE_INSTANT_DEATH_;
    s.AVAILABLE_BIG_SIZE_SMASH = AVAILABLE_BIG_SIZE_SMASH_;
    s.AVAILABLE_BULLET_FIRE = AVAILABLE_BULLET_FIRE_;
    s.AVAILABLE_BULLET_ICE = AVAILABLE_BULLET_ICE_;
    s.AVAILABLE_BULLET_LIGHTNING = AVAILABLE_BULLET_LIGHTNING_;
    s.AVAILABLE_BULLET_POISON = AVAILABLE_BULLET_POISON_;
    s.AVAILABLE_BALL_SPEED_UP = AVAILABLE_BALL_SPEED_UP_;
    s.AVAILABLE_BALL_SPEED_DOWN = AVAILABLE_BALL_SPEED_DOWN_;
    s.AVAILABLE_EXPLOSION = AVAILABLE_EXPLOSION_;
    s.AVAILABLE_SHOCKWAVE = AVAILABLE_SHOCKWAVE_;
    s.AVAILABLE_EXPLOSION_ICE = AVAILABLE_EXPLOSION_ICE_;
    s.AVAILABLE_GUIDE_MISSILE_FIRE = AVAILABLE_GUIDE_MISSILE_FIRE_;
    s.AVAILABLE_GUIDE_MISSILE_ICE = AVAILABLE_GUIDE_MISSILE_ICE_;
    s.AVAILABLE_GUIDE_MISSILE_POISON = AVAILABLE_GUIDE_MISSILE_POISON_;
    s.AVAILABLE_GUIDE_MISSILE_LIGHTNING = AVAILABLE_GUIDE_MISSILE_LIGHTNING_;
    s.AVAILABLE_EFFICIENCY = AVAILABLE_EFFICIENCY_;
    s.AVAILABLE_SONIC = AVAILABLE_SONIC_;
    s.AVAILABLE_INCLINED_GLOVES = AVAILABLE_INCLINED_GLOVES_;
    s.IMMUNED_SLOW = IMMUNED_SLOW_;
    s.IMMUNED_JUMP = IMMUNED_JUMP_;
    s.IMMUNED_LOCK = IMMUNED_LOCK_;
    s.AVAILABLE_SKILL_RESURRECTION = AVAILABLE_SKILL_RESURRECTION_;
    s.selectedChapter = p->getSelectedChapter();
    return s;
}

// ---- the end of a pick and the boss voice ------------------------------------------------------

void SC_PlayData::EndSkillUp(DB_Skill::GetSkillType skilType) {
    if (OS_Support::LOG_PLAY)
        qx::log::Error(std::string("[ Play Data ] - EndSkillUp -> skilType : ") + SkillTypeName(skilType) + "\n");
    // Restarts the bar's timer and takes off the glowing material of the level-up before the panel
    // is dismissed.
    expTimer_ = 0.0f;
    expBarForeground_ = ui_Atlas_;
    qx::Links<PlayLinks>(scene()).DismissStageClearPanel(skilType);
}

void SC_PlayData::Boss_Angry_Sound(int bossPhase) {
    switch (bossPhase) {
        // The clip numbers do not follow the phases: phase 0 plays 20, phase 1 plays 19 and phase
        // 2 plays 21.
        case 0: field::PlaySound("Enemy_Die/Comical_voice_20", 2.5f); break;
        case 1: field::PlaySound("Enemy_Die/Comical_voice_19", 2.5f); break;
        case 2: field::PlaySound("Enemy_Die/Comical_voice_21", 2.5f); break;
        default: break;
    }
}

// ---- the setters -------------------------------------------------------------------------------

void SC_PlayData::logSkill(const char* setter) const {
    // Only part of the setters call this; Shield, Rage and the attack skills, for example, do not,
    // so a silent log does not mean that no skill was learned.
    if (OS_Support::LOG_PLAY) qx::log::Error(std::string("[ Play Data ] - Skill Level Up - ") + setter + "\n");
}

void SC_PlayData::recomputeHpMax() {
    auto* p = DB_PlayerGameData::Ins();
    // Enough devil's bargains take the factor to 0 or below; the maximum then stays at 0, and
    // every quotient by it is guarded.
    HP_MAX_ = std::max(0, field::RoundHalfEven(RATE_UP_HP_MAX_ * static_cast<float>(p->FinalMaxHP())));
    DB_PlayerGameData::SetPrefFloat(HXConfig::USER_GAME_IS_PLAYING_MAX_HP_RATE, RATE_UP_HP_MAX_);
    DB_PlayerGameData::SetPrefInt(HXConfig::USER_GAME_IS_PLAYING_MAX_HP, HP_MAX_);
}

void SC_PlayData::SkillUpActive_Weapon_Bullet_Add() {
    logSkill("SkillUpActive_Weapon_Bullet_Add");
    if (WEAPON_BULLET_CNT_SKILL_UP_ >= HXConfig::WEAPON_BULLET_CNT_SKILL_UP_MAX) {
        for (int i = 0; i < 50; ++i)
            qx::log::Error("<Color=Red>[ Play Data ] - Skill Level Up - Add Bullet ( ERROR : Over upgrade )-</Color>\n");
        return;
    }
    // Weapon types 3 to 6 gain one bullet per pick, the others two: from 5 bullets, type 4 goes to
    // 6 and type 1 to 7.
    WEAPON_BULLET_CNT_ += (WEAPON_TYPE_ >= 3 && WEAPON_TYPE_ <= 6) ? 1 : 2;
    // Counts picks, not bullets, and is what the limit above compares against.
    ++WEAPON_BULLET_CNT_SKILL_UP_;
}

// Raises two counters: the total the run uses and the part that came from skills, which is the one
// SkillRunState reports.
void SC_PlayData::SkillUpActive_Weapon_Bullet_Multiple() {
    logSkill("SkillUpActive_Weapon_Bullet_Multiple");
    ++WEAPON_BULLET_MULTIPLE_;
    ++WEAPON_BULLET_MULTIPLE_SKILL_UP_;
}

void SC_PlayData::SkillUpActive_Ball_Bullet_Add() {
    logSkill("SkillUpActive_Ball_Bullet_Add");
    // The split differs from the weapon bullets: only types 5 and 6 gain one here, so type 3 gets
    // two ball bullets but one weapon bullet per pick.
    BALL_BULLET_CNT_ += (WEAPON_TYPE_ == 5 || WEAPON_TYPE_ == 6) ? 1 : 2;
}

void SC_PlayData::SkillUpActive_Ball_Bullet_Multiple() {
    logSkill("SkillUpActive_Ball_Bullet_Multiple");
    ++BALL_BULLET_MULTIPLE_;
}

void SC_PlayData::SkillUpActive_Orb_Fire() {
    logSkill("SkillUpActive_Orb_Fire");
    AVAILABLE_ORB_FIRE_ = true;
    // Without a hero the flag is still kept and only the call on the hero is skipped; the other
    // orb, shield and ball effect setters work the same way.
    if (auto* h = scPlayer.get()) h->Ball_SetOrbFire();
}
void SC_PlayData::SkillUpActive_Orb_Ice() {
    logSkill("SkillUpActive_Orb_Ice");
    AVAILABLE_ORB_ICE_ = true;
    if (auto* h = scPlayer.get()) h->Ball_SetOrbIce();
}
void SC_PlayData::SkillUpActive_Orb_Lightning() {
    logSkill("SkillUpActive_Orb_Lightning");
    AVAILABLE_ORB_LIGHTNING_ = true;
    if (auto* h = scPlayer.get()) h->Ball_SetOrbLightning();
}
void SC_PlayData::SkillUpActive_Orb_Poison() {
    logSkill("SkillUpActive_Orb_Poison");
    AVAILABLE_ORB_POISON_ = true;
    if (auto* h = scPlayer.get()) h->Ball_SetOrbPoison();
}

void SC_PlayData::SkillUpPassive_Shield() {
    AVAILABLE_SHIELD_ = true;
    if (auto* h = scPlayer.get()) h->ShowShield(true);
}
void SC_PlayData::SkillUpPassive_Invincibility() { AVAILABLE_INVINCIBILITY_ = true; }
// Overwrites any earlier state, also USED_RESSURRECTION, so learning it again gives a new revival.
void SC_PlayData::SkillUpPassive_Resurrection() { AVAILABLE_SKILL_RESURRECTION_ = AVAILABLE_RESSURRECTION; }
// Attack bonuses add up on one factor and do not multiply: from 1.0, this skill and the next one
// give 1.45, not 1.15 times 1.3.
void SC_PlayData::SkillUpPassive_Add_Attack_1() { RATE_UP_ATTACK_ = RATE_UP_ATTACK_ + 0.15f; }
void SC_PlayData::SkillUpPassive_Add_Attack_2() { RATE_UP_ATTACK_ = RATE_UP_ATTACK_ + 0.3f; }
void SC_PlayData::SkillUpPassive_AddSpeed_1() { RATE_UP_SPEED_MOVE_ = RATE_UP_SPEED_MOVE_ + 0.05f; }
void SC_PlayData::SkillUpPassive_AddSpeed_2() { RATE_UP_SPEED_MOVE_ = RATE_UP_SPEED_MOVE_ + 0.1f; }
// Raises chance and power together: from 0.02 and 1.5 to 0.07 and 1.6.
void SC_PlayData::SkillUpPassive_AddRateCritical_1() {
    RATE_CRITICAL_ = RATE_CRITICAL_ + 0.05f;
    RATE_CRITICAL_POWER_ = RATE_CRITICAL_POWER_ + 0.1f;
}
void SC_PlayData::SkillUpPassive_AddRateCritical_2() {
    RATE_CRITICAL_ = RATE_CRITICAL_ + 0.1f;
    RATE_CRITICAL_POWER_ = RATE_CRITICAL_POWER_ + 0.2f;
}

// Heals by exactly what the maximum gained. With a profile maximum of 1000, a hero at 300 of 1000
// ends at 500 of 1200. If the factor is still below 0 afterwards, both maxima are 0 and nothing is
// healed.
void SC_PlayData::SkillUpPassive_AddHPMax() {
    RATE_UP_HP_MAX_ = RATE_UP_HP_MAX_ + 0.2f;
    // Must be read before recomputeHpMax replaces it, or the difference below would be 0.
    int old = HP_MAX_;
    recomputeHpMax();
    AddHP(HP_MAX_ - old);
}

void SC_PlayData::DevilSkillLearn_SubHPMax() {
    auto* p = DB_PlayerGameData::Ins();
    // Taken off the same factor that AddHPMax raises, as an absolute share and not a percentage of
    // what is left, so repeated bargains can bring it to 0 or lower.
    RATE_UP_HP_MAX_ = RATE_UP_HP_MAX_ - (DB_Skill::DEVIL_SKILL_HP_MINUS - p->Equip_Item_Ball_Devil_Skill_HP_Minus());
    recomputeHpMax();
    // Only hit points above the new maximum are lost: when it falls from 1000 to 800, a hero at
    // 900 drops to 800 and one at 700 stays at 700.
    if (HP() >= HP_MAX_) AddHP(HP_MAX_ - HP());
    // A bargain that leaves no hit points at all is a death like any other; while the hero
    // cannot die (between stages) the next hit decides it.
    if (HP() <= 0)
        if (auto* h = scPlayer.get()) h->AddDamage(SC_Player::BULLET_EFFECT_TYPE::EFFECT_NORMAL, 1, 0, 0.0f, nullptr);
}

// Half of the maximum, not of what is missing; AddHP clamps the result, so 900 of 1000 ends at
// 1000 and not at 1400.
void SC_PlayData::SkillUpPassive_HpRecovery() { AddHP(field::RoundHalfEven(static_cast<float>(HP_MAX_) * 0.5f)); }
void SC_PlayData::SkillUpPassive_PotionUp() { AVAILABLE_POTION_UP_ = true; }
void SC_PlayData::SKillUpPassive_ExpUp() { AVAILABLE_EXP_UP_ = true; }
void SC_PlayData::SkillUpPassive_Rage() { AVAILABLE_RAGE_ = true; }
void SC_PlayData::SkillUpPassive_DrainHP() { AVAILABLE_DRAIN_HP_ = true; }
void SC_PlayData::SkillUpPassive_InstantDeath() { AVAILABLE_INSTANT_DEATH_ = true; }
void SC_PlayData::SkillUpPassive_ImmunedSlow() { IMMUNED_SLOW_ = true; }
void SC_PlayData::SkillUpPassive_ImmunedJump() { IMMUNED_JUMP_ = true; }
void SC_PlayData::SkillUpPassive_ImmunedStuck() { IMMUNED_LOCK_ = true; }

void SC_PlayData::SkillUpActive_Ball_Effect_Fire() {
    logSkill("SkillUpActive_Ball_Effect_Fire");
    AVAILABLE_BALL_FIRE_ = true;
    if (auto* h = scPlayer.get()) h->Ball_SetEffectFire(true);
}
void SC_PlayData::SkillUpActive_Ball_Effect_Ice() {
    logSkill("SkillUpActive_Ball_Effect_Ice");
    AVAILABLE_BALL_ICE_ = true;
    if (auto* h = scPlayer.get()) h->Ball_SetEffectIce(true);
}
void SC_PlayData::SkillUpActive_Ball_Effect_Lightning() {
    logSkill("SkillUpActive_Ball_Effect_Lightning");
    AVAILABLE_BALL_LIGHTNING_ = true;
    if (auto* h = scPlayer.get()) h->Ball_SetEffectLightning(true);
}
void SC_PlayData::SkillUpActive_Ball_Effect_Poison() {
    logSkill("SkillUpActive_Ball_Effect_Poison");
    AVAILABLE_BALL_POISON_ = true;
    if (auto* h = scPlayer.get()) h->Ball_SetEffectPoison(true);
}

// Both speed skills start from the chapter's speed, so the one learned last is the one that
// holds and learning one twice is the same as once.
void SC_PlayData::SkillUpPassive_Ball_Speed_Up() {
    logSkill("SkillUpPassive_Ball_Speed_Up");
    SPEED_BALL_MOVE_ = BASE_SPEED_BALL_MOVE() * 1.2f;
    AVAILABLE_BALL_SPEED_UP_ = true;
}
void SC_PlayData::SkillUpPassive_Ball_Speed_Down() {
    logSkill("SkillUpPassive_Ball_Speed_Down");
    SPEED_BALL_MOVE_ = BASE_SPEED_BALL_MOVE() * 0.8f;
    // The other speed skill's flag is not cleared. With both learned both flags are true, and only
    // SPEED_BALL_MOVE tells which one holds.
    AVAILABLE_BALL_SPEED_DOWN_ = true;
}

void SC_PlayData::SkillUpPassive_ReduceEnemyDamage() { RATE_ENEMY_DAMAGE_REDUCE_ = RATE_ENEMY_DAMAGE_REDUCE_ + 0.05f; }
void SC_PlayData::SkillUp_Bullet_Fire() { AVAILABLE_BULLET_FIRE_ = true; }
void SC_PlayData::SkillUp_Bullet_Ice() { AVAILABLE_BULLET_ICE_ = true; }
void SC_PlayData::SkillUp_Bullet_Lightning() { AVAILABLE_BULLET_LIGHTNING_ = true; }
void SC_PlayData::SkillUp_Bullet_Poison() { AVAILABLE_BULLET_POISON_ = true; }
void SC_PlayData::SkillUpPassive_AddDashChargingSpeedUp() {
    PLAYING_DASH_COOLTIME_ = PLAYING_DASH_COOLTIME_ - HXConfig::PLAYING_DASH_COOLTIME_SKILL_REDUCE;
}
// Assigned, not multiplied, so a second pick leaves it at 0.85, unlike the evasion and damage
// reduction skills, which add 0.05 each time.
void SC_PlayData::SkillUpPassive_SlowEnemyBullet() { SPEED_ENEMY_BULLET_ = 0.85f; }
void SC_PlayData::SkillUpPassive_EvationRateUp() { RATE_EVASION_ = RATE_EVASION_ + 0.05f; }

void SC_PlayData::SkillUpPassive_BigSizeSmash() {
    logSkill("SkillUpPassive_BigSizeSmash");
    AVAILABLE_BIG_SIZE_SMASH_ = true;
    if (auto* h = scPlayer.get()) {
        // Starts from the configured radius, not the hero's current one, so learning or replaying
        // the skill again does not enlarge the area further.
        h->SetSmashAreaRadius(HXConfig::GetSmashAreaRadius() * 1.1f);
        // The skin rebuild replaces the smash ring, so it comes before the scale.
        h->Reset_SKELETON_CharacterSkin(true);
        h->SetScaleEffectSmash(1.4f);
    }
}

void SC_PlayData::SkillUpPassive_Explosion_Up() { AVAILABLE_EXPLOSION_ = true; }
void SC_PlayData::SkillUpPassive_ShockWave_Up() { AVAILABLE_SHOCKWAVE_ = true; }
void SC_PlayData::SkillUpPassive_Pet_Attack_Up() { PET_RATE_UP_ATTACK_ = PET_RATE_UP_ATTACK_ + 0.2f; }
void SC_PlayData::SkillUpPassive_Pet_Critical_Up() {
    PET_RATE_CRITICAL_ = PET_RATE_CRITICAL_ + 0.05f;
    PET_RATE_CRITICAL_POWER_ = PET_RATE_CRITICAL_POWER_ + 0.1f;
}
// Adds to the rate, so two picks take 1.0 to 1.6.
void SC_PlayData::SkillUpPassive_Pet_Attack_Speed_Up() { PET_RATE_ATTACK_SPEED_ = PET_RATE_ATTACK_SPEED_ + 0.3f; }
void SC_PlayData::SkillUpPassive_Pet_Continuous_Firing_Up() { ++PET_BULLET_MULTIPLE_; }
void SC_PlayData::SkillUpPassive_Explosion_Ice_Up() { AVAILABLE_EXPLOSION_ICE_ = true; }
void SC_PlayData::SkillUpPassive_GuideMissile_Fire_Up() { AVAILABLE_GUIDE_MISSILE_FIRE_ = true; }
void SC_PlayData::SkillUpPassive_GuideMissile_Ice_Up() { AVAILABLE_GUIDE_MISSILE_ICE_ = true; }
void SC_PlayData::SkillUpPassive_GuideMissile_Posion_Up() { AVAILABLE_GUIDE_MISSILE_POISON_ = true; }
void SC_PlayData::SkillUpPassive_GuideMissile_Lightning_Up() { AVAILABLE_GUIDE_MISSILE_LIGHTNING_ = true; }
void SC_PlayData::SkillUpPassive_Efficincy_Up() { AVAILABLE_EFFICIENCY_ = true; }
void SC_PlayData::SkillUpPassive_Sonic_Up() { AVAILABLE_SONIC_ = true; }
void SC_PlayData::SkillUpPassive_Inclined_Gloves_Up() { AVAILABLE_INCLINED_GLOVES_ = true; }

// The single way from a skill table operation to its setter, used by live picks and by the links
// alike. The devil's bargain has no case here; DevilSkillLearn_SubHPMax is a separate call.
void SC_PlayData::ApplySkill(DB_Skill::Operation op) {
    using O = DB_Skill::Operation;
    // There is no default, so a value without a case changes nothing and says nothing. A new
    // operation needs its own line here in addition to its setter.
    switch (op) {
        case O::SkillUpActive_Weapon_Bullet_Add: SkillUpActive_Weapon_Bullet_Add(); break;
        case O::SkillUpActive_Weapon_Bullet_Multiple: SkillUpActive_Weapon_Bullet_Multiple(); break;
        case O::SkillUpActive_Ball_Bullet_Add: SkillUpActive_Ball_Bullet_Add(); break;
        case O::SkillUpActive_Ball_Bullet_Multiple: SkillUpActive_Ball_Bullet_Multiple(); break;
        case O::SkillUpActive_Orb_Fire: SkillUpActive_Orb_Fire(); break;
        case O::SkillUpActive_Orb_Ice: SkillUpActive_Orb_Ice(); break;
        case O::SkillUpActive_Orb_Lightning: SkillUpActive_Orb_Lightning(); break;
        case O::SkillUpActive_Orb_Poison: SkillUpActive_Orb_Poison(); break;
        case O::SkillUpPassive_Shield: SkillUpPassive_Shield(); break;
        case O::SkillUpPassive_Invincibility: SkillUpPassive_Invincibility(); break;
        case O::SkillUpPassive_Resurrection: SkillUpPassive_Resurrection(); break;
        case O::SkillUpPassive_Add_Attack_1: SkillUpPassive_Add_Attack_1(); break;
        case O::SkillUpPassive_Add_Attack_2: SkillUpPassive_Add_Attack_2(); break;
        case O::SkillUpPassive_AddSpeed_1: SkillUpPassive_AddSpeed_1(); break;
        case O::SkillUpPassive_AddSpeed_2: SkillUpPassive_AddSpeed_2(); break;
        case O::SkillUpPassive_AddRateCritical_1: SkillUpPassive_AddRateCritical_1(); break;
        case O::SkillUpPassive_AddRateCritical_2: SkillUpPassive_AddRateCritical_2(); break;
        case O::SkillUpPassive_AddHPMax: SkillUpPassive_AddHPMax(); break;
        case O::SkillUpPassive_HpRecovery: SkillUpPassive_HpRecovery(); break;
        case O::SkillUpPassive_PotionUp: SkillUpPassive_PotionUp(); break;
        case O::SKillUpPassive_ExpUp: SKillUpPassive_ExpUp(); break;
        case O::SkillUpPassive_Rage: SkillUpPassive_Rage(); break;
        case O::SkillUpPassive_DrainHP: SkillUpPassive_DrainHP(); break;
        case O::SkillUpPassive_InstantDeath: SkillUpPassive_InstantDeath(); break;
        case O::SkillUpPassive_ImmunedSlow: SkillUpPassive_ImmunedSlow(); break;
        case O::SkillUpPassive_ImmunedJump: SkillUpPassive_ImmunedJump(); break;
        // The flag behind this one is named differently: it sets IMMUNED_LOCK.
        case O::SkillUpPassive_ImmunedStuck: SkillUpPassive_ImmunedStuck(); break;
        case O::SkillUpActive_Ball_Effect_Fire: SkillUpActive_Ball_Effect_Fire(); break;
        case O::SkillUpActive_Ball_Effect_Ice: SkillUpActive_Ball_Effect_Ice(); break;
        case O::SkillUpActive_Ball_Effect_Lightning: SkillUpActive_Ball_Effect_Lightning(); break;
        case O::SkillUpActive_Ball_Effect_Poison: SkillUpActive_Ball_Effect_Poison(); break;
        case O::SkillUpPassive_Ball_Speed_Up: SkillUpPassive_Ball_Speed_Up(); break;
        case O::SkillUpPassive_Ball_Speed_Down: SkillUpPassive_Ball_Speed_Down(); break;
        case O::SkillUpPassive_ReduceEnemyDamage: SkillUpPassive_ReduceEnemyDamage(); break;
        case O::SkillUp_Bullet_Fire: SkillUp_Bullet_Fire(); break;
        case O::SkillUp_Bullet_Ice: SkillUp_Bullet_Ice(); break;
        case O::SkillUp_Bullet_Lightning: SkillUp_Bullet_Lightning(); break;
        case O::SkillUp_Bullet_Poison: SkillUp_Bullet_Poison(); break;
        case O::SkillUpPassive_AddDashChargingSpeedUp: SkillUpPassive_AddDashChargingSpeedUp(); break;
        case O::SkillUpPassive_SlowEnemyBullet: SkillUpPassive_SlowEnemyBullet(); break;
        case O::SkillUpPassive_EvationRateUp: SkillUpPassive_EvationRateUp(); break;
        case O::SkillUpPassive_BigSizeSmash: SkillUpPassive_BigSizeSmash(); break;
        case O::SkillUpPassive_Explosion_Up: SkillUpPassive_Explosion_Up(); break;
        case O::SkillUpPassive_ShockWave_Up: SkillUpPassive_ShockWave_Up(); break;
        case O::SkillUpPassive_Pet_Attack_Up: SkillUpPassive_Pet_Attack_Up(); break;
        case O::SkillUpPassive_Pet_Critical_Up: SkillUpPassive_Pet_Critical_Up(); break;
        case O::SkillUpPassive_Pet_Attack_Speed_Up: SkillUpPassive_Pet_Attack_Speed_Up(); break;
        case O::SkillUpPassive_Pet_Continuous_Firing_Up: SkillUpPassive_Pet_Continuous_Firing_Up(); break;
        case O::SkillUpPassive_Explosion_Ice_Up: SkillUpPassive_Explosion_Ice_Up(); break;
        case O::SkillUpPassive_GuideMissile_Fire_Up: SkillUpPassive_GuideMissile_Fire_Up(); break;
        case O::SkillUpPassive_GuideMissile_Ice_Up: SkillUpPassive_GuideMissile_Ice_Up(); break;
        case O::SkillUpPassive_GuideMissile_Posion_Up: SkillUpPassive_GuideMissile_Posion_Up(); break;
        case O::SkillUpPassive_GuideMissile_Lightning_Up: SkillUpPassive_GuideMissile_Lightning_Up(); break;
        case O::SkillUpPassive_Efficincy_Up: SkillUpPassive_Efficincy_Up(); break;
        case O::SkillUpPassive_Sonic_Up: SkillUpPassive_Sonic_Up(); break;
        case O::SkillUpPassive_Inclined_Gloves_Up: SkillUpPassive_Inclined_Gloves_Up(); break;
    }
}
