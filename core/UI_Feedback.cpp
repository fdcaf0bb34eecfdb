#include "core/UI_Feedback.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/GControl.h"
#include "base/OS_Support.h"
#include "core/SA_SpriteAnimation.h"
#include "core/UI_PopUp.h"
#include "engine/input/input.h"
#include "texts/TD.h"

namespace {
struct BlockState {
    bool isTouchBlocking = false;
};
void Hide(qx::Object* o) { o->SetActive(false); }

// A toast's card stands `pad` units taller than its text, and no lower than its own height.
void FitCard(qx::UILabel* label, std::initializer_list<qx::UISprite*> cards, int least, int pad) {
    if (!label) return;
    const int h = std::max(least, static_cast<int>(std::ceil(label->printedSize().y)) + pad);
    for (qx::UISprite* c : cards)
        if (c) c->setHeight(h);
}
}  // namespace

// ---- error toast ---------------------------------------------------------------------------

SC_ErrorMessage* SC_ErrorMessage::Ins() { return qx::FindService<SC_ErrorMessage>(); }

void SC_ErrorMessage::Awake() { scene().setService(this); }
void SC_ErrorMessage::OnDestroy() { scene().clearService(this); }

void SC_ErrorMessage::Show(const std::string& errorMessage, float _showTIme) {
    // A box that says it already tells the player.
    if (UI_PopUp::RepeatsNews(errorMessage)) return;
    object()->SetActive(true);
    showTImer = _showTIme;
    if (qx::UILabel* l = Label_ErroMessage.get()) l->setText(errorMessage);
    FitCard(Label_ErroMessage.get(), {BG.get()}, 90, 30);
    held_ = UI_PopUp::AnyShown();
    if (qx::UIPanel* p = Panel_ErroMessage.get()) p->setAlpha(held_ ? 0.0f : 1.0f);
}

void SC_ErrorMessage::Update() {
    // Behind a box the toast waits, unseen, and shows its whole time once the box is closed.
    held_ = UI_PopUp::AnyShown();
    if (held_) {
        if (qx::UIPanel* p = Panel_ErroMessage.get()) p->setAlpha(0.0f);
        return;
    }
    showTImer -= GControl::deltaTime_UI();
    // The panel clamps its opacity to 0..1: opaque until the last second, then a linear fade.
    if (qx::UIPanel* p = Panel_ErroMessage.get()) p->setAlpha(showTImer);
    if (showTImer < 0.0f) Hide(object());
}

// ---- toast ---------------------------------------------------------------------------------

void UI_Toast::ShowToast(qx::Vec2 POS, const std::string& TEXT, float delay) {
    // A box that says it already tells the player.
    if (UI_PopUp::RepeatsNews(TEXT)) return;
    object()->setLocalPosition(POS);
    if (qx::UILabel* l = Label.get()) l->setText(TEXT);
    FitCard(Label.get(), {BG.get(), BG_Shadow.get()}, 84, 28);
    DELAY = delay;
    Alpha = 1.0f;
    held_ = UI_PopUp::AnyShown();
    SetAlpha(held_ ? 0.0f : 1.0f);
    object()->SetActive(true);
}

void UI_Toast::SetAlpha(float a) {
    // A deep navy card under white text, whatever screen it stands over.
    a = a < 0 ? 0 : a;
    if (qx::UISprite* s = BG.get()) s->color = {0.09f, 0.12f, 0.22f, 0.94f * a};
    if (qx::UISprite* s = BG_Shadow.get()) s->color = {0, 0, 0, 0.35f * a};
    if (qx::UILabel* l = Label.get()) l->color = {1, 1, 1, a};
}

void UI_Toast::Update() {
    // Behind a box the toast waits, unseen, and shows its whole time once the box is closed.
    if (UI_PopUp::AnyShown()) {
        if (!held_) SetAlpha(0.0f);
        held_ = true;
        return;
    }
    if (held_) {
        held_ = false;
        SetAlpha(Alpha);
    }
    const float dt = GControl::deltaTime_UI();
    DELAY -= dt;
    if (Alpha < 0.0f) {
        Hide(object());
        return;
    }
    if (DELAY <= 0.0f) {
        Alpha -= dt * 2.0f;
        SetAlpha(Alpha);
    }
}

// ---- busy indicator ------------------------------------------------------------------------

void UI_Progressbar::Show(float DELAY, std::optional<std::string> TEXT, UNIT::DELE_ACTION EVENT_DELEGATE, int CALLER) {
    object()->SetActive(true);
    bShowProgressBar = true;
    fDelayLimitProgressBar = DELAY;
    if (qx::UILabel* l = Label_Progressbar_Text.get()) {
        if (TEXT) {
            l->setText(*TEXT);
            l->object()->SetActive(true);
        } else {
            l->object()->SetActive(false);
        }
    }
    if (EVENT_DELEGATE) {
        del_doing = std::move(EVENT_DELEGATE);
        if (qx::UILabel* l = Label_Button_Cancel_Text.get()) {
            l->setText(TD::Ins()->CANCEL);
            l->object()->SetActive(true);
        }
        if (qx::Object* b = Button_Cancel.get()) b->SetActive(true);
    } else {
        del_doing = nullptr;
        if (qx::UILabel* l = Label_Button_Cancel_Text.get()) l->object()->SetActive(false);
        if (qx::Object* b = Button_Cancel.get()) b->SetActive(false);
    }
    if (CALLER == kCallerLongWait) fDelayLimitProgressBar = 600.0f;
}

