/*
 * Runs the brief on-screen feedback: two toasts, the busy indicator, the touch blocker and the
 * touch sparkle. The Build functions at the end create the objects and fill the references that
 * the other methods use, testing them first because a part may be absent. A show call sets texts
 * and timers and activates the object; Update then counts the timers down by
 * GControl::deltaTime_UI and deactivates it. Both toasts ask UI_PopUp on each update whether a box
 * stands, and stop their countdown while one does.
 */
#include "core/UI_Feedback.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/GControl.h"
#include "base/OS_Support.h"
#include "base/UIBuild.h"
#include "core/SA_SpriteAnimation.h"
#include "core/UI_PopUp.h"
#include "engine/input/input.h"
#include "engine/ui/events.h"
#include "texts/TD.h"

namespace {
// Kept in the scene's state and not in a UI_TouchBlock, so the static isTouchBlocking() reaches it
// without an instance. That accessor returns a reference, so callers can write the flag as well as
// read it.
struct BlockState {
    bool isTouchBlocking = false;
};
void Hide(qx::Object* o) { o->SetActive(false); }

// A toast's card stands `pad` units taller than its text, and no lower than its own height.
void FitCard(qx::UILabel* label, std::initializer_list<qx::UISprite*> cards, int least, int pad) {
    if (!label) return;
    // The text height is rounded up before the padding is added. With the error toast's 90 and 30,
    // a text 101.2 tall gives 102 + 30 = 132, while one 34 tall gives 64 and the card stays at 90.
    const int h = std::max(least, static_cast<int>(std::ceil(label->printedSize().y)) + pad);
    for (qx::UISprite* c : cards)
        if (c) c->setHeight(h);
}
}  // namespace

// ---- error toast ---------------------------------------------------------------------------

SC_ErrorMessage* SC_ErrorMessage::Ins() { return qx::FindService<SC_ErrorMessage>(); }

// Ins() finds the toast through this registration, which OnDestroy withdraws.
void SC_ErrorMessage::Awake() { scene().setService(this); }
void SC_ErrorMessage::OnDestroy() { scene().clearService(this); }

void SC_ErrorMessage::Show(const std::string& errorMessage, float _showTIme) {
    // A box that says it already tells the player.
    if (UI_PopUp::RepeatsNews(errorMessage)) return;
    object()->SetActive(true);
    // There is no queue: a new message replaces the one on screen and restarts the countdown.
    showTImer_ = _showTIme;
    if (qx::UILabel* l = Label_ErroMessage_.get()) l->setText(errorMessage);
    // Must follow setText, since the height comes from the printed size of the new text.
    FitCard(Label_ErroMessage_.get(), {BG_.get()}, 90, 30);
    // The opacity is settled here and not left to the next Update, so a toast shown behind a box
    // does not flash for a frame.
    held_ = UI_PopUp::AnyShown();
    if (qx::UIPanel* p = Panel_ErroMessage_.get()) p->setAlpha(held_ ? 0.0f : 1.0f);
}

void SC_ErrorMessage::Update() {
    // Behind a box the toast waits, unseen, and shows its whole time once the box is closed.
    held_ = UI_PopUp::AnyShown();
    if (held_) {
        if (qx::UIPanel* p = Panel_ErroMessage_.get()) p->setAlpha(0.0f);
        return;
    }
    // The seconds left double as the opacity: a toast of 2.5 s is opaque for 1.5 s, and with 0.4 s
    // left it stands at 0.4.
    showTImer_ -= GControl::deltaTime_UI();
    // The panel clamps its opacity to 0..1: opaque until the last second, then a linear fade.
    if (qx::UIPanel* p = Panel_ErroMessage_.get()) p->setAlpha(showTImer_);
    // Tested after the opacity was set from the same negative value, so the toast is already
    // invisible when it is switched off.
    if (showTImer_ < 0.0f) Hide(object());
}

// ---- toast ---------------------------------------------------------------------------------

void UI_Toast::ShowToast(qx::Vec2 POS, const std::string& TEXT, float delay) {
    // A box that says it already tells the player.
    if (UI_PopUp::RepeatsNews(TEXT)) return;
    // From here on the call restarts the toast: a text still showing is replaced, and its delay
    // and fade begin again.
    object()->setLocalPosition(POS);
    if (qx::UILabel* l = Label_.get()) l->setText(TEXT);
    FitCard(Label_.get(), {BG_.get(), BG_Shadow_.get()}, 84, 28);
    // Counts only the time at full opacity. The fade runs at two units a second and adds half a
    // second, so a delay of 2.5 keeps the toast up for about 3 seconds.
    DELAY_ = delay;
    Alpha_ = 1.0f;
    held_ = UI_PopUp::AnyShown();
    SetAlpha(held_ ? 0.0f : 1.0f);
    object()->SetActive(true);
}

