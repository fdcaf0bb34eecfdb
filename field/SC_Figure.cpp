#include "field/SC_Figure.h"

#include <string>
#include <vector>

#include "engine/links.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "field/FieldLabel.h"
#include "stage/PlayController.h"
#include "stage/PlayLinks.h"
#include "stage/PrefabLoader.h"
#include "stage/PrefabReaders.h"
#include "stage/SC_Player.h"
#include "texts/TD.h"

using EI = DB_Enemy::EnemyIndex;

bool SC_Figure::IsFigure(EI index) {
    return index == EI::TYPE_ANGEL || index == EI::TYPE_DEVIL || index == EI::TYPE_BLACK_MERCHANT;
}

void SC_Figure::Start() {
    SC_Cell::Start();
    if (!Label_Move_) Label_Move_ = object()->GetComponentInChildren<FieldLabel>(true);
    if (FieldLabel* l = Label_Move_.get())
        if (TD* td = TD::Ins()) l->text = td->MOVE;
}

int SC_Figure::Hit_Ball(SC_Ball* /*ball*/, bool /*isFixedDamage*/, int /*fixedDamage*/, float /*damageRate*/) {
    CheckAngleDevilSpecial();
    return STATE_ALIVE;
}

void SC_Figure::Hit_Bullet(SC_Bullet* /*bullet*/) { CheckAngleDevilSpecial(); }

int SC_Figure::SubDamage(int /*damage*/, int /*cellHitPoint*/, bool /*isCritical*/, bool /*isIntantKill*/) {
    CheckAngleDevilSpecial();
    return STATE_ALIVE;
}

void SC_Figure::CheckAngleDevilSpecial() {
    if (!isHitable_ || !IsFigure(enemyIndex_)) return;
    isHitable_ = false;
    isCalled_ = true;
    PlayController* pc = run(scene()).controller();
    SC_Player* hero = pc ? pc->scPlayer_01() : nullptr;
    // The balls go, the pets stop and the launcher is disarmed: the stage is the figure's now.
    if (hero) hero->Ball_Disable();
    // Its authored wandering would fight the descent.
    StopMovement();
    if (!Label_Move_) Label_Move_ = object()->GetComponentInChildren<FieldLabel>(true);
    // The caption asks the hero to come.
    if (FieldLabel* l = Label_Move_.get()) l->object()->SetActive(true);
    qx::Object* o = object();
    const float y = (hero ? hero->object()->localPosition().y : o->localPosition().y) + 93.6f;
    qx::Tween::MoveLocal(o, {o->localPosition().x, y}, 1.0f).SetEase(qx::Ease::OutBounce);
}

void SC_Figure::TouchAngeDelvilSpecial() {
    if (isLeaving_) return;
    isLeaving_ = true;
    qx::Object* o = object();
    qx::Tween::KillAll(o);
    qx::Tween::MoveLocal(o, {o->localPosition().x, 1400.0f}, 1.0f).SetEase(qx::Ease::OutBounce);
    // The stage ends as the figure narrows, while it is still flying up: the angel's stage
    // counts as cleared, the devil's and the merchant's do not.
    const bool angel = enemyIndex_ == EI::TYPE_ANGEL;
    qx::Ref<SC_Figure> self(this);
    qx::Tween::Scale(o, {0.3f, 1.0f}, 0.3f).SetEase(qx::Ease::Linear).OnComplete([self, angel] {
        if (SC_Figure* f = self.get()) qx::Links<PlayLinks>(f->scene()).StageClear(angel);
    });
    if (FieldLabel* l = Label_Move_.get()) l->object()->SetActive(false);
    skeletonColor_ = {1.0f, 1.0f, 1.0f, 0.9f};
    for (SC_Sprite* s : o->GetComponentsInChildren<SC_Sprite>(true)) s->color.a = 0.9f;
}

void SC_Figure::Digest(uint64_t& h) const {
    SC_Cell::Digest(h);
    qx::DigestValue(h, isCalled_);
    qx::DigestValue(h, isLeaving_);
}

namespace {

// "SC_Figure": {} on a cell template makes it a figure; its SC_Cell fields follow as for any
// cell (list SC_Figure first, so they land on the figure).
const prefabs::ComponentRegistration kReader("SC_Figure", [](qx::Object* o, const prefabs::Json&) {
    if (!o->GetComponent<SC_Figure>()) {
        if (o->GetComponent<SC_Cell>()) qx::log::Warning("[ Prefabs ] " + o->name() + ": SC_Figure must come before SC_Cell");
        else o->AddComponent<SC_Figure>();
    }
});

// A figure's index belongs on a figure of the kind NPC, and a figure shows its move caption.
const prefabs::CheckRegistration kCheck([](const std::string& path, qx::Object* root, std::vector<std::string>& problems) {
    for (SC_Cell* cell : root->GetComponentsInChildren<SC_Cell>(true)) {
        const std::string who = path + " / " + cell->object()->name();
        auto* figure = dynamic_cast<SC_Figure*>(cell);
        if (SC_Figure::IsFigure(cell->enemyIndex()) && cell->enemyType() == DB_Enemy::EnemyType::NPC && !figure)
            problems.push_back(who + ": a figure's index on a plain cell (SC_Figure missing)");
        if (!figure) continue;
        if (cell->enemyType() != DB_Enemy::EnemyType::NPC || !SC_Figure::IsFigure(cell->enemyIndex()))
            problems.push_back(who + ": a figure must be of the kind NPC with the angel, devil or merchant index");
        if (!cell->object()->GetComponentInChildren<FieldLabel>(true)) problems.push_back(who + ": a figure without its move label");
        if (cell->isFireableEnemy()) problems.push_back(who + ": a figure never fires");
    }
});

}  // namespace
