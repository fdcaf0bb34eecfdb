/*
 * Runs the passage from one stage to the next through a single lever object that is shown and
 * hidden over and over. Awake registers it as the scene's service, and BindParts wires the
 * template's children once: the glow, pull and bob tweens, and a hit-area callback that leads to
 * HitLever. ComeIn_EvelatorLever picks the look with FloorsFor, sets isAvailable and starts the
 * blinking arrows. HitLever does nothing unless isAvailable is set and clears it before asking for
 * the next stage, so one arrival gives one ride. The side chosen on the way in, kept in isLeft,
 * also decides the way out.
 */
#include "stage/SC_ElevatorLever.h"

#include <cmath>
#include <string>

#include "base/HXConfig.h"
#include "base/OS_Support.h"
#include "core/HXManagerSound.h"
#include "core/UI_Controller.h"
#include "core/UNIT.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "field/FieldLabel.h"
#include "field/FieldServices.h"
#include "profile/DB_PlayerGameData.h"
#include "stage/PlayController.h"
#include "stage/PlayLinks.h"
#include "stage/PlayRunState.h"
#include "stage/PrefabLoader.h"
#include "stage/PrefabReaders.h"
#include "stage/SC_Player.h"
#include "stage/StageController.h"
#include "tables/DB_Chapter.h"
#include "texts/TD.h"

namespace {

constexpr float kLeverY = -345.0f;
// Distances from the middle of the floor, without a sign: the side the lever takes supplies it. It
// waits at 318 and starts and ends its slides at 470.
constexpr float kOutX = 470.0f, kInX = 318.0f;
constexpr float kScale = 0.6f;

// Answers 0 without a scene or player data, which is also the index of the first chapter, so
// callers cannot tell the two apart.
int SelectedChapter() {
    DB_PlayerGameData* p = qx::Scene::Current() ? DB_PlayerGameData::Ins() : nullptr;
    return p ? p->getSelectedChapter() : 0;
}

// An arrow whose child or sprite is absent leaves an empty handle, so this and Reset pass over it
// quietly.
void Play(const qx::Ref<qx::TweenAlpha>& t) {
    if (qx::TweenAlpha* a = t.get()) a->PlayForward();
}
void Reset(const qx::Ref<qx::TweenAlpha>& t) {
    if (qx::TweenAlpha* a = t.get()) a->ResetToBeginning();
}

}  // namespace

void SC_ColliderTriggerObject::OnTriggerEnter(qx::Collider& other) {
    // Other bodies crossing the area neither run the callbacks nor use up its one firing.
    if (other.object()->tag != UNIT::TAG_PLAYER) return;
    auto callbacks = onTriggerEnter;  // a callback may change the list
    for (auto& f : callbacks)
        if (f) f();
    object()->SetActive(false);
}

SC_ElevatorLever* SC_ElevatorLever::Ins() { return qx::FindService<SC_ElevatorLever>(); }

SC_ElevatorLever* SC_ElevatorLever::Build(qx::Object* panel) {
    if (!qx::Resources::HasPrefab(PATH)) {
        qx::log::Error(std::string("[ SC_ElevatorLever ] no lever template at ") + PATH + "; stages follow without it");
        return nullptr;
    }
    qx::Object* o = qx::Resources::Instantiate(PATH, panel);
    SC_ElevatorLever* lever = o ? o->GetComponent<SC_ElevatorLever>() : nullptr;
    // A template without the component is destroyed again, so no stray object stays under the
    // panel.
    if (!lever) {
        qx::log::Error(std::string("[ SC_ElevatorLever ] ") + PATH + " carries no lever");
        if (o) o->scene().Destroy(o);
        return nullptr;
    }
    o->SetActive(false);
    return lever;
}

