// A screen of the run that works for the run director: the director hands itself over as it
// builds the screen, and a screen built on its own takes its scene's director the first time it
// asks. Through it the screen reaches the run's pieces (the input controller, the run stats, the
// hero) without looking each one up.
#pragma once

#include "engine/scene.h"

class PlayController;
class SC_PlayData;
class SC_Player;
class UIManagerPlay;

class DirectorBound {
public:
    virtual ~DirectorBound() = default;
    void bindDirector(UIManagerPlay* director);

protected:
    // The director (none outside a play screen), and the pieces of the run it plays.
    UIManagerPlay* director(qx::Scene& scene) const;
    PlayController* runController(qx::Scene& scene) const;
    SC_PlayData* runStats(qx::Scene& scene) const;
    SC_Player* runHero(qx::Scene& scene) const;

private:
    mutable qx::Ref<UIManagerPlay> director_;
};
