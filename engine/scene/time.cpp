/*
 * Computes the clock readings that depend on the fixed step, limits what the setters accept and
 * resets the clocks. While a fixed step runs, deltaTime and time switch to the fixed clock.
 */
#include "engine/scene/time.h"

#include <algorithm>

#include "engine/scene/player.h"

namespace Engine {
namespace {
// Floor for both step setters: 0 or a negative value becomes one microsecond.
constexpr float shortestFixedStep = 1e-6f;
}

float Time::deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }

// Kept as a double and narrowed on return, so small steps still add up after a long run.
float Time::time() { return static_cast<float>(_inFixedStep ? _fixedTime : _time); }

float Time::timeSinceLevelLoad() { return static_cast<float>((_inFixedStep ? _fixedTime : _time) - _levelLoadTime); }

float Time::realtimeSinceStartup() { return static_cast<float>(Player::Realtime()); }

void Time::SetTimeScale(float scale) { _timeScale = std::max(scale, 0.0f); }

void Time::SetFixedDeltaTime(float seconds) { _fixedDeltaTime = std::max(seconds, shortestFixedStep); }

void Time::SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = std::max(seconds, shortestFixedStep); }

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _time = _unscaledTime = _fixedTime = 0;
    _timeScale = 1;
    _fixedDeltaTime = 0.02f;
    _maximumDeltaTime = 1.0f / 3;
    _frameCount = 0;
    _inFixedStep = false;
    _levelLoadTime = 0;
}

}  // namespace Engine
