/*
 * Takes the scene object a script holds, looks up its battle entity and passes the call on to the
 * entity's animation, movement or time control. The lookup is repeated on each call and no entity
 * is remembered here. Play and parameter calls go through the entity's `animation()`, while
 * rebinding, cross-fading and direct state play fetch the controller with `GetAnimator` and
 * address it themselves. The blend-motion parameters live in one static record of
 * `EntityMovement`, so setting or clearing them concerns all entities at once.
 */
#include "client/battle/entity/battle_action_helper.h"

#include <algorithm>

#include "client/battle/entity/battle_entity.h"
#include "client/render/gpuskin/gpu_skin_animation.h"
#include "client/render/gpuskin/gpu_skin_player_behaviour.h"
#include "client/util/scene/scene_util.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/base/console.h"
#include "engine/scene/scene_object.h"

namespace JovScripts::Logic::Battle {

namespace {
// Callers pass their object on unchecked, null included, and test only the result.
BattleEntity* EntityOf(Engine::SceneObject* object) { return BattleEntity::Of(object); }
}  // namespace

void BattleActionHelper::SetModelActionPause(Engine::SceneObject* object, bool isPause) {
    if (BattleEntity* entity = EntityOf(object)) entity->animation().SetModelActionPause(isPause);
}

// The same hash goes to all three playback systems, without a check here of which one the entity
// uses. The length reported by the GPU skin is dropped; `PlayGpuSkinAction` returns it.
void BattleActionHelper::PlayAction(Engine::SceneObject* object, std::int32_t nameHash) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) return;
    entity->animation().PlayAnimatorByNameHash(nameHash);
    entity->animation().PlayAnimationByNameHash(nameHash);
    entity->animation().PlayGpuSkinByNameHash(nameHash);
}

void BattleActionHelper::PlayAnimatorAction(Engine::SceneObject* object, std::int32_t nameHash) {
    if (BattleEntity* entity = EntityOf(object)) entity->animation().PlayAnimatorByNameHash(nameHash);
}

void BattleActionHelper::PlayAnimationAction(Engine::SceneObject* object, std::int32_t nameHash, float crossTime) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) return;
    // A cross time of zero or below starts the clip without a fade.
    if (crossTime > 0)
        entity->animation().CrossAnimationByNameHash(nameHash, crossTime);
    else
        entity->animation().PlayAnimationByNameHash(nameHash);
}

// A result of 0 also stands for an object without an entity, so a script can't tell the two apart
// by the number.
float BattleActionHelper::PlayGpuSkinAction(Engine::SceneObject* object, std::int32_t nameHash) {
    BattleEntity* entity = EntityOf(object);
    return entity ? entity->animation().PlayGpuSkinByNameHash(nameHash) : 0;
}

// Null means either no entity or an entity without a controller. The controller calls further down
// rely on this one test for both cases.
Engine::Animator* BattleActionHelper::GetAnimator(Engine::SceneObject* object) {
    BattleEntity* entity = EntityOf(object);
    return entity ? entity->entityAnimator.get() : nullptr;
}

Engine::Animation* BattleActionHelper::GetAnimation(Engine::SceneObject* object) {
    BattleEntity* entity = EntityOf(object);
    return entity ? entity->entityAnimation.get() : nullptr;
}

// False covers a missing controller as well as one that is not initialized yet, so a script can
// poll this before it uses the controller.
bool BattleActionHelper::GetAnimatorIsInitialized(Engine::SceneObject* object) {
    const Engine::Animator* animator = GetAnimator(object);
    return animator && animator->isInitialized();
}

// The parameter setters and getters go through the entity's animation object and not straight to
// the controller as `Animator_Play` does.
void BattleActionHelper::Animator_SetTrigger(Engine::SceneObject* object, std::int32_t nameHash) {
    if (BattleEntity* entity = EntityOf(object)) entity->animation().SetAnimatorParam_SetTrigger(nameHash);
}

void BattleActionHelper::Animator_SetBool(Engine::SceneObject* object, std::int32_t nameHash, bool value) {
    if (BattleEntity* entity = EntityOf(object)) entity->animation().SetAnimatorParam_SetBool(nameHash, value);
}

void BattleActionHelper::Animator_SetInt(Engine::SceneObject* object, std::int32_t nameHash, std::int32_t value) {
    if (BattleEntity* entity = EntityOf(object)) entity->animation().SetAnimatorParam_SetInt(nameHash, value);
}

void BattleActionHelper::Animator_SetFloat(Engine::SceneObject* object, std::int32_t nameHash, float value) {
    if (BattleEntity* entity = EntityOf(object)) entity->animation().SetAnimatorParam_SetFloat(nameHash, value);
}

// False is also the answer without an entity; the int and float getters answer 0 in that case.
bool BattleActionHelper::Animator_GetBool(Engine::SceneObject* object, std::int32_t nameHash) {
    BattleEntity* entity = EntityOf(object);
    return entity && entity->animation().GetAnimatorParam_GetBool(nameHash);
}

