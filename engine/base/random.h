#pragma once

#include <array>
#include <cstdint>

namespace Engine {

/// The engine's one shared random generator (xorshift128), so that a test can seed it and replay a run. Main thread
/// only; workers that need numbers make a `RandomGenerator` of their own.
class RandomGenerator {
public:
    using State = std::array<std::uint32_t, 4>;

    explicit RandomGenerator(std::int32_t seed = 0) { Seed(seed); }

    void Seed(std::int32_t seed);
    const State& state() const { return _state; }
    void SetState(const State& state);

    std::uint32_t Next();
    /// In [0, 1], both ends included.
    float Value();
    /// In [min, max), or min when the two are equal; when min > max, in (max, min].
    std::int32_t Range(std::int32_t min, std::int32_t max);
    /// In [min, max], both ends included.
    float Range(float min, float max);

private:
    State _state{};
};

/// The shared generator, seeded from the time at start.
namespace Random {
RandomGenerator& Shared();
inline void InitState(std::int32_t seed) { Shared().Seed(seed); }
inline float value() { return Shared().Value(); }
inline std::int32_t Range(std::int32_t min, std::int32_t max) { return Shared().Range(min, max); }
inline float Range(float min, float max) { return Shared().Range(min, max); }
}  // namespace Random

}  // namespace Engine