// Scales the fixed opacity of each part: 0.5 gives the card 0.47, the shadow 0.175 and the text
// 0.5. Alpha_ is not changed here, which lets Update hide a held toast and later bring it back as
// it was.
void UI_Toast::SetAlpha(float a) {
    // A deep navy card under white text, whatever screen it stands over.
    a = a < 0 ? 0 : a;
    if (qx::UISprite* s = BG_.get()) s->color = {0.09f, 0.12f, 0.22f, 0.94f * a};
    if (qx::UISprite* s = BG_Shadow_.get()) s->color = {0, 0, 0, 0.35f * a};
    if (qx::UILabel* l = Label_.get()) l->color = {1, 1, 1, a};
}

void UI_Toast::Update() {
    // Behind a box the toast waits, unseen, and shows its whole time once the box is closed.
    if (UI_PopUp::AnyShown()) {
        // Only the update that enters the hold writes the colours; a toast shown behind a box
        // starts out held and hidden.
        if (!held_) SetAlpha(0.0f);
        held_ = true;
        return;
    }
    if (held_) {
        held_ = false;
        // Neither DELAY_ nor Alpha_ moved during the hold, so a toast caught in mid-fade returns
        // at the opacity it had.
        SetAlpha(Alpha_);
    }
    const float dt = GControl::deltaTime_UI();
    DELAY_ -= dt;
    // Checked before the fade step, so the object is switched off one update after Alpha_ fell
    // below zero, when SetAlpha has already drawn it at 0.
    if (Alpha_ < 0.0f) {
        Hide(object());
        return;
    }
    if (DELAY_ <= 0.0f) {
        Alpha_ -= dt * 2.0f;
        SetAlpha(Alpha_);
    }
}

// ---- busy indicator ------------------------------------------------------------------------

void UI_Progressbar::Show(float DELAY, std::optional<std::string> TEXT, UNIT::DELE_ACTION EVENT_DELEGATE, int CALLER) {
    object()->SetActive(true);
    // Arms the time limit; Update ignores fDelayLimitProgressBar_ while this is false.
    bShowProgressBar_ = true;
    fDelayLimitProgressBar_ = DELAY;
    if (qx::UILabel* l = Label_Progressbar_Text_.get()) {
        if (TEXT) {
            l->setText(*TEXT);
            l->object()->SetActive(true);
        } else {
            l->object()->SetActive(false);
        }
    }
    // The cancel button appears only with a callback to run. Without one del_doing_ is cleared, so
    // the action of an earlier caller cannot run for this one.
    if (EVENT_DELEGATE) {
        del_doing_ = std::move(EVENT_DELEGATE);
        if (qx::UILabel* l = Label_Button_Cancel_Text_.get()) {
            l->setText(TD::Ins()->CANCEL);
            l->object()->SetActive(true);
        }
        if (qx::Object* b = Button_Cancel_.get()) b->SetActive(true);
    } else {
        del_doing_ = nullptr;
        if (qx::UILabel* l = Label_Button_Cancel_Text_.get()) l->object()->SetActive(false);
        if (qx::Object* b = Button_Cancel_.get()) b->SetActive(false);
    }
    // Comes last to override the limit stored above: with this caller a DELAY of 30 still gives
    // 600 seconds.
    if (CALLER == kCallerLongWait) fDelayLimitProgressBar_ = 600.0f;
}

// Works in two phases: the object is active at once, with its full-screen hit area, while the ring
// and the dim appear only when Update has counted AFTER_DELAY down.
void UI_Progressbar::ShowAfterDelay(float AFTER_DELAY) {
    if (OS_Support::LOG_SYSTEM)
        OS_Support::LogError("[ UI_Progressbar ] - <Color=DeepPink>ShowAfterDelay() --- AFTER_DELAY : " +
                             std::to_string(AFTER_DELAY) + "</Color>\n");
    bShowProgressBarAfterDelay_ = true;
    fShowProgressBarAfterDelay_ = AFTER_DELAY;
    object()->SetActive(true);
    // Switches the time limit off: an indicator shown this way does not end by itself, even after
    // the ring has appeared.
    bShowProgressBar_ = false;
    if (qx::UILabel* l = Label_Progressbar_Text_.get()) l->object()->SetActive(false);
    if (qx::Object* c = Rotation_Circle_.get()) c->SetActive(false);
    // Nearly transparent: the screen looks unchanged while touches are already held.
    if (qx::UISprite* s = Sprite_BG_.get()) s->color = {0, 0, 0, 0.004f};
}

// Hides the indicator without running the cancel action. CALLER is used for the log line only.
void UI_Progressbar::Dismiss(int CALLER) {
    if (OS_Support::LOG_SYSTEM)
        OS_Support::LogError("[ UI_Progressbar ] - <Color=DeepPink>Dismiss() --- CALLER : " + std::to_string(CALLER) +
                             "</Color>\n");
    fDelayLimitProgressBar_ = 0.0f;
    Hide(object());
}

