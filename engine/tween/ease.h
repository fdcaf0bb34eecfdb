// Easing curves for tweens: the usual in/out/in-out families, evaluated on a 0..1 progress.
// Back and Elastic overshoot outside 0..1 by design; everything else stays inside it.
#pragma once

#include <functional>

namespace qx {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// A hand-made curve: progress 0..1 in, eased value out (authored content and special cases).
using EaseCurve = std::function<float(float)>;

// Eased value of progress t (clamped to 0..1). `overshoot` is the Back overshoot (usual
// 1.70158) or the Elastic amplitude (usual 1); `period` is the Elastic period (usual 0.3, and
// 0.45 for InOut). A negative overshoot or a period of 0 picks the usual value.
float Evaluate(Ease ease, float t, float overshoot = -1.0f, float period = 0.0f);

// The name as written in content files ("OutQuad"); false when the text names no curve.
bool ParseEase(const char* name, Ease& out);
const char* EaseName(Ease ease);

}  // namespace qx
