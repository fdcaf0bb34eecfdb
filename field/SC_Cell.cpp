/*
 * Runs one cell on the field, whether block, monster, NPC or boss, from its starting stats to its
 * death. Awake works out attack and HP from the grades, the chapter and the stage; Start then
 * prepares the bullets, the movement paths and the tween list. Hit_Ball and Hit_Bullet turn a hit
 * into a damage figure and pass it to SubDamage, which lowers iCellHP_ and calls DoDead at zero.
 * DoDead pays out the kill, spreads explosions and destroys the object, after which OnDestroy
 * tells the subscribers. FixedUpdate drives path motion, debuffs and firing, while Update handles
 * only the flash counter and the tint. Random rolls come from the shared stream, so when and
 * whether a roll is made matters as much as its result.
 */
#include "field/SC_Cell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "core/SC_EffectController.h"
#include "core/SCGlobal.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/resources.h"
#include "engine/tween/tween_components.h"
#include "engine/links.h"
#include "field/BulletPools.h"
#include "field/FieldLinks.h"
#include "field/FieldServices.h"
#include "field/HitDamage.h"
#include "field/SC_Bullet.h"
#include "field/SC_CellHitPoint.h"
#include "field/SC_GuideLine.h"
#include "profile/DB_PlayerGameData.h"
#include "profile/SharedRandom.h"
#include "stage/PlayRunState.h"
#include "server/HXServerAction.h"
#include "stage/PlayController.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"

using ET = DB_Enemy::EnemyType;

namespace {

void LogTenTimes(const std::string& line) {
    for (int i = 0; i < 10; ++i) qx::log::Error(line);
}

// Falls back to chapter 0 when there is no current scene or no profile, so stat set-up also works
// in a bare scene.
int SelectedChapter() {
    auto* p = qx::Scene::Current() ? DB_PlayerGameData::Ins() : nullptr;
    return p ? p->getSelectedChapter() : 0;
}

// A null result means the index has no voice of its own; DoDead relies on that to move on to its
// next case.
const char* MonsterDieSound(int index) {
    switch (index) {
        case 101: return "Enemy_Die/Comical_voice_3";
        case 102: return "Enemy_Die/Comical_voice_6";
        case 103: return "Enemy_Die/Comical_voice_7";
        case 104: return "Enemy_Die/Comical_voice_1";
        case 105: return "Enemy_Die/Comical_voice_15";
        case 106: return "Enemy_Die/Comical_voice_17";
        case 107: return "Enemy_Die/Comical_voice_22";
        case 108: return "Enemy_Die/Comical_voice_25";
        case 109: return "Enemy_Die/Comical_voice_35";
        case 110: return "Enemy_Die/Comical_voice_10";
        case 111: return "Enemy_Die/Comical_voice_8";
        case 112: return "Enemy_Die/Comical_voice_9";
        case 113: return "Enemy_Die/Comical_voice_11";
        case 114: return "Enemy_Die/Comical_voice_38";
        default: return nullptr;
    }
}

bool IsDeathSoundBoss(int index) {
    static constexpr int kBosses[] = {10100, 10110, 10120, 10200, 10210, 10220, 10300, 10310, 10320,
                                      10400, 10410, 10420, 10800, 10801, 10802, 100000, 103200, 106200};
    return std::find(std::begin(kBosses), std::end(kBosses), index) != std::end(kBosses);
}

}  // namespace

// Init_Pre comes first, so the stats are in place before any hit collider can lead back to this
// cell.
void SC_Cell::Awake() {
    Init_Pre();
    for (SC_CellHitPoint* hp : object()->GetComponentsInChildren<SC_CellHitPoint>(true)) hp->SetCell(this);
}

