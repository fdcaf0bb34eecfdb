// The frame loop: steps the scene until the frames run out, the window closes, a replay parts
// from its record or a whole run of a chapter has ended; keeps the seeded clocks with the
// frames, draws (in the window every frame, headless the last for a screenshot) and paces a
// window to 60 frames a second.
#pragma once

#include <memory>
#include <string>

#include "app/app.h"

class SC_EquipmentItem;

namespace qx::app {

struct Session;
class RecordAndReplay;

struct LoopEnd {
    long frames = 0;  // the frames played
    // A whole run of a chapter with the bot (headless, no frame count, no replay), which ends
    // a little after its result shows; its result and clears as it ended.
    bool wholeRun = false;
    std::string runOutcome;
    int runCleared = -1;
    // A screenshot that was asked for and not written fails the run, so a script sees it.
    bool screenshotTried = false, screenshotWritten = false;
    // The pet the bot lent itself, taken back at the end.
    std::shared_ptr<SC_EquipmentItem> lentPet;
};

LoopEnd PlayFrames(const Options& o, Session& session, RecordAndReplay& records);

}  // namespace qx::app
