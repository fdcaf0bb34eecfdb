/*
 * Draws one named sprite of an atlas as a widget. The atlas is loaded on the first lookup and kept
 * until setAtlas drops it, while the sprite is looked up by name on each def() call, so a changed
 * name takes effect at once. Without a definition, drawing and pixel-perfect sizing do nothing.
 */
#include "engine/ui/sprite.h"

namespace qx {

void UISprite::setAtlas(std::string atlas) {
    atlas_ = std::move(atlas);
    loaded_.reset();
}

const SpriteDef* UISprite::def() const {
    if (spriteName_.empty() || spriteName_ == "null") return nullptr;
    if (!loaded_) loaded_ = Atlas::Load(atlas_);
    return loaded_->Find(spriteName_);
}

void UISprite::MakePixelPerfect() {
    if (const SpriteDef* d = def()) {
        width_ = d->width;
        height_ = d->height;
        if (height_ > 0) aspectRatio = static_cast<float>(width_) / height_;
        OnResize();
    }
}

void UISprite::Draw(Renderer& r, const Affine2& toScreen, float alpha) {
    const SpriteDef* d = def();
    if (!d) return;
    SpriteDrawParams p;
    p.type = type;
    p.fillDirection = fillDirection;
    p.fillAmount = fillAmount_;
    p.fillInvert = invert;
    p.flipH = flipHorizontal;
    // The alpha passed in replaces the colour's own, because UIWidget::finalAlpha has already
    // multiplied that in.
    p.tint = {color.r, color.g, color.b, alpha};
    r.DrawSprite(*d, toScreen, localCenter(), static_cast<float>(width_), static_cast<float>(height_), p);
}

void UISprite::Digest(uint64_t& h) const {
    UIWidget::Digest(h);
    DigestBytes(h, spriteName_.data(), spriteName_.size());
    DigestValue(h, fillAmount_);
}

}  // namespace qx