// Gives the offset from the path's origin at time t, worked out from t alone with no stored
// progress. A path that does not exist yields a zero offset, and that check also comes before the
// division by period.
qx::Vec2 SC_MovePath::OffsetAt(float t) const {
    if (!exists()) return {};
    double lap = std::fmod(static_cast<double>(t), static_cast<double>(period)) / static_cast<double>(period);
    // lap is the fraction of the current round, from 0 up to 1. With no points the path is a
    // horizontal sine sweep: period 4 and t 5 give lap 0.25, so the offset is the full range to
    // one side.
    if (points.empty()) return {range * static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * lap)), 0.0f};
    // Walk the polyline by length so the speed is even; a yoyo goes out and back.
    std::vector<qx::Vec2> walk(points);
    // A loop needs its first point again at the end, or it would jump back instead of travelling
    // the closing side. A yoyo folds lap instead: 0.25 becomes 0.5 on the way out and 0.75 becomes
    // 0.5 on the way back.
    if (!yoyo) walk.push_back(points.front());
    else lap = lap < 0.5 ? lap * 2.0 : 2.0 - lap * 2.0;
    double total = 0.0;
    for (size_t i = 1; i < walk.size(); ++i) total += static_cast<double>((walk[i] - walk[i - 1]).length());
    // A single yoyo point, or points that all coincide, have no length to travel, so the offset
    // stays on the first point.
    if (total <= 0.0) return walk.front();
    double want = lap * total;
    for (size_t i = 1; i < walk.size(); ++i) {
        double seg = static_cast<double>((walk[i] - walk[i - 1]).length());
        // Finds the segment that holds the wanted distance. With segments of length 3 and 1 and
        // lap 0.875, want is 3.5; the first segment takes off 3, and the remaining 0.5 lies
        // halfway along the second. The seg > 0 test skips duplicate points, which would divide by
        // zero.
        if (want <= seg && seg > 0.0) {
            float k = static_cast<float>(want / seg);
            return walk[i - 1] + (walk[i] - walk[i - 1]) * k;
        }
        want -= seg;
    }
    // Reached when rounding leaves want a hair longer than the last segment.
    return walk.back();
}

void SC_Cell::Start() {
    Init();
    // Aimed fire and effects look for the centre; without an authored one the first hit
    // collider (or the cell itself) stands for it.
    if (!transformCenterOfCharacter_.get()) {
        auto hits = object()->GetComponentsInChildren<SC_CellHitPoint>(true);
        transformCenterOfCharacter_ = hits.empty() ? object() : hits.front()->object();
    }
    // moveStep adds path offsets to this position, so paths are relative to where the cell stood
    // at Start.
    patrolOrigin_ = object()->localPosition();
    // Freeze and Unfreeze walk this list, so a tween added to the object after Start is not paused
    // with the rest.
    for (qx::TweenComponent* t : object()->GetComponentsInChildren<qx::TweenComponent>(true)) moveAnimations_.emplace_back(t);
    // The stage files' one-patrol shorthand.
    if (arMovePath_.empty() && fPatrolRange_ > 0.0f && fPatrolPeriod_ > 0.0f) {
        // Applies only when no path was authored. An order number that is already set is kept; a
        // negative one is pointed at the new path, since StartMovement ignores negative numbers.
        arMovePath_.push_back(SC_MovePath::Sweep(fPatrolRange_, fPatrolPeriod_));
        if (iMovementOrderPath_ < 0) iMovementOrderPath_ = 0;
    }
}

