/*
 * Turns elapsed time into an eased fraction. Easing::Evaluate divides time by duration, settles
 * both ends itself, then picks a closed formula by enum value and hands the elastic, bounce and
 * flash shapes to the helpers in the unnamed namespace. Nothing is stored between calls, so equal
 * arguments give equal results and calls may come in any order. The `overshoot` and `period`
 * arguments change meaning with the family of ease, so read them per case.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float halfPi = pi / 2;
constexpr float twoPi = pi * 2;

// Four parabolas with the same steepness, joined where each reaches 1. Since k equals d * d, the
// first arrives at 1 when t = 1 / d. The second is centred on 1.5 / d and bottoms out at 0.75;
// half a step of 0.5 / d from its centre adds 0.25, which is 1 again. Changing one constant alone
// breaks the joins.
float OutBounce(float t) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Elastic eases: the amplitude is at least 1 (the swing reaches the end value).
float Elastic(float t, float amplitude, float period, bool in) {
    // Evaluate lets the elastic eases through at or below 0, so this check is what gives them
    // their 0 there.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Must come before the period is used as a divisor below.
    if (period == 0) period = 0.3f;
    float shift;
    if (amplitude < 1) {
        amplitude = 1;
        shift = period / 4;
    } else {
        // The shift makes amplitude * sin(shift * twoPi / period) equal 1, so the out curve begins
        // at exactly 0. asin needs an argument of at most 1, which the branch above secures.
        shift = period / twoPi * std::asin(1 / amplitude);
    }
    if (in) {
        t -= 1;
        return -(amplitude * std::pow(2.0f, 10 * t) * std::sin((t - shift) * twoPi / period));
    }
    return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - shift) * twoPi / period) + 1;
}

// Flashes: `count` swings between start and end, each shaped by `kind` (0 linear, 1 in, 2 out, 3 in-out). A
// `power` above 0 fades the swings out towards plain linear progress, below 0 fades them in.
float Flash(float t, float count, float power, int kind) {
    // With count 4 and t 0.3 the phase is 1.2: swing 1, f 0.2. That swing is odd, so a linear kind
    // gives raw 0.8; power 1 then weighs it by 0.7 and the result is 0.3 + 0.5 * 0.7 = 0.65.
    const float phase = t * count;
    const float swing = std::floor(phase);
    const float f = phase - swing;
    float shaped;
    switch (kind) {
        case 1:
            shaped = f * f;
            break;
        case 2:
            shaped = 1 - (1 - f) * (1 - f);
            break;
        case 3:
            shaped = f < 0.5f ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
            break;
        default:
            shaped = f;
    }
    // Odd swings run backwards, so each begins at the 1 where the one before ended.
    const float raw = std::fmod(swing, 2.0f) == 0 ? shaped : 1 - shaped;
    const float weight = power > 0 ? std::pow(1 - t, power) : power < 0 ? std::pow(t, -power) : 1;
    return t + (raw - t) * weight;
}

}  // namespace

float Easing::Evaluate(Ease ease, float time, float duration, float overshoot, float period) {
    // Also keeps the division below away from zero.
    if (duration <= 0) return 1;
    float t = time / duration;
    if (t <= 0 && ease != Ease::InElastic && ease != Ease::OutElastic && ease != Ease::InOutElastic) return 0;
    // Late times settle on the end, and from here on t is below 1, which keeps the square roots of
    // the circular eases real.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(pi * t) - 1);
        case Ease::InQuad:
            return t * t;
        // Unset is shaped as OutQuad here; the configured default is not looked up.
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            // The in-out eases stretch t to 0..2, use half of the in curve below 1 and a shifted
            // out curve above. For t = 0.75: 1.5, then 0.5, and -0.5 * (0.5 * -1.5 - 1) = 0.875.
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        case Ease::InExpo:
            // Near t = 0 this is still about 0.001, so the exact 0 at the start comes from the
            // early return.
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case Ease::InCirc:
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic:
            return Elastic(t, overshoot, period, true);
        case Ease::OutElastic:
            return Elastic(t, overshoot, period, false);
        case Ease::InOutElastic:
            // A period of 0 stays 0 after scaling, so Elastic still puts in its default. The
            // halves meet at 0.5.
            if (t < 0.5f) return 0.5f * Elastic(t * 2, overshoot, period * 2 / 3, true);
            return 0.5f * Elastic(t * 2 - 1, overshoot, period * 2 / 3, false) + 0.5f;
        case Ease::InBack:
            // Negative while t is below overshoot / (overshoot + 1), about 0.63 for the default;
            // at t = 0.4 it gives roughly -0.1.
            return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack:
            t -= 1;
            return t * t * ((overshoot + 1) * t + overshoot) + 1;
        case Ease::InOutBack: {
            const float s = overshoot * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5f * (t * t * ((s + 1) * t + s) + 2);
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1 - OutBounce(1 - t * 2));
            return 0.5f * OutBounce(t * 2 - 1) + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: {
            const float count = std::max(1.0f, std::round(overshoot));
            const float power = std::clamp(period, -1.0f, 1.0f);
            // Maps the four flash eases to kinds 0 to 3, so they must stay consecutive and in this
            // order in the enum.
            return Flash(t, count, power, static_cast<int>(ease) - static_cast<int>(Ease::Flash));
        }
    }
    // Reached by a number that matches no enumerator, such as one read from stored data; it gets
    // plain linear progress.
    return t;
}

}  // namespace Engine
