#pragma once

#include <cstdint>
#include <string>

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

/// Scripts' front to the shakes of the battle camera (the operator on the main camera).
class BattleCameraHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleCameraHelper>& type);

    /// The new shake's id; the main camera must carry a camera operator, else a script error.
    static std::int32_t AddCameraShakeX(float duration, float amplitude, float frequency, float phase);
    static std::int32_t AddCameraShakeY(float duration, float amplitude, float frequency, float phase);
    static std::int32_t AddCameraShakeZ(float duration, float amplitude, float frequency, float phase);
    /// Nothing without a main camera.
    static void RemoveCameraShakeBehaviour(std::int32_t behaviourId);
};

/// Scripts' front to appearance switches.
class BattleAppearanceHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleAppearanceHelper>& type);

    static void Trigger(Engine::SceneObject* object, const std::string& controllerName, const std::string& tagName);
    static void SetToDefault(Engine::SceneObject* object);
};

}  // namespace JovScripts::Logic::Battle
