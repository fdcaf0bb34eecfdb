// The run director and play-screen manager. This holds what the services below it reach for
// today (the resume countdown object and the stage counter); the run flow grows here.
#pragma once

#include "engine/scene.h"

class UIManagerPlay : public qx::Behaviour {
public:
    // The director in the scene, found on first use (it is part of the play screen).
    static UIManagerPlay* Ins();

    void Awake() override;
    void OnDestroy() override;

    // The 3-2-1 count shown after the pause popup closes.
    qx::ObjRef Obj_PauseStart;
    // The number of the stage being played in the run's chapter, from 1.
    int iStageNumber = 0;
};
