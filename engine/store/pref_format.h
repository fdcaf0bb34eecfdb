// The form of what a preference file holds, as a version number with the steps that carry
// an older save forward. A save records the version it was written in, under a key of the
// plain namespace; a save without one is version 1. A save of a newer version than the
// game knows is read and never written.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qx {

class PrefDatabase;

struct PrefFormat {
    std::string versionKey;  // in the plain namespace
    int current = 1;
    // steps[v - 1] carries a save of version v to version v + 1, working on the store in
    // memory; false (with a reason) when it cannot. There are current - 1 of them.
    using Step = std::function<bool(PrefDatabase&, std::string& why)>;
    std::vector<Step> steps;
};

struct FormatOutcome {
    enum class Kind { Current, CarriedForward, Newer, NotCarriedForward };
    Kind kind = Kind::Current;
    int stored = 1;   // the version the save was in
    int current = 1;  // the version this game writes
    std::string why;  // for NotCarriedForward
};

// Runs at load, before the game reads the store: brings an older save up to the current
// version step by step and commits the steps and the new version together, so a save is
// either wholly carried forward or left as it was. A save with no version gets the current
// one with the next commit. A newer save, or one a step failed on, makes the store read-only.
FormatOutcome ApplyFormat(PrefDatabase& db, const PrefFormat& format);

}  // namespace qx
