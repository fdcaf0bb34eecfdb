// The settings rows as a player presses them: the sound row opens the sound popup, vibration
// and the ball outline switch and are kept, the manual cloud save is refused with its reason,
// and the feedback, terms and privacy rows and the update button open their pages.
#include "core/PopUpSoundController.h"
#include "core/UI_Controller.h"
#include "core/UI_Feedback.h"
#include "engine/input/input.h"
#include "lobby/UIManagerMainSetting.h"
#include "lobby_fixture.h"

namespace {
class SettingsRowsTest : public LobbyTest {
protected:
    UIManagerMainSetting* setting() { return lobby.setting; }
    // Presses a settings row's option button.
    void PressRow(const char* row) {
        qx::Object* r = setting()->object()->FindChild(row);
        ASSERT_NE(r, nullptr) << row;
        ASSERT_TRUE(qx::UI::Click(r->FindChild("Button_Option"))) << row;
    }
    // The app ends and starts again on the same folder, the profile loaded.
    void Reopen() {
        owned->SendApplicationQuit();
        owned.reset();
        db.reset();
        LoadedLobby();
        hub()->PressTabButton_Setting();
    }
    qx::RecordingUrlOpener& opener() {
        return *std::dynamic_pointer_cast<qx::RecordingUrlOpener>(qx::Platform::Of(scene()).urls);
    }
    std::string Opened() { return opener().opened().empty() ? "<none>" : opener().opened().back(); }
    std::string Toast() {
        SC_ErrorMessage* t = SC_ErrorMessage::Ins();
        return t && t->showTImer() > 0 && t->Label_ErroMessage() ? t->Label_ErroMessage()->text() : std::string();
    }
    UI_PopUp* Box() {
        UI_PopUp* open = nullptr;
        for (UI_PopUp* b : scene().FindObjectsOfType<UI_PopUp>())
            if (!b->object()->pendingDestroy()) open = b;
        return open;
    }
};
}  // namespace

TEST_F(SettingsRowsTest, SoundRowOpensTheSoundPopupAndTheRowFollowsTheVolume) {
    LoadedLobby();
    hub()->PressTabButton_Setting();
    PopUpSoundController* popup = qx::FindService<PopUpSoundController>();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->object()->activeSelf());
    profile().setUserGameSettingMasterVolume(0.0f);
    PressRow("Row_Sound");
    EXPECT_TRUE(popup->object()->activeSelf());
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Music_Option()), TD::Ins()->OFF) << "the rows were refreshed";
    EXPECT_TRUE(setting()->Obj_Main_Setting_Music_X()->activeSelf());
    // The effects button only refreshes the rows.
    profile().setUserGameSettingMasterVolume(0.6f);
    setting()->EffectSound_Setting();
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Music_Option()), TD::Ins()->ON);
    EXPECT_FLOAT_EQ(setting()->Slider_MasterVolume()->value(), 0.6f);
}

TEST_F(SettingsRowsTest, VibrationAndBallOutlineSwitchAndAreKept) {
    LoadedLobby();
    hub()->PressTabButton_Setting();
    ASSERT_TRUE(profile().getUserGameSettingVibration());
    ASSERT_TRUE(profile().getUserGameSettingBall_OutLine());
    PressRow("Row_Vibration");
    EXPECT_FALSE(profile().getUserGameSettingVibration());
    EXPECT_FALSE(HXConfig::SETTING_VIBRATION_ON);
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Vibration_Option()), TD::Ins()->OFF);
    EXPECT_EQ(setting()->Sprite_Main_Setting_Vibration_BG()->spriteName(), "main_select_bar_gray");
    PressRow("Row_Ball_Outline");
    EXPECT_FALSE(profile().getUserGameSettingBall_OutLine());
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Ball_Ountline_Option()), TD::Ins()->OFF);
    EXPECT_EQ(setting()->Sprite_Main_Setting_Ountline_BG()->color, qx::Color::Bytes(128, 128, 128));

    Reopen();
    EXPECT_FALSE(profile().getUserGameSettingVibration());
    EXPECT_FALSE(HXConfig::SETTING_VIBRATION_ON) << "the rows' refresh at start copies it";
    EXPECT_FALSE(profile().getUserGameSettingBall_OutLine());
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Ball_Ountline_Option()), TD::Ins()->OFF);
    PressRow("Row_Vibration");
    PressRow("Row_Ball_Outline");
    EXPECT_TRUE(profile().getUserGameSettingVibration());
    EXPECT_TRUE(HXConfig::SETTING_VIBRATION_ON);
    EXPECT_EQ(setting()->Sprite_Main_Setting_Vibration_BG()->spriteName(), "main_select_bar_green");
    EXPECT_TRUE(profile().getUserGameSettingBall_OutLine());
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Ball_Ountline_Option()), TD::Ins()->ON);
    EXPECT_EQ(setting()->Sprite_Main_Setting_Ountline_BG()->color, qx::Color::White());
}

