/*
 * Turns a linear progress into an eased one and maps curve names to enum values and back. Evaluate
 * clamps the progress, settles the defaults of the two shape parameters and then picks one formula
 * per curve; the bounce and elastic families go through shared helpers. Out curves are In curves
 * mirrored through the centre, and InOut curves join two half-size copies at 0.5. Nothing here
 * keeps state, so calls are independent of each other.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <cstring>

#include "engine/math.h"

namespace qx {

namespace {

// Four parabolas of equal steepness, with n = d * d so that the first reaches 1 at t = 1/d. Each
// later one is centred in its interval and raised so it touches 1 at both ends: at t = 2/d the
// second gives 0.25 + 0.75 = 1. The last gives 1 at t = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude below 1 would not reach the end value, so it is raised to 1 as the curve requires.
float ElasticIn(float t, float amplitude, float period) {
    // The decaying sine is not exactly 0 at the start, so both ends are returned directly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float a = amplitude < 1.0f ? 1.0f : amplitude;
    // Phase shift that makes the sine equal -1/a at u = 0, so the curve lands on 1 for any
    // amplitude. With a = 1 it is a quarter period: 0.075 for a period of 0.3.
    float s = period / (2.0f * kPi) * std::asin(1.0f / a);
    float u = t - 1.0f;
    return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period));
}

float ElasticOut(float t, float amplitude, float period) { return 1.0f - ElasticIn(1.0f - t, amplitude, period); }

struct Named {
    Ease ease;
    const char* name;
};
// Searched by both ParseEase and EaseName, so the order is free. A curve without a row here cannot
// be parsed and is reported as "Linear".
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"}, {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"}, {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"}, {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    if (!(t > 0.0f)) t = 0.0f;  // also catches NaN
    if (t > 1.0f) t = 1.0f;
    // One parameter serves two families: Back reads it as s, Elastic as amp. Zero is a real value,
    // not a default: Back then becomes a plain cubic, while ElasticIn raises the amplitude to 1.
    const float s = overshoot < 0.0f ? 1.70158f : overshoot;
    const float amp = overshoot < 0.0f ? 1.0f : overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        // The factor makes the halves meet: 4 * 0.5^3 = 0.5. The quartic and quintic versions use
        // 8 and 16 for the same reason.
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 16.0f * u * u * u * u * u;
        }
        // The exponential curves are pinned to their end points, which the formula only nears.
        case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            return 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would also halve the overshoot. The larger
            // factor makes up for it: with s = 1.70158 the dip stays at about -0.1, as in InBack.
            float s2 = s * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            u -= 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        case Ease::InElastic: return ElasticIn(t, amp, period > 0.0f ? period : 0.3f);
        case Ease::OutElastic: return ElasticOut(t, amp, period > 0.0f ? period : 0.3f);
        case Ease::InOutElastic: {
            float p = period > 0.0f ? period : 0.45f;
            // ElasticIn ends at exactly 1 and ElasticOut starts at exactly 0, so both branches
            // give 0.5 at the middle.
            if (t < 0.5f) return 0.5f * ElasticIn(2.0f * t, amp, p);
            return 0.5f + 0.5f * ElasticOut(2.0f * t - 1.0f, amp, p);
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value that is none of the enumerators, which is then treated as linear.
    return t;
}

// The match is exact, including case. On failure out keeps its old value, so a caller can preset a
// default.
bool ParseEase(const char* name, Ease& out) {
    if (!name) return false;
    for (const Named& n : kNames)
        if (std::strcmp(n.name, name) == 0) {
            out = n.ease;
            return true;
        }
    return false;
}

const char* EaseName(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

}  // namespace qx
