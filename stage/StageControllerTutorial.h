// The newbie run's two tutorial stage drivers, each a stage driver with a script of its own.
// StageControllerTutorial00 types two lines of instructions and raises a wall after its
// clear. StageControllerTutorial01 watches the star ball: it types a hint when the ball first
// falls, slows a low ball almost to a stop and points an arrow at it so that the new player
// learns to hit it, keeps the hero's hit points from falling below 300, and marks the device's
// newbie state as done.
#pragma once

#include <string>

#include "engine/routine.h"
#include "stage/StageController.h"

class FieldLabel;

class StageControllerTutorial00 : public StageController {
public:
    // Replaces the driver's own start and clean-up.
    void Start() override;
    void OnDisable() override;
    void StageClear() override;
    void NextStep();
    qx::Routine Text();
    // What the script has reached, and the line it types.
    int tutorialStep() const { return tutorialStep_; }
    const qx::Ref<FieldLabel>& Label_Tutorial_MainText() const { return Label_Tutorial_MainText_; }
    // The wall the clear raises.
    const qx::ObjRef& wall() const { return wall_; }

private:
    qx::ObjRef dropItem_, wall_;
    qx::Ref<FieldLabel> Label_Tutorial_MainText_, Label_Tutorial_SubText_;
    std::string tutorialMainText_, tutorialSubText_;
    int tutorialStep_ = 0;
};

class StageControllerTutorial01 : public StageController {
public:
    // The slow-down lines are authored for a hero serving at kAuthoredHeroY; they move with the
    // hero's own height (chapters 3 and 6 serve lower), or the all but stopped ball would hang
    // above the hero's reach.
    static constexpr float kAuthoredHeroY = -430.0f;

    void Start() override;
    void Update() override;
    void StageClear() override;
    void NextStep();
    void StartTextShowing(int type);
    qx::Routine Text(int generation);
    // What the script has reached, the line it types and the arrow at the ball.
    int tutorialStep() const { return tutorialStep_; }
    const std::string& tutorialMainText() const { return tutorialMainText_; }
    int iTutorialTextType() const { return iTutorialTextType_; }
    const qx::ObjRef& Obj_Tutorial_Arrow() const { return Obj_Tutorial_Arrow_; }
    // Texts started, for the log and tests.
    int textsStarted() const { return textsStarted_; }

private:
    // The template reader sets the slow-down lines.
    friend struct StageControllerTutorialTemplates;
    qx::Ref<FieldLabel> Label_Tutorial_MainText_, Label_Tutorial_playBallText_;
    qx::ObjRef Obj_Tutorial_Arrow_, Obj_Wall_, Tutorial_Explanation_;
    qx::Ref<FieldLabel> Label_Tutorial_Explanation_MainText_, Label_Tutorial_Explanation_SubText_;
    std::string tutorialMainText_;
    float delay_ = 0.0f;
    float fBallLimitPosY_SlowStart_ = -300.0f;
    float fBallLimitPosY_ = -360.0f;
    int tutorialStep_ = 0;
    bool isFirstTimeBallGoingDown_ = true;
    int iTutorialTextType_ = 0;
    int textsStarted_ = 0;
    // A newer text stops the typing of the older one at its next pass.
    int corGeneration_ = 0;
};
