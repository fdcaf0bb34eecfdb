// The shop's and reward popups' pictures live in the second UI atlas (content/Atlas/
// Atlas_UI_02.json, written by tools/lobby_atlas.py). A sprite that names a picture the first
// atlas lacks and the second holds is pointed at the second: the panels' own sprites at build,
// and those whose picture changes later (grade frames, box skins, item icons) each frame the
// panel is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

private:
    // The sprites below the object, gathered again only when the scene's births() count has
    // moved on (a sprite made, added or moved here); the names are checked every frame.
    std::vector<qx::Ref<qx::UISprite>> sprites_;
    uint64_t gatheredAt_ = 0;
};
