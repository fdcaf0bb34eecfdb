// The box-opening popup: charges the box's cost, then draws and grants one item (or ten for the
// ten-box pull), plays the box and reveals the results, and offers the re-open button at the
// next price of the re-open chain and the back button. A refused charge grants nothing: the
// popup lets go of the touch block and returns to the shop.
#pragma once

#include <array>
#include <string>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/AcheiveItem.h"

class SC_Gacha_Slot;

class PopUpMainShopGacha : public qx::Behaviour {
public:
    static PopUpMainShopGacha* Build(qx::Scene& scene, qx::Object* parent);

    qx::ObjRef Obj_Gacha_One, Obj_Gacha_Ten;
    qx::Ref<qx::UILabel> Label_Item_Grade, Label_Item_Name, Label_Item_Info, Label_Gacha_10_Title;
    qx::Ref<qx::UISprite> Sprite_Item_Icon;
    std::array<qx::Ref<SC_Gacha_Slot>, 10> gachaSlots;
    qx::ObjRef Obj_Button_ReOpen, Obj_Button_Back;
    qx::Ref<qx::UISprite> Sprite_Reopen_Goods;
    qx::Ref<qx::UILabel> Label_Button_ReOpen, Label_Button_Reopen_Price;
    qx::ObjRef ObjSkelectionAnim_Box, ObjSkelectionAnim_Effect_Item_BG;
    qx::Ref<qx::UISprite> Sprite_Box_Body, Sprite_Box_Lid;
    std::string SkinName_Box_Normal = "box_normal", SkinName_Box_Premium = "box_premium";
    std::string AName_Box_Idle = "idle", AName_Box_Open = "open", AName_Box_OpenAfter = "open_after";
    bool isGachaPlaying = false;

    // The skin and the animation the box shows now (its skeleton stand-in).
    std::string boxSkin, boxAnimation;

    void OpenGachaOpenProcess(int TYPE, const AcheiveItem& consumeItem);
    void Back();
    void ReOpen();
    void AnimationPlay(int TRACK_INDEX, const std::string& ANIM_NAME, bool LOOP, bool FORCE_START);

    void Update() override;
    void Digest(uint64_t& h) const override;

private:
    qx::Routine DoStartGachaProcess(int TYPE, AcheiveItem consumeItem);
    void GACHA_GET_ITEM_INIT(int kind);
    void GACHA_10_GET_ITEM_INIT(int kind);
    qx::Routine GACHA_1();
    qx::Routine GACHA_10();
    void SetBoxSkin(const std::string& skin);
    std::array<qx::Vec2, 10> slotHome_{};
    float animTime_ = 0.0f;
    float squash_ = 0.0f;  // seconds left of a squash
};
