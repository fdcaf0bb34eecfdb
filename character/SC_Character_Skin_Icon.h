// One costume of the costume panel's lists: its picture, price or state (bought, worn, not for
// sale), lock colours for costumes not owned and the selection mark; a tap previews it.
#pragma once

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/AcheiveItem.h"

// Build creates the card and Init gives it an entry; the press, purchase and equip methods then
// work from that stored entry and take no arguments.
class SC_Character_Skin_Icon : public qx::Behaviour {
public:
    static SC_Character_Skin_Icon* Build(qx::Scene& scene, qx::Object* parent, const std::string& name);

    const DB_Item_Skin& dbitemTargetSkin() const { return dbitemTargetSkin_; }
    // Tints for background (BG) and ring (FG), given as byte values divided by 255 because the
    // channels run from 0 to 1; 149 becomes about 0.58.
    static constexpr qx::Color BG_UNLOCK_COLOR{149 / 255.0f, 109 / 255.0f, 59 / 255.0f, 1};
    static constexpr qx::Color FG_UNLOCK_COLOR{1, 239 / 255.0f, 0, 1};
    static constexpr qx::Color BG_LOCK_COLOR{80 / 255.0f, 81 / 255.0f, 88 / 255.0f, 1};
    static constexpr qx::Color FG_LOCK_COLOR{181 / 255.0f, 181 / 255.0f, 183 / 255.0f, 1};
    const qx::Ref<qx::UISprite>& Sprite_Character_Skin_Icon() const { return Sprite_Character_Skin_Icon_; }
    const qx::Ref<qx::UISprite>& Sprite_Character_Skin_Icon_Background() const { return Sprite_Character_Skin_Icon_Background_; }
    const qx::ObjRef& Obj_Character_Skin_Price() const { return Obj_Character_Skin_Price_; }
    const qx::ObjRef& Obj_Character_Skin_Equip() const { return Obj_Character_Skin_Equip_; }
    const qx::ObjRef& Obj_Character_Skin_Not_Available_Purchased() const { return Obj_Character_Skin_Not_Available_Purchased_; }
    const qx::Ref<qx::UILabel>& Label_Character_Skin_Price() const { return Label_Character_Skin_Price_; }

    // May be called again with another entry. For the worn costume it also presses the card, which
    // moves the panel's selection.
    void Init(const DB_Item_Skin& entry, bool isNewSkin);
    void Press_Character_Skin();
    void Purchase_Skin();
    // Buys at once without asking; Purchase_Skin is the way in that shows the question.
    void Purchase();
    // Saves the owned items to the database as part of the call.
    void Equip();
    int kind() const;
    qx::Routine OnCenter();  // the panel's SkinType of the entry, -1 for another kind
    const qx::ObjRef& Obj_Select() const { return Obj_Select_; }
    const qx::ObjRef& Obj_Lock() const { return Obj_Lock_; }
private:
    // The card's own copy, taken in Init. A purchase status changed later in the shared lists is
    // not seen here until Init runs again.
    DB_Item_Skin dbitemTargetSkin_;
    qx::Ref<qx::UISprite> Sprite_Character_Skin_Icon_;
    qx::Ref<qx::UISprite> Sprite_Character_Skin_Icon_Background_;
    qx::Ref<qx::UISprite> Sprite_Character_Skin_Icon_Foreground_;
    qx::Ref<qx::UISprite> Sprite_Character_Skin_Goods_;
    qx::ObjRef Obj_Lock_;
    qx::ObjRef Obj_Select_;
    qx::ObjRef Obj_New_;
    // Child node holding both the currency picture and the price label, so one switch hides the
    // two together.
    qx::ObjRef Obj_Character_Skin_Price_;
    qx::ObjRef Obj_Character_Skin_Equip_;
    qx::ObjRef Obj_Character_Skin_Purchased_;
    qx::ObjRef Obj_Character_Skin_Not_Available_Purchased_;
    qx::Ref<qx::UILabel> Label_Character_Skin_Price_;
    qx::Ref<qx::UILabel> Label_Character_Skin_Equip_Mount_;
    qx::Ref<qx::UILabel> Label_Character_Skin_Purchased_;
    qx::Ref<qx::UILabel> Label_Character_Skin_Available_Purchased_;
};
