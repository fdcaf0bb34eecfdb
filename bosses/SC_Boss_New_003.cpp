/*
 * Raises a side wall just before a volley and lets it sink again frame by frame. BeforeVolley
 * calls RaiseWall, which builds a wall on first need and reuses it later, and BossAI shrinks
 * whichever walls exist. The local y scale is the wall's height and the state the two share.
 */
#include "bosses/SC_Boss_New_003.h"

#include "bosses/BossFields.h"
#include "engine/log.h"
#include "engine/resources.h"

// ---- New_003: the side walls ----------------------------------------------------------------

void SC_Boss_New_003::RaiseWall(int targetIndex) {
    // Raising is tied to phase 1 alone, while BossAI goes on sinking the walls in later phases.
    if (bossPhase_ != BOSS_PHASE::PHASE_1) return;
    const float x = object()->localPosition().x;
    qx::ObjRef* wall = nullptr;
    const std::string* tpl = nullptr;
    float at = 0.0f;
    // Both tests are strict: at x = 0 neither wall rises, nor does one for a weapon fired from the
    // other half.
    if (targetIndex == 1 && x < 0.0f) {
        wall = &leftWall, tpl = &templateLeftWall, at = -180.0f;
    } else if (targetIndex == 0 && x > 0.0f) {
        wall = &rightWall, tpl = &templateRightWall, at = 180.0f;
    } else {
        return;
    }
    // A failed build leaves the ref empty, so the next matching volley tries again.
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
    // A wall still sinking goes back to full height. At 0.2 per second it is flat after 1 / 0.2 =
    // 5 s unless raised again.
    w->setLocalScale({1.0f, 1.0f});
    if (!w->activeSelf()) w->SetActive(true);
}

void SC_Boss_New_003::BossAI() {
    BossBullestController();
    if (static_cast<int>(bossPhase_) >= 1) {
        const float dt = Dt();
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
    // The walls are built under the boss's parent, so they would not go with the boss.
    for (qx::ObjRef* ref : {&leftWall, &rightWall})
        if (qx::Object* w = ref->get()) scene().Destroy(w);
}

void SC_Boss_New_003::Digest(uint64_t& h) const {
    SC_Boss::Digest(h);
    for (const qx::ObjRef* ref : {&leftWall, &rightWall}) {
        const qx::Object* w = ref->get();
        // -1 marks a wall that was never built, apart from a sunk one, which rests at or just
        // below 0.
        qx::DigestValue(h, w ? w->localScale().y : -1.0f);
    }
}

void SC_Boss_New_003::ReadOwnFields(const nlohmann::ordered_json& f, const std::string& /*who*/) {
    prefabs::Text(f, "templateLeftWall", templateLeftWall);
    prefabs::Text(f, "templateRightWall", templateRightWall);
}

void SC_Boss_New_003::CheckOwn(const std::string& who, std::vector<std::string>& problems) const {
    for (const std::string* t : {&templateLeftWall, &templateRightWall})
        if (!qx::Resources::HasPrefab(*t)) problems.push_back(who + ": no wall template " + *t);
}
