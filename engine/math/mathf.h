#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

template <class T>
class TypeBuilder;

/// Scalar helpers of the engine, in 32-bit floats. Angles are in degrees unless a name says radians.
struct Mathf {
    static void Reflect(TypeBuilder<Mathf>& type);

    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180;
    static constexpr float Rad2Deg = 180 / PI;
    /// The smallest positive float.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    /// The step of a smoothing call that is given none; the frame loop keeps it at the frame's delta time.
    static inline float defaultDeltaTime = 0.02f;

    static float Abs(float value) { return std::fabs(value); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Sqrt(float value) { return std::sqrt(value); }
    static float Pow(float value, float power) { return std::pow(value, power); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float value) { return std::log(value); }
    static float Log(float value, float base) { return std::log(value) / std::log(base); }
    static float Log10(float value) { return std::log10(value); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float value) { return std::asin(value); }
    static float Acos(float value) { return std::acos(value); }
    static float Atan(float value) { return std::atan(value); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float value) { return std::floor(value); }
    static float Ceil(float value) { return std::ceil(value); }
    /// Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2.
    static float Round(float value) { return std::nearbyint(value); }
    // The integer forms saturate at the int32 range; not-a-number gives 0.
    static std::int32_t RoundToInt(float value) { return ToInt(std::nearbyint(value)); }
    static std::int32_t FloorToInt(float value) { return ToInt(std::floor(value)); }
    static std::int32_t CeilToInt(float value) { return ToInt(std::ceil(value)); }
    /// 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

    static float Clamp(float value, float min, float max) { return value < min ? min : value > max ? max : value; }
    static std::int32_t Clamp(std::int32_t value, std::int32_t min, std::int32_t max) {
        return value < min ? min : value > max ? max : value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where `value` lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
    /// Like `Lerp`, going the short way round the circle.
    static float LerpAngle(float a, float b, float t);
    /// The shortest difference between two angles, in [-180, 180].
    static float DeltaAngle(float current, float target);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Hermite interpolation between from and to, with zero slope at both ends.
    static float SmoothStep(float from, float to, float t);
    /// Eases `current` toward `target` like a critically damped spring that takes about `smoothTime` seconds;
    /// `velocity` carries the spring's state between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = Infinity,
                            float deltaTime = defaultDeltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed = Infinity, float deltaTime = defaultDeltaTime);
    /// Goes up from 0 to length and down again.
    static float PingPong(float t, float length);
    /// `t` wrapped into [0, length].
    static float Repeat(float t, float length);
    /// Equal within a relative tolerance of 1e-6, or within 8 times the smallest float near zero.
    static bool Approximately(float a, float b);
    static float Gamma(float value, float absmax, float gamma);

    /// Gradient noise in about [0, 1], smooth in both coordinates; 0.5 at whole coordinates.
    static float PerlinNoise(float x, float y);

    /// The smallest power of two at or above `value`; 0 for values of 0 and below.
    static std::int32_t NextPowerOfTwo(std::int32_t value);
    /// The power of two nearest to `value`; 0 for values of 0 and below.
    static std::int32_t ClosestPowerOfTwo(std::int32_t value);
    /// True for 1, 2, 4 ...; false for 0 and negative values.
    static bool IsPowerOfTwo(std::int32_t value) { return value > 0 && (value & (value - 1)) == 0; }

    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

private:
    static std::int32_t ToInt(float whole);
};

}  // namespace Engine
