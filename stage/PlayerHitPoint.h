// The hero's hit box: the trigger that enemy bullets test for damage, that collects drops and
// that meets the angel, devil and black-merchant figures. It never harms the hero itself.
#pragma once

#include "engine/scene.h"
#include "stage/Run.h"

class PlayerHitPoint : public qx::Behaviour, public RunBound {
public:
    void Start() override;
    void OnTriggerEnter(qx::Collider& other) override;
};
