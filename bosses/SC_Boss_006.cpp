/*
 * Moves and arms the boss once a frame from LateUpdate through BossAI. While no dash runs, BossAI
 * places it on a looping path and asks for a volley; while one runs, it only steps the SideDash
 * script, which then does both jobs itself. The two share the dash clock, `bossStatus_` and the
 * volley state, and FireVolley counts the volleys that let a dash end. Awake builds the red zones,
 * and Start collects the muzzles and the bullet pool that the volleys draw on.
 */
#include "bosses/SC_Boss_006.h"

#include <cmath>

#include "bosses/BossRules.h"
#include "bosses/HandCodedVolleys.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "profile/SharedRandom.h"
#include "stage/SC_PlayData.h"

using bosses::Lerp2;

// ---- 006: the hand-coded side dash ----------------------------------------------------------

void SC_Boss_006::Awake() {
    SC_Boss::Awake();
    volley_.fBossTermFireBullet_01 = 0.6f;
    bossStatus_ = BossStatus::Move;
    // The clock starts full, so the first dash comes as soon as BossAI finds phase 1 on the path,
    // not 7 s later.
    specialSkillDelay_ = specialSkillTerm_;
    for (auto [tpl, slot] : {std::pair{&templateLeftRedZone_, &Obj_LeftRedZone_}, std::pair{&templateRightRedZone_, &Obj_RightRedZone_}}) {
        qx::Object* z = qx::Resources::HasPrefab(*tpl) ? qx::Resources::Instantiate(*tpl, object()->parent()) : nullptr;
        if (!z) {
            qx::log::Error("[ SC_Boss_006 ] warning zone " + *tpl + " did not build");
            continue;
        }
        z->SetActive(false);
        *slot = z;
    }
}

void SC_Boss_006::Start() {
    SC_Boss::Start();
    volley_.BOSS_BULLET_START_POS_01.clear();
    for (int i = 0; i < 5; ++i) {
        qx::Object* m = object()->FindChild("Muzzle" + std::to_string(i));
        if (!m) qx::log::Error("[ SC_Boss_006 ] " + object()->name() + ": no muzzle Muzzle" + std::to_string(i));
        // A missing muzzle is replaced by the boss itself. The list so keeps five entries and the
        // fixed indices in FireVolley still name the right ones.
        volley_.BOSS_BULLET_START_POS_01.emplace_back(m ? m : object());
    }
    volley_.arBossBullet_001.clear();
    bosses::FillPlainBulletPool(scene(), run(scene()), 30, volley_.arBossBullet_001);
    // Taken from the filled pool rather than from the 30 asked for, so the limit matches the
    // entries that exist.
    volley_.iOrderBossBulletLimite_001 = static_cast<int>(volley_.arBossBullet_001.size());
}

void SC_Boss_006::LateUpdate() {
    // It runs also while the hero is dead.
    if (isDead_) return;
    BossAI();
}

void SC_Boss_006::BossAI() {
    const float dt = Dt();
    // Path and script exclude each other, as both set the position. `runningTime_` stands still
    // during a dash, so the path resumes at the point the boss glided back to.
    if (dash_.running()) {
        dash_.Step();
    } else {
        // The path's angle grows by 0.5 per second, so a full loop of 2 pi takes about 12.6 s. At
        // angle 0 the boss is at x = 2 * radiusX_, y = 400; at pi/4 it is at about 0.71 * radiusX_
        // and radiusY_ + 400.
        if (isMoving_) runningTime_ += dt * 0.5f;
        const double c = std::cos(static_cast<double>(runningTime_));
        object()->setLocalPosition({static_cast<float>(radiusX_ * 2.0 * c * c * c),
                                    static_cast<float>(radiusY_ * std::sin(2.0 * runningTime_) + 400.0)});
        CreateBullet();
    }
    // The dash clock runs in phase 1 while the boss moves on its path, the frame it comes back included.
    if (bossPhase_ == BOSS_PHASE::PHASE_1 && bossStatus_ == BossStatus::Move) {
        specialSkillDelay_ += dt;
        if (specialSkillDelay_ >= specialSkillTerm_) dash_.Start(SideDash());
    }
    // Checked last, so a phase raised here reaches the dash clock from the next call on.
    NextPhaseCheck006();
}

