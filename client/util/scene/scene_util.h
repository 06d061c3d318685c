#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameTools::Utils {

/// Queries over the loaded scenes. A name that matches no loaded scene does nothing, or answers false.
struct SceneUtil {
    static std::string GetActiveSceneName();
    static bool isSceneLoaded(std::string_view sceneName);
    static void setActiveScene(std::string_view sceneName);
    static void enableSceneRootSceneObjects(std::string_view sceneName, bool active);

    /// Every loaded object of type `T`, active or not, taken when called.
    template <class T>
    static std::vector<T*> SceneObject() {
        if constexpr (std::is_same_v<T, Engine::SceneObject>) {
            // Every object has exactly one transform.
            std::vector<T*> all;
            for (Engine::Transform* transform : Engine::SceneObject::FindObjectsOfType<Engine::Transform>(true))
                all.push_back(transform->object());
            return all;
        } else {
            return Engine::SceneObject::FindObjectsOfType<T>(true);
        }
    }
};

/// Turns `follower` towards the world rotation of `target` (times `offsetEulerAngle`), blended by a weight that fades
/// over time. It starts at weight 0, which leaves the follower alone. While either transform is missing it does
/// nothing.
class FollowRotation final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<FollowRotation>& type);

    /// Fades from the current weight to `weight` (held in 0..1) over `fadeTime` seconds; 0 or less is at once.
    void SetWeight(float weight, float fadeTime);

    Engine::Handle<Engine::Transform> target;
    Engine::Handle<Engine::Transform> follower;
    Engine::Vector3 offsetEulerAngle;  ///< Degrees, applied in the target's frame.

    float curWeight() const { return _curWeight; }

private:
    void OnLateUpdate() override;

    Engine::Quaternion _targetRotationTemp;
    float _targetWeight = 0;
    float _lastWeight = 0;
    float _curWeight = 0;
    float _totalFadeTime = 0;
    float _totalFadeTimeReciprocal = 0;
    float _curFadeTime = 0;
};

}  // namespace GameTools::Utils
