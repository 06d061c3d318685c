#pragma once

#include <span>
#include <vector>

#include "engine/base/object.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// A point of a curve with its slopes on either side (value per unit of time). An infinite slope holds the value
/// of the key until the next one. A weight is the share of the time to the neighbouring key over which its slope
/// pulls the curve (0 to 1); at 1/3 on both sides a piece is the plain cubic Hermite one.
struct Keyframe {
    static void Reflect(TypeBuilder<Keyframe>& type);

    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = 1.0f / 3;
    float outWeight = 1.0f / 3;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

/// What a curve does before its first key and after its last.
enum class WrapMode : std::int32_t {
    Default = 0,  ///< As Clamp.
    Once = 1,     ///< As Clamp.
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,  ///< As Clamp.
};

/// A curve of cubic Hermite pieces between keys kept sorted by time. Held by reference, like other engine objects.
class AnimationCurve : public Object {
public:
    static void Reflect(TypeBuilder<AnimationCurve>& type);

    AnimationCurve() = default;
    /// The keys are sorted; of keys at the same time the last one stays.
    explicit AnimationCurve(std::span<const Keyframe> keys);

    /// A straight line; a single key when the two times are equal.
    static Ref<AnimationCurve> Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Flat at both ends.
    static Ref<AnimationCurve> EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ref<AnimationCurve> Constant(float timeStart, float timeEnd, float value);

    /// 0 without keys, the one value with one key; otherwise wraps `time` into the keys' span as the wrap modes say.
    float Evaluate(float time) const;

    /// The index of the new key, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    /// A key whose slopes follow the curve as it is at `time`.
    int AddKey(float time, float value);
    /// Replaces key `index` and keeps the keys sorted; gives its new index. A key already at the new time is
    /// replaced too. Throws an `Error` for an index out of range.
    int MoveKey(int index, const Keyframe& key);
    /// Throws an `Error` for an index out of range.
    void RemoveKey(int index);

    int length() const { return static_cast<int>(_keys.size()); }
    const std::vector<Keyframe>& keys() const { return _keys; }
    void SetKeys(std::span<const Keyframe> keys);
    /// Throws an `Error` for an index out of range.
    const Keyframe& operator[](int index) const;

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
        return a._keys == b._keys && a.preWrapMode == b.preWrapMode && a.postWrapMode == b.postWrapMode;
    }

private:
    void CheckIndex(int index) const;

    std::vector<Keyframe> _keys;
};

}  // namespace Engine