// With 10 stages in a later chapter d is 3, so floors 3, 6, 9 and 10 get the boss lever, while the
// boss arrows need a multiple of 3.33 and stay off at those floors. With 30 stages floor 10 gets
// both. In chapter 0 only floor 10 of 10 gets the lever. A count below 3 makes d zero; fmod then
// gives NaN, which equals nothing, so only f >= n can choose the boss lever.
SC_ElevatorLever::Floors SC_ElevatorLever::FloorsFor(int f, int ch, int n) {
    Floors out;
    out.floor = f;
    out.count = n;
    // The boss lever's divisor is whole; the boss arrows' is a float third, so a count that is
    // not a multiple of 3 never gives the boss arrows.
    const int d = ch == 0 ? n : n / 3;
    out.bossLever = f >= n || (f > 0 && std::fmod(static_cast<float>(f), static_cast<float>(d)) == 0.0f);
    out.bossArrows = f > 0 && std::fmod(static_cast<float>(f), static_cast<float>(n) / 3.0f) == 0.0f;
    return out;
}

// Meant to run once per lever, since each call would add further tweens and another hit callback.
// A child that is not found leaves its handle empty, and the later code tests each handle before
// using it.
void SC_ElevatorLever::BindParts() {
    qx::Object* o = object();
    Levers[0] = o->FindChild("Lever_Floor");
    Levers[1] = o->FindChild("Lever_Boss");
    ObjColliderTrigger_Lever = o->FindChild("HitArea");
    objPointArrowLever = o->FindChild("Pointer");
    if (qx::Object* l = o->FindChild("Label_Floor")) Label_Floor = l->GetComponent<FieldLabel>();
    if (qx::Object* l = o->FindChild("Label_Move")) Label_Move = l->GetComponent<FieldLabel>();

    if (qx::Object* hit = ObjColliderTrigger_Lever.get()) {
        // The hero's body has no rigid body of its own: the hit area carries one so they meet.
        if (!hit->GetComponent<qx::Rigidbody2D>()) hit->AddComponent<qx::Rigidbody2D>()->setBodyType(qx::BodyType::Kinematic);
        auto* trigger = hit->GetComponent<SC_ColliderTriggerObject>();
        if (!trigger) trigger = hit->AddComponent<SC_ColliderTriggerObject>();
        // The callback holds a handle rather than a bare pointer, so it does nothing once the
        // lever is gone.
        qx::Ref<SC_ElevatorLever> self(this);
        trigger->onTriggerEnter.push_back([self] {
            if (SC_ElevatorLever* l = self.get()) l->HitLever();
        });
    }
    // Each arrow glows up once when played and drops back when its glow ends.
    auto arrow = [&](const char* name, void (SC_ElevatorLever::*reset)()) -> qx::TweenAlpha* {
        qx::Object* a = o->FindChild(name);
        SC_Sprite* sprite = a ? a->GetComponent<SC_Sprite>() : nullptr;
        if (!sprite) return nullptr;
        auto* t = a->AddComponent<qx::TweenAlpha>();
        t->from = 0.0f;
        t->to = 1.0f;
        // The timings are copied into the tweens here, so a change to the lever's fields after
        // this has no effect on them.
        t->duration = arrowGlowTime;
        t->style = qx::TweenComponent::Style::Once;
        qx::Ref<SC_Sprite> s(sprite);
        t->setter = [s](float v) {
            if (SC_Sprite* p = s.get()) p->color.a = v;
        };
        qx::Ref<SC_ElevatorLever> self(this);
        // Rewinding at the end of the glow takes the alpha back to 0, so the arrow is dark until
        // ArrowRoutine plays it again.
        t->onFinished.push_back([self, reset] {
            if (SC_ElevatorLever* l = self.get()) (l->*reset)();
        });
        // Rewound and switched off, so the arrow does not glow by itself before the routine
        // reaches it.
        t->ResetToBeginning();
        t->setEnabled(false);
        return t;
    };
    tweenAlha_Arrow_01 = arrow("Arrow_01", &SC_ElevatorLever::ResetArrowLight_01);
    tweenAlha_Arrow_02 = arrow("Arrow_02", &SC_ElevatorLever::ResetArrowLight_02);
    tweenAlha_Arrow_03 = arrow("Arrow_03", &SC_ElevatorLever::ResetArrowLight_03);
    tweenAlha_Boss_Arrow_01 = arrow("BossArrow_01", &SC_ElevatorLever::ResetBossArrowLight_01);
    tweenAlha_Boss_Arrow_02 = arrow("BossArrow_02", &SC_ElevatorLever::ResetBossArrowLight_02);
    tweenAlha_Boss_Arrow_03 = arrow("BossArrow_03", &SC_ElevatorLever::ResetBossArrowLight_03);
    if (qx::Object* handle = o->FindChild("Handle")) {
        auto* pull = handle->AddComponent<qx::TweenRotation>();
        pull->from = pullFrom;
        pull->to = pullTo;
        pull->duration = pullTime;
        pull->ease = qx::Ease::OutBack;
        pull->style = qx::TweenComponent::Style::Once;
        // The handle rests at pullFrom until HitLever plays the pull.
        pull->ResetToBeginning();
        pull->setEnabled(false);
        tweenAnim_Lever = pull;
    }
    if (qx::Object* p = objPointArrowLever.get()) {
        // The pointer bobs over the lever while it waits for the hero.
        auto* bob = p->AddComponent<qx::TweenPosition>();
        // Both ends are measured from where the template put the pointer, so moving it there moves
        // the whole bob.
        bob->from = p->localPosition();
        bob->to = p->localPosition() + qx::Vec2{0.0f, pointerBob};
        bob->duration = pointerBobTime;
        bob->ease = qx::Ease::InOutSine;
        bob->style = qx::TweenComponent::Style::PingPong;
    }
}

