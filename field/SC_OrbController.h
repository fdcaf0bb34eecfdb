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
    // What the ring belongs to and follows; the ball that carries it when the template names none.
    qx::ObjRef masterObject;
    // The orbs by type (0 fire, 1 ice, 2 lightning, 3 poison): each a pivot at the ring's centre
    // that the lighting turns to its slot, with the orb's component on the pivot or under it.
    std::vector<qx::ObjRef> arObjOrb;
    std::vector<qx::Ref<SC_Orb>> arOrb;
    int iLenOrbs = 0;
    int iOnOrbsCnt = 0;
    // The template's ring: the pivots' names in type order and the ring's turn, degrees a second.
    std::vector<std::string> orbNames;
    float turnSpeed = 0.0f;

    void Awake() override;
    // Finds the template's orbs by name (once; a ring made switched off binds on first use).
    void Bind();
    void LateUpdate() override;

    // Run start: every orb dark.
    void DoReset_FirstStart();
    // Lights the orb of TYPE (once) and spreads the lit orbs evenly around the ring.
    void On_Orb(int TYPE);

private:
    void Follow();
};
