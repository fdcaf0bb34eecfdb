// The lobby's settings panel: sound, vibration, notifications, graphics quality (the frame
// rate), full screen or a window, the control type of a run, the ball outline, a manual cloud save, the player's ids
// with a copy button, the version, and the community, terms and privacy links.
#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/progress.h"
#include "engine/ui/sprite.h"

// A forward declaration is enough for the reference held below; the .cpp includes the full type,
// which it needs to call Show.
class PopUpMainLanguageSetting;

// The panel keeps no copy of the settings: each press reads the stored value, changes it and
// redraws. Its members are only references to widgets, filled by the builder, and the two picture
// names. A new row therefore needs a widget here, a text in UIManagerMainSetting_LC and its value
// in Init.
class UIManagerMainSetting : public qx::Behaviour {
public:
    static UIManagerMainSetting* Ins();

    // The accessors give out the holders themselves, not the widgets. A holder can be empty, so
    // test get() before using it, as the panel's own methods do.
    const qx::ObjRef& Obj_Main_Setting_Music_X() const { return Obj_Main_Setting_Music_X_; }
    const qx::Ref<qx::UILabel>& Label_Main_Setting() const { return Label_Main_Setting_; }
    const qx::Ref<qx::UILabel>& Label_Main_Setting_Music_Option() const { return Label_Main_Setting_Music_Option_; }
    const qx::Ref<qx::UILabel>& Label_Main_Setting_Graphic_Option() const { return Label_Main_Setting_Graphic_Option_; }
    const qx::Ref<qx::UILabel>& Label_Main_Setting_Vibration_Option() const { return Label_Main_Setting_Vibration_Option_; }
    const qx::Ref<qx::UILabel>& Label_Main_Setting_Notification_Option() const { return Label_Main_Setting_Notification_Option_; }
    const qx::Ref<qx::UILabel>& Label_Main_Setting_Ball_Ountline_Option() const { return Label_Main_Setting_Ball_Ountline_Option_; }
    const qx::Ref<qx::UILabel>& Label_Main_Setting_Fullscreen() const { return Label_Main_Setting_Fullscreen_; }
    const qx::Ref<qx::UILabel>& Label_Main_Setting_Fullscreen_Option() const { return Label_Main_Setting_Fullscreen_Option_; }
    const qx::Ref<qx::UISprite>& Sprite_Main_Setting_Vibration_BG() const { return Sprite_Main_Setting_Vibration_BG_; }
    const qx::Ref<qx::UISprite>& Sprite_Main_Setting_Ountline_BG() const { return Sprite_Main_Setting_Ountline_BG_; }
    const qx::Ref<qx::UISprite>& Sprite_Main_Setting_Fullscreen_BG() const { return Sprite_Main_Setting_Fullscreen_BG_; }

    // Call this after a setting was changed from elsewhere; it rereads everything and calls
    // UIManagerMainSetting_LC itself.
    void Init();
    // Enough by itself when only the language or the ids changed, but the ON and OFF words of the
    // switches are written by Init.
    void UIManagerMainSetting_LC();
    void BGM_Setting();
    void EffectSound_Setting();
    void Main_Setting_Vibration();
    void Main_Setting_Notification();
    // Each press moves to the next quality and applies its frame rate at once.
    void Graphic_Setting();
    // The window's full-screen switch (the same as F11).
    void Fullscreen_Setting();
    // True steps forward through the three control types, false steps back; both wrap around.
    void MoveButtonType(bool isRight);
    void Ball_OutLine_Setting();
    void CloudSave();
    // Reads the two id labels, so it copies them as displayed.
    void CopyToClipboard_UID_UID_GPGS();
    void Language_Setting();
    void Main_Setting_FeedBack();
    void Main_Setting_Terms_Of_Service();
    void Main_Setting_Privacy_Statement();
    // The frame rate of a graphics quality: 60, 45 or 30.
    static int FrameRateOf(int quality);

    // Registers the panel as a scene service, and OnDestroy withdraws it if it is still the
    // registered one.
    void Awake() override;
    void OnDestroy() override;

    // The option pictures of a switch on and off.
    const std::string& ON_OPTION() const { return ON_OPTION_; }
    const std::string& OFF_OPTION() const { return OFF_OPTION_; }

    const qx::Ref<qx::UIProgressBar>& Slider_MasterVolume() const { return Slider_MasterVolume_; }
private:
    // The lobby's builder authors the tree it holds.
    friend struct LobbyScreen;
    // Display only: the caller stores the value. Init and Ball_OutLine_Setting both go through it.
    void outlineRow(bool on);
    // Both arguments are setting names whose values hold the page address.
    void openPage(const std::string& settingKor, const std::string& settingOther);
private:
    // Row picks one of these two names for a switch's background, so both must exist as sprites
    // for those widgets.
    std::string ON_OPTION_ = "main_select_bar_green";
    std::string OFF_OPTION_ = "main_select_bar_gray";
    // The control-type row, switched off as a whole in Awake when the build locks that choice.
    qx::ObjRef Obj_Move_Controller_;
    // Shown only while the master volume is zero.
    qx::ObjRef Obj_Main_Setting_Music_X_;
    qx::Ref<qx::UILabel> Label_Main_Setting_;
    qx::Ref<qx::UILabel> Label_Main_Player_UID_Copy_;
    qx::Ref<qx::UILabel> Label_Main_Player_UID_;
    // Left empty when the player has no game service id.
    qx::Ref<qx::UILabel> Label_Main_Player_UID_GPGS_;
    qx::Ref<qx::UILabel> Label_Main_Setting_CloudSave_;
    qx::Ref<qx::UILabel> Label_Main_Setting_CloudSave_Option_;
    qx::Ref<qx::UILabel> Label_Main_Setting_MoveButtonType_;
    qx::Ref<qx::UILabel> Label_Main_Setting_MoveButtonType_Option_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Music_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Music_Option_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Language_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Language_Option_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Graphic_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Graphic_Option_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Support_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Support_Option_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Vibration_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Vibration_Option_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Notification_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Notification_Option_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Terms_Service_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Privacy_Statement_;
    qx::Ref<qx::UILabel> Label_Main_Setting_GameVersion_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Ball_Ountline_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Ball_Ountline_Option_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Fullscreen_;
    qx::Ref<qx::UILabel> Label_Main_Setting_Fullscreen_Option_;
    qx::Ref<qx::UISprite> Sprite_Main_Setting_Music_BG_;
    qx::Ref<qx::UISprite> Sprite_Main_Setting_Vibration_BG_;
    qx::Ref<qx::UISprite> Sprite_Main_Setting_Notification_BG_;
    // Tinted white or grey by outlineRow; its sprite name is not changed.
    qx::Ref<qx::UISprite> Sprite_Main_Setting_Ountline_BG_;
    qx::Ref<qx::UISprite> Sprite_Main_Setting_Fullscreen_BG_;
    // Set from the stored master volume on each Init.
    qx::Ref<qx::UIProgressBar> Slider_MasterVolume_;
    // The popup Language_Setting opens; with an empty reference the button does nothing.
    qx::Ref<PopUpMainLanguageSetting> popUpMainLanguageSetting_;
};
