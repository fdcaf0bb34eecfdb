// The play screen's field, built in code: the play panel (one panel unit per UI unit), its
// walls and floor, the hero with its colliders and ball, the run stats, the input controller
// and the run director. The window, the headless runs, the bot and the tests all play on it.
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
    qx::Object* panel = nullptr;

    static constexpr float kFloorY = -560.0f;
    static constexpr float kHeroY = -440.0f;

    // Registers the field's templates and builds the screen in the scene.
    static PlayScreen Build(qx::Scene& scene);
};