void UI_Progressbar::PushProgressbarButton() {
    if (OS_Support::LOG_SYSTEM) OS_Support::LogError("[ UI_Progressbar ] - PushProgressbarButton()");
    // Runs from a copy, because a Show made inside the callback assigns del_doing_ and would
    // destroy the function while it runs.
    if (del_doing_) {
        auto action = del_doing_;  // the callback may show the indicator again
        action();
    }
    Hide(object());
}

void UI_Progressbar::ShowGameVersion() {
    qx::UILabel* l = Label_GameVersion_.get();
    if (!l) return;
    // The text is rebuilt only when the language code differs from the one it was last written
    // for; the initial -1 makes the first call write it.
    if (LC_GameVersion_ != TD::LANGUAGE_CODE()) {
        LC_GameVersion_ = TD::LANGUAGE_CODE();
        l->setText(TD::Ins()->CLIENT_GAME_VERSION + " v" + OS_Support::GetGameVersion());
    }
    l->object()->SetActive(true);
}

void UI_Progressbar::DismissGameVersion() {
    if (qx::UILabel* l = Label_GameVersion_.get()) l->object()->SetActive(false);
}

void UI_Progressbar::Update() {
    const float dt = GControl::deltaTime_UI();
    if (bShowProgressBarAfterDelay_) {
        fShowProgressBarAfterDelay_ -= dt;
        if (fShowProgressBarAfterDelay_ <= 0.0f) {
            bShowProgressBarAfterDelay_ = false;
            if (qx::Object* c = Rotation_Circle_.get()) c->SetActive(true);
            if (qx::UISprite* s = Sprite_BG_.get()) s->color = {0, 0, 0, 0.7f};
        }
    }
    if (bShowProgressBar_) {
        fDelayLimitProgressBar_ -= dt;
        // Running out of time is not a cancel: the indicator hides and del_doing_ is not called.
        if (fDelayLimitProgressBar_ < 0.0f) {
            Hide(object());
            bShowProgressBar_ = false;
        }
    }
    if (qx::Object* c = Rotation_Circle_.get())
        if (c->activeSelf()) c->setLocalRotation(c->localRotation() - 360.0f * dt);
}

// ---- touch blocker -------------------------------------------------------------------------

bool& UI_TouchBlock::isTouchBlocking() { return qx::Scene::Get().State<BlockState>().isTouchBlocking; }

// The latest call wins: it replaces a countdown still running, even with a shorter one.
void UI_TouchBlock::Show(float _DELAY) {
    isTouchBlocking() = true;
    DELAY_ = _DELAY;
    object()->SetActive(true);
}

void UI_TouchBlock::Update() {
    if (!isTouchBlocking()) return;
    DELAY_ -= GControl::deltaTime_UI();
    // Dismiss() only sets DELAY_ to 0, so the block ends here on the next update with a positive
    // step, and the flag and the object are released together.
    if (DELAY_ < 0.0f) {
        isTouchBlocking() = false;
        Hide(object());
    }
}

// ---- touch sparkle -------------------------------------------------------------------------

UI_TouchEffect* UI_TouchEffect::Ins() { return qx::FindService<UI_TouchEffect>(); }

void UI_TouchEffect::Awake() { scene().setService(this); }
void UI_TouchEffect::OnDestroy() { scene().clearService(this); }

void UI_TouchEffect::SetTouchEffectSize(float RATE) {
    // Scales the spark's own object: a RATE of 1.5 makes the 60-unit sprite 90 units wide.
    if (SA_SpriteAnimation* a = saSpriteAnimation_TouchEffect_.get()) a->object()->setLocalScale({RATE, RATE});
}

void UI_TouchEffect::Update() {
    const qx::Touch* t = qx::Input::Of(scene()).touch(0);
    // Only the start of the first touch counts, so holding or dragging does not restart the
    // sparkle.
    if (!t || t->phase != qx::TouchPhase::Began) return;
    qx::UIRoot* root = qx::UIRoot::Of(scene());
    mouseButtonPos_ = root ? root->UiToWorld(t->uiPosition) : t->worldPosition();
    if (SA_SpriteAnimation* a = saSpriteAnimation_TouchEffect_.get())
        a->PlayFromBeginning(UNIT::SIDE::RIGHT, mouseButtonPos_);
}

// ---- building ------------------------------------------------------------------------------

using namespace uibuild;

