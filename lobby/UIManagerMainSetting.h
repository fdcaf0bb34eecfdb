// The lobby's settings panel: sound, vibration, notifications, graphics quality (the frame
// rate), full screen or a window, the control type of a run, the ball outline, a manual cloud save, the player's ids
// with a copy button, the version, and the community, terms and privacy links.
#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/progress.h"
#include "engine/ui/sprite.h"

class PopUpMainLanguageSetting;

class UIManagerMainSetting : public qx::Behaviour {
public:
    static UIManagerMainSetting* Ins();
    std::string ON_OPTION = "main_select_bar_green";
    std::string OFF_OPTION = "main_select_bar_gray";

    qx::ObjRef Obj_Move_Controller, Obj_Main_Setting_Music_X;
    qx::Ref<qx::UILabel> Label_Main_Setting, Label_Main_Player_UID_Copy, Label_Main_Player_UID,
        Label_Main_Player_UID_GPGS, Label_Main_Setting_CloudSave, Label_Main_Setting_CloudSave_Option,
        Label_Main_Setting_MoveButtonType, Label_Main_Setting_MoveButtonType_Option, Label_Main_Setting_Music,
        Label_Main_Setting_Music_Option, Label_Main_Setting_Language, Label_Main_Setting_Language_Option,
        Label_Main_Setting_Graphic, Label_Main_Setting_Graphic_Option, Label_Main_Setting_Support,
        Label_Main_Setting_Support_Option, Label_Main_Setting_Vibration, Label_Main_Setting_Vibration_Option,
        Label_Main_Setting_Notification, Label_Main_Setting_Notification_Option, Label_Main_Setting_Terms_Service,
        Label_Main_Setting_Privacy_Statement, Label_Main_Setting_GameVersion, Label_Main_Setting_Ball_Ountline,
        Label_Main_Setting_Ball_Ountline_Option, Label_Main_Setting_Fullscreen, Label_Main_Setting_Fullscreen_Option;
    qx::Ref<qx::UISprite> Sprite_Main_Setting_Music_BG, Sprite_Main_Setting_Vibration_BG,
        Sprite_Main_Setting_Notification_BG, Sprite_Main_Setting_Ountline_BG, Sprite_Main_Setting_Fullscreen_BG;
    qx::Ref<qx::UIProgressBar> Slider_MasterVolume;
    qx::Ref<PopUpMainLanguageSetting> popUpMainLanguageSetting;

    void Init();
    void UIManagerMainSetting_LC();
    void BGM_Setting();
    void EffectSound_Setting();
    void Main_Setting_Vibration();
    void Main_Setting_Notification();
    void Graphic_Setting();
    // The window's full-screen switch (the same as F11).
    void Fullscreen_Setting();
    void MoveButtonType(bool isRight);
    void Ball_OutLine_Setting();
    void CloudSave();
    void CopyToClipboard_UID_UID_GPGS();
    void Language_Setting();
    void Main_Setting_FeedBack();
    void Main_Setting_Terms_Of_Service();
    void Main_Setting_Privacy_Statement();
    // The frame rate of a graphics quality: 60, 45 or 30.
    static int FrameRateOf(int quality);

    void Awake() override;
    void OnDestroy() override;

private:
    void outlineRow(bool on);
    void openPage(const std::string& settingKor, const std::string& settingOther);
};
