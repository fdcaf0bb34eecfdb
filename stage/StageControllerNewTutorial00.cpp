/*
 * Plays the opening scene as one long routine. Start looks up the scene's objects, swaps the move
 * buttons for the tutorial's and starts NewTutorial, which moves newTutorialState_ from START to
 * END between timed waits. Small helpers do the sounds, shakes, meteors and shivers, and share the
 * hero and the last meteor position through members. The routine changes the game speed on its
 * way, so its waits are split between game time (WaitSeconds) and real time (WaitSecondsUnscaled);
 * swapping one for the other would stretch the scene badly. Reports 1, 2 and 3 go out at the
 * start, the clear and the disabling.
 */
#include "stage/StageControllerNewTutorial00.h"

#include "core/GControl.h"
#include "core/HXManagerSound.h"
#include "core/SCGlobal.h"
#include "engine/links.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/anchor.h"
#include "field/FieldLabel.h"
#include "profile/DB_PlayerGameData.h"
#include "server/HXServerAction.h"
#include "stage/PlayController.h"
#include "stage/PlayLinks.h"
#include "stage/PlayRunState.h"
#include "stage/PrefabReaders.h"
#include "stage/SC_Player.h"
#include "stage/SC_Trap.h"
#include "texts/TD.h"

namespace {

void Report(int order) {
    // Without a server action instance the report is dropped and the scene goes on.
    if (HXServerAction* s = HXServerAction::Ins()) s->quellix_tutorial_do_counter_doing(order);
}
void Sound(const std::string& id, float delay = 0.0f, float volume = 1.0f) {
    if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySound(id, delay, volume);
}
void Speed(float s) {
    if (GControl* g = GControl::Ins()) g->SetGameSpeed(s);
}
// Gives an empty Ref when the child or its FieldLabel is absent, so users test get() before
// writing. The root itself must not be null.
qx::Ref<FieldLabel> LabelOn(qx::Object* root, const char* name) {
    qx::Object* o = root->FindChild(name);
    return qx::Ref<FieldLabel>(o ? o->GetComponent<FieldLabel>() : nullptr);
}
void Show(const qx::ObjRef& o, bool shown) {
    if (qx::Object* x = o.get()) x->SetActive(shown);
}
// The characters of a UTF-8 text (the typewriter types one at a time).
size_t Characters(const std::string& text) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "né" is the bytes 6E C3
    // A9, which gives 2.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}
// The play panel the director shakes: the hero's parent.
qx::Object* PanelPlaying(SC_Player* hero) { return hero ? hero->object()->parent() : nullptr; }

}  // namespace

void StageControllerNewTutorial00::Start() {
    // Replaces the driver's own start: no drop rates for a stage that is not played.
    PlayController* pc = run(scene()).controller();
    scPlayer_ = pc ? pc->scPlayer_01() : nullptr;
    qx::Object* o = object();
    // A ref that is already set is kept; only an empty one is looked up by name.
    if (!Exclamation_Mark_.get()) Exclamation_Mark_ = o->FindChild("Exclamation_Mark");
    if (!Tutorial_Warning_.get()) Tutorial_Warning_ = o->FindChild("Tutorial_Warning");
    if (!Tutorial_Explanation_.get()) Tutorial_Explanation_ = o->FindChild("Tutorial_Explanation");
    if (!Panel_Tutorial_Start_Title_.get()) Panel_Tutorial_Start_Title_ = o->FindChild("Panel_Tutorial_Start_Title");
    Label_Tutorial_Start_Title_ = LabelOn(o, "Label_Tutorial_Start_Title");
    Label_Tutorial_Start_Sub_Title_ = LabelOn(o, "Label_Tutorial_Start_Sub_Title");
    // The tutorial's buttons stand in for the player's own, and there is no pause until the end.
    if (PlayRunState* ui = run(scene()).state()) {
        // Every layout is hidden here; near its end NewTutorial shows only the one that matches
        // the player's button type.
        for (const qx::ObjRef& layout : ui->MoveButtonLayouts()) Show(layout, false);
        Show(ui->TutorialButtonLayout(), true);
        Show(ui->PauseButton(), false);
    }
    Report(1);
    // The title card is not in this list, because NewTutorial switches it on as its first act.
    for (qx::ObjRef* r : {&Exclamation_Mark_, &Tutorial_Explanation_, &Tutorial_Warning_})
        if (qx::Object* x = r->get()) x->SetActive(false);
    // Started last, since the routine works with the refs gathered above.
    StartRoutine(NewTutorial());
}

