// The hero's figure on the field: a skeleton dressed with the worn costumes and the run's
// weapon, turned to where the hero faces and posed from what the hero is doing (standing,
// walking, striking). Presentation only: it reads the hero and the run stats and never
// changes play, so it stays out of the digest.
#pragma once

#include <optional>

#include "core/HXSkeletonSkin.h"
#include "engine/scene.h"

class SC_Player;

class HeroFigure : public qx::Behaviour {
public:
    // The figure's size on the field and where its feet stand under the hero's centre, in
    // play-panel units.
    static constexpr float kScale = 0.45f;
    static constexpr float kFeetY = -40.0f;
    // How long a strike pose shows before the figure goes back to standing or walking.
    static constexpr float kStrikePoseSeconds = 0.3f;

    // A figure object under the hero, dressed at its first frame.
    static HeroFigure* Attach(SC_Player* hero);

    qx::Ref<SC_Player> hero;
    qx::Ref<HXSkeletonSkin> composer;
    // The weapon skin index of the run's weapon type (1 racket … 6 dragon blade); -1 for none.
    static int WeaponSkinIndex(int weaponType);

    // Puts the worn costumes and the run's weapon on the figure.
    void Dress();
    void LateUpdate() override;

    qx::SkeletonAnimation* animation() { return composer ? composer->skeletonAnimation() : nullptr; }
    bool facingLeft() const { return facingLeft_; }

    // What the figure wears: the run's weapon type and grade and the worn costume codes.
    struct Look {
        int weaponType = 0, grade = 0, head = 0, face = 0, body = 0;
        bool big = false;  // the big-smash skill's larger weapon
        bool operator==(const Look&) const = default;
    };
    Look Wanted() const;

private:
    std::optional<Look> dressed_;
    bool facingLeft_ = false;
    int seenShots_ = 0;
    float strikeLeft_ = 0.0f;
};
