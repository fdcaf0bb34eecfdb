// The scene's one plain random generator. The seeded draw streams reseed it around each of
// their draws, so plain draws and stream draws share it as the game's single generator.
#pragma once

#include "engine/random/random.h"

// The scene's generator; seeded from the platform tick count on first use.
qx::Random& SharedRandom();
// Seeds it again from the platform tick count (the step that follows every stream draw).
void ReseedSharedRandomFromTicks();
