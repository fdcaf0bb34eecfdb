// What the tables ask of the folders above them (see engine/links.h): the run the skill table
// works on. Where there is no run (nothing started one, or its run stats are gone) the slots
// say so and do nothing.
#pragma once

#include <functional>
#include <tuple>

#include "engine/links.h"
#include "tables/DB_Skill.h"

struct TablesLinks {
    // Whether a run is being played, and its state for the offer lists.
    std::function<bool()> HasRun = [] { return false; };
    std::function<DB_Skill::RunState()> SkillRunState = [] { return DB_Skill::RunState{}; };
    // Applies one skill's effect to the run; the end of a pick of a kind; the run's save.
    std::function<void(DB_Skill::Operation op)> ApplySkill = [](DB_Skill::Operation) {};
    std::function<void(DB_Skill::GetSkillType type)> EndSkillUp = [](DB_Skill::GetSkillType) {};
    std::function<void(bool isStageSave)> SavePlayingData = [](bool) {};

    // The slots by name, for the start-up check that each is filled (engine/links.h).
    static constexpr auto Slots() {
        return std::tuple{
            qx::SlotOf{"TablesLinks::HasRun", &TablesLinks::HasRun},
            qx::SlotOf{"TablesLinks::SkillRunState", &TablesLinks::SkillRunState},
            qx::SlotOf{"TablesLinks::ApplySkill", &TablesLinks::ApplySkill},
            qx::SlotOf{"TablesLinks::EndSkillUp", &TablesLinks::EndSkillUp},
            qx::SlotOf{"TablesLinks::SavePlayingData", &TablesLinks::SavePlayingData}
        };
    }
};