void SC_ElevatorLever::Awake() {
    // Ins finds the lever through this registration, which OnDestroy takes back.
    scene().setService(this);
    BindParts();
}

void SC_ElevatorLever::OnDestroy() { scene().clearService(this); }

void SC_ElevatorLever::OnEnable() {
    // The caption is fetched at each showing, so it follows whatever text TD holds by then.
    if (FieldLabel* l = Label_Move.get())
        if (TD* td = TD::Ins()) l->text = td->MOVE;
}

// Resets everything the last ride left behind, because the same object returns after each stage:
// lever choice, hit area, side, position, handle and pointer.
void SC_ElevatorLever::ComeIn_EvelatorLever(int /*CALLER*/) {
    if (PlayController* pc = run(scene()).controller()) pc->Controller_Available();
    const int ch = SelectedChapter();
    // A chapter outside the table counts 0 stages; FloorsFor then answers with the boss lever, so
    // no counter such as "4/0" is written.
    const int n = ch >= 0 && ch < static_cast<int>(DB_Chapter::StageMaxCount.size()) ? DB_Chapter::StageMaxCount[ch] : 0;
    // A clear's save moves the run director on to the next stage number at once (and marks it
    // so); the floor shown is the one just cleared.
    const PlayRunState* ui = run(scene()).state();
    const bool movedOn = DB_PlayerGameData::GetPrefBool(HXConfig::USER_GAME_IS_PLAYING_NOW_STAGE_SAVE, false);
    // With the mark set and the director already on stage 5, the counter reads "4/10" in a chapter
    // of 10.
    const Floors fl = FloorsFor(ui ? ui->StageNumber() - (movedOn ? 1 : 0) : 0, ch, n);
    // Both go dark first, since the one shown last time may not be the one wanted now.
    for (qx::ObjRef& lever : Levers)
        if (qx::Object* l = lever.get()) l->SetActive(false);
    if (fl.bossLever) {
        if (qx::Object* l = Levers[1].get()) l->SetActive(true);
    } else {
        if (qx::Object* l = Levers[0].get()) l->SetActive(true);
        sb.clear();
        sb += std::to_string(fl.floor);
        sb += '/';
        sb += std::to_string(fl.count);
        if (FieldLabel* label = Label_Floor.get()) label->text = sb;
    }
    qx::Object* o = object();
    o->SetActive(true);
    isAvailable = true;
    // The trigger hides its own area after firing, so without this the hero could not set off a
    // later lever.
    if (qx::Object* hit = ObjColliderTrigger_Lever.get()) hit->SetActive(true);

    // The lever stands on the side away from the hero (the middle counts as the right half).
    const SC_Player* hero = run(scene()).hero();
    // Without a hero the position counts as 0, which puts the lever on the left.
    const float heroX = hero ? hero->object()->localPosition().x : 0.0f;
    isLeft = heroX >= 0.0f;
    const float side = isLeft ? -1.0f : 1.0f;
    // On the right the whole lever is mirrored by a negative x scale, which would turn the text
    // backwards. Flipping the labels as well cancels it: -0.6 times -1 gives 0.6 again.
    for (const qx::Ref<FieldLabel>& label : {Label_Floor, Label_Move})
        if (FieldLabel* l = label.get()) l->object()->setLocalScale(qx::Vec2{isLeft ? 1.0f : -1.0f, 1.0f});
    // A slide still running from before would fight the new one over the position.
    qx::Tween::KillAll(o);
    o->setLocalScale(qx::Vec2{isLeft ? kScale : -kScale, kScale});
    // On the left it jumps to -470 and glides to -318; on the right the same with plus signs.
    o->setLocalPosition({side * kOutX, kLeverY});
    qx::Tween::MoveLocal(o, {side * kInX, kLeverY}, 0.5f).SetEase(qx::Ease::InOutBack);
    field::PlaySound("Elevator/2_gear_start_ELEVATOR Startup 01 (mono)");

    // The object's own flag is on by now, but a hidden parent still keeps it inactive, and then no
    // routine is started or counted.
    if (o->activeInHierarchy()) {
        ++arrowRuns;
        StartRoutine(ArrowRoutine(fl.bossArrows));
    }
    if (qx::TweenRotation* pull = tweenAnim_Lever.get()) {
        // Puts the handle back to its unpulled angle after an earlier ride.
        pull->ResetToBeginning();
        pull->setEnabled(false);
    }
    if (qx::Object* p = objPointArrowLever.get()) p->SetActive(true);
}

