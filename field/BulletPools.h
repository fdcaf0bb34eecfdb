// Where the cells' bullet pools live and when they go: under the enemy-bullet panel, kept
// past their cell's death (bullets in flight finish their flight), and taken down with the
// run's director when the player leaves the run.
#pragma once

#include <vector>

#include "engine/scene.h"
#include "stage/Run.h"

class BulletPools : public qx::Behaviour {
public:
    // The parent for a new pool bullet: the enemy-bullet panel, else the run's play panel.
    static qx::Object* EnemyPanel(const RunRef& run);
    // Makes the bullet one of the run's pooled objects (kept by its director; none outside a run).
    static void Keep(const RunRef& run, qx::Object* bullet);
    void OnDestroy() override;
    size_t kept() const { return kept_.size(); }

private:
    std::vector<qx::ObjRef> kept_;
};
