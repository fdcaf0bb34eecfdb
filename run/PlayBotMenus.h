// The bot's hands on the run's screens. A screen that can stand open over the field (a skill
// choice, the roulette, the merchant, the revive offer, the result …) registers, next to its own
// code, what a player would do on it; the bot asks every registered handler each frame before it
// plays the field, and leaves the field alone while one of them has a screen in hand.
#pragma once

#include "engine/scene.h"

namespace botmenus {

// Looks at the scene; when its screen is open, presses what a player would (by name, through
// the UI's own events) and returns true; false when its screen is not open.
using Handler = bool (*)(qx::Scene& scene);

// A message box stands over every screen and takes the touches meant for what lies under it,
// so the boxes' handlers are asked first; a screen's handler sees only a screen with no box
// over it.
enum class Layer { Box, Screen };

struct Registration {
    explicit Registration(Handler handler, Layer layer = Layer::Screen);
};

// Runs the handlers, the boxes' first and each layer in registration order, until one has a
// screen in hand; true when one had.
bool Run(qx::Scene& scene);

}  // namespace botmenus
