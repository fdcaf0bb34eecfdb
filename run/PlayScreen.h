// The play screen's field, built in code: the frame of walls at the screen's edges, the input
// controller whose transform carries the chapter's map scale, the play panel under it (one
// panel unit per UI unit at scale 1) with the floor, the hero with its colliders and ball, and
// the run stats and the run director on the run's root. The window, the headless runs, the bot
// and the tests all play on it.
#pragma once

#include "engine/scene.h"

class UIManagerPlay;
class PlayController;
class SC_PlayData;
class SC_Player;
class SC_Ball;

struct PlayScreen {
    UIManagerPlay* director = nullptr;
    PlayController* controller = nullptr;
    SC_PlayData* stats = nullptr;
    SC_Player* hero = nullptr;
    SC_Ball* ball = nullptr;
    qx::Object* panel = nullptr;  // under the controller's transform

    static constexpr float kFloorY = -560.0f;
    static constexpr float kHeroY = -440.0f;

    // Registers the field's templates and builds the screen in the scene.
    static PlayScreen Build(qx::Scene& scene);
};
