#include "character/UICharacterFigure.h"

#include "core/PlayFxDraw.h"

UICharacterFigure* UICharacterFigure::Attach(qx::SkeletonAnimation* anim, int depth) {
    if (!anim) return nullptr;
    qx::Object* o = anim->object();
    if (auto* existing = o->GetComponent<UICharacterFigure>()) return existing;
    auto* w = o->AddComponent<UICharacterFigure>();
    w->skeleton = anim;
    w->depth = depth;
    // The widget's box stands on the figure's feet, at the object's origin.
    w->pivot = {0.5f, 0.0f};
    w->setSize(kWidth, kHeight);
    o->setLocalScale(kScale);
    anim->loop = true;
    anim->SetAnimationName("Idle");
    return w;
}

void UICharacterFigure::Draw(qx::Renderer& r, const qx::Affine2& toScreen, float alpha) {
    qx::SkeletonAnimation* anim = skeleton.get();
    if (!anim || !anim->valid()) return;
    // In the object's own space: toScreen carries its place and scale in the tab.
    std::vector<qx::DrawCommand> commands = anim->skeleton().DrawCommands(qx::Affine2{}, anim->sortingOrder);
    for (qx::DrawCommand& c : commands) c.color.a *= alpha;
    PlayFxDraw::DrawFigure(r, commands, toScreen);
}