void StageControllerNewTutorial00::OnDisable() {
    if (SCGlobal* g = SCGlobal::Ins())
        if (qx::Object* traps = g->trapPanel())
            for (qx::Object* c : std::vector<qx::Object*>(traps->children())) scene().Destroy(c);
    Report(3);
}

void StageControllerNewTutorial00::StageClear() {
    // Sent before the base clear, so it precedes whatever that clear sets off.
    Report(2);
    StageController::StageClear();
}

// Types the text into the label, one character every 0.1 s of real time. One closing pass follows
// the last character, so "abc" takes four passes, about 0.4 s, with four key sounds; an empty text
// still takes one pass. The text is taken by value because the routine outlives the call that
// starts it. The label is fetched anew on each pass, as it may be gone after a wait.
qx::Routine StageControllerNewTutorial00::Text(qx::Ref<FieldLabel> targetLabel, std::string text, float endDelay,
                                               bool isKeySound) {
    size_t textCount = 0;
    bool isText = true;
    std::string tempText;
    while (isText) {
        if (textCount >= text.size()) {
            isText = false;
        } else {
            // A whole UTF-8 character at a time.
            size_t end = textCount + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
            // textCount and end are byte offsets, so a cut inside a multi-byte character never
            // reaches the label: "é" takes textCount from 0 to 2 in one pass.
            tempText = text.substr(0, end);
            textCount = end;
        }
        if (FieldLabel* l = targetLabel.get()) l->text = tempText;
        if (isKeySound) {
            ++keySounds_;
            Sound("KeyBoard/keyboard");
        }
        co_await qx::WaitSecondsUnscaled(0.1f);
    }
    if (FieldLabel* l = targetLabel.get()) l->text = text;
    co_await qx::WaitSeconds(endDelay);
    co_await qx::NextFrame();
}

// Places the mark 0.2 above the hero once; it does not follow the hero afterwards. With no hero it
// keeps its old place but still takes the scale.
void StageControllerNewTutorial00::mark(float scale) {
    qx::Object* m = Exclamation_Mark_.get();
    if (!m) return;
    m->SetActive(true);
    if (SC_Player* hero = scPlayer_.get()) m->setPosition(hero->object()->position() + qx::Vec2{0.0f, 0.2f});
    m->setLocalScale({scale, scale});
}

void StageControllerNewTutorial00::shake(float delay) {
    // The strength is in UI units; the play panel's parent units are 1/scale of them.
    qx::Object* panel = PanelPlaying(scPlayer_.get());
    if (!panel) return;
    const float k = panel->localScale().x;
    // With a panel scale of 0.5 the strength becomes 25 on each axis. The delay only postpones the
    // shake, so several can be queued by calls made close together.
    qx::Tween::ShakePosition(panel, 0.4f, {50.0f * k, 50.0f * k}, 9000.0f, 0.0f, false, true).SetDelay(delay);
}

void StageControllerNewTutorial00::explosion() {
    Sound("Explosion/9_fire_hit_03");
    shake(0.0f);
}

void StageControllerNewTutorial00::fireSound() { Sound("Weapon/8_fire_shoot_02", 0.0f, 2.0f); }

void StageControllerNewTutorial00::placeMeteor() {
    // Recorded before the template is checked, so the list holds the position even when no meteor
    // can be built.
    meteorsPlaced_.push_back(createMeteorPos_);
    SCGlobal* g = SCGlobal::Ins();
    qx::Object* parent = g ? g->enemyBulletPanel() : nullptr;
    if (!qx::Resources::HasPrefab(templateMeteor_)) return;
    qx::Object* m = qx::Resources::Instantiate(templateMeteor_, parent);
    if (!m) return;
    m->setPosition(createMeteorPos_);
    m->setLocalScale({3.0f, 3.0f});
    // Switched on after the place and scale are set, so a copy that comes up inactive does not
    // wake at the wrong spot.
    m->SetActive(true);
    meteor_ = m;
}

void StageControllerNewTutorial00::shiver(float speed) {
    SC_Player* hero = scPlayer_.get();
    if (!hero) return;
    // Fourteen passes of 0.05 s make 0.7 s at normal speed. The number of yoyo passes is even, so
    // the hero ends where the shiver began; an odd one would leave the hero at -295.
    qx::Tween::MoveLocalX(hero->object(), -295.0f, 0.05f)
        .SetEase(qx::Ease::OutBack)
        .SetLoops(14, qx::LoopType::Yoyo)
        .SetTimeScale(speed);
}

