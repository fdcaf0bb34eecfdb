// One costume of the costume panel's lists: its picture, price or state (bought, worn, not for
// sale), lock colours for costumes not owned and the selection mark; a tap previews it.
#pragma once

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/AcheiveItem.h"

class SC_Character_Skin_Icon : public qx::Behaviour {
public:
    static SC_Character_Skin_Icon* Build(qx::Scene& scene, qx::Object* parent, const std::string& name);

    DB_Item_Skin dbitemTargetSkin;
    static constexpr qx::Color BG_UNLOCK_COLOR{149 / 255.0f, 109 / 255.0f, 59 / 255.0f, 1};
    static constexpr qx::Color FG_UNLOCK_COLOR{1, 239 / 255.0f, 0, 1};
    static constexpr qx::Color BG_LOCK_COLOR{80 / 255.0f, 81 / 255.0f, 88 / 255.0f, 1};
    static constexpr qx::Color FG_LOCK_COLOR{181 / 255.0f, 181 / 255.0f, 183 / 255.0f, 1};
    qx::Ref<qx::UISprite> Sprite_Character_Skin_Icon, Sprite_Character_Skin_Icon_Background,
        Sprite_Character_Skin_Icon_Foreground, Sprite_Character_Skin_Goods;
    qx::ObjRef Obj_Lock, Obj_Select, Obj_New, Obj_Character_Skin_Price, Obj_Character_Skin_Equip,
        Obj_Character_Skin_Purchased, Obj_Character_Skin_Not_Available_Purchased;
    qx::Ref<qx::UILabel> Label_Character_Skin_Price, Label_Character_Skin_Equip_Mount, Label_Character_Skin_Purchased,
        Label_Character_Skin_Available_Purchased;

    void Init(const DB_Item_Skin& entry, bool isNewSkin);
    void Press_Character_Skin();
    void Purchase_Skin();
    void Purchase();
    void Equip();
    int kind() const;
    qx::Routine OnCenter();  // the panel's SkinType of the entry, -1 for another kind
};