void UI_Progressbar::ShowAfterDelay(float AFTER_DELAY) {
    if (OS_Support::LOG_SYSTEM)
        OS_Support::LogError("[ UI_Progressbar ] - <Color=DeepPink>ShowAfterDelay() --- AFTER_DELAY : " +
                             std::to_string(AFTER_DELAY) + "</Color>\n");
    bShowProgressBarAfterDelay = true;
    fShowProgressBarAfterDelay = AFTER_DELAY;
    object()->SetActive(true);
    bShowProgressBar = false;
    if (qx::UILabel* l = Label_Progressbar_Text.get()) l->object()->SetActive(false);
    if (qx::Object* c = Rotation_Circle.get()) c->SetActive(false);
    // Nearly transparent: the screen looks unchanged while touches are already held.
    if (qx::UISprite* s = Sprite_BG.get()) s->color = {0, 0, 0, 0.004f};
}

void UI_Progressbar::Dismiss(int CALLER) {
    if (OS_Support::LOG_SYSTEM)
        OS_Support::LogError("[ UI_Progressbar ] - <Color=DeepPink>Dismiss() --- CALLER : " + std::to_string(CALLER) +
                             "</Color>\n");
    fDelayLimitProgressBar = 0.0f;
    Hide(object());
}

void UI_Progressbar::PushProgressbarButton() {
    if (OS_Support::LOG_SYSTEM) OS_Support::LogError("[ UI_Progressbar ] - PushProgressbarButton()");
    if (del_doing) {
        auto action = del_doing;  // the callback may show the indicator again
        action();
    }
    Hide(object());
}

void UI_Progressbar::ShowGameVersion() {
    qx::UILabel* l = Label_GameVersion.get();
    if (!l) return;
    if (LC_GameVersion != TD::LANGUAGE_CODE()) {
        LC_GameVersion = TD::LANGUAGE_CODE();
        l->setText(TD::Ins()->CLIENT_GAME_VERSION + " v" + OS_Support::GetGameVersion());
    }
    l->object()->SetActive(true);
}

void UI_Progressbar::DismissGameVersion() {
    if (qx::UILabel* l = Label_GameVersion.get()) l->object()->SetActive(false);
}

void UI_Progressbar::Update() {
    const float dt = GControl::deltaTime_UI();
    if (bShowProgressBarAfterDelay) {
        fShowProgressBarAfterDelay -= dt;
        if (fShowProgressBarAfterDelay <= 0.0f) {
            bShowProgressBarAfterDelay = false;
            if (qx::Object* c = Rotation_Circle.get()) c->SetActive(true);
            if (qx::UISprite* s = Sprite_BG.get()) s->color = {0, 0, 0, 0.7f};
        }
    }
    if (bShowProgressBar) {
        fDelayLimitProgressBar -= dt;
        if (fDelayLimitProgressBar < 0.0f) {
            Hide(object());
            bShowProgressBar = false;
        }
    }
    if (qx::Object* c = Rotation_Circle.get())
        if (c->activeSelf()) c->setLocalRotation(c->localRotation() - 360.0f * dt);
}

// ---- touch blocker -------------------------------------------------------------------------

bool& UI_TouchBlock::isTouchBlocking() { return qx::Scene::Get().State<BlockState>().isTouchBlocking; }

void UI_TouchBlock::Show(float _DELAY) {
    isTouchBlocking() = true;
    DELAY = _DELAY;
    object()->SetActive(true);
}

void UI_TouchBlock::Update() {
    if (!isTouchBlocking()) return;
    DELAY -= GControl::deltaTime_UI();
    if (DELAY < 0.0f) {
        isTouchBlocking() = false;
        Hide(object());
    }
}

// ---- touch sparkle -------------------------------------------------------------------------

UI_TouchEffect* UI_TouchEffect::Ins() { return qx::FindService<UI_TouchEffect>(); }

void UI_TouchEffect::Awake() { scene().setService(this); }
void UI_TouchEffect::OnDestroy() { scene().clearService(this); }

void UI_TouchEffect::SetTouchEffectSize(float RATE) {
    if (SA_SpriteAnimation* a = saSpriteAnimation_TouchEffect.get()) a->object()->setLocalScale({RATE, RATE});
}

void UI_TouchEffect::Update() {
    const qx::Touch* t = qx::Input::Of(scene()).touch(0);
    if (!t || t->phase != qx::TouchPhase::Began) return;
    qx::UIRoot* root = qx::UIRoot::Of(scene());
    mouseButtonPos = root ? root->UiToWorld(t->uiPosition) : t->worldPosition();
    if (SA_SpriteAnimation* a = saSpriteAnimation_TouchEffect.get())
        a->PlayFromBeginning(UNIT::SIDE::RIGHT, mouseButtonPos);
}
