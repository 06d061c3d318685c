/*
 * Adds up the camera's resting pose and the contributions of its behaviours and writes the sum to
 * the transform and the camera. `OnCreate` reads the resting pose, and `OnUpdate` then advances
 * either the seize behaviour alone or all ordinary ones. Finished behaviours may leave a lasting
 * change in `baseOperate` through `SetFinishBehaviour`.
 */
#include "client/battle/camera/camera_operator.h"

#include <algorithm>

#include "client/battle/util/scene_object_helper.h"
#include "engine/graphics/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::BattleCamera {

void CameraOperator::OnCreate() {
    _camera = GetComponent<Engine::Camera>();
    baseOperate.Offset = transform()->localPosition();
    _z = baseOperate.Offset.z;
    baseOperate.Size = _camera ? _camera->orthographicSize : 0;
}

void CameraOperator::AddCameraBehaviour(Engine::Ref<CameraBehaviour> behaviour) {
    if (behaviour) _behaviours.push_back(std::move(behaviour));
}

void CameraOperator::RemoveCameraBehaviour(std::int32_t behaviourID) {
    const auto removed = std::erase_if(_behaviours, [behaviourID](const Engine::Ref<CameraBehaviour>& each) {
        return each->BehaviourID() == behaviourID;
    });
    // Without this the camera would stay where the removed shake last put it.
    if (removed > 0 && _behaviours.empty() && !_seizeBehaviour) {
        _behaviourOperate = {};
        ApplyOperate();
    }
}

void CameraOperator::SetFinishBehaviour(const CameraBehaviour& behaviour) {
    if (behaviour.FinishKeep) baseOperate += behaviour.FinalOperate;
}

void CameraOperator::ApplyOperate() {
    _operate = baseOperate + _behaviourOperate + _seizeOperate;
    transform()->SetLocalPosition(_operate.Offset);
    // Without a camera component only the position is driven.
    if (Engine::Camera* camera = _camera.get()) camera->orthographicSize = _operate.Size;
}

void CameraOperator::OnUpdate() {
    if (BattleStatus::Pause) return;
    const float deltaTime = Engine::Time::deltaTime();
    // The local reference keeps the behaviour alive even if the member is replaced during its
    // `Update`.
    if (Engine::Ref<CameraBehaviour> seize = _seizeBehaviour) {
        _seizeOperate = {};
        const bool finished = seize->Update(deltaTime, _seizeOperate);
        // Ordinary behaviours do not advance meanwhile, but their last sum in `_behaviourOperate`
        // still counts in the pose.
        ApplyOperate();
        if (finished) {
            _seizeOperate = {};
            SetFinishBehaviour(*seize);
            // A different seize behaviour set in the meantime must not be cleared along with the
            // finished one.
            if (_seizeBehaviour == seize) _seizeBehaviour = nullptr;
        }
        return;
    }
    if (_behaviours.empty()) return;
    // Behaviours report their whole contribution for the moment, not the difference from the last
    // frame, so the sum starts at zero.
    _behaviourOperate = {};
    for (const Engine::Ref<CameraBehaviour>& behaviour : _behaviours)
        if (behaviour->Update(deltaTime, _behaviourOperate)) _finishBehaviours.push_back(behaviour);
    // The frame in which the last of them ends already shows the resting pose.
    if (_finishBehaviours.size() == _behaviours.size()) _behaviourOperate = {};
    ApplyOperate();
    // Removal waits until the loop over `_behaviours` is over, since erasing there would
    // invalidate its iterators. If the last behaviour ends with a kept size of 2 on a base of 5,
    // the call above writes 5, the base becomes 7, and the call below writes 7 in the same frame.
    for (const Engine::Ref<CameraBehaviour>& finished : _finishBehaviours) {
        std::erase(_behaviours, finished);
        SetFinishBehaviour(*finished);
    }
    // A change kept by the last behaviour shows at once, not only when another behaviour comes along.
    if (!_finishBehaviours.empty() && _behaviours.empty()) ApplyOperate();
    _finishBehaviours.clear();
}

}  // namespace JovScripts::Logic::BattleCamera
