// Builds the scene objects the core services live on, as the game's one scene holds them: the
// UI root with the UI service object, the toast, the two busy indicators, the touch blocker and
// the touch sparkle; the error toast; the confirmation dialog; the global-state object; the
// sound and music managers and the sound settings popup (hidden).
#pragma once

#include "engine/scene.h"

class UI_Controller;
class SCGlobal;
class SC_PopupMessage;
class SC_ErrorMessage;
class PopUpSoundController;

struct CoreScene {
    UI_Controller* ui = nullptr;
    SCGlobal* global = nullptr;
    SC_PopupMessage* dialog = nullptr;
    SC_ErrorMessage* errorToast = nullptr;
    PopUpSoundController* soundPopup = nullptr;

    static CoreScene Build(qx::Scene& scene);
    // The game's standing services as its one scene holds them from the start: the constants
    // and layer rules, the system clock, the game clock and the platform object, then Build.
    // The app and every headless session build their scene this way, so they play one game.
    static CoreScene BuildStanding(qx::Scene& scene);
    // Fills the text faces' glyph caches with the letters and sizes the screens print, so the
    // first popup drawn mid-play loads no glyphs. For a run that draws (a window, a picture);
    // a headless run lays out only the text something reads and has no use for it.
    static void WarmTextFaces();
};
