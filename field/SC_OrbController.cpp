#include "field/SC_OrbController.h"

#include "engine/log.h"
#include "field/SC_Orb.h"
#include "stage/PrefabReaders.h"

void SC_OrbController::Awake() { Bind(); }

void SC_OrbController::Bind() {
    if (!arObjOrb_.empty()) return;
    for (const std::string& name : orbNames_) {
        qx::Object* pivot = object()->FindChild(name);
        if (!pivot) qx::log::Error("[ SC_OrbController ] " + object()->name() + ": no orb named " + name);
        arObjOrb_.emplace_back(pivot);
        arOrb_.emplace_back(pivot ? pivot->GetComponentInChildren<SC_Orb>(true) : nullptr);
    }
}

void SC_OrbController::LateUpdate() {
    // A ring without a lit orb shows nothing; lighting one puts the ring in place at once.
    if (iOnOrbsCnt_ == 0) return;
    Follow();
    if (turnSpeed_ != 0.0f) {
        float r = object()->localRotation() + turnSpeed_ * scene().clock().deltaTime();
        if (r >= 360.0f) r -= 360.0f;
        else if (r < 0.0f) r += 360.0f;
        object()->setLocalRotation(r);
    }
}

void SC_OrbController::Follow() {
    // After the ball's own step (the ring is made after the ball), so it sits on the ball's
    // place of this frame.
    if (qx::Object* m = masterObject_.get()) object()->setPosition(m->position());
}

void SC_OrbController::DoReset_FirstStart() {
    Bind();
    iOnOrbsCnt_ = 0;
    iLenOrbs_ = static_cast<int>(arOrb_.size());
    for (qx::ObjRef& o : arObjOrb_)
        if (qx::Object* x = o.get()) x->SetActive(false);
}

void SC_OrbController::On_Orb(int TYPE) {
    Bind();
    if (TYPE < 0 || TYPE >= static_cast<int>(arObjOrb_.size())) return;
    qx::Object* orb = arObjOrb_[static_cast<size_t>(TYPE)].get();
    if (!orb || orb->activeSelf()) return;
    ++iOnOrbsCnt_;
    orb->SetActive(true);
    Follow();
    // In index order, not learning order; the slot is a whole number of degrees.
    const int step = 360 / iOnOrbsCnt_;
    int b = 0;
    for (qx::ObjRef& ref : arObjOrb_) {
        qx::Object* o = ref.get();
        if (!o || !o->activeSelf()) continue;
        o->setLocalRotation(static_cast<float>(b * step));
        ++b;
    }
}

namespace {
const prefabs::ComponentRegistration kRingReader("SC_OrbController", [](qx::Object* o, const prefabs::Json& f) {
    auto* ring = prefabs::GetOrAdd<SC_OrbController>(o);
    float speed = ring->turnSpeed();
    prefabs::Num(f, "turnSpeed", speed);
    ring->SetTurnSpeed(speed);
    if (auto it = f.find("orbs"); it != f.end() && it->is_array()) {
        std::vector<std::string> names;
        for (const prefabs::Json& n : *it)
            if (n.is_string()) names.push_back(n.get<std::string>());
        ring->SetOrbNames(std::move(names));
    }
});

// A ring names four orbs, fire to poison, each with its orb component of that type.
const prefabs::CheckRegistration kRingCheck([](const std::string& path, qx::Object* root,
                                               std::vector<std::string>& problems) {
    for (SC_OrbController* ring : root->GetComponentsInChildren<SC_OrbController>(true)) {
        const std::string who = path + " / " + ring->object()->name();
        if (ring->orbNames().size() != 4) problems.push_back(who + ": a ring of " + std::to_string(ring->orbNames().size()) + " orbs, not 4");
        for (size_t i = 0; i < ring->orbNames().size(); ++i) {
            qx::Object* pivot = ring->object()->FindChild(ring->orbNames()[i]);
            SC_Orb* orb = pivot ? pivot->GetComponentInChildren<SC_Orb>(true) : nullptr;
            if (!orb) problems.push_back(who + ": no orb under " + ring->orbNames()[i]);
            else if (static_cast<size_t>(orb->orbType()) != i) problems.push_back(who + ": orb " + ring->orbNames()[i] + " of the wrong type");
        }
    }
});
}  // namespace
