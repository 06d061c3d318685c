#pragma once

#include <cstdint>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/graphics/material.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweener.h"

namespace GameFrameWork {

/// The script API's helpers on tweens, material values, particle speeds and animators. Ease numbers are the tween
/// library's `Ease` values.
struct ScriptEffects {
    // ---- Tweens.
    /// Kills the tween, completing it first when `complete`.
    static void StopTween(Engine::Tween& tween, bool complete) { tween.Kill(complete); }
    static void SetTweenEase(Engine::Tween& tween, Engine::Ease ease) { tween.SetEase(ease); }
    /// On completion `callback` gets `parameter`.
    static void SetTweenOnComplete(Engine::Tween& tween, const Engine::Delegate<void(Engine::Value)>& callback,
                                   const Engine::Value& parameter);
    /// `callback` runs on every update of the tween.
    static void TweenOnUpdate(Engine::Tween& tween, const Engine::Delegate<void()>& callback);
    /// A move of the world position, without snapping.
    static Engine::Ref<Engine::Tweener> TweenMove(Engine::Transform& t, float x, float y, float z, float duration);
    static void TweenChangeVector3EndValue(Engine::Tweener& tween, float x, float y, float z, float duration,
                                           bool snapStartValue);
    /// While `target` lives the tween's end follows its world position, on every update.
    static void TweenUpdateFollowTarget(Engine::Tweener& tween, Engine::Transform& target, bool snapStartValue);
    static Engine::Ref<Engine::Tweener> MatTweenColor(Engine::Material& material, std::int32_t property, float duration,
                                                      float r, float g, float b, float a);
    /// The colour as bytes 0..255.
    static Engine::Ref<Engine::Tweener> MatTweenColor32(Engine::Material& material, std::int32_t property,
                                                        float duration, std::int32_t r, std::int32_t g, std::int32_t b,
                                                        std::int32_t a);

    // ---- Materials and particles.
    static void MatSetColor(Engine::Material& material, std::int32_t property, float r, float g, float b, float a) {
        material.SetColor(property, Engine::Color{r, g, b, a});
    }
    static void MatSetVector(Engine::Material& material, std::int32_t property, float x, float y, float z, float w) {
        material.SetVector(property, Engine::Vector4{x, y, z, w});
    }
    static void MatSetColor32(Engine::Material& material, std::int32_t property, std::int32_t r, std::int32_t g,
                              std::int32_t b, std::int32_t a);
    static void ChangeMatTextureOffsetX(Engine::Material& material, float x);
    static void ChangeMatTextureOffsetY(Engine::Material& material, float y);
    static void ChangeMatTextureOffset(Engine::Material& material, float x, float y) {
        material.SetMainTextureOffset({x, y});
    }
    static void SetParticeSystemSpeed(Engine::ParticleSystem& system, float speed) {
        system.main().simulationSpeed = speed;
    }

    // ---- Animators.
    /// Plays the layer's current state again from `normalizedTime`; nothing for none.
    static void ReplayCurrentAnim(Engine::Animator* animator, std::int32_t layer, float normalizedTime);
    /// Seconds of the controller's first clip named so, ignoring case; -1 when there is none.
    static float GetAnimDuration(const Engine::Animator* animator, std::string_view clipName);
    /// That clip's length over `duration`, else 1.
    static float GetAnimSpeedBaseOnDuration(const Engine::Animator* animator, std::string_view clipName,
                                            float duration);
    /// Cross-fades to the state over `time`, a share of the state's length.
    static void PlayAnimation(Engine::Animator& animator, std::int32_t stateHash, float time) {
        animator.CrossFade(stateHash, time);
    }
    /// Layer 0 is in that state, past its end and not in a transition.
    static bool CurrentAnimationIsFinish(const Engine::Animator& animator, std::int32_t stateHash);
};

}  // namespace GameFrameWork
