/*
 * Turns pattern ids into two-motor rumble on an SDL game controller. Play looks up the strengths,
 * then runs Prepare, which keeps an attached controller or looks for another, so one plugged in
 * later is found without a separate call.
 */
#include "engine/platform/haptics.h"

#include <SDL.h>

namespace qx {

GamepadRumbleHaptics::Rumble GamepadRumbleHaptics::ForPattern(int pattern) {
    switch (pattern) {
        case haptic::kSelection: return {0x2000, 0x1000, 20};
        case haptic::kSuccess: return {0x3000, 0x5000, 60};
        case haptic::kWarning: return {0x6000, 0x3000, 90};
        case haptic::kFailure: return {0x9000, 0x6000, 140};
        case haptic::kLightImpact: return {0x3000, 0x2000, 30};
        case haptic::kMediumImpact: return {0x7000, 0x4000, 50};
        case haptic::kHeavyImpact: return {0xC000, 0x8000, 80};
        // kNone and unknown ids get zero length, which makes Play return before it looks for a
        // controller.
        default: return {};
    }
}

GamepadRumbleHaptics::~GamepadRumbleHaptics() {
    // Once SDL's controller support has shut down the handle is no longer valid, so it is closed
    // only while that runs.
    if (controller_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

void GamepadRumbleHaptics::Prepare() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    auto* pad = static_cast<SDL_GameController*>(controller_);
    if (pad && SDL_GameControllerGetAttached(pad)) return;
    if (pad) SDL_GameControllerClose(pad);
    controller_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joystick indices include devices SDL has no controller mapping for.
        if (!SDL_IsGameController(i)) continue;
        if ((controller_ = SDL_GameControllerOpen(i))) return;
    }
}

void GamepadRumbleHaptics::Play(int pattern) {
    Rumble r = ForPattern(pattern);
    if (r.milliseconds == 0) return;
    Prepare();
    if (!controller_) return;
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), r.low, r.high, r.milliseconds);
}

}  // namespace qx
