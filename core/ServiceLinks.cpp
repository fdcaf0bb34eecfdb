/*
 * Keeps one ServiceLinks per scene in the scene's state; Of creates the recording one on first
 * use, and Install replaces the current one.
 */
#include "core/ServiceLinks.h"

#include "engine/scene.h"

namespace {
struct Slot {
    std::shared_ptr<ServiceLinks> links;
};
}  // namespace

ServiceLinks& ServiceLinks::Of(qx::Scene& scene) {
    Slot& s = scene.State<Slot>();
    if (!s.links) s.links = std::make_shared<RecordingServiceLinks>();
    return *s.links;
}

void ServiceLinks::Install(qx::Scene& scene, std::shared_ptr<ServiceLinks> links) {
    scene.State<Slot>().links = std::move(links);
}