std::int32_t BattleActionHelper::Animator_GetInt(Engine::SceneObject* object, std::int32_t nameHash) {
    BattleEntity* entity = EntityOf(object);
    return entity ? entity->animation().GetAnimatorParam_GetInt(nameHash) : 0;
}

float BattleActionHelper::Animator_GetFloat(Engine::SceneObject* object, std::int32_t nameHash) {
    BattleEntity* entity = EntityOf(object);
    return entity ? entity->animation().GetAnimatorParam_GetFloat(nameHash) : 0;
}

void BattleActionHelper::Animator_Rebind(Engine::SceneObject* object) {
    if (Engine::Animator* animator = GetAnimator(object)) animator->Rebind();
}

// Addresses the controller directly, so the entity's animation object is not told of the new
// state. The same holds for `Animator_Play` and `Animator_Rebind`.
void BattleActionHelper::Animator_CrossFade(Engine::SceneObject* object, std::int32_t stateNameHash,
                                            float normalizedTransitionDuration, std::int32_t layer,
                                            float normalizedTimeOffset) {
    if (Engine::Animator* animator = GetAnimator(object))
        animator->CrossFade(stateNameHash, normalizedTransitionDuration, layer, normalizedTimeOffset);
}

void BattleActionHelper::Animator_Play(Engine::SceneObject* object, std::int32_t stateNameHash, std::int32_t layer,
                                       float normalizedTimeOffset) {
    if (Engine::Animator* animator = GetAnimator(object)) animator->Play(stateNameHash, layer, normalizedTimeOffset);
}

// Asks the playback systems in a fixed order, and the first one present decides. An entity with a
// controller whose layer has no clips gives 0, even if it also has a legacy animation.
float BattleActionHelper::Animator_GetCurrentAnimatorStateAnimClipLength(Engine::SceneObject* object,
                                                                         std::int32_t layer) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) return 0;
    if (Engine::Animator* animator = entity->entityAnimator.get()) {
        // The list is one static member shared by all entities, so the next query that finds a
        // controller overwrites it.
        clipInfos = animator->GetCurrentAnimatorClipInfo(layer);
        float longest = 0;
        // Several clips can be blended in one state; with lengths of 0.8 and 1.2 the result is
        // 1.2, whatever their weights. Entries without a clip are skipped.
        for (const auto& info : clipInfos)
            if (info.clip) longest = std::max(longest, info.clip->length());
        return longest;
    }
    // Measures the clip set on the component, which need not be the one now playing. Without a
    // clip the result is 0 and the GPU skin is not asked.
    if (Engine::Animation* legacy = entity->entityAnimation.get()) return legacy->clip ? legacy->clip->length() : 0;
    if (entity->gpuSkin) {
        auto* skin = object->GetComponentInChildren<GameFrameWork::GpuSkinPlayerBehaviour>(true);
        GameFrameWork::GpuSkinPlayer* player = skin ? skin->Player() : nullptr;
        // Unlike the legacy branch, this one needs a running clip: a stopped player gives 0.
        if (!player || !player->IsPlaying()) return 0;
        const std::optional<std::string> playing = player->PlayingClipName();
        GameFrameWork::GpuSkinAnimation* clips = skin->Animation();
        if (!playing || !clips) return 0;
        // The player gives only the clip's name, so the length is found by comparing names, and
        // the first match counts. Without a match the loop falls through to the 0 below.
        for (const auto& clip : clips->clips->items)
            if (clip && clip->name == *playing) return clip->length;
    }
    return 0;
}

// Sets the weight on the controller itself, whereas `BattleBlendMotionHelper::SetLayerWeight` goes
// through the entity's animation object.
void BattleActionHelper::Animator_SetLayerWeight(Engine::SceneObject* object, std::int32_t layer, float weight) {
    if (Engine::Animator* animator = GetAnimator(object)) animator->SetLayerWeight(layer, weight);
}

void BattleTimeHelper::DoEntityTimeOperate(Engine::SceneObject* object, std::int32_t operate) {
    // Only 0 gives true here; 1, 2 or -1 all resume.
    if (BattleEntity* entity = EntityOf(object)) entity->SetPause(operate == 0);
}

void BattleTimeHelper::SetEntityTimeScale(Engine::SceneObject* object, float timeScale) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) {
        // The message carries the object's name, or "null", which tells a missing object from one
        // that merely has no entity.
        Engine::Console::LogError("SetEntityTimeScale,entity==null,instance.name:" +
                                  (object ? object->name() : "null"));
        return;
    }
    entity->SetTimeScale(timeScale);
}

