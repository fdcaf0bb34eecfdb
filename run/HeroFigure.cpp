/*
 * Builds the figure object once, hands its skeleton to the hero, then recolours that skeleton in
 * each late update from the hero's state.
 */
#include "run/HeroFigure.h"

#include "engine/anim/skeleton_animation.h"
#include "stage/SC_Player.h"

HeroFigure* HeroFigure::Attach(SC_Player* hero) {
    if (!hero) return nullptr;
    qx::Object* owner = hero->object();
    HXSkeletonSkin* composer = HXSkeletonSkin::MakeHero(owner->scene(), owner, "Figure");
    qx::Object* o = composer->object();
    o->setLocalPosition({0.0f, kFeetY});
    o->setLocalScale(kScale);
    auto* figure = o->AddComponent<HeroFigure>();
    figure->hero = hero;
    figure->composer = composer;
    hero->AttachFigure(composer, composer->skeletonAnimation(), o, kScale);
    return figure;
}

void HeroFigure::LateUpdate() {
    SC_Player* h = hero.get();
    qx::SkeletonAnimation* anim = animation();
    if (!h || !anim || !anim->valid()) return;
    // Time is counted in twelfths of a second and cut to a whole number: 0.10 s gives 1, opaque;
    // 0.17 s gives 2, faint.
    const bool blink = h->idInvincibility_On() && static_cast<int>(object()->scene().clock().time() * 12.0f) % 2 == 0;
    // Death wins over the blink.
    anim->skeleton().color = h->isPlayerDead() ? qx::Color{0.55f, 0.55f, 0.6f, 0.5f}
                                             : qx::Color{1.0f, 1.0f, 1.0f, blink ? 0.45f : 1.0f};
}
