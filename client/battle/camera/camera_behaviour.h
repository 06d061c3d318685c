#pragma once

#include "engine/base/object.h"
#include "engine/math/vector3.h"

namespace JovScripts::Logic::BattleCamera {

/// A change of the battle camera: of its orthographic size and of its local position. Records add up by component.
struct CameraOperate {
    float Size = 0;
    Engine::Vector3 Offset{0, 0, 0};

    CameraOperate& operator+=(const CameraOperate& other) {
        Size += other.Size;
        Offset += other.Offset;
        return *this;
    }
    friend CameraOperate operator+(CameraOperate a, const CameraOperate& b) { return a += b; }
};

/// A short-lived contribution to the battle camera's pose. Ids come from one process-wide counter and are never
/// reused.
class CameraBehaviour : public Engine::Object {
public:
    float Duration() const { return _duration; }
    std::int32_t BehaviourID() const { return _behaviourID; }

    /// Adds this frame's contribution to `operate`, with the time passed before this frame, then lets `deltaTime`
    /// pass. True once the behaviour has finished.
    virtual bool Update(float deltaTime, CameraOperate& operate) = 0;

    /// When set, `FinalOperate` joins the resting pose as the behaviour finishes.
    bool FinishKeep = false;
    CameraOperate FinalOperate;
    float passedTime = 0;  ///< Seconds.

protected:
    explicit CameraBehaviour(float duration);

private:
    static inline std::int32_t _BehaviourIDRecorder = 0;

    float _duration;
    std::int32_t _behaviourID;
};

/// A sine shake along one local axis (0 x, 1 y, 2 z) of constant amplitude: amplitude × sin(phase + frequency × t).
template <int Axis>
class CameraShake final : public CameraBehaviour {
public:
    /// Seconds, world units, radians per second, radians.
    CameraShake(float duration, float amplitude, float frequency, float phase)
        : CameraBehaviour(duration), _amplitude(amplitude), _frequency(frequency), _phase(phase) {}

    bool Update(float deltaTime, CameraOperate& operate) override;

private:
    float _amplitude;
    float _frequency;
    float _phase;
};

using CameraShakeX = CameraShake<0>;
using CameraShakeY = CameraShake<1>;
using CameraShakeZ = CameraShake<2>;

/// Grows the orthographic size by `deltaSize` over its duration and keeps the change when done. Stands still while
/// the battle is frozen.
class CameraSizeTransfer final : public CameraBehaviour {
public:
    CameraSizeTransfer(float deltaSize, float duration);

    bool Update(float deltaTime, CameraOperate& operate) override;

private:
    float _deltaSize;
};

}  // namespace JovScripts::Logic::BattleCamera
