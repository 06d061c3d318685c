#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/math/vector3.h"

namespace JovScripts::Logic::Battle {

class BattleEntity;

/// The animation back-ends of a battle entity and its own pause and time scale. Scripts name an action by the name
/// hash of its name (`Engine.Animator.StringToHash`); the entity maps the hash onto each back-end: a boolean
/// parameter of the animation controller, a clip of the legacy animation, a clip index of the GPU-skinned model.
///
/// Pause stops the entity's update, the controller and the GPU-skin clip (speed 0), the main particle system, the
/// legacy animation and the physics body's velocity; resuming restores them at the current time scale. A time scale
/// set while paused reaches particles and the rider's motion at once and the rest on resume.
class EntityAnimation {
public:
    /// `paused` and `timeScale` are the entity's own flags, which its frame step reads.
    EntityAnimation(BattleEntity& entity, bool& paused, float& timeScale)
        : _entity(entity), _paused(paused), _timeScale(timeScale) {}
    EntityAnimation(const EntityAnimation&) = delete;
    EntityAnimation& operator=(const EntityAnimation&) = delete;

    /// Maps the clips of the GPU skin and the legacy animation by name hash; part of the creation step. A back-end
    /// that scripts set later is mapped when it first plays.
    void Init();

    // Actions; each does nothing without its back-end.
    /// Clears every boolean parameter, then sets `nameHash` true.
    void PlayAnimatorByNameHash(std::int32_t nameHash);
    void PlayAnimationByNameHash(std::int32_t nameHash);
    void CrossAnimationByNameHash(std::int32_t nameHash, float crossTime);
    /// The clip's length in seconds; 0 when no clip has that hash.
    float PlayGpuSkinByNameHash(std::int32_t nameHash);

    // Controller parameters. A hurt trigger also starts the blend-motion hit reaction.
    void SetAnimatorParam_SetTrigger(std::int32_t nameHash);
    void SetAnimatorParam_SetBool(std::int32_t nameHash, bool value);
    void SetAnimatorParam_SetInt(std::int32_t nameHash, std::int32_t value);
    void SetAnimatorParam_SetFloat(std::int32_t nameHash, float value);
    void SetAnimatorParam_SetLayerWeight(std::int32_t layer, float weight);
    bool GetAnimatorParam_GetBool(std::int32_t nameHash) const;
    std::int32_t GetAnimatorParam_GetInt(std::int32_t nameHash) const;
    float GetAnimatorParam_GetFloat(std::int32_t nameHash) const;

    // Pause.
    bool paused() const { return _paused; }
    /// Stores the flag without applying it; `BattleEntity::SetPause` applies it.
    void StorePaused(bool paused) { _paused = paused; }
    /// Particles, controller, legacy animation, GPU skin, glitter clock, physics body, in this order.
    void ApplyPause();
    /// The model alone: the entity keeps moving.
    void SetModelActionPause(bool pause);
    void SetParticlePause(bool pause);
    void SetTimeLinePause(bool pause);
    void SetAnimatorPause(bool pause);
    void SetAnimationPause(bool pause);
    void SetGpuSkinPause(bool pause);
    void SetMovePause(bool pause);

    // Time scale.
    float timeScale() const { return _timeScale; }
    /// Stores the scale and applies it to particles, controller, GPU skin and the rider's motion.
    void SetTimeScale(float scale);
    /// Back to 1 without applying it.
    void InitTimeScale() { _timeScale = 1; }
    void ResetTimeScale();
    void SetParticleTimeScale(float scale);
    void SetTimeLineTimeScale(float scale);
    void SetAnimatorTimeScale(float scale);
    void SetGpuSkinTimeScale(float scale);
    /// The rider's motion only; the entity's own scale stays.
    void SetParasiteTimeScale(float scale);

private:
    void MapGpuSkinClips();
    void MapLegacyClips();

    BattleEntity& _entity;
    bool& _paused;
    float& _timeScale;
    Engine::Vector3 _rigidbodyVelocity;                          // Saved across a pause.
    std::unordered_map<std::int32_t, std::string> _hash2String;  // Legacy clip name by name hash.
    std::unordered_map<std::int32_t, std::int32_t> _hash2Index;  // GPU-skin clip index by name hash.
    const void* _mappedSkin = nullptr;                           // The back-ends the maps were made from.
    const void* _mappedLegacy = nullptr;
};

}  // namespace JovScripts::Logic::Battle
