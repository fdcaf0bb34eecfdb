// The roster of boss classes as data: each class is the one boss template run in the form its
// row gives (which scheduler, what a queued pattern's period timer does, when the head of the
// queue is examined, how bullets are aimed and launched, how the phase check is gated, the
// path, the pools and the rage mark). Classes with a mechanic of their own add it on top of
// the template (SC_Boss's hooks); their rows say whether that mechanic is built.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

    BossClass cls;
    const char* name;  // "Base", "New_001", ... "004": as the templates name the class
    Version version;
    Scheduler scheduler;
    bool timerZeroOnQueue;  // "0": the period timer restarts at 0; else it drops by the term
    bool headNextPass;      // the head is examined one pass after its pre-delay reached the term
    Firing firing;
    bool spacing;        // the j-th bullet waits j x (start delay + per-bullet delay)
    bool defaultAngles;  // New_002: 270, 264, 276 for muzzles without start angles
    bool festival;       // New_015: carriers keep 270 and get the festival pool
    PerFrame perFrame;
    Path path;
    float radiusX, radiusY, posY;
    int poolSize;
    const char* bulletName;
    bool festivalPoolBuilt;
    bool rageMark;
    // Whether the class's own mechanic exists yet; a class whose mechanic is still to come
    // fights as its template form until it does.
    bool mechanicBuilt;
};

namespace bossforms {
const BossForm& Of(BossClass c);
std::optional<BossClass> FromName(std::string_view name);
// Every row, in roster order.
const BossForm* All(int& count);
}  // namespace bossforms