// Derives the stats from the grades and registers the cell with its stage. A grade outside the
// known bands is logged and leaves the matching stat as it was.
void SC_Cell::Init_Pre() {
    isDead_ = false;
    // PunchScaleRoutine squeezes from this scale and returns to it, so it has to be read before
    // any hit can change the scale.
    startScale_ = object()->localScale();
    if (enemyGradeAttack_ == DB_Enemy::EnemyGrade_AT::None)
        LogTenTimes("<Color=Yellow>[ SC Cell ] A. AT Grade Error !!!!\n</Color>");
    if (enemyGradeHP_ == DB_Enemy::EnemyGrade_HP::None)
        LogTenTimes("<Color=Yellow>[ SC Cell ] B. HP Grade Error !!!!\n</Color>");

    int idx = StageIndex(run(scene()));
    // The chapter's power-up multiplies both attack and HP; it stays at 1 when the table is absent
    // or the chapter lies past its end.
    float P = 1.0f;
    if (auto* ch = DB_Chapter::Ins()) {
        int c = std::max(0, SelectedChapter());
        if (c < static_cast<int>(ch->CHAPTER().size())) P = ch->CHAPTER()[c].stageEnemyPowerUp();
    }
    const std::string& name = object()->name();
    // Attack grades fall into three bands. 0 to 9 give a flat 10 to 100 that ignores stage and
    // chapter, 10 to 23 become enemy grades 1 to 14, and 24 to 29 all share grade 15. The numbers
    // follow the enum's order, so inserting a value there shifts the bands.
    int at = static_cast<int>(enemyGradeAttack_);
    if (at >= 0 && at <= 9)
        iAttackPower_ = (at + 1) * 10;
    else if (at >= 10 && at <= 23)
        iAttackPower_ = GetCellAttackBase_Enemy(at - 9, idx, P);
    else if (at >= 24 && at <= 29)
        iAttackPower_ = GetCellAttackBase_Enemy(15, idx, P);
    else
        LogTenTimes("<Color=Yellow>[ SC Cell ] C. Wrong Attack Type Error !!!! - ( NAME : " + name + "\n</Color>");
    if (iAttackPower_ < 1 && enemyGradeHP_ != DB_Enemy::EnemyGrade_HP::None)
        LogTenTimes("<Color=Yellow>[ SC Cell ] D. Attack Power Error !!!! - ( NAME : " + name + "\n</Color>");

    // HP grades use their own bands: 0 to 9 are block grades 1 to 10, 10 to 29 are enemy grades 1
    // to 20, and 30 to 44 climb in steps of ten, so 30 gives grade 27, 31 gives 37 and 44 gives
    // 167.
    int hp = static_cast<int>(enemyGradeHP_);
    if (hp >= 0 && hp <= 9)
        iCellHPMax_ = GetCellHPMaxBase_Block(hp + 1, idx, P);
    else if (hp >= 10 && hp <= 29)
        iCellHPMax_ = GetCellHPMaxBase_Enemy(hp - 9, idx, P);
    else if (hp >= 30 && hp <= 44)
        iCellHPMax_ = GetCellHPMaxBase_Enemy(27 + (hp - 30) * 10, idx, P);
    else
        LogTenTimes("<Color=Yellow>[ SC Cell ] E. Wroing HP Error !!!! - ( NAME : " + name + "\n</Color>");
    iCellHP_ = iCellHPMax_;
    // Needs both HP fields set, because for a boss it copies them to the bar, which is only then
    // shown.
    SetHP(iCellHP_);
    if (enemyType_ == ET::Boss)
        if (Run* r = run(scene()).get()) r->bossBar.shown = true;

    // The stage is kept so that DoDead can take this cell off the same count it is added to here.
    stageController_.reset(object()->GetComponentInParent<StageController>());
    if (auto* sc = stageController_.get()) sc->AddEnemyCount(this);
    if (fRestingCooltime_Max_ <= 0.0f) fRestingTime_Delay_ = -1.0f;
}

// Must follow Init_Pre, which sets the HP shown here; Awake and Start give that order.
void SC_Cell::Init() {
    deBuffList_.clear();
    SetHP(iCellHP_);
    InitBullet();
}

// Turns chapter and stage into one running difficulty index. Stage counts are summed over the
// chapters before the selected one, reductions up to and including it. With stage counts 10 and
// 20, reductions 0 and 3, chapter 1 and stage 5, the result is 10 + 5 - 1 - 3 = 11. The floor of 0
// covers large reductions and a run without state.
int SC_Cell::StageIndex(const RunRef& run) {
    int c = std::max(0, SelectedChapter());
    int S = 0, R = 0;
    if (auto* ch = DB_Chapter::Ins()) {
        int n = static_cast<int>(ch->CHAPTER().size());
        for (int i = 0; i < c && i < n; ++i) S += ch->CHAPTER()[i].stageCnt();
        for (int i = 0; i <= c && i < n; ++i) R += ch->CHAPTER()[i].difficultyStageReduce();
    }
    int stage = 0;
    if (const PlayRunState* ui = run.state()) stage = ui->StageNumber();
    return std::max(0, S + stage - 1 - R);
}

// Grade 1 has a factor of exactly 1 and each further grade adds the configured rate. Grade 1 at
// index 0 with P 1.5 gives 50 * 1.5 = 75. The fraction is cut off, not rounded.
int SC_Cell::GetCellAttackBase_Enemy(int g, int idx, float P) {
    float grade = HXConfig::GRADE_ATTACK_RATE_ENEMY * static_cast<float>(g - 1) + 1.0f;
    float base = (HXConfig::STAGE_PER_ATTACK_MONSTER * static_cast<float>(idx) + 50.0f) * P;
    return static_cast<int>(grade * base);
}

// Same formula as for attack, with the block rates and a base of 100.
int SC_Cell::GetCellHPMaxBase_Block(int g, int idx, float P) {
    float grade = HXConfig::GRADE_HP_RATE_BLOCK * static_cast<float>(g - 1) + 1.0f;
    float base = (HXConfig::STAGE_PER_HP_BLOCK * static_cast<float>(idx) + 100.0f) * P;
    return static_cast<int>(grade * base);
}

