// The hero's figure on the field: a skeleton under the hero with the skin composer that
// dresses it. The hero plays its animations, turns it and rebuilds its skin; the figure only
// tints itself for what the hero's state shows (greyed when fallen, flickering while
// invincible). Presentation only: it never changes play.
#pragma once

#include "core/HXSkeletonSkin.h"
#include "engine/scene.h"

class SC_Player;

class HeroFigure : public qx::Behaviour {
public:
    // The figure's size on the field and where its feet stand under the hero's centre, in
    // play-panel units.
    static constexpr float kScale = 0.45f;
    static constexpr float kFeetY = -40.0f;

    // A figure object under the hero, handed to the hero as its animated figure and skin.
    static HeroFigure* Attach(SC_Player* hero);

    qx::Ref<SC_Player> hero;
    qx::Ref<HXSkeletonSkin> composer;

    void LateUpdate() override;

    qx::SkeletonAnimation* animation() { return composer ? composer->skeletonAnimation() : nullptr; }
};
