// Helpers for building the core screens' widget trees in code (the templates and scene
// objects the game would otherwise author): sprites, labels, panels and buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/scene.h"
#include "engine/ui/events.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"

namespace uibuild {

qx::Object* Node(qx::Scene& scene, const std::string& name, qx::Object* parent, qx::Vec2 pos = {});
qx::UIPanel* Panel(qx::Scene& scene, const std::string& name, qx::Object* parent, int depth);
qx::UISprite* Sprite(qx::Scene& scene, const std::string& name, qx::Object* parent, const std::string& sprite,
                     qx::Vec2 pos, int w, int h, int depth, qx::Color color = qx::Color::White());
qx::UILabel* Label(qx::Scene& scene, const std::string& name, qx::Object* parent, const std::string& text,
                   qx::Vec2 pos, int size, int depth, int maxWidth = 0);
// A deep translucent outline for a light label on a coloured fill (a button, a badge, a
// banner): the fill's own shade darkened under the letters, so white text reads on the
// brightest green or orange. Every button's label has it.
void Stroke(qx::UILabel* label);

// A button object with a background sprite, a label child and a click action; the touch area
// is added by the caller (some screens add it only to the buttons they show).
qx::UIEventListener* Button(qx::Scene& scene, const std::string& name, qx::Object* parent, const std::string& sprite,
                     qx::Vec2 pos, int w, int h, int depth, std::function<void()> onClick,
                     qx::UILabel** labelOut = nullptr, int fontSize = 30);

}  // namespace uibuild
