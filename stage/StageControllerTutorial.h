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
    qx::ObjRef dropItem, wall;
    qx::Ref<FieldLabel> Label_Tutorial_MainText, Label_Tutorial_SubText;
    std::string tutorialMainText, tutorialSubText;
    int tutorialStep = 0;

    // Replaces the driver's own start and clean-up.
    void Start() override;
    void OnDisable() override;
    void StageClear() override;
    void NextStep();
    qx::Routine Text();
};

class StageControllerTutorial01 : public StageController {
public:
    qx::Ref<FieldLabel> Label_Tutorial_MainText, Label_Tutorial_playBallText;
    qx::ObjRef Obj_Tutorial_Arrow, Obj_Wall, Tutorial_Explanation;
    qx::Ref<FieldLabel> Label_Tutorial_Explanation_MainText, Label_Tutorial_Explanation_SubText;
    std::string tutorialMainText;
    float delay = 0.0f;
    // The slow-down lines are authored for a hero serving at kAuthoredHeroY; they move with the
    // hero's own height (chapters 3 and 6 serve lower), or the all but stopped ball would hang
    // above the hero's reach.
    static constexpr float kAuthoredHeroY = -430.0f;
    float fBallLimitPosY_SlowStart = -300.0f;
    float fBallLimitPosY = -360.0f;
    int tutorialStep = 0;
    bool isFirstTimeBallGoingDown = true;
    int iTutorialTextType = 0;
    // Texts started, for the log and tests.
    int textsStarted = 0;

    void Start() override;
    void Update() override;
    void StageClear() override;
    void NextStep();
    void StartTextShowing(int type);
    qx::Routine Text(int generation);

private:
    // A newer text stops the typing of the older one at its next pass.
    int corGeneration_ = 0;
};
