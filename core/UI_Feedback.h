// Short feedback that asks the player nothing: the error toast, the toast with its top and
// bottom positions, the busy indicator (shown at once with a time limit, or revealed after a
// delay), the full-screen touch blocker and the touch sparkle. All of it counts unscaled time,
// so it runs on while play is paused. The two toasts hold (hidden, their time stopped) while a
// message box or the confirmation dialog stands, and drop a text that a box already says.
#pragma once

#include <optional>
#include <string>

#include "core/UNIT.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"

class SA_SpriteAnimation;

class SC_ErrorMessage : public qx::Behaviour {
public:
    // The scene's error toast, registered when it is created.
    static SC_ErrorMessage* Ins();
    // Builds the error toast, hidden, under the UI root.
    static SC_ErrorMessage* Build(qx::Scene& scene, qx::Object* root);

    void Show(const std::string& errorMessage, float _showTIme);
    // Hidden behind a box, its time stopped.
    bool isHeld() const { return held_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    const qx::Ref<qx::UIPanel>& Panel_ErroMessage() const { return Panel_ErroMessage_; }
    const qx::Ref<qx::UILabel>& Label_ErroMessage() const { return Label_ErroMessage_; }
    const qx::Ref<qx::UISprite>& BG() const { return BG_; }
    float showTImer() const { return showTImer_; }

private:
    bool held_ = false;
    qx::Ref<qx::UIPanel> Panel_ErroMessage_;
    qx::Ref<qx::UILabel> Label_ErroMessage_;
    // The card under the text; it grows with a text of more lines than one.
    qx::Ref<qx::UISprite> BG_;
    float showTImer_ = 0.0f;
};

class UI_Toast : public qx::Behaviour {
public:
    // Builds the toast, hidden, under the UI root: a dark card with a shadow.
    static UI_Toast* Build(qx::Scene& scene, qx::Object* root);

    void ShowToast(qx::Vec2 POS, const std::string& TEXT, float DELAY);
    void ShowToast(qx::Vec2 POS, const std::string& TEXT) { ShowToast(POS, TEXT, 2.5f); }
    void ShowToast(const std::string& TEXT) { ShowToast(vecBottom_, TEXT, 2.5f); }
    void ShowToast(const std::string& TEXT, float DELAY) { ShowToast(vecBottom_, TEXT, DELAY); }
    void ShowToast(int POS_TYPE, const std::string& TEXT) { ShowToast(POS_TYPE, TEXT, 2.5f); }
    void ShowToast(int POS_TYPE, const std::string& TEXT, float DELAY) {
        ShowToast(POS_TYPE == 2 ? vecTop_ : vecBottom_, TEXT, DELAY);
    }
    void SetAlpha(float ALPHA);
    // Hidden behind a box, its time stopped.
    bool isHeld() const { return held_; }

    void Update() override;

    const qx::Vec2& vecTop() const { return vecTop_; }
    const qx::Vec2& vecBottom() const { return vecBottom_; }
    const qx::Ref<qx::UISprite>& BG() const { return BG_; }
    const qx::Ref<qx::UISprite>& BG_Shadow() const { return BG_Shadow_; }
    const qx::Ref<qx::UILabel>& Label() const { return Label_; }
    float Alpha() const { return Alpha_; }

private:
    bool held_ = false;
    qx::Vec2 vecTop_{0.0f, 560.0f};
    qx::Vec2 vecBottom_{0.0f, -340.0f};
    qx::Ref<qx::UISprite> BG_;
    qx::Ref<qx::UISprite> BG_Shadow_;
    qx::Ref<qx::UILabel> Label_;
    float DELAY_ = 0.0f;
    float Alpha_ = 1.0f;
};

class UI_Progressbar : public qx::Behaviour {
public:
    // Builds an indicator, hidden, under the UI root; with a cancel button and the version
    // line or without.
    static UI_Progressbar* Build(qx::Scene& scene, qx::Object* root, const char* name, int depth, bool withCancel);

    // The caller code that keeps the indicator up for ten minutes whatever limit it asks.
    static constexpr int kCallerLongWait = 2001;

    void Show(float DELAY, std::optional<std::string> TEXT, UNIT::DELE_ACTION EVENT_DELEGATE, int CALLER);
    void Show() { Show(30.0f, std::nullopt, nullptr, 0); }
    void Show(float DELAY) { Show(DELAY, std::nullopt, nullptr, 0); }
    void Show(const std::string& TEXT) { Show(6000.0f, TEXT, nullptr, 0); }
    void Show(float DELAY, const std::string& TEXT) { Show(DELAY, TEXT, nullptr, 0); }
    void Show(float DELAY, const std::string& TEXT, int CALLER) { Show(DELAY, TEXT, nullptr, CALLER); }
    void Show(const std::string& TEXT, UNIT::DELE_ACTION EVENT_DELEGATE, int CALLER) {
        Show(6000.0f, TEXT, std::move(EVENT_DELEGATE), CALLER);
    }
    void ShowAfterDelay(float AFTER_DELAY);
    void Dismiss(int CALLER);
    void PushProgressbarButton();
    void ShowGameVersion();
    void DismissGameVersion();

    bool isShown() const { return object()->activeSelf(); }
    void Update() override;

    const qx::Ref<qx::UILabel>& Label_Progressbar_Text() const { return Label_Progressbar_Text_; }
    const qx::ObjRef& Button_Cancel() const { return Button_Cancel_; }
    const qx::Ref<qx::UILabel>& Label_Button_Cancel_Text() const { return Label_Button_Cancel_Text_; }
    const qx::ObjRef& Rotation_Circle() const { return Rotation_Circle_; }
    const qx::Ref<qx::UISprite>& Sprite_BG() const { return Sprite_BG_; }
    const qx::Ref<qx::UILabel>& Label_GameVersion() const { return Label_GameVersion_; }
    float fDelayLimitProgressBar() const { return fDelayLimitProgressBar_; }

private:
    UNIT::DELE_ACTION del_doing_;
    qx::Ref<qx::UILabel> Label_Progressbar_Text_;  // may be absent
    qx::ObjRef Button_Cancel_;  // may be absent
    qx::Ref<qx::UILabel> Label_Button_Cancel_Text_;  // may be absent
    qx::ObjRef Rotation_Circle_;
    qx::Ref<qx::UISprite> Sprite_BG_;
    qx::Ref<qx::UILabel> Label_GameVersion_;  // may be absent
    bool bShowProgressBar_ = false;
    float fDelayLimitProgressBar_ = 0.0f;
    bool bShowProgressBarAfterDelay_ = false;
    float fShowProgressBarAfterDelay_ = 0.0f;
    int LC_GameVersion_ = -1;
};

class UI_TouchBlock : public qx::Behaviour {
public:
    // Tested by the back key and the run's move buttons.
    static bool& isTouchBlocking();
    // Builds the full-screen blocker, hidden, under the UI root.
    static UI_TouchBlock* Build(qx::Scene& scene, qx::Object* root);

    float getDelay() const { return DELAY_; }
    void Show(float _DELAY);
    void Dismiss() { DELAY_ = 0.0f; }
    void Update() override;

private:
    float DELAY_ = 0.0f;
};

class UI_TouchEffect : public qx::Behaviour {
public:
    static UI_TouchEffect* Ins();
    // Builds the sparkle under the UI root (its sprite hidden until a touch).
    static UI_TouchEffect* Build(qx::Scene& scene, qx::Object* root);

    void SetTouchEffectSize(float RATE);
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    qx::Ref<SA_SpriteAnimation> saSpriteAnimation_TouchEffect_;
    qx::Vec2 mouseButtonPos_;
};