// Same formula again with a base of 400: grade 1 at index 0 with P 1.5 gives 600.
int SC_Cell::GetCellHPMaxBase_Enemy(int g, int idx, float P) {
    float grade = HXConfig::GRADE_HP_RATE_ENEMY * static_cast<float>(g - 1) + 1.0f;
    float base = (HXConfig::STAGE_PER_HP_MONSTER * static_cast<float>(idx) + 400.0f) * P;
    return static_cast<int>(grade * base);
}

// Refreshes the display and does not store hp. The text comes from the argument but the boss bar
// reads the fields, so iCellHP_ has to be updated before the call.
void SC_Cell::SetHP(int hp) {
    hpText_ = std::to_string(hp);
    if (enemyType_ != ET::Boss) return;
    if (Run* r = run(scene()).get()) {
        r->bossBar.hp = iCellHP_;
        r->bossBar.hpMax = iCellHPMax_;
    }
}

// Leaves HP and the dead flag alone. startScale_ is reset together with the scale, otherwise the
// next punch would bring the old size back.
void SC_Cell::Cell_Reset() {
    fEffectFire_ = fEffectIce_ = fEffectLightning_ = fEffectPoison_ = 0.0f;
    object()->setLocalScale(qx::Vec2{1.0f, 1.0f});
    startScale_ = {1.0f, 1.0f};
    iStateColor_Character_ = COLOR_WHITE;
    flashFrames_ = 0;
}

// The returned id is the only handle for removing the handler, so a caller that wants to
// unsubscribe must keep it.
int SC_Cell::SubscribeDestroyed(OnDestroyedEventHandler handler) {
    destroyedHandlers_.emplace_back(++nextHandlerId_, std::move(handler));
    return nextHandlerId_;
}

// An id that is not in the list changes nothing.
void SC_Cell::UnsubscribeDestroyed(int id) {
    std::erase_if(destroyedHandlers_, [id](const auto& h) { return h.first == id; });
}

void SC_Cell::elementalSkillsOnHit(bool fire, bool ice, bool lightning, bool poison) {
    if (fire) AddDamage_Elemental_Fire();
    if (ice) AddDamage_Elemental_Ice(0.0f);
    if (lightning) AddDamage_Elemental_Lightning();
    if (poison) AddDamage_Elemental_Poison();
}

// Gives a block or monster at full HP about a 5% chance to die outright, so a cell that has
// already lost HP no longer qualifies. The roll comes after all the checks, so cells that do not
// qualify take nothing from the shared stream.
bool SC_Cell::IsInstantKill() {
    if (enemyType_ != ET::Block && enemyType_ != ET::Enemy) return false;
    auto* pd = run(scene()).stats();
    if (!pd || !pd->AVAILABLE_INSTANT_DEATH || iCellHP_ != iCellHPMax_) return false;
    fRndInstantKill_ = SharedRandom().Range(0.0f, 1.0f);
    return fRndInstantKill_ < 0.05f;
}

// Runs after the normal damage, so it judges the HP that is left. With a maximum of 500, a cell at
// 101 is spared and one at 90 goes on to the roll. On success it overwrites the caller's state
// with the result of the kill.
void SC_Cell::lowHpInstantDeath(bool critical, int attacker, int& state) {
    if (enemyType_ != ET::Block && enemyType_ != ET::Enemy) return;
    if (static_cast<double>(iCellHPMax_) * 0.2 < static_cast<double>(iCellHP_)) return;
    float chance = 0.0f;
    if (qx::Scene::Current()) chance = DB_PlayerGameData::Ins()->Equip_Item_Weapon_InstantDeathPer();
    // The draw is made only when the weapon has the option, so a plain weapon leaves the
    // plain stream alone.
    if (chance <= 0.0f) return;
    float r = SharedRandom().Range(0.0f, 1.0f);
    // The second test matters only for a chance of 1 or more, where a draw of exactly 1 still
    // spares the cell.
    if (r < chance && r < 1.0f) state = SubDamage(0, attacker, critical, true);
}

