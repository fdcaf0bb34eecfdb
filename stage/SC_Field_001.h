// The capsule lights of a field background: two authored light animations, the second
// started 0.3 s (game time) after the first, so the pair glows out of step for the whole stage.
#pragma once

#include <string>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween/tween_components.h"

class SC_Field_001 : public qx::Behaviour {
public:
    // The children whose animations these are, as the template names them; looked up at
    // start when the animations were not set in code.
    std::string light01Name = "Capsule_Light_01";
    std::string light02Name = "Capsule_Light_02";

    static constexpr float kSecondLightDelay = 0.3f;

    void Start() override;
    // The two lights' glows.
    const qx::Ref<qx::TweenAlpha>& tweenAnim_Capsule_Light_01() const { return tweenAnim_Capsule_Light_01_; }
    const qx::Ref<qx::TweenAlpha>& tweenAnim_Capsule_Light_02() const { return tweenAnim_Capsule_Light_02_; }

private:
    qx::Routine SecondLight();
    qx::Ref<qx::TweenAlpha> tweenAnim_Capsule_Light_01_;
    qx::Ref<qx::TweenAlpha> tweenAnim_Capsule_Light_02_;
};
