// What the field's cells ask of the bosses above them (see engine/links.h).
#pragma once

#include <functional>
#include <tuple>

#include "engine/links.h"
#include "engine/scene.h"

struct FieldLinks {
    // A plain block (index 3 to 6) dying on a boss stage whose boss keeps dead blocks
    // (bossNumbering 100100 or 10310) hands its object to that boss.
    std::function<void(qx::Object* cell, int bossNumbering)> SaveCellObj = [](qx::Object*, int) {};

    // The slots by name, for the start-up check that each is filled (engine/links.h).
    static constexpr auto Slots() {
        return std::tuple{
            qx::SlotOf{"FieldLinks::SaveCellObj", &FieldLinks::SaveCellObj}
        };
    }
};
