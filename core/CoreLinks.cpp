#include "core/CoreLinks.h"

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
    switch (code) {
    case DB_Item::ITEM_TYPE_COIN: return "icon_coin";
    case DB_Item::ITEM_TYPE_GEM: return "icon_gem";
    case DB_Item::ITEM_TYPE_SILVER_KEY: return "icon_silver_key";
    case DB_Item::ITEM_TYPE_GOLD_KEY: return "icon_gold_key";
    default: return "";
    }
}

CoreLinks& CoreLinks::Of(qx::Scene& scene) {
    Slot& s = scene.State<Slot>();
    if (!s.links) s.links = std::make_shared<RecordingCoreLinks>();
    return *s.links;
}

void CoreLinks::Install(qx::Scene& scene, std::shared_ptr<CoreLinks> links) {
    scene.State<Slot>().links = std::move(links);
}
