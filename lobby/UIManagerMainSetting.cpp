/*
 * Draws the lobby's settings panel from the stored profile and handles its buttons. Init is the
 * full redraw: it reads the settings, sets sliders, switch pictures and option labels, and ends
 * with UIManagerMainSetting_LC for the translated texts. The vibration and notification buttons
 * store the flipped value first and then call Init, so the panel shows what was stored. Graphics,
 * control type and ball outline store their value and refresh only their own row. The link buttons
 * hand an address to the platform's urls service.
 */
#include "lobby/UIManagerMainSetting.h"

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "core/HXMobileServices.h"
#include "core/PopUpSoundController.h"
#include "core/UI_Controller.h"
#include "core/UI_PopUp.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "lobby/PopUpMainLanguageSetting.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "stage/PlayController.h"
#include "texts/TD.h"

namespace {
// An empty label holder is skipped, so a panel built without some of the rows can still be
// refreshed.
void Text(const qx::Ref<qx::UILabel>& ref, const std::string& t) {
    if (qx::UILabel* l = ref.get()) l->setText(t);
}
// Shows one on/off row: the picture name comes from the panel s, the word from the language table.
// The two parts are independent, so the picture still changes when no TD is there.
void Row(const qx::Ref<qx::UISprite>& bg, const qx::Ref<qx::UILabel>& option, bool on, const UIManagerMainSetting& s) {
    if (qx::UISprite* b = bg.get()) b->setSpriteName(on ? s.ON_OPTION() : s.OFF_OPTION());
    if (TD* td = TD::Ins()) Text(option, on ? td->ON : td->OFF);
}
}  // namespace

// Its object may be switched off (a hidden panel): the lookup finds it all the same.
UIManagerMainSetting* UIManagerMainSetting::Ins() { return qx::FindService<UIManagerMainSetting>(); }
// Registers the panel as the scene's service. The control-type row is shown or hidden once, here,
// from the build's lock flag; Init does not touch it again.
void UIManagerMainSetting::Awake() {
    scene().setService(this);
    if (qx::Object* row = Obj_Move_Controller_.get()) row->SetActive(!OS_Support::BUTTON_MOVE_CONTROLLER_LOCK);
}
// The service is cleared only while it still points at this object, so a panel that registered
// later is not thrown out by the end of an older one.
void UIManagerMainSetting::OnDestroy() {
    if (scene().service<UIManagerMainSetting>() == this) scene().setService<UIManagerMainSetting>(nullptr);
}

// Quality 0 gives 60, 1 gives 45 and 2 gives 30; a value outside that range falls to 60 as well.
int UIManagerMainSetting::FrameRateOf(int quality) { return quality == 1 ? 45 : quality == 2 ? 30 : 60; }

// Redraws every row from stored values and can be called as often as needed. It needs both the
// profile and the language table; without either it leaves the panel as it was.
void UIManagerMainSetting::Init() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    TD* td = TD::Ins();
    if (!p || !td) return;
    // There is no separate music switch: the row counts as on while the master volume is above
    // zero. At 0.25 it reads ON and the X is hidden, at 0 it reads OFF and the X is shown.
    const float volume = p->getUserGameSettingMasterVolume();
    if (auto* s = Slider_MasterVolume_.get()) s->setValue(volume);
    Row(Sprite_Main_Setting_Music_BG_, Label_Main_Setting_Music_Option_, volume > 0.0f, *this);
    if (qx::Object* x = Obj_Main_Setting_Music_X_.get()) x->SetActive(!(volume > 0.0f));
    outlineRow(p->getUserGameSettingBall_OutLine());
    const bool vibration = p->getUserGameSettingVibration();
    Row(Sprite_Main_Setting_Vibration_BG_, Label_Main_Setting_Vibration_Option_, vibration, *this);
    // Copies the stored choice into the global flag. Main_Setting_Vibration writes only the
    // profile, so it is this line, reached through its Init call, that brings the flag up to date.
    HXConfig::SETTING_VIBRATION_ON = vibration;
    Row(Sprite_Main_Setting_Notification_BG_, Label_Main_Setting_Notification_Option_,
        p->getUserGameSettingNotification(), *this);
    // Only the label is set here. The frame rate is applied by Graphic_Setting when the button is
    // pressed, not by a redraw.
    switch (p->getUserGameSettingGraphic()) {
        case 0: Text(Label_Main_Setting_Graphic_Option_, td->MAIN_SETTING_GRAPHIC_HIGH); break;
        case 1: Text(Label_Main_Setting_Graphic_Option_, td->MAIN_SETTING_GRAPHIC_NORMAL); break;
        case 2: Text(Label_Main_Setting_Graphic_Option_, td->MAIN_SETTING_GRAPHIC_LOW); break;
        default: break;  // an unknown stored value keeps the label until the button is pressed
    }
    // Full screen is read from UI_Controller and not from the player's profile, unlike the rows
    // above.
    Row(Sprite_Main_Setting_Fullscreen_BG_, Label_Main_Setting_Fullscreen_Option_, UI_Controller::StoredFullscreen(), *this);
    UIManagerMainSetting_LC();
}

