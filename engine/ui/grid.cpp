/*
 * Gathers the children that count, sorts them if asked, turns each index into a line and a slot,
 * and calls onReposition once they are placed.
 */
#include "engine/ui/grid.h"

#include <algorithm>

namespace qx {

void UIGrid::Reposition() {
    repositionNow = false;
    std::vector<Object*> items;
    // A child on its way out (destroyed this frame) takes no place.
    for (Object* c : object()->children())
        if (!c->pendingDestroy() && (!hideInactive || c->activeSelf())) items.push_back(c);
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(items.begin(), items.end(), [](Object* a, Object* b) { return a->name() < b->name(); });
    for (size_t i = 0; i < items.size(); ++i) {
        int n = static_cast<int>(i);
        int line = maxPerLine > 0 ? n / maxPerLine : 0;
        int slot = maxPerLine > 0 ? n % maxPerLine : n;
        Vec2 p = arrangement == Arrangement::Horizontal ? Vec2{slot * cellWidth, -line * cellHeight}
                                                        : Vec2{line * cellWidth, -slot * cellHeight};
        items[i]->setLocalPosition(p);
    }
    if (onReposition) onReposition();
}

}  // namespace qx
