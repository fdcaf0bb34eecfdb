// The first-gift bonus: ten of each scroll kind, once, for the player's first paid purchase.
// Before any purchase its button leads to the shop; after one it grants, and the bonus is gone.
#pragma once

#include <vector>

#include "engine/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"

class PopupFirstBuyReward : public qx::Behaviour {
public:
    static PopupFirstBuyReward* Ins();
    static PopupFirstBuyReward* Build(qx::Scene& scene, qx::Object* parent);

    qx::Ref<qx::UILabel> Label_First_Buy_Reward, Label_First_Buy_RewardInfomation, Label_First_Buy_Reward_Button;
    qx::Ref<qx::UIGrid> firstBuyReward_Grid;

    void Init();
    // UIManagerMainCharacter.Show_FirstBuyReward: toggles the popup.
    void Toggle();
    void OnEnable() override;
    void Press_Button();
    void GetFirstReward();
    void Exit();
};
