/*
 * Drives animators, particles, shader values and material slots through four independent
 * components that share no state. The shader tween is the most involved: its start reads a value
 * for each named property that has a type, keyed by list index, and those stored values then
 * decide which indices accept motions. Starting a motion records source, target and times; each
 * update pass interpolates, stores the result and hands it to the change callback. The read
 * callback must therefore be set before the component starts.
 */
#include "client/render/effects/motion_helpers.h"

#include <algorithm>

#include "engine/graphics/material.h"
#include "engine/math/color.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

// AnimatorPlayControl

void AnimatorPlayControl::OnStart() {
    if (isStartPlay) Play();
}

void AnimatorPlayControl::OnEnable() {
    if (isEnablePlay) Play();
}

void AnimatorPlayControl::Play() {
    // The hash is worked out on the first call and then shared by all instances.
    static const std::int32_t isPlay = Engine::Animator::StringToHash("isPlay");
    if (Engine::Animator* target = animator.get()) target->SetTrigger(isPlay);
}

void AnimatorPlayControl::Play(int playType) {
    static const std::int32_t playTypeHash = Engine::Animator::StringToHash("playType");
    Play();
    if (Engine::Animator* target = animator.get()) target->SetInteger(playTypeHash, playType);
}

// IgnoreTimeParticleSystem

void IgnoreTimeParticleSystem::OnCreate() {
    _rootParticleSystem = GetComponent<Engine::ParticleSystem>();
    InitChildren();
}

void IgnoreTimeParticleSystem::InitChildren() {
    // Clearing first keeps a repeated call from listing the same systems twice.
    _particleSystems.clear();
    for (Engine::ParticleSystem* system : object()->GetComponentsInChildren<Engine::ParticleSystem>(true))
        _particleSystems.push_back(system);
}

void IgnoreTimeParticleSystem::OnUpdate() {
    Engine::ParticleSystem* root = _rootParticleSystem.get();
    if (!root || !root->IsAlive()) {
        // Resetting while the root is missing or dead gives a later replay its full duration
        // instead of the time left over from the previous run.
        _timeCount = 0;
        return;
    }
    const float dt = Engine::Time::unscaledDeltaTime();
    _timeCount += dt;
    // The step comes before the time check, so the count and the particles advance together. With
    // a duration of 1 and frames of 0.4 the count goes 0.4, 0.8, 1.2, and the third frame stops
    // and clears the system.
    root->Simulate(dt, true, false);
    if (!root->main().loop && _timeCount >= root->main().duration) {
        root->Stop(true);
        root->Clear(true);
        _timeCount = 0;
    }
}

// ShaderMotionControl

namespace {

// Anything that is not a number counts as 0, so a motion can always be computed.
float AsNumber(const Engine::Value& value) { return value.IsNumber() ? value.AsFloat() : 0.0f; }

}  // namespace

void ShaderMotionControl::OnStart() {
    _curProtertyValue.clear();
    _targetProtertyValue.clear();
    _shaderMotionProtertyIds.clear();
    // Without a read callback the value map stays empty, and StartMotion then ignores every index.
    if (shaderMotionProtertys.empty() || !onGetProtertyValue) return;
    for (std::size_t i = 0; i < shaderMotionProtertys.size(); ++i) {
        const int id = Engine::PropertyToID(shaderMotionProtertys[i]);
        // The id is stored before the type check, so ids stay aligned with the names even where a
        // type is missing.
        _shaderMotionProtertyIds.push_back(id);
        // A name without a type (a short list on the asset) cannot be read: it stays unknown.
        if (i >= shaderMotionProtertyTypes.size()) continue;
        _curProtertyValue[int(i)] = onGetProtertyValue(shaderMotionProtertyTypes[i], id, shaderMotionProtertys[i]);
    }
}

void ShaderMotionControl::OnDestroy() {
    onProtertyChange = {};
    onGetProtertyValue = {};
}

// Start times and update passes must come from the same clock; changing `isUnscaleTime` during a
// motion would compare times of two different clocks.
float ShaderMotionControl::Now() const { return isUnscaleTime ? Engine::Time::unscaledTime() : Engine::Time::time(); }

Engine::Value ShaderMotionControl::CurrentValue(int propertyIndex) const {
    const auto found = _curProtertyValue.find(propertyIndex);
    return found == _curProtertyValue.end() ? Engine::Value() : found->second;
}

