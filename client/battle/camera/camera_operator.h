#pragma once

#include <vector>

#include "client/battle/camera/camera_behaviour.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
}

namespace JovScripts::Logic::BattleCamera {

/// Sits on the battle camera and composes its pose each frame: the resting pose (`baseOperate`, taken from the
/// object's local position and the camera's orthographic size when it is created) plus what its behaviours add.
/// The result goes to the local position and the orthographic size. Stands still while `BattleStatus::Pause` is set.
class CameraOperator final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CameraOperator>& type);

    /// Contributes from the next frame step on.
    void AddCameraBehaviour(Engine::Ref<CameraBehaviour> behaviour);
    /// Drops every behaviour with that id without keeping its final change. When none is left the camera goes back
    /// to the resting pose at once.
    void RemoveCameraBehaviour(std::int32_t behaviourID);
    /// Folds the behaviour's final change into the resting pose when it keeps one.
    void SetFinishBehaviour(const CameraBehaviour& behaviour);
    /// Writes resting pose + behaviours + seize behaviour to the camera.
    void ApplyOperate();
    /// A behaviour that, while present, runs alone; null clears it.
    void SetSeizeBehaviour(Engine::Ref<CameraBehaviour> behaviour) { _seizeBehaviour = std::move(behaviour); }

    std::size_t behaviourCount() const { return _behaviours.size(); }

    CameraOperate baseOperate;

private:
    void OnCreate() override;
    void OnUpdate() override;

    float _z = 0;
    Engine::Ref<CameraBehaviour> _seizeBehaviour;
    std::vector<Engine::Ref<CameraBehaviour>> _behaviours;
    std::vector<Engine::Ref<CameraBehaviour>> _finishBehaviours;
    CameraOperate _behaviourOperate;
    CameraOperate _seizeOperate;
    CameraOperate _operate;
    Engine::Handle<Engine::Camera> _camera;
};

}  // namespace JovScripts::Logic::BattleCamera
