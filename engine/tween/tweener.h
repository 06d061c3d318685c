#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/tween/tween.h"

namespace Engine {

/// A tween of one value, read through a getter when it starts and written through a setter every time it moves.
/// The start value is taken after the delay, when the tween first runs, unless `From` took it at once.
class Tweener : public Tween {
public:
    static void Reflect(TypeBuilder<Tweener>& type);

    /// Runs from the given end value (added to the current value when relative) to the current value, and shows
    /// the start at once. Ignored once the tween has started.
    Tweener* From(bool isRelative = false);
    /// A new end value, and a new duration when `duration` is positive. With `snapStartValue` the start value is
    /// read again. Throws an `Error` for a value of the wrong type.
    Tweener* ChangeEndValue(const Value& end, float duration = -1, bool snapStartValue = false);
    Tweener* ChangeStartValue(const Value& start, float duration = -1);
    Tweener* ChangeValues(const Value& start, const Value& end, float duration = -1);
    /// Rounds written values to whole numbers.
    Tweener* SetSnapping(bool on = true);

    Value startValue() const { return StartAsValue(); }
    Value endValue() const { return EndAsValue(); }

protected:
    Tweener();

    /// Reads the current value as start (and as end for `From`); adds relative ends; false when the target is gone.
    virtual bool TakeStart() = 0;
    /// Writes the value at eased fraction `eased` of loop `loop`.
    virtual void Write(float eased, std::int32_t loop) = 0;
    /// The distance between start and end, for speed-based tweens.
    virtual float Distance() const = 0;
    virtual Value StartAsValue() const = 0;
    virtual Value EndAsValue() const = 0;
    virtual void SetStart(const Value& value) = 0;
    virtual void SetEnd(const Value& value) = 0;
    virtual void Snapshot() = 0;  ///< Reads the current value as the start.

    bool Startup() final;
    void Render(float from, float to, std::int32_t loop, bool fire, bool fromStart) final;
    /// Shows the state at the current time after a change of values.
    void Refresh();

    bool _from = false;
    bool _fromRelative = false;
    bool _snapping = false;
};

/// What `ValueTweener` needs of a value type: interpolation, addition and distance.
template <class T>
struct TweenValue {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static float Distance(const T& a, const T& b) { return (b - a).magnitude(); }
    static T Snap(const T& value);
};

template <class T>
inline T TweenValue<T>::Snap(const T& value) {
    T snapped = value;
    for (int i = 0; i < int(sizeof(T) / sizeof(float)); ++i) snapped[i] = std::nearbyint(snapped[i]);
    return snapped;
}

template <>
struct TweenValue<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Distance(float a, float b) { return std::fabs(b - a); }
    static float Snap(float value) { return std::nearbyint(value); }
};

template <>
struct TweenValue<std::int32_t> {
    static std::int32_t Lerp(std::int32_t a, std::int32_t b, float t) {
        const double value = std::nearbyint(a + (static_cast<double>(b) - a) * t);
        return static_cast<std::int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
    }
    static std::int32_t Add(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    }
    static std::int32_t Sub(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    }
    static float Distance(std::int32_t a, std::int32_t b) { return std::fabs(float(b) - float(a)); }
    static std::int32_t Snap(std::int32_t value) { return value; }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(const Color& a, const Color& b) { return a + b; }
    static Color Sub(const Color& a, const Color& b) { return a - b; }
    static float Distance(const Color& a, const Color& b) {
        const Color d = b - a;
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
    static Color Snap(const Color& value) { return value; }
};

template <>
struct TweenValue<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    static Quaternion Sub(const Quaternion& a, const Quaternion& b) { return Quaternion::Inverse(b) * a; }
    static float Distance(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }
    static Quaternion Snap(const Quaternion& value) { return value; }
};

/// A tween of a float, an int, a vector, a colour or a rotation. Incremental loops add the change once per loop;
/// rotations turn the shortest way and loop incrementally by turning again.
template <class T>
class ValueTweener final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    /// Sets what the tween reads and writes; `watch`, when given, ends the tween once destroyed.
    void Setup(Getter getter, Setter setter, const T& end, float duration, Object* watch = nullptr) {
        _getter = std::move(getter);
        _setter = std::move(setter);
        _end = end;
        SetDuration(duration);
        Watch(watch);
    }

    const T& start() const { return _start; }
    const T& end() const { return _end; }