// Returns whether the cell survived the ball. An unhitable cell reports alive before any roll is
// made.
int SC_Cell::Hit_Ball(SC_Ball* /*ball*/, bool isFixedDamage, int fixedDamage, float damageRate) {
    if (!isHitable_) return STATE_ALIVE;
    auto* pd = run(scene()).stats();
    int state = STATE_ALIVE;
    bool critical = false;
    // Fixed damage bypasses the full-HP instant kill and the hero's damage figure, but can still
    // be critical and still meets the low-HP check below.
    if (isFixedDamage) {
        critical = pd && pd->isCritical();
        state = SubDamage(field::FixedHitDamage(fixedDamage, critical, critical ? pd->GET_RATE_CRITICAL_POWER() : 1.0f,
                                                damageRate),
                          SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL, critical, false);
    } else if (IsInstantKill()) {
        state = SubDamage(0, SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL, false, true);
    } else {
        // Without run stats the hit counts as 0 damage and cannot be critical.
        float d = pd ? static_cast<float>(pd->GetDamage(SC_PlayData::HeroDamageType::WEAPON_TYPE_HERO_BALL, enemyType_))
                     : 0.0f;
        critical = pd && pd->isCritical();
        state = SubDamage(field::HitDamage(d, critical, critical ? pd->GET_RATE_CRITICAL_POWER() : 1.0f, damageRate),
                          SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL, critical, false);
    }
    lowHpInstantDeath(critical, SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL, state);
    if (pd) elementalSkillsOnHit(pd->AVAILABLE_BALL_FIRE, pd->AVAILABLE_BALL_ICE, pd->AVAILABLE_BALL_LIGHTNING,
                                 pd->AVAILABLE_BALL_POISON);
    return state;
}

// The second argument is the attacker type, passed on to DoDead. An instant kill ignores damage
// and shows a text instead of a number.
int SC_Cell::SubDamage(int damage, int cellHitPoint, bool critical, bool isIntantKill) {
    auto* pd = run(scene()).stats();
    qx::Vec2 pos = object()->position();
    if (isIntantKill) {
        if (pd) pd->HP_Effect(pos, std::string("Head Shot"));
        iCellHP_ = 0;
    } else {
        if (pd) pd->HP_Effect(pos, damage, critical, true);
        iCellHP_ -= damage;
    }
    // Overkill stops at zero: 30 HP hit for 50 ends at 0, not -20.
    if (iCellHP_ <= 0) iCellHP_ = 0;
    if (iCellHP_ > 0) {
        SetHP(iCellHP_);
        StartRoutine(PunchScaleRoutine(0.2f, 0.2f, 0.15f));
        // Update counts this down by one per frame; a new hit starts it at 2 again.
        flashFrames_ = 2;
        return STATE_ALIVE;
    }
    DoDead(cellHitPoint);
    return STATE_DEAD;
}

