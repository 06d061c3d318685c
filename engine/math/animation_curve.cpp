/*
 * Keeps keyframes sorted by time and evaluates a piecewise cubic through them. Insertions find
 * their place by binary search, and Evaluate relies on that order to find the two keys around a
 * time. It first brings the time into the keys' span by the wrap modes, then passes the pair to
 * Hermite, which turns to WeightedPiece when either facing weight differs from one third.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/math/mathf.h"

namespace Engine {
namespace {

bool Earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Works on the offset from the first key, since the span need not begin at 0. Default, Once and
// ClampForever all reach the clamp.
float Wrap(float time, float start, float span, WrapMode mode) {
    switch (mode) {
        case WrapMode::Loop:
            return start + Mathf::Repeat(time - start, span);
        case WrapMode::PingPong:
            return start + Mathf::PingPong(time - start, span);
        default:
            return Mathf::Clamp(time, start, start + span);
    }
}

// Hermite compares weights with this exactly, so it must stay the same float as Keyframe's default
// weights.
constexpr float unweighted = 1.0f / 3;

// A cubic Bezier in (time, value) whose inner points lie along the slopes, at the weights' shares of the span. Its
// time is monotonic for weights in [0, 1], so bisection finds the parameter of `t`.
float WeightedPiece(const Keyframe& from, const Keyframe& to, float t, float span) {
    const float w0 = Mathf::Clamp01(from.outWeight);
    const float w1 = Mathf::Clamp01(to.inWeight);
    const auto bezier = [](float s, float p0, float p1, float p2, float p3) {
        const float r = 1 - s;
        return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
    };
    // Time grows with the parameter, so a midpoint whose time falls short of `t` becomes the new
    // lower bound, otherwise the upper one.
    float low = 0, high = 1;
    for (int i = 0; i < 32; ++i) {
        const float middle = (low + high) / 2;
        (bezier(middle, 0, w0, 1 - w1, 1) < t ? low : high) = middle;
    }
    const float s = (low + high) / 2;
    return bezier(s, from.value, from.value + w0 * span * from.outTangent, to.value - w1 * span * to.inTangent,
                  to.value);
}

float Hermite(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    if (span <= 0) return to.value;
    // An infinite slope on either facing side makes the piece a step: the earlier value holds
    // until Evaluate moves on to the next pair.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;
    const float t = (time - from.time) / span;
    if (from.outWeight != unweighted || to.inWeight != unweighted) return WeightedPiece(from, to, t, span);
    const float t2 = t * t, t3 = t2 * t;
    // Slopes are per unit of time but `t` runs from 0 to 1, so a slope of 3 over a span of 2
    // becomes 6.
    const float m0 = from.outTangent * span, m1 = to.inTangent * span;
    return (2 * t3 - 3 * t2 + 1) * from.value + (t3 - 2 * t2 + t) * m0 + (t3 - t2) * m1 + (-2 * t3 + 3 * t2) * to.value;
}

}  // namespace

AnimationCurve::AnimationCurve(std::span<const Keyframe> keys) { SetKeys(keys); }

void AnimationCurve::SetKeys(std::span<const Keyframe> keys) {
    _keys.clear();
    for (const Keyframe& key : keys) {
        // Keys at times 1, 0, 1 end up as two keys, the third having replaced the first.
        const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, Earlier);
        if (at != _keys.end() && at->time == key.time) {
            *at = key;
        } else {
            _keys.insert(at, key);
        }
    }
}

Ref<AnimationCurve> AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        const Keyframe key(timeStart, valueStart);
        return MakeRef<AnimationCurve>(std::span(&key, 1));
    }
    // Only the sides facing each other get the slope. From (0, 0) to (2, 4) it is 2, and the
    // midpoint evaluates to 2.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    const Keyframe keys[] = {{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}};
    return MakeRef<AnimationCurve>(keys);
}

Ref<AnimationCurve> AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        const Keyframe key(timeStart, valueStart);
        return MakeRef<AnimationCurve>(std::span(&key, 1));
    }
    const Keyframe keys[] = {{timeStart, valueStart}, {timeEnd, valueEnd}};
    return MakeRef<AnimationCurve>(keys);
}

Ref<AnimationCurve> AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // NaN compares false with every key and would otherwise fall through to the last one.
    if (_keys.size() == 1 || std::isnan(time)) return _keys.front().value;
    const float start = _keys.front().time, end = _keys.back().time;
    if (time < start) time = Wrap(time, start, end - start, preWrapMode);
    if (time > end) time = Wrap(time, start, end - start, postWrapMode);
    // Finds the first key strictly later than `time`, so a time equal to the last key's gives
    // end() and must not be dereferenced.
    const auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    if (next == _keys.begin()) return _keys.front().value;
    if (next == _keys.end()) return _keys.back().value;
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, Earlier);
    if (at != _keys.end() && at->time == key.time) return -1;
    const auto index = at - _keys.begin();  // Taken before the insertion moves the storage.
    _keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    float slope = 0;
    if (_keys.size() >= 2) {
        // A central difference over 0.002 units of time; with fewer than two keys the slope stays
        // 0.
        constexpr float step = 1e-3f;
        slope = (Evaluate(time + step) - Evaluate(time - step)) / (2 * step);
    }
    return AddKey(Keyframe(time, value, slope, slope));
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    // The old key goes first, so the returned index is counted without it. With keys at 0, 1 and
    // 2, moving key 0 to 1.5 gives index 1.
    _keys.erase(_keys.begin() + index);
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key, Earlier);
    if (at != _keys.end() && at->time == key.time) {
        *at = key;
        return static_cast<int>(at - _keys.begin());
    }
    const auto newIndex = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(newIndex);
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    _keys.erase(_keys.begin() + index);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index);
    return _keys[static_cast<std::size_t>(index)];
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= length()) throw Error("a curve of {} keys has no key {}", _keys.size(), index);
}

}  // namespace Engine
