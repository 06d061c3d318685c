#pragma once

#include <utility>
#include <vector>

#include "engine/math/animation_curve.h"

namespace Logic {

/// One key of an easing curve as the scripts describe it.
struct AnimFrame {
    static void Reflect(Engine::TypeBuilder<AnimFrame>& type);

    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
    float InWeight = 1.0f / 3;
    float OutWeight = 1.0f / 3;
};

/// Makes the easing curves of Bezier points.
class AnimCurveFactory final {
public:
    static void Reflect(Engine::TypeBuilder<AnimCurveFactory>& type);

    /// A new curve with one weighted key per frame, in list order, and its largest key time; the shared default
    /// curve for an empty list.
    static std::pair<Engine::Ref<Engine::AnimationCurve>, float> Create(const std::vector<AnimFrame>& animFrames);
    static void AddKey(Engine::AnimationCurve& curve, float time, float value, float inTan, float outTan,
                       float inWeight, float outWeight);
    /// The linear curve from (0, 0) to (1, 1), shared.
    static Engine::AnimationCurve* GetDefault();
    /// The largest key time, at least the smallest positive float (a curve without keys gives that).
    static float GetMaxTime(const Engine::AnimationCurve& curve);
};

}  // namespace Logic
