// The UI service object every screen reaches through UI_Controller::Ins(): the UI root that
// message boxes open under, the two busy indicators, the toast, the touch blocker, the back
// key's exit question, the keys of the message box on top, the window's full-screen switch
// and the pages that scene buttons open.
#pragma once

#include <string>
#include <vector>

#include "core/CoreLinks.h"
#include "core/UNIT.h"
#include "core/UI_Feedback.h"
#include "engine/scene.h"

class UI_Controller : public qx::Behaviour {
public:
    // The registered object, else the scene's one (looked up by type and registered).
    static UI_Controller* Ins();
    static bool& isInited();
    // Builds the UI service object under the UI root with its toast, its two busy indicators
    // (the normal one and the server's) and its touch blocker, all hidden.
    static UI_Controller* Build(qx::Scene& scene, qx::Object* root);

    qx::Object* GetUI_Root() const { return UI_ROOT_.get(); }

    // ---- the back key ---------------------------------------------------------------------
    // A press goes to the box that stands, else (the run's own screens aside) to the popup drawn
    // on top of those the screens list, else it asks about leaving the game. The popup closes
    // in LateUpdate, so every Update of the frame still sees it open and leaves the key alone.
    static std::vector<BackKeyTarget> OpenBackKeyTargets(qx::Scene& scene);
    // Closes the popup drawn on top; false when none stands.
    static bool CloseTopOnBackKey(qx::Scene& scene);

    // ---- busy indicators ----------------------------------------------------------------
    void ShowProgressBar();
    void ShowProgressBar(float DELAY);
    void ShowProgressBar(const std::string& TEXT);
    void ShowProgressBar(float DELAY, const std::string& TEXT);
    void ShowProgressBar(const std::string& TEXT, UNIT::DELE_ACTION EVENT_DELEGATE);
    void DismissProgressBar();
    void ShowProgressBar_Server() { ShowProgressBar_Server(0.0f); }
    void ShowProgressBar_Server(float DELAY);
    void DismissProgressBar_Server();

    // ---- toast ----------------------------------------------------------------------------
    // The developer button: a rewarded video for the basic reward.
    void ShowRewardedAD_GetReward_TEST();

    void ShowToast(const std::string& TEXT) { ShowToast(1, TEXT, 2.5f); }
    void ShowToast(const std::string& TEXT, float DELAY) { ShowToast(1, TEXT, DELAY); }
    void ShowToast(int POS_TYPE, const std::string& TEXT) { ShowToast(POS_TYPE, TEXT, 2.5f); }
    void ShowToast(int POS_TYPE, const std::string& TEXT, float DELAY);
    void DismissToast();

    // ---- touch block ----------------------------------------------------------------------
    void SetTouchBlock() { SetTouchBlock(86400.0f); }
    void SetTouchBlock(float DELAY);
    void DissmissTouchBlock();

    // ---- the window -----------------------------------------------------------------------
    // The player's choice of full screen, kept in the plain store of this device (1: full
    // screen; anything else a window). F11 and Alt+Enter switch it, and so does the settings.
    static constexpr const char* kFullscreenKey = "USER_DISPLAY_FULLSCREEN";
    static bool StoredFullscreen();
    bool isFullscreen() const { return StoredFullscreen(); }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!isFullscreen()); }

    // ---- pages ----------------------------------------------------------------------------
    void InitCrossMarketing(int KIND);
    void GotoCrossMarketingGame();
    void OpenCrossMarketingGame();
    void GotoCrossMarketingGame_Velloran();
    void OpenCrossMarketingGame_Velloran();
    void ShowTermsOfService();
    void ShowPrivacyPolicy();

    // ---- development buttons --------------------------------------------------------------
    void DEV_Show_ProgressBar_Server() { ShowProgressBar_Server(0.0f); }
    void DEV_Show_ProgressBar_Server_15_Sec() { ShowProgressBar_Server(15.0f); }
    void DEV_Dismiss_ProgressBar_Server() { DismissProgressBar_Server(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    const qx::Ref<UI_Progressbar>& uiProgressbar_Normal() const { return uiProgressbar_Normal_; }
    const qx::Ref<UI_Progressbar>& uiProgressbar_Server() const { return uiProgressbar_Server_; }
    const qx::Ref<UI_Toast>& uiToast() const { return uiToast_; }
    const qx::Ref<UI_TouchBlock>& uiTouchBlock() const { return uiTouchBlock_; }
    // Which sibling game the cross-marketing buttons open.
    void setCrossMarketingType(int kind) { iCrossMarketingType_ = kind; }

private:
    static void OpenStorePage(const std::string& page);
    qx::ObjRef UI_ROOT_;
    qx::Ref<UI_Progressbar> uiProgressbar_Normal_;
    qx::Ref<UI_Progressbar> uiProgressbar_Server_;
    qx::Ref<UI_Toast> uiToast_;
    qx::Ref<UI_TouchBlock> uiTouchBlock_;
    int iCrossMarketingType_ = 3;
};
