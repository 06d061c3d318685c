/*
 * Scene components that act on their object when it is enabled, started or updated: one fires a
 * camera impulse, one restarts a skeleton animation and one turns its object. They look up what
 * they need on their own object and do nothing when it is missing.
 */
#include "client/scene/story/story_scene_components.h"

#include "engine/scene/time.h"
#include "engine/scene/timer.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

// A direction this short or shorter has none.
constexpr float leastLength = 1e-5f;

}  // namespace

void AutoImpulsePlayer::OnStart() {
    if (trigger == TriggerMode::OnStart) return Play();
    if (trigger != TriggerMode::OnDelay) return;
    // The timer may fire after this component is destroyed, so the closure holds a handle and
    // checks it instead of keeping a bare pointer.
    Engine::Handle<AutoImpulsePlayer> self(this);
    Engine::Timer::Delay(delay, [self] {
        if (AutoImpulsePlayer* alive = self.get()) alive->Play();
    });
}

void AutoImpulsePlayer::OnEnable() {
    if (trigger == TriggerMode::OnEnable) Play();
}

void AutoImpulsePlayer::Play() {
    Engine::ImpulseSource* source = GetComponent<Engine::ImpulseSource>();
    if (!source) return;
    if (!useCustomDirection) return source->GenerateImpulse(force);
    const float length = impulseDirection.magnitude();
    // Only the direction counts, not its length: (0, 3, 0) with a force of 2 sends (0, 2, 0). A
    // vector too short to divide by becomes zero, and so does the impulse.
    const Engine::Vector3 direction = length > leastLength ? impulseDirection / length : Engine::Vector3();
    source->GenerateImpulse(direction * force);
}

void ReplaySkeletonAnim::OnCreate() {
    // What an editor's reset does: the skeleton on the same object.
    if (!skeletonAnimation.get()) skeletonAnimation = GetComponent<Engine::SkeletonAnimation>();
}

void ReplaySkeletonAnim::OnEnable() {
    Engine::SkeletonAnimation* skeleton = skeletonAnimation.get();
    Engine::SkeletonAnimationState* state = skeleton ? skeleton->state() : nullptr;
    if (!state) return;
    state->ClearTracks();
    state->SetAnimation(0, animationName, loop);
}

void RotateWithAxis::OnEnable() { startTime = Engine::Time::time(); }

void RotateWithAxis::OnUpdate() {
    if (Engine::Time::time() < startTime + delay) return;
    // Scaled by the frame time to keep the speed independent of the frame rate: 90 degrees a
    // second over a 0.02 second frame turns 1.8 degrees.
    transform()->Rotate(axis, angle * Engine::Time::deltaTime(), Engine::Transform::Space::Self);
}

}  // namespace GameFrameWork