protected:
    bool TakeStart() override;
    void Write(float eased, std::int32_t loop) override;
    float Distance() const override { return TweenValue<T>::Distance(_start, _end); }
    Value StartAsValue() const override { return ToValue(_start); }
    Value EndAsValue() const override { return ToValue(_end); }
    void SetStart(const Value& value) override { _start = FromValue<T>(value); }
    void SetEnd(const Value& value) override { _end = FromValue<T>(value); }
    void Snapshot() override { _start = _getter(); }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end{};
};

extern template class ValueTweener<float>;
extern template class ValueTweener<std::int32_t>;
extern template class ValueTweener<Vector2>;
extern template class ValueTweener<Vector3>;
extern template class ValueTweener<Vector4>;
extern template class ValueTweener<Color>;
extern template class ValueTweener<Quaternion>;

/// A text typed in over the tween: the end text replaces the start text one character at a time (a tag of rich
/// text counts as none and comes whole), and the part not typed in yet shows scrambled characters when asked.
class TextTweener final : public Tweener {
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(const std::string&)>;

    void Setup(Getter getter, Setter setter, std::string end, float duration, Object* watch = nullptr);
    void SetOptions(bool richText, ScrambleMode scramble, std::string scrambleChars);

    /// The text at `eased` (0 to 1) from `start` to `end`; what the tween writes.
    static std::string Type(const std::string& start, const std::string& end, float eased, bool richText,
                            ScrambleMode scramble, const std::string& scrambleChars);

protected:
    bool TakeStart() override;
    void Write(float eased, std::int32_t loop) override;
    float Distance() const override;
    Value StartAsValue() const override { return Value(_start); }
    Value EndAsValue() const override { return Value(_end); }
    void SetStart(const Value& value) override { _start = value.AsText(); }
    void SetEnd(const Value& value) override { _end = value.AsText(); }
    void Snapshot() override { _start = _getter(); }

private:
    Getter _getter;
    Setter _setter;
    std::string _start, _end, _written;
    std::string _scrambleChars;
    ScrambleMode _scramble = ScrambleMode::None;
    bool _richText = false;
};

/// A tween that hands its eased fraction (0 to 1, beyond for back and elastic eases) to a function: for changes
/// that are more than one value between two ends, such as jumps and turns about axes. `start` runs when the tween
/// starts and may take what the writes need; it returns false when the target is gone.
class ProgressTweener final : public Tweener {
public:
    void Setup(std::function<bool()> start, std::function<void(float)> write, float duration, Object* watch);

protected:
    bool TakeStart() override { return !_start || _start(); }
    void Write(float eased, std::int32_t loop) override;
    float Distance() const override { return 1; }  // Speed-based: fractions per second.
    Value StartAsValue() const override { return Value(0.0f); }
    Value EndAsValue() const override { return Value(1.0f); }
    void SetStart(const Value&) override {}
    void SetEnd(const Value&) override {}
    void Snapshot() override { TakeStart(); }

private:
    std::function<bool()> _start;
    std::function<void(float)> _write;
};

/// A tween of a 3D value through offsets from its start: punches and shakes. The offsets are visited in equal
/// shares of the duration, starting and ending at no offset.
class OffsetTweener final : public Tweener {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(const Vector3&)>;

    void Setup(Getter getter, Setter setter, std::vector<Vector3> offsets, float duration, Object* watch);

    /// Offsets that swing along `punch` and back, `vibrato` times, each swing `elasticity` (0 to 1) as wide as the
    /// last allows.
    static std::vector<Vector3> Punch(Vector3 punch, std::int32_t vibrato, float elasticity);
    /// Random offsets within `strength`, `vibrato` per second of `duration`, each turned at most `randomness`
    /// degrees from the last; they shrink towards the end when `fadeOut`.
    static std::vector<Vector3> Shake(Vector3 strength, float duration, std::int32_t vibrato, float randomness,
                                      bool fadeOut);

protected:
    bool TakeStart() override;
    void Write(float eased, std::int32_t loop) override;
    float Distance() const override;
    Value StartAsValue() const override { return ToValue(_start); }
    Value EndAsValue() const override { return ToValue(_start); }
    void SetStart(const Value& value) override { _start = FromValue<Vector3>(value); }
    void SetEnd(const Value&) override {}
    void Snapshot() override { _start = _getter(); }

private:
    Getter _getter;
    Setter _setter;
    std::vector<Vector3> _offsets;
    Vector3 _start{};
};

}  // namespace Engine