// The full-screen row and F11 (and Alt+Enter, which the input turns into the same key) switch
// one choice: the window is asked to change, the row follows, and the choice is kept for the
// next start; a stored value that is not 1 is a window.
TEST_F(SettingsRowsTest, FullScreenRowAndKeySwitchTheWindowAndTheChoiceIsKept) {
    LoadedLobby();
    hub()->PressTabButton_Setting();
    auto& screen = *qx::Platform::Of(scene()).screen;
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Fullscreen()), TD::Ins()->MAIN_SETTING_FULLSCREEN);
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Fullscreen_Option()), TD::Ins()->OFF);
    EXPECT_FALSE(screen.fullscreenRequest().has_value());
    PressRow("Row_Fullscreen");
    EXPECT_EQ(screen.TakeFullscreenRequest(), std::optional<bool>(true));
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Fullscreen_Option()), TD::Ins()->ON);
    EXPECT_EQ(setting()->Sprite_Main_Setting_Fullscreen_BG()->spriteName(), "main_select_bar_green");
    Reopen();
    EXPECT_TRUE(UI_Controller::StoredFullscreen());
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Fullscreen_Option()), TD::Ins()->ON);
    qx::Input::Of(scene()).InjectKey(qx::Key::Fullscreen, true);
    Frames(1);
    EXPECT_EQ(qx::Platform::Of(scene()).screen->TakeFullscreenRequest(), std::optional<bool>(false));
    EXPECT_EQ(LabelText(setting()->Label_Main_Setting_Fullscreen_Option()), TD::Ins()->OFF);
    EXPECT_FALSE(UI_Controller::StoredFullscreen());
    PlayerPrefs::SetInt(UI_Controller::kFullscreenKey, 7);
    EXPECT_FALSE(UI_Controller::StoredFullscreen());
}

// The manual save (not the forced one): refused while the clock is disconnected, and within a
// minute of the last manual save with the seconds still to wait.
TEST_F(SettingsRowsTest, ManualCloudSaveIsRefusedOfflineAndWithinAMinuteOfTheLast) {
    LoadedLobby(HXConfig::SERVER_TIME_DISCONNECTED);
    hub()->PressTabButton_Setting();
    PressRow("Row_CloudSave");
    EXPECT_EQ(Toast(), TD::Ins()->NETWORK_ERROR_RETRY);
    EXPECT_EQ(Box(), nullptr);

    HXServerAction::TIME_SERVER_STATUS() = HXConfig::SERVER_TIME_CONNECTED;
    EncryptedPlayerPrefs::SetDouble("BEFORE_CLOUD_SAVE_TIME_SEC", clock->UtcSecondsSince1970() - 20.0);
    PressRow("Row_CloudSave");
    UI_PopUp* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Label_Title()->text(), TD::Ins()->SERVER);
    EXPECT_EQ(box->Label_Message()->text(), TD::Ins()->SERVER_CLOUD_SAVE_UNAVAILABLE_CONTINUOUSLY + "40" + TD::Ins()->SECOND);
}

TEST_F(SettingsRowsTest, FeedbackTermsPrivacyAndUpdateOpenTheirPages) {
    LoadedLobby();
    hub()->PressTabButton_Setting();
    const auto& s = qx::Settings::Current();
    struct Case {
        TD::LANGUAGE_TYPE lang;
        const char *community, *terms, *privacy;
    };
    for (const Case& c : {Case{TD::LANGUAGE_TYPE::ENG, "url.community.global", "url.terms.global", "url.privacy.global"},
                          Case{TD::LANGUAGE_TYPE::KOR, "url.community.kor", "url.terms.kor", "url.privacy.kor"},
                          Case{TD::LANGUAGE_TYPE::JPN, "url.community.jpn", "url.terms.global", "url.privacy.global"},
                          Case{TD::LANGUAGE_TYPE::GER, "url.community.global", "url.terms.global", "url.privacy.global"}}) {
        SCOPED_TRACE(c.community);
        TD::Ins()->ResetLanguage(c.lang);
        PressRow("Row_Support");
        EXPECT_EQ(Opened(), s.GetString(c.community));
        ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Terms"));
        EXPECT_EQ(Opened(), s.GetString(c.terms));
        ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Privacy"));
        EXPECT_EQ(Opened(), s.GetString(c.privacy));
    }
    EXPECT_EQ(opener().opened().size(), 12u);
    EXPECT_EQ(opener().opened()[0], "https://quellix.example/community/en");
    // The update button the start check shows opens the game's store page (the Android one on
    // every platform but the iPhone).
    hub()->ShowNeedClientUpdate();
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Need_Client_Update"));
    EXPECT_EQ(Opened(), s.GetString("url.store.android"));
    qx::Platform::Of(scene()).kind = qx::PlatformKind::IPhone;
    ASSERT_TRUE(qx::UI::PressByName(scene(), "Button_Need_Client_Update"));
    EXPECT_EQ(Opened(), s.GetString("url.store.ios"));
}