// The set of arrows is chosen once per start. One round takes 0.75 seconds, so with the default
// glow of 0.35 an arrow is dark again well before its next turn, while neighbours overlap by 0.1.
qx::Routine SC_ElevatorLever::ArrowRoutine(bool boss) {
    const qx::Ref<qx::TweenAlpha>& a1 = boss ? tweenAlha_Boss_Arrow_01 : tweenAlha_Arrow_01;
    const qx::Ref<qx::TweenAlpha>& a2 = boss ? tweenAlha_Boss_Arrow_02 : tweenAlha_Arrow_02;
    const qx::Ref<qx::TweenAlpha>& a3 = boss ? tweenAlha_Boss_Arrow_03 : tweenAlha_Arrow_03;
    co_await qx::WaitSeconds(0.3f);
    // From the arrow farthest from the lever to the nearest, over and over, until hidden.
    for (;;) {
        Play(a3);
        co_await qx::WaitSeconds(0.25f);
        Play(a2);
        co_await qx::WaitSeconds(0.25f);
        Play(a1);
        co_await qx::WaitSeconds(0.25f);
    }
}

// These six are the end-of-glow callbacks BindParts attaches, each rewinding its own arrow.
void SC_ElevatorLever::ResetArrowLight_01() { Reset(tweenAlha_Arrow_01); }
void SC_ElevatorLever::ResetArrowLight_02() { Reset(tweenAlha_Arrow_02); }
void SC_ElevatorLever::ResetArrowLight_03() { Reset(tweenAlha_Arrow_03); }
void SC_ElevatorLever::ResetBossArrowLight_01() { Reset(tweenAlha_Boss_Arrow_01); }
void SC_ElevatorLever::ResetBossArrowLight_02() { Reset(tweenAlha_Boss_Arrow_02); }
void SC_ElevatorLever::ResetBossArrowLight_03() { Reset(tweenAlha_Boss_Arrow_03); }

