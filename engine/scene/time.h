#pragma once

#include <cstdint>

namespace Engine {

template <class T>
class TypeBuilder;

/// The clocks of the frame loop, in seconds. The frame loop (`Player`) sets them; scripts read them and change the
/// scale and the steps.
class Time {
public:
    static void Reflect(TypeBuilder<Time>& type);

    /// Scaled seconds of this frame (of this fixed step inside `OnFixedUpdate`).
    static float deltaTime();
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    /// Scaled seconds since the start, at the beginning of this frame (of this fixed step inside fixed updates).
    static float time();
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static float fixedTime() { return static_cast<float>(_fixedTime); }
    /// Scaled seconds since the last scene loaded alone (not additively) began, by the same clock as `time`.
    static float timeSinceLevelLoad();
    /// From the engine's clock, also between frames.
    static float realtimeSinceStartup();
    static float timeScale() { return _timeScale; }
    /// Negative values are taken as 0.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    /// At least a microsecond.
    static void SetFixedDeltaTime(float seconds);
    /// The longest frame the clocks advance by; longer frames are cut to it.
    static float maximumDeltaTime() { return _maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds);
    static std::int32_t frameCount() { return _frameCount; }
    /// True while fixed updates run.
    static bool inFixedTimeStep() { return _inFixedStep; }

    /// Restarts `timeSinceLevelLoad`; the scene manager calls it when a scene loads alone.
    static void MarkLevelLoad() { _levelLoadTime = _time; }

    /// Back to the start: every clock 0, scale 1, fixed step 0.02 s.
    static void Reset();

private:
    friend class Player;

    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline double _fixedTime = 0;
    static inline float _timeScale = 1;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _maximumDeltaTime = 1.0f / 3;
    static inline std::int32_t _frameCount = 0;
    static inline bool _inFixedStep = false;
    static inline double _levelLoadTime = 0;
};

}  // namespace Engine
