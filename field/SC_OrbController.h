// The ring of elemental orbs around a star ball. The ball shows and hides the ring with itself;
// the ring follows its master (the ball) and turns, and the in-run orb skills light one orb each,
// spread evenly around it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"

class SC_Orb;

class SC_OrbController : public qx::Behaviour {
public:
    // What the ring belongs to and follows.
    const qx::ObjRef& masterObject() const { return masterObject_; }
    void SetMaster(qx::Object* master) { masterObject_ = master; }
    // The template's part: how fast the ring turns, and its orbs' names, fire to poison.
    float turnSpeed() const { return turnSpeed_; }
    void SetTurnSpeed(float speed) { turnSpeed_ = speed; }
    const std::vector<std::string>& orbNames() const { return orbNames_; }
    void SetOrbNames(std::vector<std::string> names) { orbNames_ = std::move(names); }
    // The orbs by type, fire to poison.
    const std::vector<qx::Ref<SC_Orb>>& arOrb() const { return arOrb_; }
    // Their pivots, how many the template has, and how many are lit.
    const std::vector<qx::ObjRef>& arObjOrb() const { return arObjOrb_; }
    int iLenOrbs() const { return iLenOrbs_; }
    int iOnOrbsCnt() const { return iOnOrbsCnt_; }

    void Awake() override;
    // Finds the template's orbs by name (once; a ring made switched off binds on first use).
    void Bind();
    void LateUpdate() override;

    // Run start: every orb dark.
    void DoReset_FirstStart();
    // Lights the orb of TYPE (once) and spreads the lit orbs evenly around the ring.
    void On_Orb(int TYPE);

private:
    // What the ring belongs to and follows; the ball that carries it when the template names none.
    qx::ObjRef masterObject_;
    // The orbs by type (0 fire, 1 ice, 2 lightning, 3 poison): each a pivot at the ring's centre
    // that the lighting turns to its slot, with the orb's component on the pivot or under it.
    std::vector<qx::ObjRef> arObjOrb_;
    std::vector<qx::Ref<SC_Orb>> arOrb_;
    int iLenOrbs_ = 0;
    int iOnOrbsCnt_ = 0;
    // The template's ring: the pivots' names in type order and the ring's turn, degrees a second.
    std::vector<std::string> orbNames_;
    float turnSpeed_ = 0.0f;

    void Follow();
};
