/*
 * Chooses the parent panel for pool bullets and records each bullet in a keeper component on the
 * run's state object, which destroys the surviving ones when it is destroyed itself.
 */
#include "field/BulletPools.h"

#include "core/SCGlobal.h"
#include "stage/PlayRunState.h"

qx::Object* BulletPools::EnemyPanel(const RunRef& run) {
    if (SCGlobal* g = SCGlobal::Ins())
        if (qx::Object* p = g->enemyBulletPanel()) return p;
    if (PlayRunState* ui = run.state()) return ui->PlayPanel();
    return nullptr;
}

void BulletPools::Keep(const RunRef& run, qx::Object* bullet) {
    PlayRunState* ui = run.state();
    if (!ui || !bullet) return;
    BulletPools* keeper = ui->object()->GetComponent<BulletPools>();
    // The keeper is added with the first bullet, and later calls find the same one.
    if (!keeper) keeper = ui->object()->AddComponent<BulletPools>();
    // Drop handles of bullets already gone, so a long run does not grow the list.
    if (keeper->kept_.size() >= 256 && keeper->kept_.size() % 256 == 0)
        std::erase_if(keeper->kept_, [](const qx::ObjRef& r) { return !r.get(); });
    keeper->kept_.emplace_back(bullet);
}

void BulletPools::OnDestroy() {
    for (qx::ObjRef& r : kept_)
        if (qx::Object* o = r.get()) scene().Destroy(o);
    kept_.clear();
}
