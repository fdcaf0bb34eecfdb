// A sprite widget: a named sprite of an atlas table, drawn simple, sliced, tiled or filled.
#pragma once

#include <memory>
#include <string>

#include "engine/render/atlas.h"
#include "engine/render/renderer.h"
#include "engine/ui/widget.h"

namespace qx {

class UISprite : public UIWidget {
public:
    UISprite() = default;
    UISprite(std::string atlas, std::string sprite) : atlas_(std::move(atlas)), spriteName_(std::move(sprite)) {}

    const std::string& atlasName() const { return atlas_; }
    void setAtlas(std::string atlas);
    const std::string& spriteName() const { return spriteName_; }
    void setSpriteName(std::string name) { spriteName_ = std::move(name); }
    // The table row; null for "null" or no name.
    const SpriteDef* def() const;

    bool flipHorizontal = false;
    SpriteType type = SpriteType::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invert = false;
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = f < 0 ? 0 : f > 1 ? 1 : f; }

    void MakePixelPerfect() override;
    void Draw(Renderer& r, const Affine2& toScreen, float alpha) override;
    void Digest(uint64_t& h) const override;

private:
    std::string atlas_ = "Atlas_UI";
    std::string spriteName_;
    float fillAmount_ = 1.0f;
    mutable std::shared_ptr<const Atlas> loaded_;
};

}  // namespace qx
