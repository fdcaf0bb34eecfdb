// The shop's and reward popups' pictures live in the second UI atlas (content/Atlas/
// Atlas_UI_02.json, written by tools/lobby_atlas.py). A sprite that names a picture the first
// atlas lacks and the second holds is pointed at the second: the panels' own sprites at build,
// and those whose picture changes later (grade frames, box skins, item icons) each frame the
// panel is shown.
#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/ui/sprite.h"

class LobbyAtlas : public qx::Behaviour {
public:
    static constexpr const char* kSecond = "Atlas_UI_02";
    // Points one sprite at the atlas that holds its picture.
    static void Fix(qx::UISprite* sprite);
    // Every sprite under the object, and keeps doing so while it is shown.
    static void Attach(qx::Object* root);

    void LateUpdate() override;
};