// Carries out the kill once. A low-HP instant death can call SubDamage again on a cell the same
// hit has just killed, and the flag set here keeps rewards, explosions and the enemy count from
// running twice.
void SC_Cell::DoDead(int attackerType) {
    if (isDead_) return;
    isDead_ = true;
    auto* pd = run(scene()).stats();

    // Battle pass kills count only while server time is connected and the pass has not run out; a
    // death with attacker type NONE earns nothing.
    if (HXServerAction::TIME_SERVER_STATUS() == HXConfig::SERVER_TIME_CONNECTED &&
        attackerType != SC_CellHitPoint::ATTACKER_TYPE_NONE) {
        auto* profile = DB_PlayerGameData::Ins();
        auto* global = SCGlobal::Ins();
        if (profile && global && profile->getBattlePassTimeRemaining() > global->getTimeNowSec()) {
            // A need of 1 counts blocks, 2 counts monsters and 3 counts both; bosses and NPCs add
            // nothing.
            int need = HXConfig::BATTLE_PASS_CURRENT_SEASON_NEED_DETROY_TYPE;
            bool isBlock = enemyType_ == ET::Block, isMonster = enemyType_ == ET::Enemy;
            if ((need == 1 && isBlock) || (need == 2 && isMonster) || (need == 3 && (isBlock || isMonster)))
                profile->plusBattlePassKillCount(1);
        }
    }

    if (pd && pd->AVAILABLE_DRAIN_HP) {
        int n = 0;
        switch (enemyType_) {
            case ET::NPC: n = HXConfig::SKILL_DRAIN_ABSORPTION_HP_NPC; break;
            case ET::Block: n = HXConfig::SKILL_DRAIN_ABSORPTION_HP_BLOCK; break;
            case ET::Enemy: n = HXConfig::SKILL_DRAIN_ABSORPTION_HP_ENEMY; break;
            case ET::Boss: n = HXConfig::SKILL_DRAIN_ABSORPTION_HP_BOSS; break;
            default: break;
        }
        pd->AddHP(n);
    }

    SC_EffectController* fx = SC_EffectController::Ins();
    qx::Vec2 here = object()->position();
    // Only a ball's kill sets off explosions. Kills by the splash or by bullets are subject to the
    // same test on their own attacker type.
    if (attackerType == SC_CellHitPoint::ATTACKER_TYPE_STAR_BALL && pd &&
        (pd->AVAILABLE_EXPLOSION || pd->AVAILABLE_EXPLOSION_ICE)) {
        float radius = 0.01f;
        if (auto* pc = run(scene()).controller()) radius = pc->RATE_SPEED_BY_MAP_SIZE * 0.01f;
        auto found = qx::Physics2D::Of(scene()).OverlapCircleAll(here, radius, UNIT::LAYER_HITABLE);
        if (pd->AVAILABLE_EXPLOSION) {
            // Splash damage is 60% of the attack with the fraction dropped, so an attack of 50
            // gives 30.
            int dmg = static_cast<int>(static_cast<float>(pd->GET_ATTACK_DAMAGE()) * 0.6f);
            // The splash hits outlive this cell: they run on the run-stats object.
            for (qx::Collider* c : found)
                if (auto* hp = c->object()->GetComponent<SC_CellHitPoint>()) pd->StartRoutine(hp->Hit_Ball_Delayed(dmg));
            if (fx) fx->ShowEffect_EnemyDie(here, DB_Enemy::EnemyDieType::EXPLOSION_FIRE);
        }
        if (pd->AVAILABLE_EXPLOSION_ICE) {
            // A freeze per hit collider found, this cell's own among them.
            for (qx::Collider* c : found)
                if (auto* hp = c->object()->GetComponent<SC_CellHitPoint>())
                    if (SC_Cell* cell = hp->GetCell()) cell->AddDamage_Elemental_Ice(0.0f);
            if (fx) fx->ShowEffect(here, SC_EffectController::ShowEffectType::EXPLOSION_ICE);
        }
    }

    // Die sound and effect need the scene's effect spawner (a bare test scene has none).
    int index = static_cast<int>(enemyIndex_);
    // The first matching case wins: indices 3 to 11, then cells with a voice, then the listed
    // bosses, then the rest. The voice and boss cases force their own effect and ignore
    // enemyDieType_; the last case plays no sound.
    if (fx) {
        if (index >= 3 && index <= 11) {
            field::PlaySound("Explosion/Magic_SpellImpact37");
            fx->ShowEffect_EnemyDie(here, enemyDieType_);
        } else if (const char* voice = MonsterDieSound(index)) {
            field::PlaySound(voice, 2.3f);
            fx->ShowEffect_EnemyDie(here, DB_Enemy::EnemyDieType::EXPLOSION_FIRE);
        } else if (IsDeathSoundBoss(index)) {
            field::PlaySound("Explosion/9_fire_hit_03");
            fx->ShowEffect_EnemyDie(here, DB_Enemy::EnemyDieType::EXPLOSION_BIG_SMOKE);
        } else {
            fx->ShowEffect_EnemyDie(here, enemyDieType_);
        }
    }

    if (OS_Support::LOG_PLAY) qx::log::Error("enemyIndex : " + std::to_string(index));
    // The revival bosses keep the plain blocks that die on their stage.
    if (StageController* sc = stageController_.get();
        sc && sc->isBossStage && index >= 3 && index <= 6 && (sc->bossNumbering == 100100 || sc->bossNumbering == 10310))
        qx::Links<FieldLinks>(scene()).SaveCellObj(object(), sc->bossNumbering);
    // The stage count drops before the object is destroyed, and the subscribers are told later,
    // from OnDestroy.
    if (auto* sc = stageController_.get()) sc->SubEnemyCount(this);
    scene().Destroy(object());
}

// A negative order number means the cell has no path and is passed over silently, while one past
// the end is logged. The path's time is not reset, so a stopped path carries on from where it was.
void SC_Cell::StartMovement() {
    if (iMovementOrderPath_ < 0) return;
    if (iMovementOrderPath_ >= static_cast<int>(arMovePath_.size())) {
        qx::log::Error("[ SC Cell ] movement path " + std::to_string(iMovementOrderPath_) + " missing on " +
                       object()->name());
        return;
    }
    SC_MovePath& path = arMovePath_[static_cast<size_t>(iMovementOrderPath_)];
    if (!path.exists()) return;
    path.isPlaying = true;
    isPathPlaying_ = true;
}

void SC_Cell::StopMovement() {
    for (SC_MovePath& path : arMovePath_) path.isPlaying = false;
    isPathPlaying_ = false;
}

