// The exit lever between two stages: when a stage's clear and its offers are done it comes in
// at one side of the floor, shows the floor reached (or the boss lever after each third of the
// chapter) with arrows blinking towards it, and when the hero walks into it the next stage is
// generated and it slides out. It belongs to the play screen, not to a stage, and is shown and
// hidden. Its hit area is a trigger that runs its callbacks once when the hero enters it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "stage/Run.h"

class FieldLabel;
namespace qx {
class TweenAlpha;
class TweenRotation;
class Collider;
}  // namespace qx

// A trigger that runs its callbacks, in order, when the hero's body enters it, then hides its
// own object so it fires once until it is shown again.
class SC_ColliderTriggerObject : public qx::Behaviour {
public:
    std::vector<std::function<void()>> onTriggerEnter;
    void OnTriggerEnter(qx::Collider& other) override;
};

class SC_ElevatorLever : public qx::Behaviour, public RunBound {
public:
    static constexpr const char* PATH = "Prefabs/InGame/ElevatorLever/ElevatorLever";
    // The play screen's lever; none outside a play screen.
    static SC_ElevatorLever* Ins();
    // Makes the lever from its template under the play panel, hidden; null when the template
    // is missing (logged).
    static SC_ElevatorLever* Build(qx::Object* panel);

    // Shown and waiting for the hero.
    bool isAvailable() const { return isAvailable_; }
    // The lever leaves the field (the director's start of a stage).
    void Withdraw();
    // It came in at the left side.
    bool isLeft() const { return isLeft_; }
    // The floor counter ("2/10") and the "move" caption.
    FieldLabel* Label_Floor() const { return Label_Floor_.get(); }
    FieldLabel* Label_Move() const { return Label_Move_.get(); }
    // The third floor arrow's glow and the handle's pull.
    qx::TweenAlpha* tweenAlha_Arrow_03() const { return tweenAlha_Arrow_03_.get(); }
    qx::TweenRotation* tweenAnim_Lever() const { return tweenAnim_Lever_.get(); }


    // Which lever and which arrows a floor shows: the floor reached, the chapter's stage count,
    // the boss lever after each third of the chapter (in the first chapter only at its end)
    // and the boss arrows at the multiples of a third.
    struct Floors {
        int floor = 0, count = 0;
        bool bossLever = false, bossArrows = false;
    };
    static Floors FloorsFor(int floor, int chapter, int stageCount);

    // Brings the lever in; CALLER names the caller and is not used.
    void ComeIn_EvelatorLever(int CALLER);
    // The hero walked into the lever: the next stage.
    void HitLever();
    // Events of the arrows' glow: each arrow back to its start, to glow again.
    void ResetArrowLight_01();
    void ResetArrowLight_02();
    void ResetArrowLight_03();
    void ResetBossArrowLight_01();
    void ResetBossArrowLight_02();
    void ResetBossArrowLight_03();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Digest(uint64_t& h) const override;


private:
    // The template reader sets the timings.
    friend struct SC_ElevatorLeverTemplate;
    qx::Routine ArrowRoutine(bool boss);
    void BindParts();
    bool isAvailable_ = false;
    bool isLeft_ = false;
    // 0: the floor lever with the floor counter; 1: the boss lever.
    std::array<qx::ObjRef, 2> Levers_;
    qx::ObjRef ObjColliderTrigger_Lever_;
    qx::Ref<qx::TweenAlpha> tweenAlha_Arrow_01_, tweenAlha_Arrow_02_, tweenAlha_Arrow_03_;
    qx::Ref<qx::TweenAlpha> tweenAlha_Boss_Arrow_01_, tweenAlha_Boss_Arrow_02_, tweenAlha_Boss_Arrow_03_;
    qx::Ref<qx::TweenRotation> tweenAnim_Lever_;
    qx::ObjRef objPointArrowLever_;
    qx::Ref<FieldLabel> Label_Floor_, Label_Move_;
    std::string sb_;
    // How the template times its arrows' glow, the pull of the handle and the pointer's bob.
    float arrowGlowTime_ = 0.35f;
    float pullTime_ = 0.3f, pullFrom_ = 40.0f, pullTo_ = -40.0f;
    float pointerBob_ = 18.0f, pointerBobTime_ = 0.45f;
    int arrowRuns_ = 0;  // arrow routines started, for the log and tests
};
