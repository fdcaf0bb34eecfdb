// The window, input and font libraries, opened on first use (engine/sdl_on_use.cpp).
#pragma once

namespace qx {

class SharedLibrary;

// SDL2 and SDL_ttf. Load() on either opens it (SDL_ttf brings SDL2 with it) ahead of its first
// call, from any thread.
SharedLibrary& SdlLibrary();
SharedLibrary& FontEngineLibrary();

}  // namespace qx
