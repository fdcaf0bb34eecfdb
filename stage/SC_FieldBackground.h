// A chapter's look: the scenery behind the play field and the colours its blocks wear. One
// template per chapter index (Prefabs/Field_MAP/Sprite_Field_NNN) carries it; the run puts the
// chapter's copy under the field's background panel, and the field drawing reads the live one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"

class SC_Cell;

class SC_FieldBackground : public qx::Behaviour {
public:
    // What stands behind the field; each is drawn from the colours below and `seed`.
    enum class Scenery { Plain = 0, Hills, Craters, Caves, Dunes, Forge, Storm, Fortress };
    static constexpr int kSceneryCount = 8;
    // The palette's names, in block-index order from Block_Square (3) on, then the armoured
    // square (index 3 with an attack grade: the one block that hits back harder).
    static constexpr int kBlockKinds = 10;
    static const std::array<const char*, kBlockKinds>& BlockKindNames();
    static const std::array<const char*, kSceneryCount>& SceneryNames();

    Scenery scenery = Scenery::Plain;
    qx::Color skyTop{0.09f, 0.10f, 0.24f, 1.0f};
    qx::Color skyBottom{0.15f, 0.14f, 0.35f, 1.0f};
    qx::Color far{0.2f, 0.2f, 0.4f, 1.0f};
    qx::Color near{0.25f, 0.25f, 0.45f, 1.0f};
    qx::Color accent{1.0f, 1.0f, 1.0f, 0.8f};
    int seed = 1;
    // A colour with alpha 0 leaves that kind in its template's own colour.
    std::array<qx::Color, kBlockKinds> blockPalette = Unset();
    // What the template reader could not take, for the validator: a look that quietly kept
    // its defaults would show one chapter in another's colours.
    std::vector<std::string> readProblems;

    static std::array<qx::Color, kBlockKinds> Unset() {
        std::array<qx::Color, kBlockKinds> a;
        a.fill({0.0f, 0.0f, 0.0f, 0.0f});
        return a;
    }
    // The background of the scene's field, or null when none is live.
    static const SC_FieldBackground* Current(qx::Scene& scene);
    // The palette's colour for a block cell (false for monsters, figures and unset kinds).
    bool BlockColour(const SC_Cell& cell, qx::Color& out) const;
    // The palette slot of a block cell, or -1.
    static int BlockKind(const SC_Cell& cell);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
