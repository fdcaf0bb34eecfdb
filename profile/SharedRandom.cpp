/*
 * Seeds the generator held in the current scene's state from the platform ticks, once on first use
 * and again on each reseed call.
 */
#include "profile/SharedRandom.h"

#include "engine/platform/platform.h"
#include "engine/scene.h"

namespace {
struct SharedRandomState {
    qx::Random random;
    bool seeded = false;
};
int32_t Ticks() {
    auto& ticks = qx::Platform::Ins().ticks;
    return ticks ? ticks->Milliseconds() : 0;
}
}  // namespace

qx::Random& SharedRandom() {
    auto& s = qx::Scene::Get().State<SharedRandomState>();
    if (!s.seeded) {
        s.random.Seed(Ticks());
        s.seeded = true;
    }
    return s.random;
}

void ReseedSharedRandomFromTicks() {
    auto& s = qx::Scene::Get().State<SharedRandomState>();
    s.random.Seed(Ticks());
    // Marked here too, so a first SharedRandom call made later does not seed over this one.
    s.seeded = true;
}
