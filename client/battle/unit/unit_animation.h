#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/object.h"

namespace Engine {
class Animator;
class ParticleSystem;
class SceneObject;
}  // namespace Engine

namespace Vardun {

/// The animations of a unit. A controller-animated unit has one trigger named after each member.
enum class EAnimate : std::int32_t {
    Attack = 1,
    Change = 2,
    Dead1 = 3,
    Dead2 = 4,
    Hurt1 = 5,
    Hurt2 = 6,
    Idle = 7,
    Run = 8,
    Skill1 = 9,
    Skill2 = 10,
    Skill3 = 11,
    Victory = 12,
    Walk = 13,
    Born = 14,
    HurtStartFly = 15,
    HurtFlyLoop1 = 16,
    HurtFlyLoop2 = 17,
    HurtFlyDead = 18,
    HurtFlyStand = 19,
};

/// The member's name, which is also its trigger's name; empty for a number that is no member.
std::string_view AnimateName(EAnimate animate);

/// The one way a unit is animated, whatever drives it.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void PlayAnimate(EAnimate animate) = 0;
    virtual void ForceIdle() = 0;
    virtual EAnimate CurrentBasicAnimate() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void ChangeTimeScale(float timeScale) = 0;
};

/// Plays a unit through the triggers of its animation controller. Basic animations (idle, walk, run, the deaths and
/// victory) are states the unit stays in; the others play once, and only from idle. Once dead or victorious the
/// unit takes no basic animation but through `ForceIdle`.
class AnimatePlayer final : public IAnimatable {
public:
    explicit AnimatePlayer(Engine::Animator& animator);

    static bool IsBasic(EAnimate animate);

    void PlayAnimate(EAnimate animate) override;
    void ForceIdle() override;
    EAnimate CurrentBasicAnimate() const override { return currentBasicAnimate; }
    /// The controller's speed goes to 0 until `Resume`, which restores the time scale.
    void Pause() override;
    void Resume() override;
    /// Applied at once unless paused.
    void ChangeTimeScale(float timeScale) override;

    float timeScale = 1;
    bool pause = false;
    Engine::Handle<Engine::Animator> animator;
    EAnimate currentBasicAnimate = EAnimate::Idle;
};

/// Animates a unit made of particle systems: they only pause, resume and change pace; it is always idle.
class AnimateParticle final : public IAnimatable {
public:
    /// Takes every particle system on the object and its active descendants.
    explicit AnimateParticle(Engine::SceneObject& object);

    void PlayAnimate(EAnimate) override {}
    void ForceIdle() override {}
    EAnimate CurrentBasicAnimate() const override { return EAnimate::Idle; }
    void Pause() override;
    void Resume() override;
    /// Applied at once, paused or not.
    void ChangeTimeScale(float timeScale) override;

    float timeScale = 1;
    std::vector<Engine::Handle<Engine::ParticleSystem>> particleSystems;
};

}  // namespace Vardun