// Picks damage, critical and multiplier by bullet type, then goes the same way as a ball hit.
// There is no full-HP instant kill here. A type not listed does no damage but still reaches the
// low-HP check.
void SC_Cell::Hit_Bullet(SC_Bullet* bullet) {
    if (!bullet || !isHitable_) return;
    auto* pd = run(scene()).stats();
    using HD = SC_PlayData::HeroDamageType;
    float d = 0.0f, power = 1.0f;
    bool critical = false, reduce = false, step = true;
    // power keeps its value of 1 unless the roll is critical.
    auto heroRoll = [&](HD kind) {
        d = pd ? static_cast<float>(pd->GetDamage(kind, enemyType_)) : 0.0f;
        critical = pd && pd->isCritical();
        if (critical) power = pd->GET_RATE_CRITICAL_POWER();
    };
    switch (bullet->iTypeBullet()) {
        case SC_Bullet::TYPE_BULLET_PLAYER:
            heroRoll(HD::WEAPON_TYPE_HERO_BULLET);
            // A hero bullet is flagged for reduction only when its order number is above 0,
            // whereas ball bullets and missiles always are.
            reduce = bullet->iOrderNo() > 0.0f;
            break;
        case SC_Bullet::TYPE_BULLET_PET:
            d = static_cast<float>(bullet->iDamage());
            // A pet's bullet carries its own figures. The lower bound just above zero means a rate
            // of 0 can never be critical, while a rate of 1 always is.
            critical = bullet->fCriticalRate() >= SharedRandom().Range(1e-8f, 1.0f);
            power = bullet->fCriticalDamageRate();
            break;
        case SC_Bullet::TYPE_BULLET_BALL:
            heroRoll(HD::WEAPON_TYPE_HERO_BALL_BULLET);
            reduce = true;
            break;
        case SC_Bullet::TYPE_BULLET_LUNCHER_MISSILE:
            heroRoll(HD::WEAPON_TYPE_HERO_BULLET);
            reduce = true;
            break;
        default: step = false; break;
    }
    int state = STATE_ALIVE;
    if (step) {
        state = SubDamage(field::BulletHitDamage(d, critical, power, reduce, bullet->iOrderNo()),
                          SC_CellHitPoint::ATTACKER_TYPE_BULLET, critical, false);
        // Hero bullets take their elements from the run stats and missiles from flags on the
        // missile itself; pet and ball bullets add none here.
        if (bullet->iTypeBullet() == SC_Bullet::TYPE_BULLET_PLAYER && pd)
            elementalSkillsOnHit(pd->AVAILABLE_BULLET_FIRE, pd->AVAILABLE_BULLET_ICE, pd->AVAILABLE_BULLET_LIGHTNING,
                                 pd->AVAILABLE_BULLET_POISON);
        else if (bullet->iTypeBullet() == SC_Bullet::TYPE_BULLET_LUNCHER_MISSILE)
            elementalSkillsOnHit(bullet->isElementalFIre(), bullet->isElementalIce(), bullet->isElementalLightning(),
                                 bullet->isElementalPoison());
    }
    lowHpInstantDeath(critical, SC_CellHitPoint::ATTACKER_TYPE_BULLET, state);
}

// Stops firing and the tweens. Path motion goes by path.isPlaying, not isMoving_, so holding the
// cell still on its path also takes StopMovement.
void SC_Cell::Freeze() {
    isFiring_ = false;
    isMoving_ = false;
    if (!isTweenAnimationStop_)
        for (auto& t : moveAnimations_)
            if (qx::TweenComponent* tw = t.get()) tw->setEnabled(false);
    isTweenAnimationStop_ = true;
}

// Switches everything on without looking at the earlier state: a cell that was never frozen is
// also set to fire and move, and a tween that was off before the freeze comes on.
void SC_Cell::Unfreeze() {
    isFiring_ = true;
    isMoving_ = true;
    for (auto& t : moveAnimations_)
        if (qx::TweenComponent* tw = t.get()) tw->setEnabled(true);
    isTweenAnimationStop_ = false;
}

void SC_Cell::moveStep(float dt) {
    if (iMovementOrderPath_ < 0 || iMovementOrderPath_ >= static_cast<int>(arMovePath_.size())) return;
    SC_MovePath& path = arMovePath_[static_cast<size_t>(iMovementOrderPath_)];
    if (!path.isPlaying || !path.exists()) return;
    // The position is worked out afresh from total time and origin, so rounding errors do not
    // build up over many steps.
    path.time += dt;
    object()->setLocalPosition(patrolOrigin_ + path.OffsetAt(path.time));
}

