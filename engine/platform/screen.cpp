/*
 * Reads the first display's density and switches the screen saver, calling on SDL for either only
 * while its video support runs.
 */
#include "engine/platform/screen.h"

#include <SDL.h>

namespace qx {

float DesktopScreen::Dpi() {
    constexpr float kDefaultDpi = 96.0f;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return kDefaultDpi;
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f) return kDefaultDpi;
    return ddpi;
}

void DesktopScreen::SetKeepScreenOn(bool on) {
    // Recorded even without video, so KeepScreenOn reports the last request.
    keepOn_ = on;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace qx
