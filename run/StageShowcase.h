// Puts one named stage template of a chapter on a bot's run, with that chapter's look: the
// stage PNGs and the per-chapter stage benchmark play a chosen late stage of each chapter this
// way, without playing the whole chapter up to it.
#pragma once

#include <string>

class BotSession;
class StageController;

namespace showcase {

// Replaces the run's live stage with `stagePath` as stage `stageNumber` of chapter index
// `chapter` (the cells take that chapter's and stage's hit points), and puts the chapter's
// background on the field. Null when the template or the background does not build.
StageController* PlayStage(BotSession& run, int chapter, const std::string& stagePath, int stageNumber);

// A late ordinary stage of each openable chapter index (0 to 7), with its stage number.
struct LateStage {
    int chapter;
    const char* path;
    int stageNumber;
};
const LateStage* LateStages(int& count);

}  // namespace showcase
