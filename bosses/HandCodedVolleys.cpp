/*
 * Stocks a hand-coded boss's bullet pool: each bullet is armed once and left inactive, ready to be
 * fired in turn.
 */
#include "bosses/HandCodedVolleys.h"

#include "engine/resources.h"
#include "field/BulletPools.h"

namespace bosses {

void FillPlainBulletPool(qx::Scene& scene, const RunRef& run, int count, std::vector<qx::Ref<SC_Bullet>>& pool) {
    qx::Object* panel = BulletPools::EnemyPanel(run);
    for (int k = 0; k < count; ++k) {
        qx::Object* o = qx::Resources::Instantiate("Prefabs/Bullet/Bullet_Enemy_001", panel);
        SC_Bullet* b = o ? o->GetComponent<SC_Bullet>() : nullptr;
        if (!b) {
            // An instance without the component would otherwise stay behind in the scene.
            if (o) scene.Destroy(o);
            break;
        }
        o->setLocalScale(1.0f);
        b->ArmAs(SC_Bullet::TYPE_BULLET_ENEMY);
        o->SetActive(false);
        pool.emplace_back(b);
    }
}

}  // namespace bosses
