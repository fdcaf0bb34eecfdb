// The roster of boss classes: one row per class, in the order of `BossClass`, giving the form in
// which the one boss template runs it (which scheduler, what a queued pattern's period timer
// does, when the head of the queue is examined, how bullets are aimed and launched, how the
// phase check is gated, the path, the pools and the rage mark), the small touches of a class
// that need no code of its own (its entrance, its animator trigger, when an attack animation
// plays, the blocks it keeps), the component of a class with a mechanic of its own, and its
// figure. A row names only what differs from the template's row.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bosses/BossFigure.h"

namespace qx {
class Object;
}
class SC_Boss;

enum class BossClass {
    Base, New_001, New_002, New_003, New_004, New_009, New_010, New_011, New_012, New_013, New_014, New_015,
    New_016, B004, B005, B006, B007, B008, B009,
};

struct BossForm {
    enum class Version { Second, First, HandCoded };
    enum class Scheduler { Clone, ContainsBursts, Contains, First, FirstBursts, None };
    enum class Firing { T, O, M, None };
    enum class PerFrame { Template, Phases0To4, Own };
    enum class Path { P, New001, New002, New013, B004, B007, B008, B009, None };
    // When a launch plays its pattern's attack animation: always, only when the pattern names
    // one, or only when it is not the animation playing already.
    enum class AttackAnimation { Always, IfNamed, IfNotPlaying };
    // Animations queued at the start in place of the idle: `animation` after `delay` s, then
    // the idle after `idleDelay` s.
    struct Entrance {
        const char* animation = nullptr;
        float delay = 0.0f, idleDelay = 0.0f;
    };

    BossClass cls;
    const char* name;  // "Base", "New_001", ... "004": as the templates name the class
    Version version = Version::Second;
    Scheduler scheduler = Scheduler::Clone;
    bool timerZeroOnQueue = false;  // "0": the period timer restarts at 0; else it drops by the term
    bool headNextPass = false;      // the head is examined one pass after its pre-delay reached the term
    Firing firing = Firing::T;
    bool spacing = false;        // the j-th bullet waits j x (start delay + per-bullet delay)
    bool defaultAngles = false;  // 270, 264, 276 for muzzles without start angles
    bool festival = false;       // carriers keep 270 and get the festival pool, which ends with the boss
    PerFrame perFrame = PerFrame::Template;
    Path path = Path::P;
    float radiusX = 200.0f, radiusY = 70.0f, posY = 400.0f;
    int poolSize = 15;
    const char* bulletName = "Boss_Base_Bullet_";
    bool festivalPoolBuilt = false;
    bool rageMark = true;
    Entrance entrance{};
    bool animatorTrigger = false;  // every read of phases 1 to 4 sets the animator's "Active"
    AttackAnimation attackAnimation = AttackAnimation::Always;
    int revivalIndex = 0;  // the boss number of a stage whose dying plain blocks this class keeps
    // The component of a class with a mechanic of its own; null for the template itself.
    SC_Boss* (*make)(qx::Object*) = nullptr;
    bossfig::Figure figure{};
};

namespace bossforms {
const BossForm& Of(BossClass c);
std::optional<BossClass> FromName(std::string_view name);
// Every row, in roster order.
const BossForm* All(int& count);
}  // namespace bossforms

namespace bosses {
// The boss component for class `c` on `o` (an existing boss there is kept as it is).
SC_Boss* AddBoss(qx::Object* o, BossClass c);
// Whether class `c` has a component of its own (beyond SC_Boss).
bool HasOwnClass(BossClass c);
}  // namespace bosses
