#include "client/battle/entity/battle_camera_helper.h"

#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

namespace JovScripts::Logic::Battle {

namespace {
std::int32_t AddShake(float duration, float amplitude, float frequency, float phase) {
    if (!Engine::Camera::main()) throw Engine::Error("a camera shake needs a main camera");
    // TODO(CameraOperator): add a CameraShakeX/Y/Z with these values to the main camera's operator, return its id.
    (void)duration, (void)amplitude, (void)frequency, (void)phase;
    throw Engine::Error("the main camera carries no camera operator");
}
}  // namespace

std::int32_t BattleCameraHelper::AddCameraShakeX(float duration, float amplitude, float frequency, float phase) {
    return AddShake(duration, amplitude, frequency, phase);
}
std::int32_t BattleCameraHelper::AddCameraShakeY(float duration, float amplitude, float frequency, float phase) {
    return AddShake(duration, amplitude, frequency, phase);
}
std::int32_t BattleCameraHelper::AddCameraShakeZ(float duration, float amplitude, float frequency, float phase) {
    return AddShake(duration, amplitude, frequency, phase);
}

void BattleCameraHelper::RemoveCameraShakeBehaviour(std::int32_t behaviourId) {
    if (!Engine::Camera::main()) return;
    // TODO(CameraOperator): the main camera's operator removes the behaviour with that id.
    (void)behaviourId;
}

void BattleAppearanceHelper::Trigger(Engine::SceneObject* object, const std::string& controllerName,
                                     const std::string& tagName) {
    if (!object || controllerName.empty() || tagName.empty()) return;
    // TODO(AppearanceController): Trigger(controllerName, tagName) without forcing.
}

void BattleAppearanceHelper::SetToDefault(Engine::SceneObject* object) {
    if (!object) return;
    // TODO(AppearanceController): SetToDefault without forcing.
}

}  // namespace JovScripts::Logic::Battle
