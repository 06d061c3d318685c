#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/list.h"

namespace Engine {
class Animation;
class SceneObject;
}  // namespace Engine

namespace JovScripts::Logic::Battle {

/// Scripts' front to a battle entity's animation. Every call takes the scene object scripts hold; an object without
/// an entity does nothing and reads as false, 0 or none.
class BattleActionHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleActionHelper>& type);

    /// Receives the clip information of the last length query.
    static inline std::vector<Engine::AnimatorClipInfo> clipInfos;

    static void SetModelActionPause(Engine::SceneObject* object, bool isPause);
    /// Controller, legacy animation and GPU skin, in this order.
    static void PlayAction(Engine::SceneObject* object, std::int32_t nameHash);
    static void PlayAnimatorAction(Engine::SceneObject* object, std::int32_t nameHash);
    /// Cross-fades when `crossTime` is above 0.
    static void PlayAnimationAction(Engine::SceneObject* object, std::int32_t nameHash, float crossTime);
    /// The clip's length in seconds.
    static float PlayGpuSkinAction(Engine::SceneObject* object, std::int32_t nameHash);
    static Engine::Animator* GetAnimator(Engine::SceneObject* object);
    static Engine::Animation* GetAnimation(Engine::SceneObject* object);
    static bool GetAnimatorIsInitialized(Engine::SceneObject* object);
    static void Animator_SetTrigger(Engine::SceneObject* object, std::int32_t nameHash);
    static void Animator_SetBool(Engine::SceneObject* object, std::int32_t nameHash, bool value);
    static void Animator_SetInt(Engine::SceneObject* object, std::int32_t nameHash, std::int32_t value);
    static void Animator_SetFloat(Engine::SceneObject* object, std::int32_t nameHash, float value);
    static bool Animator_GetBool(Engine::SceneObject* object, std::int32_t nameHash);
    static std::int32_t Animator_GetInt(Engine::SceneObject* object, std::int32_t nameHash);
    static float Animator_GetFloat(Engine::SceneObject* object, std::int32_t nameHash);
    static void Animator_Rebind(Engine::SceneObject* object);
    static void Animator_CrossFade(Engine::SceneObject* object, std::int32_t stateNameHash,
                                   float normalizedTransitionDuration, std::int32_t layer, float normalizedTimeOffset);
    static void Animator_Play(Engine::SceneObject* object, std::int32_t stateNameHash, std::int32_t layer,
                              float normalizedTimeOffset);
    /// The longest clip of the controller's current state on `layer`; else the legacy default clip's length; else
    /// the playing GPU-skin clip's length; else 0.
    static float Animator_GetCurrentAnimatorStateAnimClipLength(Engine::SceneObject* object, std::int32_t layer);
    static void Animator_SetLayerWeight(Engine::SceneObject* object, std::int32_t layer, float weight);
};

/// Scripts' front to a battle entity's pause and time scale.
class BattleTimeHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleTimeHelper>& type);

    /// 0 pauses, anything else resumes; an unchanged state does nothing.
    static void DoEntityTimeOperate(Engine::SceneObject* object, std::int32_t operate);
    /// No entity: logged.
    static void SetEntityTimeScale(Engine::SceneObject* object, float timeScale);
};

/// Scripts' front to blend-motion locomotion: the shared parameters and each entity's facing and velocity.
class BattleBlendMotionHelper {
public:
    static void Reflect(Engine::TypeBuilder<BattleBlendMotionHelper>& type);

    /// Note the argument order.
    static void SetStaticParams(std::int32_t AnimHash_MoveSpeedX, std::int32_t AnimHash_MoveSpeedX_ABS,
                                std::int32_t AnimHash_RotateSpeed, float LerpSpeedX, float LerpSpeedZ, float LerpSpeedR,
                                std::int32_t AnimHash_MoveSpeedZ_F, std::int32_t AnimHash_MoveSpeedZ_B,
                                std::int32_t AnimHash_Hurt1, std::int32_t AnimHash_Hurt2, std::int32_t AnimHash_Rate,
                                float MoveSpeedRate_BaseSpeedX, float MoveSpeedRate_BaseSpeedZ);
    /// Clears the smoothing rates of X and Z, the hurt and speed hashes and the ready flag; the rest stays.
    static void ClearStaticParams();
    static void SetIsEnableMoveSpeedRate(bool isEnable);
    static void InitSetLayerWeightCallBack(Engine::SceneObject* object, float runMinSpeed, float runMaxSpeed,
                                           float runningWeight, float beHitWeight,
                                           Engine::Ref<Engine::List<std::int32_t>> layers,
                                           Engine::Delegate<void(float, float, float)> callBack);
    static void SetForward(Engine::SceneObject* object, float fx, float fz, float costTime);
    static void SetVelocity(Engine::SceneObject* object, float sx, float sz);
    static void SetLayerWeight(Engine::SceneObject* object, std::int32_t layerIndex, float weight);
    static void SetFollowRotation(Engine::SceneObject* object, float weight, float fadeTime);
};

}  // namespace JovScripts::Logic::Battle