// The order matters: the stage number is compared and the old balls cleared before the next stage
// is generated, and the boss alarm is decided after it.
void SC_ElevatorLever::HitLever() {
    if (OS_Support::LOG_PLAY)
        qx::log::Plain(std::string("[ SC_ElevatorLever ] - HitLever() - Available : ") + (isAvailable ? "True" : "False") +
                       "\n");
    // Turns away a second touch while the lever is already leaving.
    if (!isAvailable) return;
    PlayRunState* ui = run(scene()).state();
    const int stage = ui ? ui->StageNumber() : 0;
    const int ch = SelectedChapter();
    const DB_Chapter* table = DB_Chapter::Ins();
    // An unknown chapter gives an end stage of 0, so no stage from 0 up counts as lying before it
    // and touches are not blocked.
    const int end = table && ch >= 0 && ch < static_cast<int>(table->CHAPTER().size()) ? table->CHAPTER()[ch].chpaterEndStage() : 0;
    qx::log::Error("UIManagerPlay.Ins.iStageNumber : " + std::to_string(stage));
    qx::log::Error("DB_Chapter.Ins.CHAPTER[DB_PlayerGameData.Ins.getSelectedChapter].chpaterEndStage : " +
                   std::to_string(end));
    // The ride to the next floor holds the touches; the chapter's end stage has no ride after it.
    if (stage < end)
        if (UI_Controller* c = UI_Controller::Ins()) c->SetTouchBlock(5.0f);
    SC_Player* hero = run(scene()).hero();
    if (hero) {
        hero->PlayAnimation_Idle();
        // The old stage's balls go before the next stage readies its serve (the run director
        // readies it as it generates the stage, where the ride would).
        hero->Ball_Disable();
    }
    // Cleared before the stage is generated, so a touch reported during that work is refused.
    isAvailable = false;
    if (qx::Object* p = objPointArrowLever.get()) p->SetActive(false);

    // The result is only acted on further down, so the hero's swing and the handle's pull play
    // either way.
    const bool loaded = qx::Links<PlayLinks>(scene()).GenerateNextStage(false, 0);

    qx::Object* o = object();
    if (hero) {
        // The hero swings towards the lever; equal positions count as the right.
        const UNIT::SIDE side =
            o->localPosition().x >= hero->object()->localPosition().x ? UNIT::SIDE::RIGHT : UNIT::SIDE::LEFT;
        hero->PlayAnimationShot(side, 0.0f, true, false);
    }
    if (qx::TweenRotation* pull = tweenAnim_Lever.get()) {
        // Rewound first, so the pull runs its full way, by default from 40 to -40 degrees.
        pull->ResetToBeginning();
        pull->PlayForward();
    }
    field::PlaySound("Elevator/5_ELEVATOR Stop 01 (mono)");
    // Asked for after generating, so the flag read is that of the stage now on the field, not of
    // the one just left.
    const StageController* next = ui ? ui->CurrentStage() : nullptr;
    if (next && next->isBossStage)
        if (auto* sound = scene().service<HXManagerSound>())
            sound->PlaySoundLoop("Stage/ALARM Submarine (loop stereo)", 1.0f, 1.161f, 3, 2.0f);

    if (!loaded) {
        // A stage that did not load is passed over: the lever stays for the next one.
        qx::log::Error("[ SC_ElevatorLever ] stage " + std::to_string(ui ? ui->StageNumber() : 0) +
                       " did not load; the lever stays for the one after it");
        ComeIn_EvelatorLever(0);
        return;
    }
    qx::Ref<SC_ElevatorLever> self(this);
    // The hero may arrive while the lever is still sliding in, and that move must stop before the
    // way out begins.
    qx::Tween::KillAll(o);
    // It leaves by the side it came from: a lever on the left goes from -318 back to -470, and is
    // hidden only when the slide ends.
    qx::Tween::MoveLocal(o, {isLeft ? -kOutX : kOutX, kLeverY}, 0.25f)
        .SetEase(qx::Ease::InOutBack)
        .SetDelay(0.05f)
        .OnComplete([self] {
            if (SC_ElevatorLever* l = self.get()) l->object()->SetActive(false);
        });
    if (PlayController* pc = run(scene()).controller()) pc->rearmServe();
    // Reached only when the next stage loaded, as is the serve's rearming above.
    if (DB_PlayerGameData* p = DB_PlayerGameData::Ins()) p->SavePlayingData(false);
}

