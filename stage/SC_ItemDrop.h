// A drop on the field: pops out from where its cell died, lies there, flies into the hero
// once the stage's last enemy is gone and grants what it holds when the hero touches it.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"
#include "stage/Run.h"

class SC_ItemDrop : public qx::Behaviour, public RunBound {
public:
    static constexpr int ITEM_DROP_GOLD = 0, ITEM_DROP_DIAMOND = 1, ITEM_DROP_POTION = 2, ITEM_DROP_EXP = 3,
                         ITEM_DROP_SCROLL_WEAPON = 4, ITEM_DROP_SCROLL_PET = 7,
                         ITEM_DROP_EQUIPMENT_WEAPON_RACKET = 8, ITEM_DROP_EQUIPMENT_ACCESSORY_CONTROLMODULE = 19,
                         ITEM_DROP_GEM_PIECE = 28, ITEM_DROP_RANDOM_SCROLL_PIECE = 29,
                         ITEM_DROP_SILVER_KEY_PIECE = 30, ITEM_DROP_SCROLL_SMARTWATCH = 31,
                         ITEM_DROP_SCROLL_STARBALL = 32, ITEM_DROP_EQUIPMENT_STARBALL_FIRE = 33,
                         ITEM_DROP_EQUIPMENT_SMARTWATCH_ATOMICRADAR = 40;

    int ItemType = -1;
    int ItemValue = -1;
    int ItemGrade = 0;
    bool isBoss = false;
    bool isMagnetic = false;
    bool isEnd = false;
    bool particleShown = true;
    qx::Vec2 startPos{};
    float moveFloat = 0.0f;
    float acc = 0.0f;
    float fRndMoveSPeed = 0.0f;

    void Init(int TYPE, int GRADE, int VALUE, bool boss);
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
};
