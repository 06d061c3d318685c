/*
 * Registers the camera operator under its full dotted name, and describes it as an
 * `Engine::Behaviour` with a constructor that takes no arguments.
 */
#include "client/battle/camera/camera_operator.h"
#include "client/battle/camera/camera_types.h"
#include "engine/reflect/registry.h"

namespace JovScripts::Logic::BattleCamera {

void CameraOperator::Reflect(Engine::TypeBuilder<CameraOperator>& type) {
    type.Base<Engine::Behaviour>().Constructor<>();
}

}  // namespace JovScripts::Logic::BattleCamera

void RegisterBattleCameraTypes(Engine::Registry& registry) {
    registry.Add<JovScripts::Logic::BattleCamera::CameraOperator>(
        "Client.JovScripts.Logic.BattleCamera.CameraOperator");
}
