// The small item view the shop and reward popups fill their grids with, standing in for the
// character screen's consumable and inventory slots: a frame, the icon, an amount and an
// optional glow. It keeps what it shows (code, amount, owned item) for the popups' tests.
#pragma once

#include <memory>
#include <string>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

class SC_EquipmentItem;

class LobbyItemSlot : public qx::Behaviour {
public:
    static LobbyItemSlot* Build(qx::Scene& scene, qx::Object* parent, const std::string& name, int size = 110);

    qx::Ref<qx::UISprite> Sprite_Frame, Sprite_Icon, Sprite_Glow;
    qx::Ref<qx::UILabel> Label_Count;
    int code = -1, amount = 0;
    bool glow = false, touchable = true;
    std::shared_ptr<SC_EquipmentItem> item;

    // A consumable: the catalogue's 'etc' item of the code with the amount (SC_EtcItem.Init).
    void InitEtc(int etcCode, int count, bool cashGlow);
    // An owned item (SC_Equipment.Init).
    void InitItem(std::shared_ptr<SC_EquipmentItem> owned);
    // Switches every touch area of the slot off (the popups' isTouch false).
    void DisableTouch();

private:
    int size_ = 110;
};
