/*
 * Computes what a shake or a size change adds to the camera in one frame. Each `Update` evaluates
 * the effect at the time passed so far, adds it to the caller's record and only then advances the
 * clock.
 */
#include "client/battle/camera/camera_behaviour.h"

#include <cmath>

#include "client/battle/util/scene_object_helper.h"

namespace JovScripts::Logic::BattleCamera {

CameraBehaviour::CameraBehaviour(float duration) : _duration(duration), _behaviourID(_BehaviourIDRecorder++) {}

template <int Axis>
bool CameraShake<Axis>::Update(float deltaTime, CameraOperate& operate) {
    float& axis = Axis == 0 ? operate.Offset.x : Axis == 1 ? operate.Offset.y : operate.Offset.z;
    // With a duration of 0.1 and frames of 0.04 the shake is sampled at 0, 0.04 and 0.08, then
    // ends as 0.12 exceeds 0.1.
    const float offset = _amplitude * std::sin(_phase + _frequency * passedTime);
    // A NaN or infinite result is left out, as it would spoil the whole sum for this axis.
    if (std::isfinite(offset)) axis += offset;
    passedTime += deltaTime;
    return passedTime > Duration();
}

// `Update` is defined in this source file, so the three axes must be instantiated here for other
// files to link.
template class CameraShake<0>;
template class CameraShake<1>;
template class CameraShake<2>;

CameraSizeTransfer::CameraSizeTransfer(float deltaSize, float duration)
    : CameraBehaviour(duration), _deltaSize(deltaSize) {
    // The running contribution ends with the behaviour, so the full change is handed over through
    // `FinalOperate`.
    FinishKeep = true;
    FinalOperate.Size = deltaSize;
}

bool CameraSizeTransfer::Update(float deltaTime, CameraOperate& operate) {
    if (BattleStatus::Freeze) return passedTime > Duration();
    // A duration of zero goes to the whole change at once rather than dividing by it.
    operate.Size += Duration() > 0 ? passedTime / Duration() * _deltaSize : _deltaSize;
    passedTime += deltaTime;
    return passedTime > Duration();
}

}  // namespace JovScripts::Logic::BattleCamera