// The path keeps moving after the hero dies, while debuffs and firing stop. A scene without a
// controller or hero counts as having a living one.
void SC_Cell::FixedUpdate() {
    float dt = scene().clock().deltaTime();
    // The path is the cell's own tween: it runs from the serve until the stage driver stops it.
    if (!isDead_) moveStep(dt);
    const PlayController* pc = run(scene()).controller();
    const SC_Player* hero = pc ? pc->scPlayer_01.get() : nullptr;
    if ((hero && hero->isPlayerDead) || isDead_) return;
    if (!deBuffList_.empty()) DeBuffStep(dt);
    FiringStep(dt);
}

void SC_Cell::Update() {
    if (flashFrames_ > 0) --flashFrames_;
    // Most cells show no tint most of the time: the step is skipped while it would change nothing.
    if (!isDead_ && (iStateColor_Character_ != COLOR_WHITE || fEffectIce_ >= 0.0f || fEffectLightning_ >= 0.0f ||
                    fEffectFire_ >= 0.0f || fEffectPoison_ >= 0.0f))
        ElementTintStep(scene().clock().deltaTime());
}

// Runs however the cell is removed, so subscribers must not take the call as proof of a kill.
void SC_Cell::OnDestroy() {
    if (enemyType_ == ET::Boss)
        if (Run* r = run(scene()).get()) r->bossBar.shown = false;
    // A handler may unsubscribe itself; walk a copy.
    auto handlers = destroyedHandlers_;
    for (auto& h : handlers)
        if (h.second) h.second(this);
    // The aiming lines go with their cell; the bullet pools stay for the run.
    for (qx::ObjRef& o : Obj_GuideLine_)
        if (qx::Object* line = o.get()) scene().Destroy(line);
}

// Squeezes the cell and lets it spring back: k rises from 0 to 1 in the first half and falls back
// in the second. For 0.2 over 0.15 seconds, the scale is 0.9 of the start at 0.0375 seconds and
// 0.8 at 0.075.
qx::Routine SC_Cell::PunchScaleRoutine(float ax, float ay, float time) {
    qx::Vec2 squeezed{startScale_.x * (1.0f - ax), startScale_.y * (1.0f - ay)};
    float half = time / 2.0f;
    float t = 0.0f;
    while (t < time) {
        co_await qx::NextFrame();
        t += scene().clock().deltaTime();
        float k = t < half ? std::min(1.0f, t / half) : std::max(0.0f, 1.0f - (t - half) / half);
        object()->setLocalScale(qx::Vec2{startScale_.x + (squeezed.x - startScale_.x) * k,
                                         startScale_.y + (squeezed.y - startScale_.y) * k});
    }
    // Sets the exact scale at the end, using the current startScale_, so a Cell_Reset during the
    // punch still ends at its new size.
    object()->setLocalScale(startScale_);
}

// Feeds the cell's combat state into a running hash. Flash frames, scale, path time and the
// element effect timers are left out, so cells that differ only in those give the same digest.
void SC_Cell::Digest(uint64_t& h) const {
    qx::DigestValue(h, iCellHP_);
    qx::DigestValue(h, iCellHPMax_);
    qx::DigestValue(h, iAttackPower_);
    qx::DigestValue(h, isDead_);
    qx::DigestValue(h, isHitable_);
    qx::DigestValue(h, isFiring_);
    qx::DigestValue(h, isFiringFinalCheck_);
    qx::DigestValue(h, fFiringPreDelay_);
    qx::DigestValue(h, fRestingCooltime_Delay_);
    qx::DigestValue(h, fRestingTime_Delay_);
    qx::DigestValue(h, isMoving_);
    qx::DigestValue(h, firingSteps_);
    qx::DigestValue(h, isAllNormalBulletEndFire_);
    // The length goes in ahead of the entries, so an empty queue still contributes a value.
    qx::DigestValue(h, BULLET_FIRE_QUEUE_.size());
    for (int i : BULLET_FIRE_QUEUE_) qx::DigestValue(h, i);
    for (const EnemyBullet& p : enemyBulletList_) {
        qx::DigestValue(h, p.fDelayFireBullet);
        qx::DigestValue(h, p.fDelayFireBulletPreDelay);
        qx::DigestValue(h, p.fDelayFireAfterDelay);
    }
    for (int o : iOrderBullet_) qx::DigestValue(h, o);
    qx::DigestValue(h, iStateColor_Character_);
    qx::DigestValue(h, deBuffList_.size());
    for (const Skill_DeBuff& d : deBuffList_) {
        qx::DigestValue(h, d.deBuffCount);
        qx::DigestValue(h, d.deBuffTickDelay);
        qx::DigestValue(h, d.deBuffDurationDelay);
    }
}
