// The shop's box block: every frame, each box's free-timer label and which of its three state
// marks shows (free now, pay with a key, pay with gems).
#pragma once

#include <array>

#include "engine/scene.h"
#include "engine/ui/label.h"

class SC_TreasureBox : public qx::Behaviour {
public:
    qx::Ref<qx::UILabel> Label_Main_Shop_Treasure_Box_Normal_Get_Free, Label_Main_Shop_Treasure_Box_Primium_Get_Free;
    std::array<qx::ObjRef, 3> Normal_TreaseureBox, Premium_TreaseureBox;

    void Update() override;
};
