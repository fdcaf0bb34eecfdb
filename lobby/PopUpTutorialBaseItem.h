// The newbie reward chest: five chests handed out during the first runs, one per early tutorial
// step. Opening grants the chest's list in the same step as the tutorial counter moves on, so a
// quit during the opening loses nothing and no chest is granted twice; only the icons' jump out
// of the chest waits for the animation.
#pragma once

#include <array>
#include <optional>

#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tables/DB_ItemRewards.h"

class PopUpTutorialBaseItem : public qx::Behaviour {
public:
    static constexpr int kHolders = 5;
    static PopUpTutorialBaseItem* Ins();
    static PopUpTutorialBaseItem* Build(qx::Scene& scene, qx::Object* parent);

    // The chest of a counter value: its list index and the counter after opening.
    struct Chest {
        int list;
        int next;
    };
    static std::optional<Chest> ChestFor(int counter);

    qx::Ref<qx::UILabel> Label_TutorialBaseItem_Title, Label_Tutorial_Open;
    std::array<qx::ObjRef, kHolders> baseItem;
    std::array<qx::Ref<qx::UISprite>, kHolders> Sprite_ItemIcon;
    std::array<qx::Ref<qx::UILabel>, kHolders> Label_ItemCount;
    std::array<qx::Vec2, kHolders> baseItemEndPos{};
    qx::ObjRef Obj_Get, Obj_Exit, Obj_Box;
    std::string boxAnimation = "idle";
    bool isOpen = false;
    RewardList baseItemList;
    int rewardCount = 0;

    void Show();
    void Open();
    void Exit();
    void OnDisable() override { boxAnimation = "idle"; }

private:
    qx::Routine GetBaseItem();
    bool endPosKept_ = false;
};
