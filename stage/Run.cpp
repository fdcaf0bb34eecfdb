/*
 * Answers questions about the current play by asking the bound objects at each call, so no copies
 * can go stale. With no controller or stats, the hero is null, coins are 0 and the level is 1.
 * RunRef reaches the run through the scene's PlayRunState service, and HandRun passes that
 * reference down an object tree.
 */
#include "stage/Run.h"

#include "field/SC_Ball.h"
#include "stage/PlayController.h"
#include "stage/PlayRunState.h"
#include "stage/SC_PlayData.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_Item.h"

SC_Player* Run::hero() const {
    PlayController* pc = controller_.get();
    return pc ? pc->scPlayer_01() : nullptr;
}

StageController* Run::stage() const { return director_->CurrentStage(); }

int Run::coins() const {
    const SC_PlayData* pd = stats_.get();
    if (!pd) return 0;
    // Every pick-up adds to the coin entries; the last one is the count shown.
    int n = 0;
    // Overwrites instead of summing: coin entries of 3 and then 7 give 7, not 10.
    for (const AcheiveItem& a : pd->playingAcheiveItemList)
        if (a.acheiveItemSubType == DB_Item::ITEM_TYPE_COIN) n = a.value;
    return n;
}

int Run::level() const {
    const SC_Player* h = hero();
    return h ? h->iPlayingLevel() : 1;
}

void Run::Bind(SC_PlayData* stats, PlayController* controller) {
    stats_ = stats;
    controller_ = controller;
}

void Run::BindBall(SC_Ball* ball) { ball_ = ball; }

// Keeps the bound stats, controller and ball; a new start does not unbind them.
void Run::Begin() {
    bossBar = {};
    ++begun_;
}

RunRef RunRef::Of(qx::Scene& scene) {
    RunRef r;
    PlayRunState* owner = scene.service<PlayRunState>();
    r.owner_ = owner;
    r.run_ = owner ? &owner->run() : nullptr;
    return r;
}

SC_Player* RunRef::hero() const {
    const Run* r = get();
    return r ? r->hero() : nullptr;
}

StageController* RunRef::stage() const {
    const Run* r = get();
    return r ? r->stage() : nullptr;
}

PlayRunState* RunRef::state() const { return owner_.get(); }

const Run::Tuning& RunRef::tuning() const {
    // Static because a reference to it is returned and must outlive the call.
    static const Run::Tuning kDefaults;
    const Run* r = get();
    return r ? r->tuning : kDefaults;
}

namespace prefabs {

namespace {
void HandRunTo(const RunRef& run, qx::Object* o) {
    // Binds an object's own behaviours before its children's, skipping those that are not
    // RunBound.
    for (const auto& b : o->behaviours())
        if (auto* bound = dynamic_cast<RunBound*>(b.get())) bound->bindRun(run);
    for (qx::Object* child : o->children()) HandRunTo(run, child);
}
}  // namespace

void HandRun(qx::Scene& scene, qx::Object* root) {
    if (!root) return;
    const RunRef run = RunRef::Of(scene);
    if (run) HandRunTo(run, root);
}

}  // namespace prefabs
