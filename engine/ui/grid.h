// Lays its children out in cells, rows first or columns first, optionally sorted by name.
#pragma once

#include <functional>

#include "engine/scene.h"

namespace qx {

class UIGrid : public Behaviour {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;  // 0: one line
    bool hideInactive = true;
    // Set to lay out at the next update; Reposition() does it now.
    bool repositionNow = false;
    std::function<void()> onReposition;

    void Reposition();
    void Start() override { Reposition(); }
    void Update() override {
        if (repositionNow) Reposition();
    }
};

}  // namespace qx