qx::Routine StageControllerNewTutorial00::NewTutorial() {
    using S = NEW_TUTORIAL_STATE;
    TD* td = TD::Ins();
    const std::string title = td ? td->NEW_TUTORIAL_STORY_START_TITLE : "";
    const std::string sub = td ? td->NEW_TUTORIAL_STORY_START_SUB_TITLE : "";
    // Asked again after each wait, because the hero may go away while the routine sleeps.
    auto hero = [&] { return scPlayer_.get(); };
    // Adds one with no upper check. The routine calls it seven times, which takes START (0)
    // exactly to END (7), so a new step needs both a new enum value and its own call.
    auto next = [&] { newTutorialState_ = static_cast<S>(static_cast<int>(newTutorialState_) + 1); };

    // START: the title card.
    if (qx::Object* card = Panel_Tutorial_Start_Title_.get()) card->SetActive(true);
    for (auto* l : {Label_Tutorial_Start_Title_.get(), Label_Tutorial_Start_Sub_Title_.get()})
        if (l) {
            l->text.clear();
            l->color.a = 1.0f;
        }
    co_await qx::WaitSeconds(3.0f);
    next();
    // START_TITLE: both lines typed, the hero's entrance, the card fades.
    StartRoutine(Text(Label_Tutorial_Start_Title_, title, 0.5f, true));
    // The typing routine is not awaited, so its length is worked out here. A title of 10
    // characters waits 1.0 s and then 0.2 s, just past the 11 passes (1.1 s) that Text needs, and
    // the second line starts after the first is done.
    co_await qx::WaitSeconds(static_cast<float>(Characters(title)) * 0.1f);
    co_await qx::WaitSeconds(0.2f);
    StartRoutine(Text(Label_Tutorial_Start_Sub_Title_, sub, 0.5f, true));
    co_await qx::WaitSeconds(static_cast<float>(Characters(sub)) * 0.1f);
    co_await qx::WaitSeconds(0.5f);
    if (SC_Player* h = hero()) h->AnimationPlay(0, h->AName_Start, true, false, false, 1.0f);
    // About fifty steps of 0.02, at 0.02 s each, fade both labels in roughly one second.
    for (float a = 0.98f; a + 0.02f > 0.0f; a -= 0.02f) {
        for (auto* l : {Label_Tutorial_Start_Title_.get(), Label_Tutorial_Start_Sub_Title_.get()})
            if (l) l->color.a = a;
        co_await qx::WaitSeconds(0.02f);
    }
    if (qx::Object* card = Panel_Tutorial_Start_Title_.get()) card->SetActive(false);
    next();
    // WARNING: the alarm, the mark growing over the hero.
    explosion();
    if (qx::Object* w = Tutorial_Warning_.get()) w->SetActive(true);
    if (HXManagerSound* s = HXManagerSound::Ins()) s->PlaySoundLoop("Stage/ALARM Distorted Echo (loop stereo)", 0.0f, 1.0f, 8.0f, 1.0f);
    mark(1.0f);
    if (SC_Player* h = hero()) h->AnimationPlay(0, h->AName_Idle, true, false, true, 1.0f);
    co_await qx::WaitSeconds(1.0f);
    if (qx::Object* m = Exclamation_Mark_.get()) m->setLocalScale({1.5f, 1.5f});
    explosion();
    co_await qx::WaitSeconds(1.0f);
    if (qx::Object* m = Exclamation_Mark_.get()) m->setLocalScale({2.0f, 2.0f});
    explosion();
    co_await qx::WaitSeconds(1.0f);
    next();
    // METEOR: the first one, 4 above the hero.
    fireSound();
    co_await qx::WaitSeconds(0.1f);
    // The height is fixed at this moment. The next two meteors are offset from this stored point,
    // not from the hero.
    if (SC_Player* h = hero()) createMeteorPos_ = h->object()->position() + qx::Vec2{0.0f, 4.0f};
    placeMeteor();
    if (qx::Object* m = Exclamation_Mark_.get()) m->SetActive(false);
    next();
    // CHARACTER_DIE: two more, the hero knocked down.
    co_await qx::WaitSeconds(0.1f);
    fireSound();
    co_await qx::WaitSeconds(0.45f);
    createMeteorPos_.x -= 0.15f;
    placeMeteor();
    fireSound();
    co_await qx::WaitSeconds(0.1f);
    // From the second meteor's place this lands 0.15 to the right of the first: with the first at
    // x = 0, the three fall at 0, -0.15 and 0.15.
    createMeteorPos_.x += 0.3f;
    placeMeteor();
    co_await qx::WaitSeconds(0.2f);
    if (SC_Player* h = hero()) {
        h->AnimationPlay(0, h->AName_Die, false, false, true, 1.0f);
        // The resting x of -300 is also where the later shivers start, each swinging 5 units to
        // -295 and back.
        qx::Tween::MoveLocalX(h->object(), -300.0f, 0.2f).SetEase(qx::Ease::OutBack);
    }
    shake(0.0f);
    co_await qx::WaitSeconds(0.1f);
    // The delays run from each call: this shake starts 0.55 s after the first one and the next
    // 0.65 s after it, so these two overlap.
    shake(0.45f);
    co_await qx::WaitSeconds(0.1f);
    shake(0.45f);
    next();
    // CHARACTER_IDLE: the traps fade, the hero gets up in slow motion.
    co_await qx::WaitSeconds(2.0f);
    if (SCGlobal* g = SCGlobal::Ins())
        if (qx::Object* traps = g->trapPanel())
            for (SC_Trap* t : traps->GetComponentsInChildren<SC_Trap>()) t->SetTimer(2.0f);
    // The shakes overlapped and left the play panel off its place: its anchor puts it back.
    if (PlayRunState* ui = run(scene()).state())
        if (qx::Object* panel = ui->PlayPanel())
            if (auto* anchor = panel->GetComponent<qx::ScreenAnchor>()) anchor->setEnabled(true);
    shiver(1.0f);
    co_await qx::WaitSeconds(1.2f);
    shiver(1.0f);
    co_await qx::WaitSeconds(1.2f);
    Speed(0.1f);
    if (SC_Player* h = hero()) h->AnimationPlay(0, h->AName_Idle, true, false, true, 1.0f);
    // Real time from here until the speed is 1 again: at 0.0001 a game-time wait of 1.2 s would
    // last 12000 s.
    co_await qx::WaitSecondsUnscaled(0.4f);
    Speed(0.0001f);
    // The time scale cancels the slowed game: 10000 * 0.0001 = 1, so the shiver runs at its normal
    // pace while the rest stands almost still.
    shiver(10000.0f);
    co_await qx::WaitSecondsUnscaled(1.2f);
    // The figure gathers itself: squashed and stretched four times at real speed, then at rest.
    SC_Player* h = hero();
    qx::Object* figure = h ? h->skeletonUtility_Character().get() : nullptr;
    const float rest = h ? h->fSkeletonRestScale() : 1.0f;
    if (figure)
        qx::Tween::ScaleY(figure, rest * 0.85f / 0.92f, 0.4f)
            .SetEase(qx::Ease::Linear)
            .SetLoops(4, qx::LoopType::Yoyo)
            .SetTimeScale(10000.0f);
    co_await qx::WaitSecondsUnscaled(2.0f);
    if (figure) figure->setLocalScale({rest, rest});
    mark(1.0f);
    Speed(0.2f);
    co_await qx::WaitSecondsUnscaled(1.5f);
    // Full speed must be back before the next step, whose waits count game time again.
    Speed(1.0f);
    for (qx::ObjRef* r : {&Exclamation_Mark_, &Tutorial_Warning_})
        if (qx::Object* x = r->get()) x->SetActive(false);
    next();
    // CONTROLLER_TUTORIAL: the overlay teaches the move buttons; its end clears this stage.
    co_await qx::WaitSeconds(1.5f);
    if (PlayRunState* ui = run(scene()).state()) {
        Show(ui->TutorialButtonLayout(), false);
        const int type = DB_PlayerGameData::Ins()->getUserMoveButtonType();
        // Types outside 0 to 2 index no layout, and the move buttons then stay hidden.
        if (type >= 0 && type < 3) Show(ui->MoveButtonLayouts()[type], true);
    }
    co_await qx::WaitSeconds(0.1f);
    // Opening the overlay is not awaited: the state goes on to END and the pause button returns
    // while the overlay may still be open.
    qx::Links<PlayLinks>(scene()).OpenControllerTutorial();
    next();
    // END.
    if (PlayRunState* ui = run(scene()).state()) Show(ui->PauseButton(), true);
    co_await qx::NextFrame();
}

struct StageControllerNewTutorial00Template {
    static void Read(qx::Object* o, const prefabs::Json& f) {
        auto* t = prefabs::GetOrAdd<StageControllerNewTutorial00>(o);
        prefabs::Text(f, "templateMeteor", t->templateMeteor_);
    }
};

namespace {
// The name is what ties a template's component to this reader, so it has to match the templates.
const prefabs::ComponentRegistration kReader("StageControllerNewTutorial00", &StageControllerNewTutorial00Template::Read);
}  // namespace
