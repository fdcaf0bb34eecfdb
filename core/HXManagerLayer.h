// Sets which physics layers meet, once, when the scene starts: the UI layer meets neither
// the hero, the ball nor the drops; drops meet the hero but not the ball or the hit layer.
#pragma once

#include "engine/scene.h"

class HXManagerLayer : public qx::Behaviour {
public:
    void Start() override;
};
