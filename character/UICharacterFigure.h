// The lobby's figure of the hero as a widget of the character tab: the skeleton on its object,
// dressed by its skin composer, drawn in the tab's own drawing order (over the pedestal, under
// the popups) with the shapes the run draws the hero's figure with.
#pragma once

#include "engine/anim/skeleton_animation.h"
#include "engine/scene.h"
#include "engine/ui/widget.h"

class UICharacterFigure : public qx::UIWidget {
public:
    // Its size in the tab's units and the hero skeleton's scale there.
    static constexpr int kWidth = 240, kHeight = 300;
    static constexpr float kScale = 1.25f;

    // Puts a figure widget on the object of a skeleton (once) and starts its idle pose.
    static UICharacterFigure* Attach(qx::SkeletonAnimation* skeleton, int depth);

    qx::Ref<qx::SkeletonAnimation> skeleton;

    void Draw(qx::Renderer& r, const qx::Affine2& toScreen, float alpha) override;
};
