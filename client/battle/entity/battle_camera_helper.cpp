/*
 * Adds shakes to the camera operator on the main camera and removes them by id. Each axis has its
 * own call, and all three end in one template that finds the operator, builds the behaviour and
 * returns its id. A script keeps that id, as removal has no other way to name the shake. The main
 * camera is looked up anew on each call and not stored here.
 */
#include "client/battle/entity/battle_camera_helper.h"

#include "client/battle/camera/camera_behaviour.h"
#include "client/battle/camera/camera_operator.h"
#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

namespace JovScripts::Logic::Battle {

namespace {
using namespace JovScripts::Logic::BattleCamera;

// `Shake` is the behaviour class for one axis and must take these four numbers in this order.
// Another kind of shake needs only a class and a one-line wrapper like those below.
template <class Shake>
std::int32_t AddShake(float duration, float amplitude, float frequency, float phase) {
    Engine::Camera* camera = Engine::Camera::main();
    // Throwing here and below means that a script never receives an id for a shake that was not
    // added.
    if (!camera) throw Engine::Error("a camera shake needs a main camera");
    auto* camOperator = camera->GetComponent<CameraOperator>();
    if (!camOperator) throw Engine::Error("the main camera {} carries no camera operator", camera->name());
    Engine::Ref<Shake> shake = Engine::MakeRef<Shake>(duration, amplitude, frequency, phase);
    // The operator is handed the shake before the id is read; the local reference keeps the shake
    // alive until the return.
    camOperator->AddCameraBehaviour(shake);
    return shake->BehaviourID();
}
}  // namespace

std::int32_t BattleCameraHelper::AddCameraShakeX(float duration, float amplitude, float frequency, float phase) {
    return AddShake<CameraShakeX>(duration, amplitude, frequency, phase);
}
std::int32_t BattleCameraHelper::AddCameraShakeY(float duration, float amplitude, float frequency, float phase) {
    return AddShake<CameraShakeY>(duration, amplitude, frequency, phase);
}
std::int32_t BattleCameraHelper::AddCameraShakeZ(float duration, float amplitude, float frequency, float phase) {
    return AddShake<CameraShakeZ>(duration, amplitude, frequency, phase);
}

void BattleCameraHelper::RemoveCameraShakeBehaviour(std::int32_t behaviourId) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    // A missing operator is passed over silently, whereas adding a shake without one is an error.
    if (auto* camOperator = camera->GetComponent<CameraOperator>()) camOperator->RemoveCameraBehaviour(behaviourId);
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