// One dash: the zone shows on a side drawn at random; from the next frame the boss glides there
// for 1 s, fires ten volleys at its fire term, glides back for 1 s and moves on its path again.
qx::Routine SC_Boss_006::SideDash() {
    // Emptied at the start of the dash. BossAI adds to it only in Move, so the full 7 s are
    // counted from the return to the path.
    specialSkillDelay_ = 0.0f;
    const bool right = SharedRandom().Range(0, 2) == 0;
    bossStatus_ = right ? BossStatus::Move_Right : BossStatus::Move_Left;
    if (qx::Object* z = (right ? Obj_RightRedZone_ : Obj_LeftRedZone_).get()) {
        z->SetActive(true);
        z->setLocalPosition(right ? rightRedZonePos_ : leftRedZonePos_);
    }
    specialSkillBeforePos_ = object()->localPosition();
    ++dashes_;
    co_await bosses::NextStep();
    // A glide closes the share of the way its second has reached; the frame it is over it stands.
    float moved = 0.0f;
    // `moved` is both the clock and the share of the remaining distance to close. With frames of
    // 0.1 s the first step closes 10 %, the next 20 % of the rest, leaving 0.9 * 0.8 = 0.72 of the
    // way, and the third leaves about 0.5.
    auto glided = [&](qx::Vec2 to) {
        moved += Dt();
        if (moved >= 1.0f) return true;
        object()->setLocalPosition(Lerp2(object()->localPosition(), to, moved));
        return false;
    };
    while (!glided(right ? specialSkillRightPos_ : specialSkillLeftPos_)) co_await bosses::NextStep();
    bossStatus_ = BossStatus::SpecialSkill;
    co_await bosses::NextStep();
    // This counts volleys, not frames: only a Special volley in FireVolley raises the count, so a
    // frame that fires none just waits for the next.
    while (specialSkillCount_ < specialSkillMaxCount_) {
        CreateBullet();
        co_await bosses::NextStep();
    }
    // Without this reset the next dash would skip its firing loop.
    specialSkillCount_ = 0;
    bossStatus_ = BossStatus::Move_Back;
    for (qx::ObjRef* z : {&Obj_LeftRedZone_, &Obj_RightRedZone_})
        if (qx::Object* o = z->get()) o->SetActive(false);
    co_await bosses::NextStep();
    // The lambda holds `moved` by reference and the first glide left it at 1 or more; unreset, the
    // glide back would be over in its first frame.
    moved = 0.0f;
    while (!glided(specialSkillBeforePos_)) co_await bosses::NextStep();
    bossStatus_ = BossStatus::Move;
}

void SC_Boss_006::CreateBullet() { bosses::PickAndFireVolley(*this); }

// Starts one delayed routine per shot, so a volley spreads over time: Right fires muzzle 2 after
// 0.2 s and muzzle 1 after 0.4 s. All and Special use the same five shots and differ in the idle
// delay and the dash count.
void SC_Boss_006::FireVolley(BossAttackStatus status) {
    struct Shot { int muzzle; float delay; };
    static const std::vector<Shot> kRight{{1, 0.4f}, {2, 0.2f}}, kLeft{{0, 0.4f}, {2, 0.2f}},
        kAll{{0, 0.3f}, {2, 0.2f}, {1, 0.3f}, {3, 0.4f}, {4, 0.4f}};
    const std::vector<Shot>& shots = status == BossAttackStatus::Right ? kRight : status == BossAttackStatus::Left ? kLeft : kAll;
    for (const Shot& s : shots)
        if (static_cast<size_t>(s.muzzle) < volley_.BOSS_BULLET_START_POS_01.size())
            StartRoutine(GenerateBossBullet_Normal(s.delay, volley_.BOSS_BULLET_START_POS_01[static_cast<size_t>(s.muzzle)], 270.0f));
    // Mixing a member with literals yields a temporary string, which the const reference keeps
    // alive to the end of the function.
    const std::string& anim = status == BossAttackStatus::Right ? AName_Attack1_ : status == BossAttackStatus::Left ? "attack2" : "attack3";
    const float idleAfter = status == BossAttackStatus::Special ? 0.6f : status == BossAttackStatus::All ? 0.4f : 0.2f;
    Skeleton_SetAnimation(anim, false);
    Skeleton_AddAnimation(AName_Idle_, true, idleAfter);
    ++volleys_;
    if (status == BossAttackStatus::Special) ++specialSkillCount_;
}

qx::Routine SC_Boss_006::GenerateBossBullet_Normal(float fGenDelay, qx::ObjRef from, float angle) {
    return bosses::FirePooledBullet(*this, "[ SC_Boss_006 ]", fGenDelay, std::move(from), angle);
}

bool SC_Boss_006::NextPhaseCheck006() {
    if (!bossrules::HalfShareRaises(iCellHP_, iCellHPMax_, bossPhase_)) return false;
    // The sound gets the phase being left, so this call has to stay ahead of the assignment.
    if (SC_PlayData* pd = run(scene()).stats()) pd->Boss_Angry_Sound(static_cast<int>(bossPhase_));
    bossPhase_ = BOSS_PHASE::PHASE_1;
    ++rageCount_;
    StartRoutine(AngryBoss());
    return true;
}

// The zones hang under the boss's parent, not under the boss, so they have to be destroyed by
// hand.
void SC_Boss_006::OnBossEnd() {
    for (qx::ObjRef* z : {&Obj_LeftRedZone_, &Obj_RightRedZone_})
        if (qx::Object* o = z->get()) scene().Destroy(o);
    for (auto& b : volley_.arBossBullet_001)
        if (SC_Bullet* bullet = b.get()) scene().Destroy(bullet->object());
}

void SC_Boss_006::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, static_cast<int>(bossStatus_));
    qx::DigestValue(h, volley_.fDelayFireBossBullet_01);
    qx::DigestValue(h, specialSkillDelay_);
    qx::DigestValue(h, volley_.iOrderBossBullet_001);
}

void SC_Boss_006::CheckOwn(const std::string& who, std::vector<std::string>& problems) const {
    // The volleys name their muzzles by index: five of them.
    for (int i = 0; i < 5; ++i)
        if (!object()->FindChild("Muzzle" + std::to_string(i))) problems.push_back(who + ": no muzzle Muzzle" + std::to_string(i));
}
