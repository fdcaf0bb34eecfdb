/*
 * Caches the run director, either handed over or looked up in the scene, and reaches the run's
 * pieces through it; each accessor returns null when there is no director.
 */
#include "run/DirectorBound.h"

#include "run/UIManagerPlay.h"

void DirectorBound::bindDirector(UIManagerPlay* director) { director_ = director; }

UIManagerPlay* DirectorBound::director(qx::Scene& scene) const {
    // A failed lookup is not remembered, so the next call asks the scene again.
    if (!director_) director_ = scene.service<UIManagerPlay>();
    return director_.get();
}

PlayController* DirectorBound::runController(qx::Scene& scene) const {
    UIManagerPlay* d = director(scene);
    return d ? d->run().controller() : nullptr;
}

SC_PlayData* DirectorBound::runStats(qx::Scene& scene) const {
    UIManagerPlay* d = director(scene);
    return d ? d->run().stats() : nullptr;
}

SC_Player* DirectorBound::runHero(qx::Scene& scene) const {
    UIManagerPlay* d = director(scene);
    return d ? d->run().hero() : nullptr;
}
