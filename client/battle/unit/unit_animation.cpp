/*
 * Turns animation numbers into animator triggers for controller-driven units, and into pause and
 * pace changes for particle-built ones. A request is first judged against the last basic animation
 * accepted, then looked up by name and fired as the hash of that name. The remembered state, not
 * the animator, decides what gets through, so the two stay in step only while triggers go through
 * these methods.
 */
#include "client/battle/unit/unit_animation.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Vardun {

namespace {
// Indexed by the enum's number, so the order must match it: Idle is 7 and sits at index 7. Slot 0
// is empty because the members start at 1.
constexpr std::array<std::string_view, 20> names{
    "",     "Attack",       "Change",       "Dead1",        "Dead2",       "Hurt1",       "Hurt2",
    "Idle", "Run",          "Skill1",       "Skill2",       "Skill3",      "Victory",     "Walk",
    "Born", "HurtStartFly", "HurtFlyLoop1", "HurtFlyLoop2", "HurtFlyDead", "HurtFlyStand"};
}  // namespace

std::string_view AnimateName(EAnimate animate) {
    // A negative number turns into a huge unsigned one, so the single bounds check below rejects
    // it too.
    const auto index = static_cast<std::size_t>(animate);
    return index < names.size() ? names[index] : std::string_view();
}

AnimatePlayer::AnimatePlayer(Engine::Animator& animator) : animator(&animator) {}

bool AnimatePlayer::IsBasic(EAnimate animate) {
    switch (animate) {
        case EAnimate::Idle:
        case EAnimate::Walk:
        case EAnimate::Run:
        case EAnimate::Dead1:
        case EAnimate::Dead2:
        case EAnimate::Victory:
            return true;
        default:
            return false;
    }
}

void AnimatePlayer::PlayAnimate(EAnimate animate) {
    if (IsBasic(animate)) {
        const EAnimate current = currentBasicAnimate;
        // Asking again for the current basic animation fires no second trigger.
        if (current == EAnimate::Dead1 || current == EAnimate::Dead2 || current == EAnimate::Victory ||
            current == animate)
            return;
        // Recorded even when the animator is gone, so the logical state still advances.
        currentBasicAnimate = animate;
    } else if (currentBasicAnimate != EAnimate::Idle) {
        // One-shots leave currentBasicAnimate alone, so from idle one may follow another at once.
        return;
    }
    const std::string_view name = AnimateName(animate);
    if (Engine::Animator* target = animator.get(); target && !name.empty())
        target->SetTrigger(Engine::Animator::StringToHash(name));
}

void AnimatePlayer::ForceIdle() {
    // Bypasses the checks of PlayAnimate and fires even when the unit is already idle.
    if (Engine::Animator* target = animator.get()) target->SetTrigger(Engine::Animator::StringToHash("Idle"));
    currentBasicAnimate = EAnimate::Idle;
}

void AnimatePlayer::Pause() {
    pause = true;
    if (Engine::Animator* target = animator.get()) target->speed = 0;
}

void AnimatePlayer::Resume() {
    pause = false;
    if (Engine::Animator* target = animator.get()) target->speed = timeScale;
}

void AnimatePlayer::ChangeTimeScale(float scale) {
    timeScale = scale;
    if (Engine::Animator* target = animator.get(); target && !pause) target->speed = timeScale;
}

AnimateParticle::AnimateParticle(Engine::SceneObject& object) {
    for (Engine::ParticleSystem* system : object.GetComponentsInChildren<Engine::ParticleSystem>(false))
        particleSystems.emplace_back(system);
}

void AnimateParticle::Pause() {
    for (const auto& system : particleSystems)
        if (Engine::ParticleSystem* each = system.get()) each->Pause(false);
}

void AnimateParticle::Resume() {
    for (const auto& system : particleSystems)
        if (Engine::ParticleSystem* each = system.get()) {
            // Replaces the system's own simulation speed, with 1 if no scale was ever set.
            each->main().simulationSpeed = timeScale;
            each->Play(false);
        }
}

void AnimateParticle::ChangeTimeScale(float scale) {
    timeScale = scale;
    for (const auto& system : particleSystems)
        if (Engine::ParticleSystem* each = system.get()) each->main().simulationSpeed = timeScale;
}

}  // namespace Vardun
