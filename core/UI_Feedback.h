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

    qx::Ref<qx::UIPanel> Panel_ErroMessage;
    qx::Ref<qx::UILabel> Label_ErroMessage;
    // The card under the text; it grows with a text of more lines than one.
    qx::Ref<qx::UISprite> BG;
    float showTImer = 0.0f;

    void Show(const std::string& errorMessage, float _showTIme);
    // Hidden behind a box, its time stopped.
    bool isHeld() const { return held_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool held_ = false;
};

class UI_Toast : public qx::Behaviour {
public:
    qx::Vec2 vecTop{0.0f, 560.0f};
    qx::Vec2 vecBottom{0.0f, -340.0f};
    qx::Ref<qx::UISprite> BG;
    qx::Ref<qx::UISprite> BG_Shadow;
    qx::Ref<qx::UILabel> Label;
    float DELAY = 0.0f;
    float Alpha = 1.0f;

    void ShowToast(qx::Vec2 POS, const std::string& TEXT, float DELAY);
    void ShowToast(qx::Vec2 POS, const std::string& TEXT) { ShowToast(POS, TEXT, 2.5f); }
    void ShowToast(const std::string& TEXT) { ShowToast(vecBottom, TEXT, 2.5f); }
    void ShowToast(const std::string& TEXT, float DELAY) { ShowToast(vecBottom, TEXT, DELAY); }
    void ShowToast(int POS_TYPE, const std::string& TEXT) { ShowToast(POS_TYPE, TEXT, 2.5f); }
    void ShowToast(int POS_TYPE, const std::string& TEXT, float DELAY) {
        ShowToast(POS_TYPE == 2 ? vecTop : vecBottom, TEXT, DELAY);
    }
    void SetAlpha(float ALPHA);
    // Hidden behind a box, its time stopped.
    bool isHeld() const { return held_; }

    void Update() override;

private:
    bool held_ = false;
};

class UI_Progressbar : public qx::Behaviour {
public:
    UNIT::DELE_ACTION del_doing;
    qx::Ref<qx::UILabel> Label_Progressbar_Text;       // may be absent
    qx::ObjRef Button_Cancel;                          // may be absent
    qx::Ref<qx::UILabel> Label_Button_Cancel_Text;     // may be absent
    qx::ObjRef Rotation_Circle;
    qx::Ref<qx::UISprite> Sprite_BG;
    qx::Ref<qx::UILabel> Label_GameVersion;            // may be absent
    bool bShowProgressBar = false;
    float fDelayLimitProgressBar = 0.0f;
    bool bShowProgressBarAfterDelay = false;
    float fShowProgressBarAfterDelay = 0.0f;
    int LC_GameVersion = -1;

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
};

class UI_TouchBlock : public qx::Behaviour {
public:
    // Tested by the back key and the run's move buttons.
    static bool& isTouchBlocking();

    float DELAY = 0.0f;
    float getDelay() const { return DELAY; }
    void Show(float _DELAY);
    void Dismiss() { DELAY = 0.0f; }
    void Update() override;
};

class UI_TouchEffect : public qx::Behaviour {
public:
    static UI_TouchEffect* Ins();

    qx::Ref<SA_SpriteAnimation> saSpriteAnimation_TouchEffect;
    qx::Vec2 mouseButtonPos;

    void SetTouchEffectSize(float RATE);
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
