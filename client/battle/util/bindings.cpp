#include "client/battle/util/battle_util_types.h"
#include "client/battle/util/scene_object_helper.h"
#include "engine/animation/animation.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic {

void SceneObjectHelper::Reflect(Engine::TypeBuilder<SceneObjectHelper>& type) {
    type.Static("Instantiate", &SceneObjectHelper::Instantiate)
        .Static("SetParent", &SceneObjectHelper::SetParent)
        .Static("SetLayer", &SceneObjectHelper::SetLayer)
        .Static("SetActive", &SceneObjectHelper::SetActive)
        .Static("SetScale", &SceneObjectHelper::SetScale)
        .Static("SetLocalScale", &SceneObjectHelper::SetLocalScale)
        .Static("SetPosition", &SceneObjectHelper::SetPosition)
        .Static("SetLocalPosition", &SceneObjectHelper::SetLocalPosition)
        .Static("SetEulerAngles", &SceneObjectHelper::SetEulerAngles)
        .Static("SetLocalEulerAngles", &SceneObjectHelper::SetLocalEulerAngles)
        .Static("GetPosition", &SceneObjectHelper::GetPosition)
        .Static("Destroy", &SceneObjectHelper::Destroy)
        .Static("SetTransform", &SceneObjectHelper::SetTransform);
}

void AnimationHelper::Reflect(Engine::TypeBuilder<AnimationHelper>& type) {
    type.Static("Pause", &AnimationHelper::Pause).Static("Resume", &AnimationHelper::Resume);
}

void BattleStatus::Reflect(Engine::TypeBuilder<BattleStatus>& type) {
    type.StaticField("Pause", &BattleStatus::Pause)
        .StaticField("Freeze", &BattleStatus::Freeze)
        .Static("Init", &BattleStatus::Init)
        .Static("SetPause", &BattleStatus::SetPause)
        .Static("SetResume", &BattleStatus::SetResume)
        .Static("SetFreeze", &BattleStatus::SetFreeze)
        .Static("SetMelt", &BattleStatus::SetMelt);
}

void UniqueID::Reflect(Engine::TypeBuilder<UniqueID>& type) {
    type.StaticField("id", &UniqueID::id).Static("Next", &UniqueID::Next).Static("Reset", &UniqueID::Reset);
}

}  // namespace JovScripts::Logic

void RegisterBattleUtilTypes(Engine::Registry& registry) {
    using namespace JovScripts::Logic;
    registry.Add<SceneObjectHelper>("Client.JovScripts.Logic.SceneObjectHelper");
    registry.Add<AnimationHelper>("Client.JovScripts.Logic.AnimationHelper");
    registry.Add<BattleStatus>("Client.JovScripts.Logic.BattleStatus");
    registry.Add<UniqueID>("Client.JovScripts.Logic.UniqueID");
}
