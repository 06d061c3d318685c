#pragma once

#include <cstdint>

namespace Engine {

/// How a tween's progress is shaped over its duration. The numbers are stable: scripts and templates store them.
enum class Ease : std::int32_t {
    Unset = 0,  ///< Stands for the default (`Tweens::defaultEase`).
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,  ///< Blinks between start and end; overshoot is the number of flashes, period the power (-1 to 1).
    InFlash,
    OutFlash,
    InOutFlash,
    Custom,  ///< Set by a curve or a function.
};

/// The shapes of `Ease`.
struct Easing {
    static constexpr float defaultOvershoot = 1.70158f;

    /// The eased fraction for `time` seconds of `duration`: 0 at the start, 1 at the end, possibly beyond in between
    /// (back and elastic). `overshoot` is the overshoot of back eases and the amplitude of elastic ones; `period` is
    /// the period of elastic eases (0 for the usual 0.3 of the duration). A duration of 0 gives 1.
    static float Evaluate(Ease ease, float time, float duration, float overshoot = defaultOvershoot, float period = 0);
};

}  // namespace Engine
