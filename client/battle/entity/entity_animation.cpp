/*
 * Plays an entity's animations by name hash and spreads pause and time scale over its animator,
 * legacy animation, GPU skin, particles, timeline and movement. Init builds two tables, from hash
 * to GPU clip index and from hash to legacy clip name, and the play calls look clips up there. A
 * table is rebuilt when the entity's component is no longer the one it was built from. ApplyPause
 * pushes out _paused and ResetTimeScale pushes out _timeScale, so both values survive a change of
 * component.
 */
#include "client/battle/entity/entity_animation.h"

#include "client/battle/entity/battle_entity.h"
#include "client/battle/move/parasite_behaviour.h"
#include "client/render/gpuskin/gpu_skin_animation.h"
#include "client/render/gpuskin/gpu_skin_player_behaviour.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/timeline/playable_director.h"

namespace JovScripts::Logic::Battle {

using Kind = Engine::AnimatorControllerParameterType;

// Can be called again at will, since both tables are cleared before they are filled.
void EntityAnimation::Init() {
    MapGpuSkinClips();
    MapLegacyClips();
}

void EntityAnimation::MapGpuSkinClips() {
    _hash2Index.clear();
    if (GameFrameWork::GpuSkinPlayerBehaviour* skin = _entity.gpuSkin.get()) {
        if (GameFrameWork::GpuSkinAnimation* clips = skin->Animation()) {
            // Empty slots are skipped but still count, because the player wants the original
            // index: idle, empty, run gives idle 0 and run 2. If two clips share a name, the later
            // index wins.
            for (std::int32_t i = 0; i < clips->clipCount(); ++i)
                if (const auto& clip = (*clips->clips)[std::size_t(i)])
                    _hash2Index[Engine::Animator::StringToHash(clip->name)] = i;
        }
    }
    // Remembered even when null, so that a component set later is seen as different. Just the
    // pointer is compared, so new clips on the same component need another Init.
    _mappedSkin = _entity.gpuSkin.get();
}

// The legacy component plays by name and can't take a hash, so the table leads from the hash back
// to the clip's name.
void EntityAnimation::MapLegacyClips() {
    _hash2String.clear();
    if (Engine::Animation* legacy = _entity.entityAnimation.get()) {
        for (const auto& state : legacy->states())
            if (state && state->clip)
                _hash2String[Engine::Animator::StringToHash(state->clip->name)] = state->clip->name;
    }
    _mappedLegacy = _entity.entityAnimation.get();
}

// Treats the Bool parameters as a one-of-many switch. With Idle true and Run false, the hash of
// Run leaves Idle false and Run true.
void EntityAnimation::PlayAnimatorByNameHash(std::int32_t nameHash) {
    Engine::Animator* animator = _entity.entityAnimator.get();
    if (!animator || !animator->runtimeAnimatorController()) return;
    // Parameters of other kinds, such as floats and triggers, keep their values.
    for (const auto& parameter : animator->runtimeAnimatorController()->parameters)
        if (parameter.type == Kind::Bool) animator->SetBool(parameter.nameHash, false);
    animator->SetBool(nameHash, true);
}

void EntityAnimation::PlayAnimationByNameHash(std::int32_t nameHash) {
    Engine::Animation* legacy = _entity.entityAnimation.get();
    if (!legacy) return;
    if (legacy != _mappedLegacy) MapLegacyClips();
    const auto found = _hash2String.find(nameHash);
    // The table holds clip names while playback goes by state name, so the state is checked too.
    // Returning before Stop lets the current clip run on when the hash is unknown.
    if (found == _hash2String.end() || !legacy->State(found->second)) return;
    legacy->Stop();
    legacy->Play(found->second);
}

// Uses the same lookup as PlayAnimationByNameHash, but starts the clip with a fade of crossTime.
void EntityAnimation::CrossAnimationByNameHash(std::int32_t nameHash, float crossTime) {
    Engine::Animation* legacy = _entity.entityAnimation.get();
    if (!legacy) return;
    if (legacy != _mappedLegacy) MapLegacyClips();
    const auto found = _hash2String.find(nameHash);
    if (found == _hash2String.end() || !legacy->State(found->second)) return;
    legacy->Stop();
    legacy->CrossFade(found->second, crossTime);
}

// Returns the length of the started clip, or 0 if there is none. The time scale isn't worked in: a
// clip of length 2 at scale 2 still returns 2.
float EntityAnimation::PlayGpuSkinByNameHash(std::int32_t nameHash) {
    GameFrameWork::GpuSkinPlayerBehaviour* skin = _entity.gpuSkin.get();
    if (!skin) return 0;
    if (skin != _mappedSkin) MapGpuSkinClips();
    const auto found = _hash2Index.find(nameHash);
    if (found == _hash2Index.end()) return 0;
    skin->PlayAni(found->second);
    // Speed is kept per clip, so the entity's scale has to be set again for the clip just started.
    skin->SetSpeed(found->second, _timeScale);
    GameFrameWork::GpuSkinAnimation* clips = skin->Animation();
    // The index comes from the table, so it is checked against the present clip count before use.
    if (!clips || found->second >= clips->clipCount()) return 0;
    const auto& clip = (*clips->clips)[std::size_t(found->second)];
    return clip ? clip->length : 0;
}

void EntityAnimation::SetAnimatorParam_SetTrigger(std::int32_t nameHash) {
    if (Engine::Animator* animator = _entity.entityAnimator.get()) {
        // Clears a trigger that is still waiting, so the new one starts from a clean state.
        animator->ResetTrigger(nameHash);
        animator->SetTrigger(nameHash);
    }
    // The hurt hashes are shared by all entities. Movement is told of a hit even if the entity has
    // no animator.
    const BlendMotionParams& shared = EntityMovement::blendParams;
    if (nameHash == shared.AnimHash_Hurt1 || nameHash == shared.AnimHash_Hurt2)
        _entity.movement().OnTriggerBlendMotionHit();
}

// This setter and the three after it do nothing when there is no animator.
void EntityAnimation::SetAnimatorParam_SetBool(std::int32_t nameHash, bool value) {
    if (Engine::Animator* animator = _entity.entityAnimator.get()) animator->SetBool(nameHash, value);
}
void EntityAnimation::SetAnimatorParam_SetInt(std::int32_t nameHash, std::int32_t value) {
    if (Engine::Animator* animator = _entity.entityAnimator.get()) animator->SetInteger(nameHash, value);
}
void EntityAnimation::SetAnimatorParam_SetFloat(std::int32_t nameHash, float value) {
    if (Engine::Animator* animator = _entity.entityAnimator.get()) animator->SetFloat(nameHash, value);
}
void EntityAnimation::SetAnimatorParam_SetLayerWeight(std::int32_t layer, float weight) {
    if (Engine::Animator* animator = _entity.entityAnimator.get()) animator->SetLayerWeight(layer, weight);
}
// Without an animator the getters answer false or 0, which a caller can't tell from a real value.
bool EntityAnimation::GetAnimatorParam_GetBool(std::int32_t nameHash) const {
    const Engine::Animator* animator = _entity.entityAnimator.get();
    return animator && animator->GetBool(nameHash);
}
std::int32_t EntityAnimation::GetAnimatorParam_GetInt(std::int32_t nameHash) const {
    const Engine::Animator* animator = _entity.entityAnimator.get();
    return animator ? animator->GetInteger(nameHash) : 0;
}
float EntityAnimation::GetAnimatorParam_GetFloat(std::int32_t nameHash) const {
    const Engine::Animator* animator = _entity.entityAnimator.get();
    return animator ? animator->GetFloat(nameHash) : 0;
}

// Brings the parts in line with _paused, which must hold the new value before this is called.
void EntityAnimation::ApplyPause() {
    SetParticlePause(_paused);
    SetTimeLinePause(_paused);
    SetAnimatorPause(_paused);
    SetAnimationPause(_paused);
    SetGpuSkinPause(_paused);
    _entity.effects().SetGlitterPause(_paused);
    SetMovePause(_paused);
}

// Halts just the three model players. _paused stays as it is, and particles, timeline and movement
// run on.
void EntityAnimation::SetModelActionPause(bool pause) {
    SetAnimatorPause(pause);
    SetAnimationPause(pause);
    SetGpuSkinPause(pause);
}

void EntityAnimation::SetParticlePause(bool pause) {
    Engine::ParticleSystem* system = _entity.particle.get();
    if (!system) return;
    if (pause)
        system->Pause(true);
    else
        system->Play(true);
}

void EntityAnimation::SetAnimatorPause(bool pause) {
    // Resuming goes back to the entity's scale, not to 1: at scale 0.5 the speed goes to 0 and
    // then to 0.5 again.
    if (Engine::Animator* animator = _entity.entityAnimator.get()) animator->speed = pause ? 0 : _timeScale;
}

void EntityAnimation::SetAnimationPause(bool pause) {
    Engine::Animation* legacy = _entity.entityAnimation.get();
    if (!legacy) return;
    if (pause)
        legacy->Stop();
    else
        legacy->Play();
}

void EntityAnimation::SetGpuSkinPause(bool pause) {
    GameFrameWork::GpuSkinPlayerBehaviour* skin = _entity.gpuSkin.get();
    GameFrameWork::GpuSkinPlayer* player = skin ? skin->Player() : nullptr;
    if (!player) return;
    // The player sets speed by clip name, so there is nothing to do when no clip is playing.
    if (const std::optional<std::string> clip = player->PlayingClipName())
        player->SetSpeed(*clip, pause ? 0 : _timeScale);
}

void EntityAnimation::SetMovePause(bool pause) {
    Engine::Rigidbody* body = _entity.movement().rigidbody();
    if (!body) return;
    if (pause) {
        // The velocity must be saved before it is zeroed; resuming writes this saved value back.
        _rigidbodyVelocity = body->velocity();
        body->SetVelocity(Engine::Vector3::zero);
    } else {
        body->SetVelocity(_rigidbodyVelocity);
    }
}

void EntityAnimation::SetTimeScale(float scale) {
    // Stored first because ResetTimeScale reads the field.
    _timeScale = scale;
    ResetTimeScale();
}

void EntityAnimation::ResetTimeScale() {
    SetParticleTimeScale(_timeScale);
    SetTimeLineTimeScale(_timeScale);
    SetAnimatorTimeScale(_timeScale);
    SetGpuSkinTimeScale(_timeScale);
    if (ParasiteBehaviour* motion = _entity.parasiteBehaviour()) motion->SetTimeScale(_timeScale);
}

void EntityAnimation::SetTimeLinePause(bool pause) {
    Engine::PlayableDirector* director = _entity.playableDirector.get();
    if (!director) return;
    if (pause)
        director->Pause();
    else
        director->Play();
}

void EntityAnimation::SetTimeLineTimeScale(float scale) {
    Engine::PlayableDirector* director = _entity.playableDirector.get();
    Engine::PlayableGraph* graph = director ? director->playableGraph() : nullptr;
    // The scale sits on the graph's root, so without a valid graph it isn't applied;
    // ResetTimeScale can be called again once there is one.
    if (!graph || !graph->IsValid()) return;
    graph->GetRootPlayable(0).SetSpeed(scale);
}

void EntityAnimation::SetParticleTimeScale(float scale) {
    // The scale reaches the whole list of systems, whereas pausing goes through the single
    // particle member.
    for (const auto& system : _entity.allParticles)
        if (system) system->main().simulationSpeed = scale;
}

void EntityAnimation::SetAnimatorTimeScale(float scale) {
    // A paused animator must stay at speed 0. If the scale is set to 2 meanwhile, _timeScale keeps
    // the 2 and SetAnimatorPause applies it on resume.
    if (_paused) return;
    if (Engine::Animator* animator = _entity.entityAnimator.get()) animator->speed = scale;
}

void EntityAnimation::SetGpuSkinTimeScale(float scale) {
    if (_paused) return;
    GameFrameWork::GpuSkinPlayerBehaviour* skin = _entity.gpuSkin.get();
    GameFrameWork::GpuSkinPlayer* player = skin ? skin->Player() : nullptr;
    // An idle player can be skipped, since PlayGpuSkinByNameHash sets the scale when it starts a
    // clip.
    if (!player || !player->IsPlaying()) return;
    if (const std::optional<std::string> clip = player->PlayingClipName()) player->SetSpeed(*clip, scale);
}

// Passes the scale on without storing it, so the next ResetTimeScale replaces it with _timeScale.
void EntityAnimation::SetParasiteTimeScale(float scale) {
    if (ParasiteBehaviour* motion = _entity.parasiteBehaviour()) motion->SetTimeScale(scale);
}

}  // namespace JovScripts::Logic::Battle
