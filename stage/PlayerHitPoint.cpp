/*
 * Sorts what the hero's trigger touches by tag: a drop is collected, and a hitable cell that turns
 * out to be a figure pays its stage reward. For a figure, the reward is first marked as taken in
 * the shared run state, then the figure is sent off, and last the matching PlayLinks routine
 * starts on this behaviour, with a sound.
 */
#include "stage/PlayerHitPoint.h"

#include "core/UNIT.h"
#include "engine/physics/collider.h"
#include "field/FieldServices.h"
#include "field/SC_Cell.h"
#include "field/SC_CellHitPoint.h"
#include "field/SC_Figure.h"
#include "engine/links.h"
#include "stage/PlayLinks.h"
#include "stage/PlayRunState.h"
#include "stage/SC_ItemDrop.h"
#include "tables/DB_Enemy.h"

void PlayerHitPoint::Start() { object()->tag = UNIT::TAG_PLAYER_HIT_POINT; }

void PlayerHitPoint::OnTriggerEnter(qx::Collider& other) {
    qx::Object* o = other.object();
    if (o->tag == UNIT::TAG_ITEM_DROP) {
        // The tagged collider may sit on a child, so the drop is looked up through the parents.
        if (auto* drop = o->GetComponentInParent<SC_ItemDrop>()) drop->ItemGot();
    }
    if (o->tag != UNIT::TAG_HITABLE) return;
    auto* hp = o->GetComponent<SC_CellHitPoint>();
    SC_Cell* cell = hp ? hp->GetCell() : nullptr;
    auto* ui = run(scene()).state();
    // Leaving before TakeStageReward keeps the reward unspent when there is no cell or run state.
    if (!cell || !ui) return;
    using EI = DB_Enemy::EnemyIndex;
    using Reward = PlayRunState::StageReward;
    Reward reward;
    switch (cell->enemyIndex()) {
        case EI::TYPE_ANGEL: reward = Reward::ANGEL; break;
        case EI::TYPE_DEVIL: reward = Reward::DEVIL; break;
        case EI::TYPE_BLACK_MERCHANT: reward = Reward::DARK_MERCHANT; break;
        default: return;  // blocks and monsters: touching them costs nothing
    }
    // Each figure gives its reward once per stage.
    if (!ui->TakeStageReward(reward)) return;
    // The figure leaves first; its exit ends the stage while the reward routine waits.
    if (auto* figure = dynamic_cast<SC_Figure*>(cell)) figure->TouchAngeDelvilSpecial();
    // The cell is read again here, so TouchAngeDelvilSpecial must not destroy it at once.
    switch (cell->enemyIndex()) {
        case EI::TYPE_ANGEL:
            StartRoutine(qx::Links<PlayLinks>(scene()).StageReward_Angel(cell));
            field::PlaySound("Win/points_ticker_bonus_score_reward_jingle_04", 1.5f);
            break;
        case EI::TYPE_DEVIL:
            StartRoutine(qx::Links<PlayLinks>(scene()).StageReward_Devel());
            field::PlaySound("Win/points_ticker_bonus_score_reward_jingle_04", 1.5f);
            break;
        // Only the black merchant is left, as the first switch returned for other kinds.
        default:
            StartRoutine(qx::Links<PlayLinks>(scene()).StageReward_BlackTrader());
            field::PlaySound("Stage/Achievement/sound_level_complete", 1.0f);
            break;
    }
}
