/*
 * Turns a list of keyframes into an easing curve paired with its largest key time, so a caller can
 * map a 0 to 1 progress onto the curve's own time range. An empty list yields one linear curve
 * shared by the whole process, so changing the result in that case would change the easing of
 * every other holder.
 */
#include "client/battle/util/bezier/anim_curve_factory.h"

#include <algorithm>
#include <limits>

namespace Logic {

std::pair<Engine::Ref<Engine::AnimationCurve>, float> AnimCurveFactory::Create(
    const std::vector<AnimFrame>& animFrames) {
    if (animFrames.empty()) {
        Engine::AnimationCurve* standard = GetDefault();
        return {standard, GetMaxTime(*standard)};
    }
    Engine::Ref<Engine::AnimationCurve> curve = Engine::MakeRef<Engine::AnimationCurve>();
    for (const AnimFrame& frame : animFrames)
        AddKey(*curve, frame.Time, frame.Value, frame.InTangent, frame.OutTangent, frame.InWeight, frame.OutWeight);
    return {curve, GetMaxTime(*curve)};
}

void AnimCurveFactory::AddKey(Engine::AnimationCurve& curve, float time, float value, float inTan, float outTan,
                              float inWeight, float outWeight) {
    Engine::Keyframe key(time, value, inTan, outTan);
    key.inWeight = inWeight;
    key.outWeight = outWeight;
    curve.AddKey(key);
}

Engine::AnimationCurve* AnimCurveFactory::GetDefault() {
    // Shared by every point that has no easing of its own, for the life of the process.
    static Engine::AnimationCurve* const standard = Engine::AnimationCurve::Linear(0, 0, 1, 1).Detach();
    return standard;
}

float AnimCurveFactory::GetMaxTime(const Engine::AnimationCurve& curve) {
    float largest = std::numeric_limits<float>::min();
    // Looks at each key instead of trusting the last one, so key times of 0, 2 and 1 give 2.
    for (const Engine::Keyframe& key : curve.keys()) largest = std::max(largest, key.time);
    return largest;
}

}  // namespace Logic