UI_Toast* UI_Toast::Build(qx::Scene& scene, qx::Object* root) {
    // The last argument is the panel depth: 200 for the error toast, 210 here, 400 for the touch
    // blocker and 500 for the sparkle.
    qx::UIPanel* panel = Panel(scene, "UI_Toast", root, 210);
    auto* toast = panel->object()->AddComponent<UI_Toast>();
    toast->BG_Shadow_ = Sprite(scene, "BG_Shadow", panel->object(), "panel_slot", {4, -4}, 560, 84, 0);
    // The height of 84 is also the least that ShowToast passes to FitCard, so a short text leaves
    // the card as built.
    toast->BG_ = Sprite(scene, "BG", panel->object(), "panel_slot", {0, 0}, 560, 84, 1);
    toast->Label_ = uibuild::Label(scene, "Label", panel->object(), "", {0, 0}, 28, 2, 520);
    toast->Label_->color = qx::Color::White();
    panel->object()->SetActive(false);
    return toast;
}

UI_Progressbar* UI_Progressbar::Build(qx::Scene& scene, qx::Object* root, const char* name, int depth, bool withCancel) {
    qx::UIPanel* panel = Panel(scene, name, root, depth);
    qx::Object* o = panel->object();
    auto* bar = o->AddComponent<UI_Progressbar>();
    // The opacity of 0.7 is repeated in Update, which restores it when a delayed indicator is
    // revealed; change both together.
    qx::UISprite* bg = Sprite(scene, "Sprite_BG", o, "bg_dim", {0, 0}, 720, 1280, 0, {0, 0, 0, 0.7f});
    bg->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;  // busy: the screen waits
    bar->Sprite_BG_ = bg;
    bar->Rotation_Circle_ = Sprite(scene, "Rotation_Circle", o, "ring", {0, 40}, 96, 96, 2)->object();
    qx::UILabel* text = Label(scene, "Label_Progressbar_Text", o, "", {0, -60}, 28, 2, 560);
    bar->Label_Progressbar_Text_ = text;
    // Without the cancel button these references stay empty, and the methods that use them skip
    // what is absent.
    if (withCancel) {
        qx::UILabel* cancelLabel = nullptr;
        qx::UIEventListener* cancel = Button(scene, "Button_Cancel", o, "btn_gray", {0, -170}, 220, 80, 3,
                                      [bar] { bar->PushProgressbarButton(); }, &cancelLabel);
        cancel->object()->AddComponent<qx::UIHitArea>(qx::Vec2{220, 80});
        bar->Button_Cancel_ = cancel->object();
        bar->Label_Button_Cancel_Text_ = cancelLabel;
        qx::UILabel* version = Label(scene, "Label_GameVersion", o, "", {0, -580}, 22, 2);
        bar->Label_GameVersion_ = version;
        version->object()->SetActive(false);
    }
    o->SetActive(false);
    return bar;
}

UI_TouchBlock* UI_TouchBlock::Build(qx::Scene& scene, qx::Object* root) {
    qx::UIPanel* panel = Panel(scene, "UI_TouchBlock", root, 400);
    panel->object()->AddComponent<qx::UIHitArea>()->fullScreen = true;
    auto* block = panel->object()->AddComponent<UI_TouchBlock>();
    panel->object()->SetActive(false);
    return block;
}

UI_TouchEffect* UI_TouchEffect::Build(qx::Scene& scene, qx::Object* root) {
    qx::UIPanel* panel = Panel(scene, "UI_TouchEffect", root, 500);
    auto* effect = panel->object()->AddComponent<UI_TouchEffect>();
    qx::UISprite* spark = Sprite(scene, "TouchSpark", panel->object(), "ring", {0, 0}, 60, 60, 0);
    auto* anim = spark->object()->AddComponent<SA_SpriteAnimation>();
    anim->SetFrames(spark, {{"ring", 0}, {"circle", 0}, {"star", 0}}, 0.04f);
    anim->setTimeScaleType(SA_SpriteAnimation::AnimationTimeScaleType::UnScale);
    anim->setLoop(false);
    effect->saSpriteAnimation_TouchEffect_ = anim;
    // Only the spark is hidden. The panel stays active, unlike those of the other builders,
    // because Update has to watch for touches.
    spark->object()->SetActive(false);
    return effect;
}

SC_ErrorMessage* SC_ErrorMessage::Build(qx::Scene& scene, qx::Object* root) {
    qx::UIPanel* panel = Panel(scene, "SC_ErrorMessage", root, 200);
    auto* toast = panel->object()->AddComponent<SC_ErrorMessage>();
    // The panel itself is kept because the fade works on its opacity, which covers the card and
    // the text together.
    toast->Panel_ErroMessage_ = panel;
    toast->BG_ = Sprite(scene, "BG", panel->object(), "panel_header", {0, 0}, 600, 90, 0, {0.1f, 0.1f, 0.15f, 0.9f});
    toast->Label_ErroMessage_ = uibuild::Label(scene, "Label_ErroMessage", panel->object(), "", {0, 0}, 28, 1, 560);
    panel->object()->SetActive(false);
    return toast;
}
