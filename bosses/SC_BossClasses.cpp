#include "bosses/SC_BossClasses.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "profile/DB_PlayerGameData.h"

namespace {
float Dt(const qx::Behaviour& b) { return b.scene().clock().deltaTime(); }
bool PhaseUpTo4(BOSS_PHASE p) {
    const int i = static_cast<int>(p);
    return i >= 0 && i <= 4;
}
}  // namespace

// ---- New_010: the heal window ---------------------------------------------------------------

void SC_Boss_New_010::Start() {
    SC_Boss::Start();
    bossSpecialSkillStatus = BossSpecialSkillStatus::Start;
    tempIdle = AName_Idle;
    tempBeshot = AName_Beshot;
    SpecialSkillDelay = SpecialSkillTerm;
}

void SC_Boss_New_010::BossAI() {
    const float dt = Dt(*this);
    // The clock runs in every phase, so the first window opens the frame after phase 1 begins.
    SpecialSkillDelay += dt;
    if (!healWindow(dt)) BossBullestController();
    if (PhaseUpTo4(bossPhase)) NextPhaseCheck();
}

bool SC_Boss_New_010::healWindow(float dt) {
    if (bossPhase != BOSS_PHASE::PHASE_1 || SpecialSkillDelay < SpecialSkillTerm) return false;
    SpecialSkillRetentionTimeDelay += dt;
    switch (bossSpecialSkillStatus) {
        case BossSpecialSkillStatus::Start:
            Skeleton_SetAnimation(SpecialSkillAniStart, false);
            Skeleton_AddAnimation(SpecialSkillAniIdle, true, SpecialSkillAniStartDelay);
            bossSpecialSkillStatus = BossSpecialSkillStatus::Idle;
            AName_Idle = SpecialSkillAniIdle;
            AName_Beshot = SpecialSkillAniIdle;
            nowHP = static_cast<float>(iCellHP);
            plusHP = nowHP + 0.1f * static_cast<float>(iCellHPMax);
            ++windowsOpened;
            break;
        case BossSpecialSkillStatus::Idle: {
            // Each frame sets the hit points from the blend, so a blow that does not kill is undone.
            const float r = SpecialSkillRetentionTimeTerm > 0.0f ? SpecialSkillRetentionTimeDelay / SpecialSkillRetentionTimeTerm : 1.0f;
            iCellHP = static_cast<int>(DB_PlayerGameData::Lerp(nowHP, plusHP, r));
            SetHP(iCellHP);
            break;
        }
        case BossSpecialSkillStatus::End:
            bossSpecialSkillStatus = BossSpecialSkillStatus::Start;
            Skeleton_SetAnimation(SpecialSkillAniEnd, false);
            Skeleton_AddAnimation(tempIdle, true, SpecialSkillAniEndDelay);
            AName_Idle = tempIdle;
            AName_Beshot = tempBeshot;
            SpecialSkillRetentionTimeDelay = 0.0f;
            SpecialSkillDelay = 0.0f;
            break;
    }
    if (SpecialSkillRetentionTimeDelay >= SpecialSkillRetentionTimeTerm) bossSpecialSkillStatus = BossSpecialSkillStatus::End;
    return true;
}

void SC_Boss_New_010::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    qx::DigestValue(h, static_cast<int>(bossSpecialSkillStatus));
    qx::DigestValue(h, SpecialSkillDelay);
    qx::DigestValue(h, SpecialSkillRetentionTimeDelay);
}

// ---- New_003: the side walls ----------------------------------------------------------------

void SC_Boss_New_003::RaiseWall(int targetIndex) {
    if (bossPhase != BOSS_PHASE::PHASE_1) return;
    const float x = object()->localPosition().x;
    qx::ObjRef* wall = nullptr;
    const std::string* tpl = nullptr;
    float at = 0.0f;
    if (targetIndex == 1 && x < 0.0f) {
        wall = &leftWall, tpl = &templateLeftWall, at = -180.0f;
    } else if (targetIndex == 0 && x > 0.0f) {
        wall = &rightWall, tpl = &templateRightWall, at = 180.0f;
    } else {
        return;
    }
    if (!wall->get()) {
        qx::Object* o = qx::Resources::HasPrefab(*tpl) ? qx::Resources::Instantiate(*tpl, object()->parent()) : nullptr;
        if (!o) {
            qx::log::Error("[ SC_Boss_New_003 ] wall template " + *tpl + " did not build; no wall rises");
            return;
        }
        o->setLocalPosition({at, -500.0f});
        *wall = qx::ObjRef(o);
    }
    qx::Object* w = wall->get();
    w->setLocalScale({1.0f, 1.0f});
    if (!w->activeSelf()) w->SetActive(true);
}

void SC_Boss_New_003::BossAI() {
    BossBullestController();
    if (static_cast<int>(bossPhase) >= 1) {
        const float dt = Dt(*this);
        for (qx::ObjRef* ref : {&leftWall, &rightWall}) {
            qx::Object* w = ref->get();
            if (!w) continue;
            w->setLayer(14);
            qx::Vec2 s = w->localScale();
            if (s.y > 0.0f) {
                s.y -= 0.2f * dt;
                w->setLocalScale(s);
                // A flat wall stops nothing: it rests until the next raise rather than keep a
                // collider of no height (or of a height just below zero) in the world.
                if (s.y <= 0.0f) w->SetActive(false);
            }
        }
    }
    if (PhaseUpTo4(ReadPhase())) NextPhaseCheck();
}

void SC_Boss_New_003::OnBossEnd() {
    for (qx::ObjRef* ref : {&leftWall, &rightWall})
        if (qx::Object* w = ref->get()) scene().Destroy(w);
}

void SC_Boss_New_003::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    for (const qx::ObjRef* ref : {&leftWall, &rightWall}) {
        const qx::Object* w = ref->get();
        qx::DigestValue(h, w ? w->localScale().y : -1.0f);
    }
}

// ---- the classes' components ----------------------------------------------------------------

namespace bosses {
SC_Boss* AddBoss(qx::Object* o, BossClass c) {
    if (SC_Boss* b = o->GetComponent<SC_Boss>()) return b;
    switch (c) {
        case BossClass::New_010: return o->AddComponent<SC_Boss_New_010>();
        case BossClass::New_003: return o->AddComponent<SC_Boss_New_003>();
        default: return o->AddComponent<SC_Boss>();
    }
}
bool HasOwnClass(BossClass c) { return c == BossClass::New_010 || c == BossClass::New_003; }
}  // namespace bosses