// Writes the texts that depend on the language, the ids and the version. It can run alone, for it
// needs only the language table.
void UIManagerMainSetting::UIManagerMainSetting_LC() {
    TD* td = TD::Ins();
    // The profile may be absent here; the control type then counts as 0 and the two-hand text is
    // shown.
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!td) return;
    const auto& id = OS_Support::identity();
    Text(Label_Main_Setting_, td->SETTING);
    Text(Label_Main_Player_UID_Copy_, td->SETTING_ID_COPY);
    Text(Label_Main_Player_UID_, "User ID : " + id.UID);
    // The id can be empty or hold the literal word null; both give an empty label.
    // CopyToClipboard_UID_UID_GPGS relies on that to leave the second line out.
    Text(Label_Main_Player_UID_GPGS_, id.UID_GPGS.empty() || id.UID_GPGS == "null" ? "" : "Game ID : " + id.UID_GPGS);
    Text(Label_Main_Setting_CloudSave_, td->OPTION_CLOUD);
    Text(Label_Main_Setting_CloudSave_Option_, td->SAVE);
    Text(Label_Main_Setting_MoveButtonType_, td->MOVE_BUTTON_TYPE);
    const int move = p ? p->getUserMoveButtonType() : 0;
    Text(Label_Main_Setting_MoveButtonType_Option_, move == 0   ? td->MOVE_BUTTON_TYPE_TWO_HAND
                                                   : move == 1 ? td->MOVE_BUTTON_TYPE_ONE_HAND
                                                               : td->MOVE_BUTTON_TYPE_JOYSTICK);
    Text(Label_Main_Setting_Music_, td->OPTION_SOUND);
    Text(Label_Main_Setting_Vibration_, td->MAIN_SETTING_VIBRATION);
    Text(Label_Main_Setting_Notification_, td->NOTIFICATION);
    Text(Label_Main_Setting_Language_, td->OPTION_LANGUAGE);
    Text(Label_Main_Setting_Language_Option_, td->CURRENT_LANGUAGE);
    Text(Label_Main_Setting_Graphic_, td->MAIN_SETTING_GRAPHIC);
    Text(Label_Main_Setting_Fullscreen_, td->MAIN_SETTING_FULLSCREEN);
    Text(Label_Main_Setting_Support_, td->MAIN_SETTING_SUPPORT);
    Text(Label_Main_Setting_Support_Option_, td->MAIN_SETTING_PEEDBACK);
    Text(Label_Main_Setting_Terms_Service_, td->MAIN_SETTING_TERMS_OF_SERVICE);
    Text(Label_Main_Setting_Privacy_Statement_, td->MAIN_SETTING_PRIVACY_STATEMENT);
    Text(Label_Main_Setting_Ball_Ountline_, td->BALL_OUTLINE);
    Text(Label_Main_Setting_GameVersion_, td->CLIENT_GAME_VERSION + " v" + OS_Support::GetGameVersion());
}

// This row keeps one picture and tints it, white for on and half grey for off, where the rows
// drawn by Row swap pictures.
void UIManagerMainSetting::outlineRow(bool on) {
    if (qx::UISprite* b = Sprite_Main_Setting_Ountline_BG_.get())
        b->color = on ? qx::Color::White() : qx::Color::Bytes(128, 128, 128);
    if (TD* td = TD::Ins()) Text(Label_Main_Setting_Ball_Ountline_Option_, on ? td->ON : td->OFF);
}

// Opens the volume popup if one is registered, then redraws the panel either way.
void UIManagerMainSetting::BGM_Setting() {
    if (auto* popup = qx::FindService<PopUpSoundController>()) popup->Show();
    Init();
}
void UIManagerMainSetting::EffectSound_Setting() { Init(); }

// Without a profile nothing is stored, and Init returns at once for the same reason.
void UIManagerMainSetting::Main_Setting_Vibration() {
    if (DB_PlayerGameData* p = DB_PlayerGameData::Ins()) p->setUserGameSettingVibration(!p->getUserGameSettingVibration());
    Init();
}

// The choice is stored before the service is asked to act: turning on starts its Init routine,
// turning off its OffNotifications routine. With no service the stored value and the panel still
// change.
void UIManagerMainSetting::Main_Setting_Notification() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return;
    const bool on = !p->getUserGameSettingNotification();
    p->setUserGameSettingNotification(on);
    if (HXMobileServices* m = HXMobileServices::Ins()) m->StartRoutine(on ? m->Init() : m->OffNotifications());
    Init();
}

