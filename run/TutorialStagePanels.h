// The two explanation panels of the second chapter. The stage driver puts each up the first
// time a player reaches its stage (the reflection bomb's at stage 11, the dash's at the end
// stage): it says what to do in the player's own controls and hides itself after 10 s of play.
#pragma once

#include "engine/routine.h"
#include "engine/scene.h"

class FieldLabel;

class TutorialStageDash : public qx::Behaviour {
public:
    static constexpr float kShownSeconds = 10.0f;
    qx::Ref<FieldLabel> Label_Tutorial_Dash_Explanation_01, Label_Tutorial_Dash_Explanation_02;

    void Start() override;

private:
    qx::Routine HideLater();
};

class TutorialStageReflectionBomb : public qx::Behaviour {
public:
    static constexpr float kShownSeconds = 10.0f;
    qx::Ref<FieldLabel> Label_Tutorial_ReflectionBomb_Explanation_01;

    // The panel's own text, the stick's wording, in the player's language.
    void Awake() override;
    // The move buttons' wording for those layouts.
    void Start() override;

private:
    qx::Routine HideLater();
};