// Hashes and speeds convert into each other implicitly, so swapped arguments still compile. Keep
// the order in step with the declaration and with the scripts that call it.
void BattleBlendMotionHelper::SetStaticParams(std::int32_t AnimHash_MoveSpeedX, std::int32_t AnimHash_MoveSpeedX_ABS,
                                              std::int32_t AnimHash_RotateSpeed, float LerpSpeedX, float LerpSpeedZ,
                                              float LerpSpeedR, std::int32_t AnimHash_MoveSpeedZ_F,
                                              std::int32_t AnimHash_MoveSpeedZ_B, std::int32_t AnimHash_Hurt1,
                                              std::int32_t AnimHash_Hurt2, std::int32_t AnimHash_Rate,
                                              float MoveSpeedRate_BaseSpeedX, float MoveSpeedRate_BaseSpeedZ) {
    // A reference to the shared record, so the assignments take effect for all entities.
    // `isEnableMoveSpeedRate` is not among them and keeps its value.
    BlendMotionParams& p = EntityMovement::blendParams;
    p.AnimHash_MoveSpeedX = AnimHash_MoveSpeedX;
    p.AnimHash_MoveSpeedX_ABS = AnimHash_MoveSpeedX_ABS;
    p.AnimHash_RotateSpeed = AnimHash_RotateSpeed;
    p.LerpSpeedX = LerpSpeedX;
    p.LerpSpeedZ = LerpSpeedZ;
    p.LerpSpeedR = LerpSpeedR;
    p.AnimHash_MoveSpeedZ_F = AnimHash_MoveSpeedZ_F;
    p.AnimHash_MoveSpeedZ_B = AnimHash_MoveSpeedZ_B;
    p.AnimHash_Hurt1 = AnimHash_Hurt1;
    p.AnimHash_Hurt2 = AnimHash_Hurt2;
    p.AnimHash_Rate = AnimHash_Rate;
    p.MoveSpeedRate_BaseSpeedX = MoveSpeedRate_BaseSpeedX;
    p.MoveSpeedRate_BaseSpeedZ = MoveSpeedRate_BaseSpeedZ;
    // Raised last, when the values it vouches for are in place.
    p.BlendMotionParamsInited = true;
}

// The rotation hash and its rate, the `AnimHash_Rate` hash, both base speeds and
// `isEnableMoveSpeedRate` survive. The lowered flag marks the record as not ready until
// `SetStaticParams` runs again, which overwrites all that is cleared here.
void BattleBlendMotionHelper::ClearStaticParams() {
    BlendMotionParams& p = EntityMovement::blendParams;
    p.LerpSpeedX = p.LerpSpeedZ = 0;
    p.AnimHash_Hurt1 = p.AnimHash_Hurt2 = 0;
    p.AnimHash_MoveSpeedX = p.AnimHash_MoveSpeedX_ABS = p.AnimHash_MoveSpeedZ_F = p.AnimHash_MoveSpeedZ_B = 0;
    p.BlendMotionParamsInited = false;
}

void BattleBlendMotionHelper::SetIsEnableMoveSpeedRate(bool isEnable) {
    EntityMovement::blendParams.isEnableMoveSpeedRate = isEnable;
}

void BattleBlendMotionHelper::InitSetLayerWeightCallBack(Engine::SceneObject* object, float runMinSpeed,
                                                         float runMaxSpeed, float runningWeight, float beHitWeight,
                                                         Engine::Ref<Engine::List<std::int32_t>> layers,
                                                         Engine::Delegate<void(float, float, float)> callBack) {
    BattleEntity* entity = EntityOf(object);
    if (!entity) return;
    // Stands in for a null layer list, so the movement code receives an empty vector instead.
    // Being static, it is built once and shared by later calls.
    static const std::vector<std::int32_t> none;
    entity->movement().InitSetLayerWeightCallBack(runMinSpeed, runMaxSpeed, runningWeight, beHitWeight,
                                                  layers ? layers->items : none, std::move(callBack));
}

void BattleBlendMotionHelper::SetForward(Engine::SceneObject* object, float fx, float fz, float costTime) {
    if (BattleEntity* entity = EntityOf(object)) entity->movement().SetBlendMotionForward(fx, fz, costTime);
}

void BattleBlendMotionHelper::SetVelocity(Engine::SceneObject* object, float sx, float sz) {
    if (BattleEntity* entity = EntityOf(object)) entity->movement().SetBlendMotionVelocity(sx, sz);
}

// The blend-motion way to set a layer weight: it needs an entity, not just a controller, and
// leaves the rest to the entity's animation object.
void BattleBlendMotionHelper::SetLayerWeight(Engine::SceneObject* object, std::int32_t layerIndex, float weight) {
    if (BattleEntity* entity = EntityOf(object))
        entity->animation().SetAnimatorParam_SetLayerWeight(layerIndex, weight);
}

void BattleBlendMotionHelper::SetFollowRotation(Engine::SceneObject* object, float weight, float fadeTime) {
    // Checked here because this call skips the entity lookup and uses the object at once. It
    // therefore also works on an object that has the `FollowRotation` component but no battle
    // entity; without the component nothing happens.
    if (!object) return;
    if (auto* follow = object->GetComponent<GameTools::Utils::FollowRotation>()) follow->SetWeight(weight, fadeTime);
}

}  // namespace JovScripts::Logic::Battle
