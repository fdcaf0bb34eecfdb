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

    const qx::Ref<qx::UILabel>& Label_Item_Name() const { return Label_Item_Name_; }
    const qx::Ref<qx::UISprite>& Sprite_Item_Icon() const { return Sprite_Item_Icon_; }
    const std::array<qx::Ref<SC_Gacha_Slot>, 10>& gachaSlots() const { return gachaSlots_; }
    const qx::ObjRef& Obj_Button_ReOpen() const { return Obj_Button_ReOpen_; }
    const qx::ObjRef& Obj_Button_Back() const { return Obj_Button_Back_; }
    const qx::Ref<qx::UILabel>& Label_Button_Reopen_Price() const { return Label_Button_Reopen_Price_; }
    const qx::Ref<qx::UILabel>& Label_Button_ReOpen() const { return Label_Button_ReOpen_; }
    const qx::Ref<qx::UISprite>& Sprite_Reopen_Goods() const { return Sprite_Reopen_Goods_; }
    const qx::ObjRef& ObjSkelectionAnim_Box() const { return ObjSkelectionAnim_Box_; }
    const qx::ObjRef& ObjSkelectionAnim_Effect_Item_BG() const { return ObjSkelectionAnim_Effect_Item_BG_; }
    const qx::Ref<qx::UISprite>& Sprite_Box_Lid() const { return Sprite_Box_Lid_; }
    bool isGachaPlaying() const { return isGachaPlaying_; }

    // The skin and the animation the box shows now (its skeleton stand-in).

    void OpenGachaOpenProcess(int TYPE, const AcheiveItem& consumeItem);
    void Back();
    void ReOpen();
    void AnimationPlay(int TRACK_INDEX, const std::string& ANIM_NAME, bool LOOP, bool FORCE_START);

    // The colour of a grade (zero-based, as iItemGrade), the one its grade text is written in;
    // an unknown grade is white.
    static qx::Color GradeColour(int grade);
    // The light a grade gives off: its colour halfway to white, bright enough on the dark backdrop.
    static qx::Color GradeLight(int grade);
    // The best grade of the opening under way (or the last one), which colours the light that
    // comes out of the box and the rays behind the results.
    int revealGrade() const { return revealGrade_; }
    // The bursts of light that fly out as the lid opens; made at the first opening.
    static constexpr int kSparkles = 8;
    const std::array<qx::ObjRef, kSparkles>& sparkles() const { return sparkles_; }
    qx::Object* boxGlow() const { return glow_.get(); }

    void OnDisable() override;
    void Digest(uint64_t& h) const override;

private:
    qx::Routine DoStartGachaProcess(int TYPE, AcheiveItem consumeItem);
    void GACHA_GET_ITEM_INIT(int kind);
    void GACHA_10_GET_ITEM_INIT(int kind);
    qx::Routine GACHA_1();
    qx::Routine GACHA_10();
    void SetBoxSkin(const std::string& skin);
    // The box's animations on the tween layer: the drop and the rattles while it waits, the
    // lid flung off with the burst of light, then a slow sway of the open box.
    void PlayBoxIdle();
    void PlayBoxOpen();
    void PlayBoxOpenAfter();
    // The box's start pose, every tween on it and its parts stopped.
    void ResetBox();
    // The squash of a reveal (the box's authored tween).
    void SquashBox();
    void MakeLights();
    void ShowRays();
    std::array<qx::Vec2, 10> slotHome_{};
    std::array<qx::ObjRef, kSparkles> sparkles_;
    qx::ObjRef glow_;
    int revealGrade_ = 0;
private:
    qx::ObjRef Obj_Gacha_One_;
    qx::ObjRef Obj_Gacha_Ten_;
    qx::Ref<qx::UILabel> Label_Item_Grade_;
    qx::Ref<qx::UILabel> Label_Item_Name_;
    qx::Ref<qx::UILabel> Label_Item_Info_;
    qx::Ref<qx::UILabel> Label_Gacha_10_Title_;
    qx::Ref<qx::UISprite> Sprite_Item_Icon_;
    std::array<qx::Ref<SC_Gacha_Slot>, 10> gachaSlots_;
    qx::ObjRef Obj_Button_ReOpen_;
    qx::ObjRef Obj_Button_Back_;
    qx::Ref<qx::UISprite> Sprite_Reopen_Goods_;
    qx::Ref<qx::UILabel> Label_Button_ReOpen_;
    qx::Ref<qx::UILabel> Label_Button_Reopen_Price_;
    qx::ObjRef ObjSkelectionAnim_Box_;
    qx::ObjRef ObjSkelectionAnim_Effect_Item_BG_;
    qx::Ref<qx::UISprite> Sprite_Box_Body_;
    qx::Ref<qx::UISprite> Sprite_Box_Lid_;
    std::string SkinName_Box_Normal_ = "box_normal";
    std::string SkinName_Box_Premium_ = "box_premium";
    std::string AName_Box_Idle_ = "idle";
    std::string AName_Box_Open_ = "open";
    std::string AName_Box_OpenAfter_ = "open_after";
    bool isGachaPlaying_ = false;
    std::string boxSkin_;
    std::string boxAnimation_;
};
