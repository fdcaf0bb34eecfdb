// Puts one named stage template of a chapter on a bot's run, with that chapter's look, and
// holds the shared list of play scenarios: the benchmarks of the real path (the game's step
// and the drawn frames), the stage PNGs and the tests that draw stages all take their stages
// and their heroes from this one table.
#pragma once

#include <memory>
#include <string>
#include <vector>

class BotSession;
class DB_PlayerGameData;
class StageController;

namespace showcase {

// Replaces the run's live stage with `stagePath` as stage `stageNumber` of chapter index
// `chapter` (the cells take that chapter's and stage's hit points), and puts the chapter's
// background on the field. Null when the template or the background does not build.
StageController* PlayStage(BotSession& run, int chapter, const std::string& stagePath, int stageNumber);

// What the hero brings to a run: the account level, the talents learnt (a total, learnt in
// the game's own order) and one grade and upgrade level for every worn item (the weapon, the
// armour, both accessories, the smart watch, the star ball and both pets). A grade of 0 wears
// the new player's kit instead: the starter racket only, the bot lending its pet.
struct HeroKit {
    const char* name;
    int userLevel;
    int talentTotal;
    int grade;    // 1 to 6; 0: the starter kit
    int upgrade;  // the items' upgrade level, held to the grade's maximum
};

// The kit of a player who has reached chapter index `chapter` (0 to 7), as the preset the
// benchmarks play with. Chapter index 0 is a new player's: level 1, no talent, the starter
// racket. From chapter index 1 on, each chapter adds four account levels and eight talents,
// every second chapter a grade, and five upgrade levels:
//   index  level  talents  grade  upgrade
//     1      8      10       2      15
//     2     12      18       2      20
//     3     16      26       3      25
//     4     20      34       3      30
//     5     24      42       4      35
//     6     28      50       4      40
//     7     32      58       5      45
HeroKit KitForChapter(int chapter);

// Writes the kit into the profile: the level and the talents, then the items, each worn in
// its slot (whatever was owned before is taken out of the inventory). The starter kit changes
// nothing.
void ApplyKit(DB_PlayerGameData& profile, const HeroKit& kit);

// One play scenario. A run (stagePath null) is the chapter played from its start room as
// `--autoplay` plays it, up to the chapter's end or the run's; a late stage puts the named
// template on a fresh run as stage `stageNumber` (see PlayStage) and plays it until it is
// cleared. Both wear `kit`.
struct Scenario {
    std::string name;  // "c3-run", "c3-late"
    int chapter;
    const char* stagePath;
    int stageNumber;
    HeroKit kit;
    bool late() const { return stagePath != nullptr; }
};

// Every openable chapter index (0 to 7): its whole run, then a late ordinary stage of it,
// each with the chapter's kit.
const std::vector<Scenario>& Scenarios();
// The late stages of Scenarios(), in chapter order.
std::vector<const Scenario*> LateScenarios();

// The same late stages as chapter, template and stage number, for callers that bring their
// own hero.
struct LateStage {
    int chapter;
    const char* path;
    int stageNumber;
};
const LateStage* LateStages(int& count);

// A fresh bot session for a scenario in `dataDir`, its kit applied before the run starts; a
// late stage is put on the run once its start room has led to the first stage. Null, with a log line,
// when the late stage does not load.
std::unique_ptr<BotSession> StartScenario(const Scenario& s, const std::string& dataDir, int seed);

}  // namespace showcase
