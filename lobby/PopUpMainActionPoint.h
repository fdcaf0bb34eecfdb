// The action-point refill popup: twenty points for gems, or five for a rewarded video while
// refills are left today.
#pragma once

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

class PopUpMainActionPoint : public qx::Behaviour {
public:
    static constexpr int ACTIONPOINT_BUY_TYPE_GEM = 0;
    static constexpr int ACTIONPOINT_BUY_TYPE_ADS = 1;
    static PopUpMainActionPoint* Ins();

    const qx::Ref<qx::UISprite>& Sprite_Button_Buy_BG() const { return Sprite_Button_Buy_BG_; }
    const qx::ObjRef& Obj_Ads_ActionPoint() const { return Obj_Ads_ActionPoint_; }
    const qx::ObjRef& Obj_Ad_Free() const { return Obj_Ad_Free_; }

    void Show();
    // The ad-free grant hides the teaser while the popup stands open; a closed one decides
    // again when it is next shown.
    void HideAdFree();
    void Init();
    void ActionPointBuy(int _buyType);
    void Exit();

    void Awake() override;
    void OnDestroy() override;
private:
    // The lobby's builder authors the tree it holds.
    friend struct LobbyScreen;
    qx::Ref<qx::UILabel> Label_ActionPoint_Buy_Title_;
    qx::Ref<qx::UILabel> Label_ActionPoint_Buy_;
    qx::Ref<qx::UILabel> Label_ActionPoint_Ads_;
    qx::Ref<qx::UILabel> Label_ActionPoint_Ads_Remaining_Count_;
    qx::Ref<qx::UILabel> Label_ActionPoint_Ads_Get_;
    qx::Ref<qx::UILabel> Label_ActionPoint_Buy_01_Price_;
    qx::Ref<qx::UISprite> Sprite_Button_Buy_BG_;
    qx::Ref<qx::UISprite> Sprite_Button_Ads_BG_;
    qx::Ref<qx::UISprite> Sprite_Button_Ads_Icon_;
    qx::ObjRef Obj_Ads_ActionPoint_;
    qx::ObjRef Obj_Ad_Free_;
    qx::ObjRef popUpActionpointGrid_;
    qx::Ref<qx::UILabel> Label_Ad_Free_Title_;
    qx::Ref<qx::UILabel> Label_Ad_Free_Info_;
    qx::Ref<qx::UILabel> Label_Ad_Free_Icon_Title_;
    qx::Ref<qx::UILabel> Label_Ad_Free_Button_Shortcut_;
};
