// How boss templates are read and checked. A boss node carries "SC_Boss" (its class, path,
// look, phase conditions and fire patterns) before "SC_Cell" (its grades and identity), so the
// cell fields land on the boss itself.
#include <cmath>

#include "bosses/BossFields.h"
#include "bosses/SC_Boss.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/net/wire_json.h"
#include "engine/resources.h"
#include "stage/PrefabReaders.h"

namespace bosses {

// The ", ignored" ending holds for the readers here that reject a field: they leave the target
// with the value it had.
void Warn(const std::string& who, const std::string& what) { qx::log::Warning("[ Prefabs ] " + who + ": " + what + ", ignored"); }

// Reads one number with both bounds included. A missing key returns false without a warning and a
// bad value warns; in both cases `out` stays untouched, so a default, or a value read earlier from
// another template, survives.
bool NumberIn(const prefabs::Json& f, const char* key, float& out, float lo, float hi, const std::string& who) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    // The type is tested first because `get` throws on a value it can't convert. The range is
    // tested as a double, before narrowing to float, and in negated form so that a NaN would fail
    // it too.
    if (!it->is_number() || !(it->get<double>() >= lo && it->get<double>() <= hi)) {
        Warn(who, std::string(key) + " out of its range");
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace bosses

namespace {
using bosses::kLongest;
using bosses::NumberIn;
using bosses::Warn;
using prefabs::Json;

template <class E>
void EnumIn(const Json& f, const char* key, E& out, std::initializer_list<std::pair<int, int>> ranges, const std::string& who) {
    auto it = f.find(key);
    if (it == f.end()) return;
    if (it->is_number_integer()) {
        int v = it->get<int>();
        for (auto [lo, hi] : ranges)
            if (v >= lo && v <= hi) {
                out = static_cast<E>(v);
                return;
            }
    }
    Warn(who, std::string(key) + " is not one of its values");
}

// A missing key, a non-array or more than 16 entries gives an empty list. A single bad entry, or
// one beyond 720 either way, is dropped alone: [270, "x", 90] becomes [270, 90], and CheckBosses
// compares that shorter length with the number of muzzles.
std::vector<float> Floats(const Json& f, const char* key, const std::string& who) {
    std::vector<float> out;
    auto it = f.find(key);
    if (it == f.end()) return out;
    if (!it->is_array() || it->size() > 16) {
        Warn(who, std::string(key) + " must be a list of numbers");
        return out;
    }
    for (const Json& v : *it)
        if (v.is_number() && std::abs(v.get<double>()) <= 720.0) out.push_back(v.get<float>());
        else Warn(who, std::string(key) + " holds a value that is not a number");
    return out;
}

// Builds a fresh record for each call, so no two list entries share timers. `F` holds pointers to
// members, which makes `b.*F::x` the record's own field. The start angles and start delays are
// reached through one more pointer, which the new record must already have set.
std::shared_ptr<EnemyBossBullet> ReadPattern(const Json& j, const std::string& who) {
    auto p = std::make_shared<EnemyBossBullet>();
    EnemyBossBullet& b = *p;
    using F = EnemyBossBullet::TemplateField;
    // The default record is still returned, so the patterns after it keep their positions, which
    // CheckBosses compares with `weaponIndex`.
    if (!j.is_object()) {
        Warn(who, "a pattern that is not an object");
        return p;
    }
    prefabs::Num(j, "weaponIndex", (b.*F::weaponIndex));
    prefabs::Bool(j, "isMoveAble", (b.*F::isMoveAble));
    EnumIn(j, "enemyBossBulletType", (b.*F::enemyBossBulletType), {{0, 10}, {1000, 1004}}, who);
    EnumIn(j, "bulletEffectType", (b.*F::bulletEffectType), {{0, 3}}, who);
    EnumIn(j, "enemyBossBulletImageType", (b.*F::enemyBossBulletImageType), {{0, 24}, {1000, 1003}}, who);
    EnumIn(j, "enemyBossBulletSound", (b.*F::enemyBossBulletSound), {{0, 24}, {1000, 1003}}, who);
    prefabs::Text(j, "enemyBossBulletAnimation", (b.*F::enemyBossBulletAnimation));
    NumberIn(j, "enemyBossBulletAnimationDelay", (b.*F::enemyBossBulletAnimationDelay), 0, kLongest, who);
    prefabs::Bool(j, "isOnlySamePhase", (b.*F::isOnlySamePhase));
    EnumIn(j, "bulletTargetPhase", (b.*F::bulletTargetPhase), {{0, 5}, {100, 100}}, who);
    // Only names are stored here, in file order; entries that aren't strings are skipped without a
    // warning. CheckBosses later looks each name up among the boss's children.
    if (auto it = j.find("BOSS_BULLET_START_POS"); it != j.end()) {
        if (it->is_array())
            for (const Json& n : *it)
                if (n.is_string()) (b.*F::muzzleNames).push_back(n.get<std::string>());
    }
    *(b.*F::BOSS_BULLET_START_ANGLE) = Floats(j, "BOSS_BULLET_START_ANGLE", who);
    *(b.*F::fBossBulletStartDelaytime) = Floats(j, "fBossBulletStartDelaytime", who);
    NumberIn(j, "fNewScale", (b.*F::fNewScale), 0, 10, who);
    NumberIn(j, "fDamageRate", (b.*F::fDamageRate), 0, 100, who);
    NumberIn(j, "fSpeedBossBullet", (b.*F::fSpeedBossBullet), 0, 20, who);
    // Read without a range; a count below 1 is reported by CheckBosses instead.
    prefabs::Num(j, "iOnetimeBossBulletNumber", (b.*F::iOnetimeBossBulletNumber));
    NumberIn(j, "fOnetimeBossBulletDelaytime", (b.*F::fOnetimeBossBulletDelaytime), 0, 10, who);
    prefabs::Bool(j, "bOnetimeSamePosition", (b.*F::bOnetimeSamePosition));
    NumberIn(j, "fTermFireBossBullet", (b.*F::fTermFireBossBullet), 0, kLongest, who);
    NumberIn(j, "fTermFireBossBulletPreDelay", (b.*F::fTermFireBossBulletPreDelay), 0, kLongest, who);
    NumberIn(j, "fTermFireBossBulletAfterDelay", (b.*F::fTermFireBossBulletAfterDelay), 0, kLongest, who);
    // The running timers may start below zero, which lengthens the first wait only. With a term of
    // 2 and a start of -3, PeriodDue first answers true after 5 s; a start equal to the term makes
    // the pattern due in its first pass.
    NumberIn(j, "fDelayFireBossBullet", (b.*F::fDelayFireBossBullet), -kLongest, kLongest, who);
    NumberIn(j, "fDelayFireBossBulletPreDelay", (b.*F::fDelayFireBossBulletPreDelay), -kLongest, kLongest, who);
    NumberIn(j, "fDelayFireBossBulletAfterDelay", (b.*F::fDelayFireBossBulletAfterDelay), -kLongest, kLongest, who);
    // Zero or a negative count switches the burst rest off, as BurstRest and Queued both test for
    // a count above 0.
    NumberIn(j, "fDelayFireBossBulletContinuousFiringCount", (b.*F::fDelayFireBossBulletContinuousFiringCount), -1, 1000, who);
    NumberIn(j, "bDelayFireBossBulletContinuousFiringTerm", (b.*F::bDelayFireBossBulletContinuousFiringTerm), 0, kLongest, who);
    NumberIn(j, "bDelayFireBossBulletContinuousFiringDealy", (b.*F::bDelayFireBossBulletContinuousFiringDealy), -kLongest, kLongest, who);
    if (auto it = j.find("enemyBossGuideBullet"); it != j.end() && it->is_array()) {
        for (const Json& g : *it) {
            if (!g.is_object()) continue;
            // Declared inside the loop so that a key missing from one record falls back to the
            // default, not to the record before it.
            EnemyGuideBullet e;
            prefabs::Num(g, "guideLineWidth", e.guideLineWidth);
            prefabs::Num(g, "fAimDelay", e.fAimDelay);
            prefabs::Num(g, "fAimWatingDelay", e.fAimWatingDelay);
            prefabs::Num(g, "fRefireDelay", e.fRefireDelay);
            (b.*F::enemyBossGuideBullet).push_back(e);
        }
    }
    return p;
}

// All or nothing: unless the value is an array of exactly four numbers, `def` comes back whole and
// without a warning. The components aren't limited to a range.
qx::Color ReadColor(const Json& f, const char* key, qx::Color def) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array() || it->size() != 4) return def;
    for (const Json& v : *it)
        if (!v.is_number()) return def;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

// Registered by the constructor of a static object, so no call elsewhere in this code is needed.
// The same reader serves a node that already has a boss, which is why it tells placing from
// restating.
const prefabs::ComponentRegistration kBossReader("SC_Boss", [](qx::Object* o, const Json& f) {
    const std::string who = o->name();
    std::optional<BossClass> cls;
    if (auto it = f.find("bossClass"); it != f.end()) {
        // An unknown name and a missing key both leave `cls` empty, but only the unknown name
        // warns.
        cls = it->is_string() ? bossforms::FromName(it->get<std::string>()) : std::nullopt;
        if (!cls) Warn(who, "bossClass names no boss class");
    }
    // Must be asked before AddBoss, after which the node has a boss in either case.
    const bool placed = o->GetComponent<SC_Boss>() != nullptr;
    SC_Boss* b = bosses::AddBoss(o, cls.value_or(BossClass::Base));
    // With no usable name the class stays as it is. A placed boss can switch between two classes
    // that both run on the plain template; if either one has its own component, the switch is
    // refused with a warning.
    if (cls && (!placed || *cls != b->bossClass())) {
        // A stage may restate the class of the boss it places, never turn it into a class of another kind.
        if (placed && (bosses::HasOwnClass(*cls) || bosses::HasOwnClass(b->bossClass()))) Warn(who, "bossClass differs from the boss placed");
        else b->SetClass(*cls);
    }
    // Runs even after a refused class, so the node's other fields still reach the boss in place.
    b->ReadTemplate(f, who);
});

const prefabs::ComponentRegistration kRageMarkReader("SC_BossRageMark", [](qx::Object* o, const Json& f) {
    prefabs::Num(f, "life", prefabs::GetOrAdd<SC_BossRageMark>(o)->life);
});

// The rules a boss template must meet for its patterns to fire as authored.
void CheckBosses(const std::string& path, qx::Object* root, std::vector<std::string>& problems) {
    using BT = SC_Bullet::BULLET_TYPE;
    for (SC_Boss* b : root->GetComponentsInChildren<SC_Boss>(true)) {
        const std::string who = path + " / " + b->object()->name();
        // The boss counts as the one cell expected, since the cell fields are meant to land on it.
        if (b->object()->GetComponents<SC_Cell>().size() != 1) problems.push_back(who + ": a second cell beside the boss");
        if (b->enemyType() != DB_Enemy::EnemyType::Boss) problems.push_back(who + ": a boss whose enemyType is not Boss");
        const BossForm& form = b->form();
        const int index = static_cast<int>(b->enemyIndex());
        int rows = 0;
        const BossForm* all = bossforms::All(rows);
        // A `revivalIndex` of 0 means the row claims no boss number. Otherwise the number is
        // reserved: if a row claims 7, a boss with index 7 of any other class is reported.
        for (int r = 0; r < rows; ++r)
            if (all[r].revivalIndex != 0 && index == all[r].revivalIndex && b->bossClass() != all[r].cls)
                problems.push_back(who + ": index " + std::to_string(index) + " belongs to " + all[r].name);
        b->CheckOwn(who, problems);
        // Hand-coded bosses skip only the pattern checks below; the checks above and CheckOwn
        // apply to them too.
        if (form.version == BossForm::Version::HandCoded) continue;
        if (!b->isFireableEnemy()) problems.push_back(who + ": a boss that never fires");
        if (b->enemyBossBulletList().empty()) problems.push_back(who + ": a boss without fire patterns");
        for (size_t i = 0; i < b->enemyBossBulletList().size(); ++i) {
            const EnemyBossBullet& p = *b->enemyBossBulletList()[i];
            const std::string pw = who + ": pattern " + std::to_string(i);
            const size_t muzzles = p.muzzleNames().size();
            if (p.weaponIndex() != static_cast<int>(i)) problems.push_back(pw + ": weaponIndex " + std::to_string(p.weaponIndex()));
            // Angles may be left out entirely, but a partial list is refused: three muzzles pass
            // with none or three angles and fail with two. Start delays have no such exemption and
            // need one per muzzle.
            if (!p.BOSS_BULLET_START_ANGLE().empty() && p.BOSS_BULLET_START_ANGLE().size() < muzzles)
                problems.push_back(pw + ": fewer start angles than muzzles");
            if (p.fBossBulletStartDelaytime().size() < muzzles) problems.push_back(pw + ": a start delay missing for a muzzle");
            if (p.iOnetimeBossBulletNumber() < 1) problems.push_back(pw + ": fires no bullets");
            // With a term of 0, PeriodDue would be true in every pass once the timer isn't
            // negative.
            if (p.fTermFireBossBullet() <= 0.0f) problems.push_back(pw + ": no period");
            if (muzzles == 0 && p.enemyBossBulletType() != BT::BULLET_TARGETING_GUIDELINE_ANGLE)
                problems.push_back(pw + ": no muzzle to fire from");
            for (const std::string& m : p.muzzleNames())
                if (!b->object()->FindChild(m)) problems.push_back(pw + ": no muzzle " + m);
            if (p.enemyBossBulletType() == BT::BULLET_TARGETING_GUIDELINE_ANGLE &&
                (p.enemyBossGuideBullet().empty() || muzzles == 0))
                problems.push_back(pw + ": an aiming-line pattern needs a timing record and muzzles");
            if (p.enemyBossBulletType() == BT::BULLET_FESTIVAL && !form.festival)
                problems.push_back(pw + ": festival bullets on a class that never hands out their pool");
            // The template name follows from the image type, so a missing bullet is reported here,
            // before any shot needs it.
            const std::string tpl = SC_Cell::ENEMY_BULLET_NAME(p.enemyBossBulletImageType());
            if (!qx::Resources::HasPrefab(tpl)) problems.push_back(pw + ": no bullet template " + tpl);
        }
    }
}
const prefabs::CheckRegistration kBossCheck(CheckBosses);

}  // namespace

// The template's "SC_Boss" node: the path, the figure, the phase conditions and the patterns,
// then the class's own mechanic.
void SC_Boss::ReadTemplate(const nlohmann::ordered_json& f, const std::string& who) {
    // Absent keys keep the current values, so a second read can override a few fields of a boss
    // already set up.
    NumberIn(f, "radiusX", radiusX_, 0, 1000, who);
    NumberIn(f, "radiusY", radiusY_, 0, 1000, who);
    NumberIn(f, "posY", posY_, -2000, 2000, who);
    NumberIn(f, "moveSpeedX", moveSpeedX_, 0, 20, who);
    NumberIn(f, "runningTime", runningTime_, -kLongest, kLongest, who);
    prefabs::Bool(f, "isLefe", isLefe_);
    prefabs::Bool(f, "hasSkeleton", hasSkeleton_);
    prefabs::Text(f, "AName_Idle", AName_Idle_);
    prefabs::Text(f, "AName_Beshot", AName_Beshot_);
    prefabs::Text(f, "AName_Attack1", AName_Attack1_);
    NumberIn(f, "figureSize", figureSize_, 10, 400, who);
    bodyColor_ = ReadColor(f, "bodyColor", bodyColor_);
    accentColor_ = ReadColor(f, "accentColor", accentColor_);
    // A list that is present replaces the old one whole; three conditions followed by a list of
    // one leave one. Position matters, because CheckPhase takes the entry at the phase's own
    // number.
    if (auto it = f.find("nextPhaseCondtion"); it != f.end() && it->is_array()) {
        nextPhaseCondtion_.clear();
        for (const Json& c : *it) {
            NextPhaseCondition n;
            if (!c.is_object()) continue;
            EnumIn(c, "nextContion", n.nextContion, {{0, 1}}, who);
            // One range covers both kinds of condition: a share of the hit points, such as 0.5, or
            // a time in seconds, such as 30.
            NumberIn(c, "value", n.value, 0, kLongest, who);
            nextPhaseCondtion_.push_back(n);
        }
    }
    if (auto it = f.find("enemyBossBulletList"); it != f.end() && it->is_array()) {
        enemyBossBulletList_.clear();
        for (const Json& p : *it) enemyBossBulletList_.push_back(ReadPattern(p, who));
    }
    // Comes last, so the class's own reader finds the common fields already filled in.
    ReadOwnFields(f, who);
}
