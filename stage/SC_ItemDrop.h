// A drop on the field: pops out from where its cell died, lies there, flies into the hero
// once the stage's last enemy is gone and grants what it holds when the hero touches it.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"
#include "stage/Run.h"

class SC_ItemDrop : public qx::Behaviour, public RunBound {
public:
    static constexpr int ITEM_DROP_GOLD = 0;
    static constexpr int ITEM_DROP_DIAMOND = 1;
    static constexpr int ITEM_DROP_POTION = 2;
    static constexpr int ITEM_DROP_EXP = 3;
    static constexpr int ITEM_DROP_SCROLL_WEAPON = 4;
    static constexpr int ITEM_DROP_SCROLL_PET = 7;
    static constexpr int ITEM_DROP_EQUIPMENT_WEAPON_RACKET = 8;
    static constexpr int ITEM_DROP_EQUIPMENT_ACCESSORY_CONTROLMODULE = 19;
    static constexpr int ITEM_DROP_GEM_PIECE = 28;
    static constexpr int ITEM_DROP_RANDOM_SCROLL_PIECE = 29;
    static constexpr int ITEM_DROP_SILVER_KEY_PIECE = 30;
    static constexpr int ITEM_DROP_SCROLL_SMARTWATCH = 31;
    static constexpr int ITEM_DROP_SCROLL_STARBALL = 32;
    static constexpr int ITEM_DROP_EQUIPMENT_STARBALL_FIRE = 33;
    static constexpr int ITEM_DROP_EQUIPMENT_SMARTWATCH_ATOMICRADAR = 40;

    void Init(int TYPE, int GRADE, int VALUE, bool boss);
    // Sets the drop flying into the hero once it lies still: after `delay` seconds of play
    // (negative: it waits) it speeds up by `speed` a second.
    void Attract(float delay, float speed);
    // The drop shows no glow.
    void HideParticle() { particleShown_ = false; }
    int ItemType() const { return ItemType_; }
    // It lies still where it popped to (or flies on from there).
    bool isEnd() const { return isEnd_; }
    bool isMagnetic() const { return isMagnetic_; }
    float moveFloat() const { return moveFloat_; }
    // The pickup: the hero's hit box calls it when it meets the drop's "ItemDrop" trigger.
    // A second call (two contacts in one step) grants nothing.
    void ItemGot();
    void LateUpdate() override;
    void Digest(uint64_t& h) const override;

    // The loot code of a drop code (the sub type its loot entry carries); -1 for codes that
    // grant no loot (potion, experience, unknown).
    static int LootCode(int dropCode);

private:
    bool popping_ = false;
    float popTime_ = 0.0f;
    qx::Vec2 popFrom_{}, popTo_{};
    int ItemType_ = -1;
    int ItemValue_ = -1;
    int ItemGrade_ = 0;
    bool isBoss_ = false;
    bool isMagnetic_ = false;
    bool isEnd_ = false;
    bool particleShown_ = true;
    qx::Vec2 startPos_{};
    float moveFloat_ = 0.0f;
    float acc_ = 0.0f;
    float fRndMoveSPeed_ = 0.0f;
};
