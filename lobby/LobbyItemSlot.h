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

    bool glow() const { return glow_; }
    bool touchable() const { return touchable_; }

    // A consumable: the catalogue's 'etc' item of the code with the amount (SC_EtcItem.Init).
    void InitEtc(int etcCode, int count, bool cashGlow);
    // An owned item (SC_Equipment.Init).
    void InitItem(std::shared_ptr<SC_EquipmentItem> owned);
    // Switches every touch area of the slot off (the popups' isTouch false).
    void DisableTouch();

    int code() const { return code_; }
    int amount() const { return amount_; }
    const std::shared_ptr<SC_EquipmentItem>& item() const { return item_; }
private:
    int size_ = 110;
private:
    qx::Ref<qx::UISprite> Sprite_Frame_;
    qx::Ref<qx::UISprite> Sprite_Icon_;
    qx::Ref<qx::UISprite> Sprite_Glow_;
    qx::Ref<qx::UILabel> Label_Count_;
    int code_ = -1;
    int amount_ = 0;
    bool glow_ = false;
    bool touchable_ = true;
    std::shared_ptr<SC_EquipmentItem> item_;
};
