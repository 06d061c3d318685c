/*
 * Scalar helpers for wrapping, easing, angles, noise, powers of two and gamma. The angle functions
 * work in degrees and build on Repeat through DeltaAngle, which finds the shortest turn; their
 * results continue from the current angle and are not wrapped back into one circle. SmoothDamp
 * keeps its state in the caller's velocity, which must be passed back on the next step.
 * PerlinNoise blends values hashed from the four corners of a grid cell.
 */
#include "engine/math/mathf.h"

#include <array>

namespace Engine {

std::int32_t Mathf::ToInt(float whole) {
    if (std::isnan(whole)) return 0;
    // As a float this limit rounds to 2^31, the first value that does not fit, so the cast below
    // stays in range.
    if (whole >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (whole <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

// Flooring makes negative input wrap upwards: -30 with length 360 gives 330. Rounding can make the
// result equal to length, as for a tiny negative t, so callers must allow for that end.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    // With length 3, t = 4 lies 1 past the peak and gives 2.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360);
    // Keeps the turn within half a circle: from 10 to 350 is 340, which becomes -20. A half turn
    // stays +180.
    if (delta > 180) delta -= 360;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Snapping to the target prevents overshoot when the remaining gap is smaller than the step.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at the unwrapped target, so 350 towards 10 by at most 5 gives 355, not a step down
    // through 180.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2 * t * t * t + 3 * t * t;
    return to * t + from * (1 - t);
}

// Follows a critically damped spring, whose speed falls off smoothly near the target.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);  // An approximation of exp(-x).
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float originalTarget = target;
    // A gap beyond maxChange is treated as if the target were nearer, which limits the speed. The
    // real target is kept for the overshoot test.
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot.
    if ((originalTarget - current > 0) == (output > originalTarget)) {
        output = originalTarget;
        // Output already equals the target, so the velocity becomes 0; the test avoids 0 / 0 when
        // deltaTime is 0.
        velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : 0;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000; the Epsilon term takes
    // over near zero.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

// Works on the magnitude and restores the sign, because pow of a negative base with a fractional
// exponent is NaN. Magnitudes above absmax pass through unchanged.
float Mathf::Gamma(float value, float absmax, float gamma) {
    const bool negative = value < 0;
    const float magnitude = std::fabs(value);
    if (magnitude > absmax) return negative ? -magnitude : magnitude;
    const float result = std::pow(magnitude / absmax, gamma) * absmax;
    return negative ? -result : result;
}

namespace {

// The permutation of the reference gradient noise, repeated once so that indices need no wrapping.
constexpr std::array<std::uint8_t, 256> permutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Masking lets corner 256 read entry 0, so the noise repeats every 256 units along each axis.
int Hash(int x, int y) { return permutation[static_cast<std::size_t>((permutation[x & 255] + y) & 255)]; }

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// The low three bits choose one of eight directions; the result is its dot product with the offset
// from the corner.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

// At whole coordinates the nearest corner's offset is zero, so the result is 0.5, the same middle
// value used for non-finite input.
float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float floorX = std::floor(x), floorY = std::floor(y);
    // The mask also wraps negative cells: -1 becomes 255.
    const int cellX = static_cast<int>(static_cast<std::int64_t>(floorX) & 255);
    const int cellY = static_cast<int>(static_cast<std::int64_t>(floorY) & 255);
    const float fx = x - floorX, fy = y - floorY;
    const float u = Fade(fx), v = Fade(fy);
    const float bottom =
        LerpUnclamped(Gradient(Hash(cellX, cellY), fx, fy), Gradient(Hash(cellX + 1, cellY), fx - 1, fy), u);
    const float top = LerpUnclamped(Gradient(Hash(cellX, cellY + 1), fx, fy - 1),
                                    Gradient(Hash(cellX + 1, cellY + 1), fx - 1, fy - 1), u);
    // The raw noise lies in about [-1, 1].
    return (LerpUnclamped(bottom, top, v) + 1) * 0.5f;
}

std::int32_t Mathf::NextPowerOfTwo(std::int32_t value) {
    if (value <= 0) return 0;
    // Must come before the loop, where the shift could never reach such a value within int32.
    if (value > (1 << 30)) return std::numeric_limits<std::int32_t>::min();  // 2^31 wraps, as in any int32 code.
    std::int32_t power = 1;
    while (power < value) power <<= 1;
    return power;
}

std::int32_t Mathf::ClosestPowerOfTwo(std::int32_t value) {
    if (value <= 0) return 0;
    if (value > (1 << 30)) return 1 << 30;
    const std::int32_t next = NextPowerOfTwo(value);
    const std::int32_t previous = next >> 1;
    // A tie goes up: 6 lies 2 from both 4 and 8 and gives 8, while 5 gives 4.
    return value - previous < next - value ? previous : next;
}

float Mathf::GammaToLinearSpace(float value) {
    // The straight segment near black also takes negative values, keeping them away from pow.
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

// Inverse of GammaToLinearSpace: about 0.214 returns to 0.5. Values above 1 are not clamped, so
// bright colours survive.
float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1 / 2.4f) - 0.055f;
}

}  // namespace Engine
