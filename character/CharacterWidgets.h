// Building blocks of the character screen's widget trees, made in code as the lobby's other
// screens are: an item view with its frame, icon, kind icon, level and marks; a consumable
// view; a tappable button; and the popup frame every popup of the screen shares.
#pragma once

#include <functional>
#include <string>

#include "base/UIBuild.h"
#include "engine/scene.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"

class SC_Equipment;
class SC_EtcItem;

namespace charui {

// An item view: 120 x 120 cell, tappable when onClick is set.
SC_Equipment* ItemView(qx::Scene& scene, const std::string& name, qx::Object* parent, qx::Vec2 pos, int depth,
                       std::function<void()> onClick);
// A consumable view: icon and count.
SC_EtcItem* EtcView(qx::Scene& scene, const std::string& name, qx::Object* parent, qx::Vec2 pos, int depth);
// A button with a touch area and a label; the label is returned through labelOut.
qx::Object* Button(qx::Scene& scene, const std::string& name, qx::Object* parent, const std::string& sprite,
                   qx::Vec2 pos, int w, int h, int depth, std::function<void()> onClick, qx::UILabel** labelOut = nullptr,
                   int fontSize = 28);
// A popup root (hidden) with a full-screen dimmer that swallows touches, a frame and a title.
qx::Object* Popup(qx::Scene& scene, const std::string& name, qx::Object* parent, int depth, int w, int h,
                  qx::UILabel** titleOut, std::function<void()> onClose);
// A small red dot that says "something waits here".
qx::Object* Mark(qx::Scene& scene, const std::string& name, qx::Object* parent, qx::Vec2 pos, int depth);

}  // namespace charui