// Steps the quality 0, 1, 2 and back to 0, storing it, applying the frame rate and renaming the
// label without a full redraw.
void UIManagerMainSetting::Graphic_Setting() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    TD* td = TD::Ins();
    if (!p || !td) return;
    const int stored = p->getUserGameSettingGraphic();
    // A stored 1 becomes 2, thus 30 frames a second. A stored 2, or a value out of range such as 7
    // or -1, becomes 0, thus 60.
    const int quality = stored > 1 || stored < 0 ? 0 : stored + 1;
    p->setUserGameSettingGraphic(quality);
    scene().clock().targetFrameRate = FrameRateOf(quality);
    Text(Label_Main_Setting_Graphic_Option_, quality == 0   ? td->MAIN_SETTING_GRAPHIC_HIGH
                                            : quality == 1 ? td->MAIN_SETTING_GRAPHIC_NORMAL
                                                           : td->MAIN_SETTING_GRAPHIC_LOW);
}

void UIManagerMainSetting::Fullscreen_Setting() {
    // The switch refreshes this panel through the core's settings refresh.
    if (UI_Controller* c = UI_Controller::Ins()) c->ToggleFullscreen();
}

// Moves the control type one place forward or back in the ring two hand, one hand, joystick, and
// stores it.
void UIManagerMainSetting::MoveButtonType(bool isRight) {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    TD* td = TD::Ins();
    if (!p || !td) return;
    const int type = p->getUserMoveButtonType();
    if (PlayController* pc = PlayController::Ins()) pc->ControllerType = nullptr;
    if (type < 0 || type > 2) {
        p->setUserMoveButtonType(1);
        return;
    }
    // Adding 2 is a step back that never goes negative: from 0 to the left gives 2, from 2 to the
    // right gives 0.
    const int next = isRight ? (type + 1) % 3 : (type + 2) % 3;
    p->setUserMoveButtonType(next);
    Text(Label_Main_Setting_MoveButtonType_Option_, next == 0   ? td->MOVE_BUTTON_TYPE_TWO_HAND
                                                   : next == 1 ? td->MOVE_BUTTON_TYPE_ONE_HAND
                                                               : td->MOVE_BUTTON_TYPE_JOYSTICK);
}

// Only the outline row changes, so it is redrawn alone from the value just stored.
void UIManagerMainSetting::Ball_OutLine_Setting() {
    DB_PlayerGameData* p = DB_PlayerGameData::Ins();
    if (!p) return;
    const bool on = !p->getUserGameSettingBall_OutLine();
    p->setUserGameSettingBall_OutLine(on);
    outlineRow(on);
}

void UIManagerMainSetting::CloudSave() {
    if (HXServerAction* server = HXServerAction::Ins()) server->quellix_cloud_save_doing(false, 100);
}

// Copies what the labels show, so the text carries their "User ID : " and "Game ID : " prefixes.
// UIManagerMainSetting_LC must have filled them before.
void UIManagerMainSetting::CopyToClipboard_UID_UID_GPGS() {
    std::string text = Label_Main_Player_UID_.get() ? Label_Main_Player_UID_->text() : "";
    const std::string game = Label_Main_Player_UID_GPGS_.get() ? Label_Main_Player_UID_GPGS_->text() : "";
    if (!game.empty()) text += "\n" + game;
    if (auto clip = qx::Platform::Of(scene()).clipboard) clip->SetText(text);
    if (TD* td = TD::Ins()) UI_PopUp::MakePopUp_OK(td->APP_NAME, td->SETTING_COPY_ID_TO_CLIPBOARD);
}

void UIManagerMainSetting::Language_Setting() {
    if (PopUpMainLanguageSetting* popup = popUpMainLanguageSetting_.get()) popup->Show();
}

// Takes the names of two settings, not addresses: the first is looked up for Korean, the second
// for every other language.
void UIManagerMainSetting::openPage(const std::string& settingKor, const std::string& settingOther) {
    const std::string url =
        qx::Settings::Current().GetString(TD::LANGUAGE() == TD::LANGUAGE_TYPE::KOR ? settingKor : settingOther);
    // An empty address, or a platform without a urls service, makes the press do nothing.
    if (auto urls = qx::Platform::Of(scene()).urls; urls && !url.empty()) urls->Open(url);
}

// This address comes from OS_Support, so it does not go through openPage and its pair of setting
// names.
void UIManagerMainSetting::Main_Setting_FeedBack() {
    const std::string url = OS_Support::URL_CAFE();
    if (auto urls = qx::Platform::Of(scene()).urls; urls && !url.empty()) urls->Open(url);
}
void UIManagerMainSetting::Main_Setting_Terms_Of_Service() { openPage("url.terms.kor", "url.terms.global"); }
void UIManagerMainSetting::Main_Setting_Privacy_Statement() { openPage("url.privacy.kor", "url.privacy.global"); }
