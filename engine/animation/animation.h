#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/pose.h"
#include "engine/scene/component.h"

namespace Engine {

/// How `Animation::Play` treats the other states.
enum class PlayMode : std::int32_t { StopSameLayer = 0, StopAll = 4 };
/// When a queued clip starts: once the others have finished, or at once.
enum class QueueMode : std::int32_t { CompleteOthers = 0, PlayNow = 2 };

/// The playback of one clip in an `Animation`.
class AnimationState final : public Object {
public:
    static void Reflect(TypeBuilder<AnimationState>& type);

    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;   ///< Times the clip's own pace; negative plays backwards.
    float weight = 0;  ///< Share in the blended pose.
    int layer = 0;
    /// Default takes the clip's mode, and the component's when the clip's is also Default.
    WrapMode wrapMode = WrapMode::Default;

    /// Seconds played; past the length for looping modes.
    float time() const { return _time; }
    void SetTime(float time);
    float length() const { return clip ? clip->length() : 0; }
    float normalizedTime() const;
    void SetNormalizedTime(float time);
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

private:
    friend class Animation;
    float _time = 0;
    bool _enabled = false;
    bool _fresh = false;  // Started since the last step: an event at its start time is still due.
    float _fadeTarget = 0;
    float _fadeSpeed = 0;  // Weight per second towards the target; 0 when not fading.
    bool _stopAtZero = false;
};

/// Legacy clip playback: named states in the order their clips were added, each with its time, speed, weight and
/// wrap mode; play, cross-fade, blend, queue, stop and sample. Events of the clips reach the components of the
/// object as messages (see `AnimationEvent`). Steps in the frame's animation phase with the scaled time.
class Animation final : public Behaviour {
public:
    static void Reflect(TypeBuilder<Animation>& type);

    Animation();

    /// The clip that `Play()` plays, and that plays on enable when `playAutomatically` is set.
    Ref<AnimationClip> clip;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    /// Adds a state named `name` (the clip's name when empty) for `clip`, replacing one of that name.
    void AddClip(AnimationClip* clip, std::string_view name = {});
    void RemoveClip(std::string_view name);
    AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return int(_states.size()); }
    /// The state of that name, or null.
    AnimationState* State(std::string_view name) const;
    AnimationState* StateAt(int index) const;
    const std::vector<Ref<AnimationState>>& states() const { return _states; }

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    /// Plays the default clip, or the named one, at full weight, stopping others as `mode` says. A state that
    /// already plays goes on from its time. False when there is no such clip.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    /// Fades the named state in over `fadeLength` seconds and the others of its layer out.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    /// Fades the named state towards `targetWeight`, leaving the others.
    void Blend(std::string_view name, float targetWeight = 1, float fadeLength = 0.3f);
    /// Plays the named state once the states now playing have finished (or at once).
    void PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                    PlayMode mode = PlayMode::StopSameLayer);
    void CrossFadeQueued(std::string_view name, float fadeLength = 0.3f, QueueMode queue = QueueMode::CompleteOthers,
                         PlayMode mode = PlayMode::StopSameLayer);
    /// Stops every state (or the named one) and rewinds it.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    /// Poses the object as the states stand now, without advancing them.
    void Sample();

    /// Advances the playing states by `deltaTime` seconds, raises their events and poses the object.
    void Step(float deltaTime);
    /// Steps every live component; the animation phase calls it.
    static void StepAll(float deltaTime);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterLoad() override;

private:
    struct Queued {
        Ref<AnimationState> state;
        float fade;
        PlayMode mode;
    };
    AnimationState& Require(std::string_view name) const;
    WrapMode ModeOf(const AnimationState& state) const;
    float SampleTime(const AnimationState& state) const;
    void StopOthers(const AnimationState& keep, PlayMode mode);
    void StartQueued();
    /// Raises the events between two times of a state; false when that destroyed or disabled this component.
    bool RaiseEvents(AnimationState& state, float from, float to, bool inclusiveStart);
    void ApplyPose();
    void BuildStates();

    std::vector<Ref<AnimationClip>> _clips;  // Saved with templates; states are made from them.
    std::vector<Ref<AnimationState>> _states;
    std::vector<Queued> _queue;
    PoseRig _rig;
    PoseRig::Accumulator _sums;
    std::vector<PoseRig::Bone> _pose;
    bool _rigBound = false;
};

}  // namespace Engine
