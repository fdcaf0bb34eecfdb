#include "core/CoreLinks.h"

#include "profile/ItemSystem.h"

#include "engine/scene.h"
#include "tables/DB_BGM.h"
#include "tables/DB_Item.h"

namespace {
struct Slot {
    std::shared_ptr<CoreLinks> links;
};
}  // namespace

void CoreLinks::PlayRandomBGM() { DB_BGM::PlayRandomBGM(); }

std::string CoreLinks::ItemEtcIcon(int code) {
    auto* d = DB_Item::getItemEtc(code);
    return d ? d->itemIcon : "";
}

CoreLinks& CoreLinks::Of(qx::Scene& scene) {
    Slot& s = scene.State<Slot>();
    if (!s.links) s.links = std::make_shared<RecordingCoreLinks>();
    return *s.links;
}

void CoreLinks::Install(qx::Scene& scene, std::shared_ptr<CoreLinks> links) {
    scene.State<Slot>().links = std::move(links);
}
