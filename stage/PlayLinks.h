// What the play field (stage/ and field/) asks of the run director above it (see
// engine/links.h): the post-clear chain, the revive offer and the result, the figures'
// rewards, the skill pick's end and the clear's effects. The director's state the field
// shares lives in PlayRunState.
#pragma once

#include <functional>
#include <tuple>

#include "engine/links.h"
#include "engine/routine.h"
#include "tables/DB_Skill.h"

class SC_Cell;

struct PlayLinks {
    // The post-clear chain (UIManagerPlay.StageClear); true: a monster stage was cleared.
    std::function<void(bool needTouchLock)> StageClear = [](bool) {};
    // The revive offer, and the light shown when a revive plays out.
    std::function<void()> ShowResurrectionOffer = [] {};
    std::function<void()> ShowRessurrectionLight = [] {};
    // The clear's shower of stars over the field.
    std::function<void()> ShowClearStarFalling = [] {};
    // The run is over (cleared or lost): the result and its way back.
    std::function<void(bool isAllClearStage)> ShowButton_GotoMain = [](bool) {};
    // The end of a skill pick of the given kind (UIManagerPlay.DismissStageClearPanel).
    std::function<void(DB_Skill::GetSkillType kind)> DismissStageClearPanel = [](DB_Skill::GetSkillType) {};
    // The figures' rewards: each waits, then opens its offer; the caller owns the routine.
    std::function<qx::Routine(SC_Cell* angel)> StageReward_Angel = [](SC_Cell*) { return NoRoutine(); };
    std::function<qx::Routine()> StageReward_Devel = [] { return NoRoutine(); };
    std::function<qx::Routine()> StageReward_BlackTrader = [] { return NoRoutine(); };
    // The exit lever's hit: the chapter's next stage (UIManagerPlay.GenerateNextStage); false
    // when none was loaded.
    std::function<bool(bool EXACT_STAGE, int STAGE_ORDER)> GenerateNextStage = [](bool, int) { return false; };
    // The controller tutorial overlay on its basic-operation page (the intro stage's end);
    // false when none opened.
    std::function<bool()> OpenControllerTutorial = [] { return false; };

    // A routine that ends at once (defined out of line: a coroutine in a header is one body
    // per translation unit, which some compilers' coverage builds cannot place).
    static qx::Routine NoRoutine();

    // The slots by name, for the start-up check that each is filled (engine/links.h).
    static constexpr auto Slots() {
        return std::tuple{
            qx::SlotOf{"PlayLinks::StageClear", &PlayLinks::StageClear},
            qx::SlotOf{"PlayLinks::ShowResurrectionOffer", &PlayLinks::ShowResurrectionOffer},
            qx::SlotOf{"PlayLinks::ShowRessurrectionLight", &PlayLinks::ShowRessurrectionLight},
            qx::SlotOf{"PlayLinks::ShowClearStarFalling", &PlayLinks::ShowClearStarFalling},
            qx::SlotOf{"PlayLinks::ShowButton_GotoMain", &PlayLinks::ShowButton_GotoMain},
            qx::SlotOf{"PlayLinks::DismissStageClearPanel", &PlayLinks::DismissStageClearPanel},
            qx::SlotOf{"PlayLinks::StageReward_Angel", &PlayLinks::StageReward_Angel},
            qx::SlotOf{"PlayLinks::StageReward_Devel", &PlayLinks::StageReward_Devel},
            qx::SlotOf{"PlayLinks::StageReward_BlackTrader", &PlayLinks::StageReward_BlackTrader},
            qx::SlotOf{"PlayLinks::GenerateNextStage", &PlayLinks::GenerateNextStage},
            qx::SlotOf{"PlayLinks::OpenControllerTutorial", &PlayLinks::OpenControllerTutorial}
        };
    }
};
