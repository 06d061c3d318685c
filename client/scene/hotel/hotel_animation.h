#pragma once

#include <cstdint>

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace Engine {
class Animator;
class AnimationCurve;
}  // namespace Engine

namespace GameFrameWork {

/// Plays the hotel characters' animator states by name hash and resumes the last one when re-enabled.
class HotelAminator final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HotelAminator>& type);

    Engine::Handle<Engine::Animator> animator;  ///< The animator of its object, taken when it is made.

    /// Cross-fades to the state whose short name hashes to `hash`; `time` is the fade as a share of the state's length.
    void Play(std::int32_t hash, float time);
    /// The state `nameHash` of layer 0 has played through once and no transition runs.
    bool CurrentAnimationIsFinish(std::int32_t nameHash) const;

private:
    void OnCreate() override;
    void OnEnable() override;

    std::int32_t stateHashName = 0;  // 0: nothing played yet.
};

/// A curve authored on the asset, for scripts to read.
class HotelAnimationCurve final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<HotelAnimationCurve>& type);

    Engine::Ref<Engine::AnimationCurve> curve;

    /// 0 without a curve.
    float Evaluate(float t) const;
};

}  // namespace GameFrameWork
