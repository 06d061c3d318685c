#include "engine/base/random.h"

#include <chrono>

namespace Engine {

void RandomGenerator::Seed(std::int32_t seed) {
    // Spread the seed over the state with the multiplier of a linear congruential generator, as xorshift seeding
    // usually does; the state can then never be all zeros.
    constexpr std::uint32_t multiplier = 1812433253u;
    _state[0] = static_cast<std::uint32_t>(seed);
    for (std::size_t i = 1; i < _state.size(); ++i)
        _state[i] = multiplier * (_state[i - 1] ^ (_state[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    if (_state == State{}) _state[3] = 1;
}

void RandomGenerator::SetState(const State& state) {
    _state = state;
    if (_state == State{}) _state[3] = 1;  // All zeros would stay zero for ever.
}

std::uint32_t RandomGenerator::Next() {
    std::uint32_t t = _state[0] ^ (_state[0] << 11);
    _state[0] = _state[1];
    _state[1] = _state[2];
    _state[2] = _state[3];
    _state[3] = _state[3] ^ (_state[3] >> 19) ^ t ^ (t >> 8);
    return _state[3];
}

float RandomGenerator::Value() {
    constexpr std::uint32_t steps = 0x7FFFFF;  // 23 bits: every step is exact in a float.
    return static_cast<float>(Next() & steps) / static_cast<float>(steps);
}

std::int32_t RandomGenerator::Range(std::int32_t min, std::int32_t max) {
    if (min == max) return min;
    const std::int64_t span = std::int64_t{max} - min;
    const auto offset = static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(span < 0 ? -span : span));
    return static_cast<std::int32_t>(span > 0 ? min + offset : min - offset);
}

float RandomGenerator::Range(float min, float max) {
    const float t = Value();
    return min + (max - min) * t;
}

RandomGenerator& Random::Shared() {
    static RandomGenerator shared(
        static_cast<std::int32_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                  std::chrono::system_clock::now().time_since_epoch().count()));
    return shared;
}

}  // namespace Engine
