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

    qx::Ref<qx::UILabel> Label_ActionPoint_Buy_Title, Label_ActionPoint_Buy, Label_ActionPoint_Ads,
        Label_ActionPoint_Ads_Remaining_Count, Label_ActionPoint_Ads_Get, Label_ActionPoint_Buy_01_Price;
    qx::Ref<qx::UISprite> Sprite_Button_Buy_BG, Sprite_Button_Ads_BG, Sprite_Button_Ads_Icon;
    qx::ObjRef Obj_Ads_ActionPoint, Obj_Ad_Free, popUpActionpointGrid;
    qx::Ref<qx::UILabel> Label_Ad_Free_Title, Label_Ad_Free_Info, Label_Ad_Free_Icon_Title,
        Label_Ad_Free_Button_Shortcut;

    void Show();
    // The ad-free grant hides the teaser while the popup stands open; a closed one decides
    // again when it is next shown.
    void HideAdFree();
    void Init();
    void ActionPointBuy(int _buyType);
    void Exit();

    void Awake() override;
    void OnDestroy() override;
};