// Mixes the waiting flag, the side and the count of arrow routines into the caller's hash;
// positions and tween timings are left out.
void SC_ElevatorLever::Digest(uint64_t& h) const {
    qx::DigestValue(h, isAvailable);
    qx::DigestValue(h, isLeft);
    qx::DigestValue(h, arrowRuns);
}

namespace {

// "SC_ElevatorLever": {"arrowGlowTime", "pullTime", "pullFrom", "pullTo", "pointerBob",
// "pointerBobTime"}. The parts are the template's children by name: Lever_Floor (with
// Label_Floor), Lever_Boss, HitArea (a trigger), Arrow_01..03 and BossArrow_01..03 (sprites),
// Handle, Pointer and Label_Move.
const prefabs::ComponentRegistration kReader("SC_ElevatorLever", [](qx::Object* o, const prefabs::Json& f) {
    // These values have to be in place before Awake, because BindParts copies them into the
    // tweens.
    auto* l = prefabs::GetOrAdd<SC_ElevatorLever>(o);
    prefabs::Num(f, "arrowGlowTime", l->arrowGlowTime);
    prefabs::Num(f, "pullTime", l->pullTime);
    prefabs::Num(f, "pullFrom", l->pullFrom);
    prefabs::Num(f, "pullTo", l->pullTo);
    prefabs::Num(f, "pointerBob", l->pointerBob);
    prefabs::Num(f, "pointerBobTime", l->pointerBobTime);
});

// The lever relies on its template: both levers, the labels, the six arrows, the handle, the
// pointer and a trigger hit area.
const prefabs::CheckRegistration kCheck([](const std::string& path, qx::Object* root, std::vector<std::string>& problems) {
    // Templates without a lever pass untouched, so the check can be run over any template.
    if (!root->GetComponent<SC_ElevatorLever>()) return;
    for (const char* part : {"Lever_Floor", "Lever_Boss", "HitArea", "Arrow_01", "Arrow_02", "Arrow_03", "BossArrow_01",
                             "BossArrow_02", "BossArrow_03", "Handle", "Pointer", "Label_Floor", "Label_Move"})
        if (!root->FindChild(part)) problems.push_back(path + ": the lever has no " + part);
    // An absent label was already reported by the loop above, so only one lacking its component is
    // named here.
    for (const char* label : {"Label_Floor", "Label_Move"})
        if (qx::Object* l = root->FindChild(label); l && !l->GetComponent<FieldLabel>())
            problems.push_back(path + ": " + label + " is no label");
    if (qx::Object* hit = root->FindChild("HitArea")) {
        bool trigger = false;
        // One trigger among the area's colliders is enough.
        for (qx::Collider* c : hit->GetComponents<qx::Collider>()) trigger = trigger || c->isTrigger();
        if (!trigger) problems.push_back(path + ": the lever's hit area is no trigger");
    }
});

}  // namespace