void ShaderMotionControl::Write(int index, ShaderPropertyType type, const Engine::Value& value) {
    // The value is stored before the callback runs, so a callback that asks for CurrentValue or
    // starts a new motion sees the new value.
    _curProtertyValue[index] = value;
    if (onProtertyChange)
        onProtertyChange(type, _shaderMotionProtertyIds[std::size_t(index)], shaderMotionProtertys[std::size_t(index)],
                         value);
}

void ShaderMotionControl::StartMotion(int propertyIndex, const Engine::Value& targetValue, float needTime,
                                      float delayTime) {
    const auto current = _curProtertyValue.find(propertyIndex);
    // A stored value exists only for an index that has both a name and a type, so passing this
    // check also makes the later lookups in those lists valid.
    if (current == _curProtertyValue.end()) return;
    if (needTime <= 0 && delayTime <= 0) {
        // The old motion goes before the write: if the callback starts a new motion for this
        // index, that one must not be erased.
        _targetProtertyValue.erase(propertyIndex);
        Write(propertyIndex, shaderMotionProtertyTypes[std::size_t(propertyIndex)], targetValue);
        return;
    }
    MotionData& motion = _targetProtertyValue[propertyIndex];
    // The source is the value at the time of the call, not at the end of the delay. Retargeting a
    // running motion replaces its entry and continues from the value reached so far, without a
    // jump.
    motion.srcValue = current->second;
    motion.targetValue = targetValue;
    motion.needTime = needTime;
    motion.motionStartTime = Now() + delayTime;
}

void ShaderMotionControl::UpdateMotion() {
    if (_targetProtertyValue.empty()) return;
    // One time reading serves the whole pass, so all motions are evaluated at the same instant.
    const float now = Now();
    // Callbacks may start or drop motions: walk a snapshot of the indices and look each one up again.
    std::vector<int> indices;
    for (const auto& [index, motion] : _targetProtertyValue) indices.push_back(index);
    _deleteMotions.clear();
    for (int index : indices) {
        const auto found = _targetProtertyValue.find(index);
        if (found == _targetProtertyValue.end()) continue;
        // This is a copy, because the callback inside Write may change or erase the map entry.
        const MotionData motion = found->second;
        if (now < motion.motionStartTime) continue;
        if (shaderMotionProtertyTypes[std::size_t(index)] != ShaderPropertyType::Float) continue;
        const float elapsed = now - motion.motionStartTime;
        // No time to move in: the motion lands on its target (a division by it would write NaN).
        const float share = motion.needTime > 0 ? std::clamp(elapsed / motion.needTime, 0.0f, 1.0f) : 1.0f;
        const float src = AsNumber(motion.srcValue), target = AsNumber(motion.targetValue);
        // Finished motions are only noted here and erased after the loop. The test uses the same
        // elapsed time as the share, so the last write is the target value.
        if (elapsed >= motion.needTime) _deleteMotions.push_back(index);
        // Linear interpolation: from 2 to 10 over 4 seconds, 1 second in, the share is 0.25 and
        // the value 2 + 0.25 * 8 = 4.
        Write(index, ShaderPropertyType::Float, Engine::Value(src + share * (target - src)));
    }
    for (int index : _deleteMotions) {
        // A callback may have started a new motion of the same index meanwhile; it stays.
        const auto found = _targetProtertyValue.find(index);
        // The end time is checked again on the entry as it is now. A motion restarted by a
        // callback with 1 second to run ends after `now`, so it fails the test and is kept.
        if (found != _targetProtertyValue.end() && now >= found->second.motionStartTime + found->second.needTime)
            _targetProtertyValue.erase(found);
    }
    _deleteMotions.clear();
}

// SkinnedMaterialList

void SkinnedMaterialList::OnCreate() { _smr = GetComponent<Engine::Renderer>(); }

void SkinnedMaterialList::ChangeSkinMaterial(int skinIndex, int listIndex) {
    Engine::Renderer* renderer = _smr.get();
    if (!renderer || listIndex < 0 || listIndex >= int(materials.size())) return;
    // The slots are edited in a local list and handed back whole, which leaves the other slots as
    // they were.
    std::vector<Engine::Material*> slots = renderer->sharedMaterials();
    if (skinIndex < 0 || skinIndex >= int(slots.size())) return;
    slots[std::size_t(skinIndex)] = materials[std::size_t(listIndex)].get();
    renderer->SetSharedMaterials(slots);
}
