/*
 * Turns a trigger contact into a hit on a cell, then plays the element's effect at the orb's
 * place. A contact counts only if the touched object has the hitable tag and its parent is a cell.
 * The registered reader sets the type from the template and adds a body where there is none.
 */
#include "field/SC_Orb.h"

#include <string>

#include "core/SC_EffectController.h"
#include "core/UNIT.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "field/SC_Cell.h"
#include "stage/PrefabReaders.h"

void SC_Orb::OnTriggerEnter(qx::Collider& other) {
    qx::Object* o = other.object();
    if (o->tag != UNIT::TAG_HITABLE) return;
    // A cell's hit colliders are its children.
    qx::Object* parent = o->parent();
    SC_Cell* cell = parent ? parent->GetComponent<SC_Cell>() : nullptr;
    if (!cell) return;
    cell->Hit_Orb(this);
    // The hit is already dealt here, so it counts even when there is no effect controller.
    if (SC_EffectController* fx = SC_EffectController::Ins()) {
        const qx::Vec2 here = object()->position();
        switch (orbType_) {
            case ORB_TYPE::ORB_FIRE: fx->SpawnEffect_Hit_Fire(here, 1.0f); break;
            case ORB_TYPE::ORB_ICE: fx->SpawnEffect_Hit_Ice(here, 1.0f); break;
            case ORB_TYPE::ORB_LIGHTNING: fx->SpawnEffect_Hit_Lightning(here, 1.0f); break;
            case ORB_TYPE::ORB_POISON: fx->SpawnEffect_Hit_Poison(here, 1.0f); break;
        }
    }
}

namespace {
const prefabs::ComponentRegistration kOrbReader("SC_Orb", [](qx::Object* o, const prefabs::Json& f) {
    auto* orb = prefabs::GetOrAdd<SC_Orb>(o);
    int type = static_cast<int>(orb->orbType());
    prefabs::Num(f, "orbType", type);
    // Checked before the cast, since ORB_TYPE names 0 to 3 only: 4 logs a warning and the type
    // stays.
    if (type >= 0 && type <= 3) orb->SetType(static_cast<SC_Orb::ORB_TYPE>(type));
    else qx::log::Warning("[ Prefabs ] " + o->name() + ": orbType " + std::to_string(type) + " is not an element, left as it was");
    // The orb meets the cells' static hit colliders through its trigger, which needs a body.
    if (!o->GetComponent<qx::Rigidbody2D>()) o->AddComponent<qx::Rigidbody2D>()->setBodyType(qx::BodyType::Kinematic);
});
}  // namespace
