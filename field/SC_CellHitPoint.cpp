/*
 * Passes the hits of a collider on to the cell bound with SetCell. A ball's hit hands over the
 * ball and its damage rate and returns the cell's answer; the fixed-damage forms send no ball and
 * a rate of 1, and do nothing without a cell.
 */
#include "field/SC_CellHitPoint.h"

#include "core/UNIT.h"
#include "engine/log.h"
#include "field/SC_Cell.h"

void SC_CellHitPoint::SetCell(SC_Cell* scCell) {
    mySC_Cell_.reset(scCell);
    object()->tag = UNIT::TAG_HITABLE;
}

int SC_CellHitPoint::Hit_Ball(SC_Ball* ball, float damageRate) {
    SC_Cell* cell = mySC_Cell_.get();
    if (!cell) {
        qx::log::Error("[ SC CellHitPoint ] ball hit on a collider without a cell: " + object()->name());
        return SC_Cell::STATE_ALIVE;
    }
    return cell->Hit_Ball(ball, false, 0, damageRate);
}

void SC_CellHitPoint::Hit_Ball(int damage, bool /*fakeValue*/) {
    if (SC_Cell* cell = mySC_Cell_.get()) cell->Hit_Ball(nullptr, true, damage, 1.0f);
}

qx::Routine SC_CellHitPoint::Hit_Ball_Delayed(int damage) {
    // The routine may run on another object than this collider, so hold a handle to it.
    qx::Ref<SC_CellHitPoint> self(this);
    // Collider and cell are looked up only after the wait, as either may be gone by then.
    co_await qx::WaitSeconds(0.1f);
    if (SC_CellHitPoint* hp = self.get())
        if (SC_Cell* cell = hp->GetCell(); cell && !cell->isDead()) cell->Hit_Ball(nullptr, true, damage, 1.0f);
    co_await qx::NextFrame();
}
