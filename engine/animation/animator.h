#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose.h"
#include "engine/scene/component.h"

namespace Engine {

/// Which clock an `Animator` follows.
enum class AnimatorUpdateMode : std::int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

/// Where a layer's current or next state stands.
struct AnimatorStateInfo {
    static void Reflect(TypeBuilder<AnimatorStateInfo>& type);

    std::int32_t fullPathHash = 0;   ///< Of "Layer.State".
    std::int32_t shortNameHash = 0;  ///< Of "State".
    std::int32_t tagHash = 0;
    float normalizedTime = 0;  ///< Passes through 1, 2, ... as a looping state repeats.
    float length = 0;          ///< Seconds of one pass at speed 1.
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;

    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

/// A clip playing in a state, with its share of the layer's pose.
struct AnimatorClipInfo {
    static void Reflect(TypeBuilder<AnimatorClipInfo>& type);

    Ref<AnimationClip> clip;
    float weight = 0;
};

/// Plays an `AnimatorController` on the object's hierarchy: parameters and triggers by name or name hash, layers
/// with weights and masks, transitions with exit times and conditions, cross-fades and blend trees. Steps in the
/// frame's animation phase (or by `Update`). Clip events reach the object's components as messages.
class Animator final : public Behaviour {
public:
    static void Reflect(TypeBuilder<Animator>& type);

    static constexpr float keepTime = -std::numeric_limits<float>::infinity();

    /// Multiplies every state's pace.
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    AnimatorController* runtimeAnimatorController() const { return _controller.get(); }
    /// Replaces the controller and starts it from its default states.
    void SetRuntimeAnimatorController(AnimatorController* controller);
    /// Bound to a controller and to the hierarchy.
    bool isInitialized() const { return _bound; }
    /// Binds the controller to the hierarchy again, with parameters and states back at their defaults.
    void Rebind();

    // Parameters. Names and hashes that the controller lacks are ignored (a getter gives the type's zero).
    void SetFloat(std::int32_t hash, float value);
    void SetInteger(std::int32_t hash, std::int32_t value);
    void SetBool(std::int32_t hash, bool value);
    void SetTrigger(std::int32_t hash);
    void ResetTrigger(std::int32_t hash);
    float GetFloat(std::int32_t hash) const;
    std::int32_t GetInteger(std::int32_t hash) const;
    bool GetBool(std::int32_t hash) const;
    std::vector<AnimatorControllerParameter> parameters() const;
    int parameterCount() const { return _controller ? int(_controller->parameters.size()) : 0; }

    int layerCount() const { return int(_layers.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    int GetCurrentAnimatorClipInfoCount(int layer) const;
    bool HasState(int layer, std::int32_t hash) const;

    /// Jumps to the state (by short or full name hash) at `normalizedTime`; `keepTime` keeps the time when it is
    /// already the current state and starts from 0 otherwise. Layer -1 searches every layer. An unknown state is
    /// logged and ignored.
    void Play(std::int32_t hash, int layer = -1, float normalizedTime = keepTime);
    /// Fades to the state over `normalizedDuration` of the current state's length, starting it at `normalizedOffset`.
    void CrossFade(std::int32_t hash, float normalizedDuration, int layer = -1, float normalizedOffset = keepTime);
    /// The same with the fade and the offset in seconds.
    void CrossFadeInFixedTime(std::int32_t hash, float seconds, int layer = -1, float offsetSeconds = 0);

    /// Advances by `deltaTime` seconds (times `speed`), runs the transitions, raises clip events and poses.
    void Update(float deltaTime);
    /// Steps every live animator with the frame's times; the animation phase calls it.
    static void StepAll(float deltaTime, float unscaledDeltaTime);

    static std::int32_t StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Parameter {
        float number = 0;        // Floats.
        std::int32_t whole = 0;  // Integers, bools and triggers (0 or 1).
    };
    struct Run {
        int current = -1, next = -1;
        float time = 0, nextTime = 0;    // Normalized.
        float fade = 0, fadeLength = 0;  // Seconds.
        float weight = 0;
        std::vector<bool> mask;  // Per rig bone; empty for every bone.
        PoseRig::Accumulator sums;
        std::vector<PoseRig::Bone> pose;
    };
    using State = AnimatorController::State;
    using Transition = AnimatorController::Transition;

    void Bind();
    const State* StateOf(int layer, int index) const;
    /// Seconds of one pass of a state, with the blend tree's weights as they stand.
    float Length(const State& state) const;
    float Pace(const State& state) const;
    /// The tree's child weights into `_weights`.
    void TreeWeights(const AnimatorController::BlendTree& tree) const;
    bool Holds(const Transition& transition, const Run& run, float before) const;
    void Start(Run& run, const Transition& transition);
    void StartFade(int layer, int state, float seconds, float offset);
    void Accumulate(const State& state, float normalizedTime, float weight, Run& run, const std::vector<bool>& mask);
    std::vector<AnimatorClipInfo> ClipInfo(int layer, int state) const;
    bool RaiseEvents(const State& state, float from, float to, float weight);
    int FindState(std::int32_t hash, int& layer) const;
    int ParameterOf(std::int32_t hash) const;
    void Evaluate();

    Ref<AnimatorController> _controller;
    bool _bound = false;
    std::vector<Parameter> _parameters;
    std::vector<Run> _layers;
    PoseRig _rig;
    PoseRig::Accumulator _drove;
    std::vector<PoseRig::Bone> _pose;
    mutable std::vector<float> _weights;  // Scratch of the blend tree weights.
};

}  // namespace Engine
