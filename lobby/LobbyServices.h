// The few services every shop and reward panel reaches for: the server clock's state and
// "now", the error toast, the login gate, sounds, analytics, the touch blocker, and small
// widget helpers for the panels' code-built layouts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/UIBuild.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "lobby/LobbyLinks.h"

namespace lobby {

// What the lobby asks of the character screen above it.
LobbyLinks& Links(qx::Scene& scene);
// The hub's shop lock (UIManagerMain.isShopLock); unlocked where no hub stands.
bool ShopLocked();
// Server time status is "disconnected" (2): every spend and claim refuses.
bool Disconnected();
// The server-synchronised now in whole seconds (SCGlobal.getTimeNowSec).
int64_t Now();
// The error toast of the scene (SC_ErrorMessage), logged where the scene has none.
void Toast(const std::string& text, float seconds);
// The network-error toast for 3 s when the server clock is disconnected; true when it showed.
bool RefuseDisconnected();
// HXServerAction.IsCheckServerValidationFailed(true): true when the login gate refuses.
bool LoginGateRefuses();
void Sound(const std::string& id, float delay = 0.0f, float volume = 1.0f);
void LogEvent(const std::string& name);
void TouchBlock(float seconds);
void DismissTouchBlock();
// The hub's tabs, as the core and the profile ask for them (the hub serves both links).
void PressTabButton_Shop(qx::Scene& scene);
void PressTabButton_Planet(qx::Scene& scene);
// Formats "{0}" in a text with a value.
std::string Format0(std::string text, const std::string& value);

// ---- widget helpers --------------------------------------------------------------------------
void SetActive(const qx::ObjRef& o, bool on);
void SetText(const qx::Ref<qx::UILabel>& l, const std::string& text);
// An item text's grade colours (TD::GRADE_COLOR) swapped for their light forms, for texts on a
// dark screen (the box opening): the deep blue and purple read on a cream card, not on night.
std::string GradeColoursOnDark(std::string text);
// A clickable button with a touch area; its label is written to *labelOut.
qx::Object* MakeButton(qx::Scene& scene, const std::string& name, qx::Object* parent, const std::string& sprite,
                       qx::Vec2 pos, int w, int h, int depth, std::function<void()> onClick,
                       qx::Ref<qx::UILabel>* labelOut = nullptr, int fontSize = 28);
// Fits every wrapping label under the object to a box of its width and a few lines (more for
// smaller print), shrinking the print where a language needs more room.
void FitLabels(qx::Object* root);
// Sets a sprite from a catalogue item's atlas and icon; false when there is none.
bool SetItemIcon(qx::UISprite* sprite, int etcCode);
// Sizes a sprite to its own size, then its longer side to `side` keeping the aspect ratio.
void FitLongerSide(qx::UISprite* sprite, int side);

}  // namespace lobby
