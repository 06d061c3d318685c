#include "client/util/scene/scene_util.h"

#include "engine/math/mathf.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace GameTools::Utils {

std::string SceneUtil::GetActiveSceneName() { return Engine::SceneManager::GetActiveScene().name(); }

bool SceneUtil::isSceneLoaded(std::string_view sceneName) {
    const Engine::Scene* scene = Engine::SceneManager::GetSceneByName(sceneName);
    return scene && scene->isLoaded();
}

void SceneUtil::setActiveScene(std::string_view sceneName) {
    if (Engine::Scene* scene = Engine::SceneManager::GetSceneByName(sceneName))
        Engine::SceneManager::SetActiveScene(*scene);
}

void SceneUtil::enableSceneRootSceneObjects(std::string_view sceneName, bool active) {
    Engine::Scene* scene = Engine::SceneManager::GetSceneByName(sceneName);
    if (!scene) return;
    for (Engine::SceneObject* root : scene->GetRootObjects())
        if (root && !root->destroyed()) root->SetActive(active);
}

void FollowRotation::SetWeight(float weight, float fadeTime) {
    _curFadeTime = 0;
    _totalFadeTime = fadeTime;
    _lastWeight = _curWeight;
    _targetWeight = Engine::Mathf::Clamp01(weight);
    if (fadeTime > 0) _totalFadeTimeReciprocal = 1 / fadeTime;
}

void FollowRotation::OnLateUpdate() {
    float weight = _targetWeight;
    if (!(_totalFadeTime <= _curFadeTime || _totalFadeTime <= 0)) {
        _curFadeTime += Engine::Time::deltaTime();
        const float f = Engine::Mathf::Clamp01(_curFadeTime * _totalFadeTimeReciprocal);
        weight = _lastWeight + (_targetWeight - _lastWeight) * f;
    }
    _curWeight = weight;
    if (weight <= 0) return;
    Engine::Transform* from = target.get();
    Engine::Transform* turned = follower.get();
    if (!from || !turned) return;
    _targetRotationTemp = from->rotation() * Engine::Quaternion::Euler(offsetEulerAngle);
    if (weight < 1) _targetRotationTemp = Engine::Quaternion::Lerp(turned->rotation(), _targetRotationTemp, weight);
    turned->SetRotation(_targetRotationTemp);
}

}  // namespace GameTools::Utils
