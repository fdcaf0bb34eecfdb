// One result of a ten-box pull: grade frame, kind icon, item icon, name, and the epic glow.
#pragma once

#include <memory>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

class SC_EquipmentItem;

class SC_Gacha_Slot : public qx::Behaviour {
public:
    static SC_Gacha_Slot* Build(qx::Scene& scene, qx::Object* parent, int index);

    qx::Ref<qx::UISprite> Sprite_Frame, Sprite_Type_Icon, Sprite_Icon;
    qx::Ref<qx::UILabel> Label_Name;
    qx::ObjRef Obj_EpicEffect;
    bool isEpicGet = false;

    const std::shared_ptr<SC_EquipmentItem>& getEquipmentItem() const { return equipmentItem; }
    void setEquipmentItem(std::shared_ptr<SC_EquipmentItem> item) { equipmentItem = std::move(item); }

    void Init(std::shared_ptr<SC_EquipmentItem> item);
    void Reset();
    void OnEnable() override;
    void Digest(uint64_t& h) const override;

private:
    std::shared_ptr<SC_EquipmentItem> equipmentItem;
};
