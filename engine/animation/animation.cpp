/*
 * Plays named clips on an object's transforms and blends them by weight. Play, CrossFade, Blend
 * and the queue only set up the states; StepAll then steps the enabled components, and each Step
 * moves fades and times on, raises the events passed and writes the mixed pose. A state's time
 * runs on unwrapped, and SampleTime maps it into the clip when the pose is taken. Event handlers
 * run in the middle of a step and may change states and clips, so the stepping code holds
 * references and copies.
 */
#include "engine/animation/animation.h"

#include <cmath>

#include "engine/animation/animation_event_sender.h"
#include "engine/animation/live_list.h"
#include "engine/base/error.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

// Holds the enabled components: OnEnable adds, OnDisable removes, StepAll visits.
LiveList<Animation>& Live() {
    static LiveList<Animation> list;
    return list;
}

constexpr int maxPasses = 1000;  // Of a looping clip in one step whose events are raised: a huge speed raises no more.

// Runs forward, then back: with length 2, time 3 gives 4 - 3 = 1. Needs a time of 0 or more and a
// length above 0.
float PingPong(float time, float length) {
    const float cycle = std::fmod(time, length * 2);
    return cycle <= length ? cycle : length * 2 - cycle;
}

}  // namespace

void AnimationState::SetTime(float time) {
    if (!std::isfinite(time)) throw Error("an animation state's time must be a number, not {}", time);
    _time = time;
    // Makes the next step include an event that lies exactly on this time.
    _fresh = true;
}

// Not wrapped: time 3 in a looping clip of length 2 gives 1.5. A clip without length gives 0.
float AnimationState::normalizedTime() const {
    const float l = length();
    return l > 0 ? _time / l : 0;
}

void AnimationState::SetNormalizedTime(float time) { SetTime(time * length()); }

void AnimationState::SetEnabled(bool enabled) {
    // Only a change from off to on counts as a fresh start, so enabling a running state does not
    // raise its current event again.
    if (enabled && !_enabled) _fresh = true;
    _enabled = enabled;
}

Animation::Animation() = default;

void Animation::OnCreate() { BuildStates(); }

void Animation::OnAfterLoad() { BuildStates(); }

// May run more than once: a name that already has a state is passed over. Of two clips with one
// name, only the first gets a state.
void Animation::BuildStates() {
    if (clip && std::find(_clips.begin(), _clips.end(), clip) == _clips.end()) _clips.insert(_clips.begin(), clip);
    for (const Ref<AnimationClip>& each : _clips) {
        if (each && !State(each->name)) {
            auto state = MakeRef<AnimationState>();
            state->name = each->name;
            state->clip = each;
            state->wrapMode = each->wrapMode;
            _states.push_back(state);
        }
    }
}

void Animation::OnEnable() {
    Live().Add(this);
    // The rig is bound once and kept while the component is disabled.
    if (!_rigBound) {
        _rig.Reset(transform());
        _rigBound = true;
    }
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() { Live().Remove(this); }

// A clip may be added under several names: it is stored once, with one state per name. If the name
// is taken, its state switches to the new clip but keeps its time, weight and fade. An empty name
// stands for the clip's own.
void Animation::AddClip(AnimationClip* added, std::string_view name) {
    if (!added) throw Error("AddClip needs a clip");
    const std::string stateName(name.empty() ? std::string_view(added->name) : name);
    if (std::find(_clips.begin(), _clips.end(), Ref<AnimationClip>(added)) == _clips.end()) _clips.emplace_back(added);
    if (AnimationState* existing = State(stateName)) {
        existing->clip = added;
        existing->wrapMode = added->wrapMode;
        return;
    }
    auto state = MakeRef<AnimationState>();
    state->name = stateName;
    state->clip = added;
    state->wrapMode = added->wrapMode;
    _states.push_back(state);
}

void Animation::RemoveClip(std::string_view name) {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i]->name != name) continue;
        // Keeps the state alive after the erase, for the queue and clip checks below.
        const Ref<AnimationState> removed = _states[i];
        _states.erase(_states.begin() + std::ptrdiff_t(i));
        std::erase_if(_queue, [&](const Queued& q) { return q.state == removed; });
        // The clip itself goes only when no remaining state, under another name, still uses it.
        bool used = false;
        for (const Ref<AnimationState>& state : _states) used = used || state->clip == removed->clip;
        if (!used) std::erase(_clips, removed->clip);
        return;
    }
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    AnimationState* state = State(name);
    return state ? state->clip.get() : nullptr;
}

AnimationState* Animation::State(std::string_view name) const {
    for (const Ref<AnimationState>& state : _states)
        if (state->name == name) return state.get();
    return nullptr;
}

AnimationState* Animation::StateAt(int index) const {
    return index >= 0 && index < int(_states.size()) ? _states[std::size_t(index)].get() : nullptr;
}

// For calls where an unknown name is an error; Play answers false instead.
AnimationState& Animation::Require(std::string_view name) const {
    AnimationState* state = State(name);
    if (!state) throw Error("the animation of {} has no clip '{}'", object() ? object()->name() : "?", name);
    return *state;
}

// Weight plays no part. A ClampForever state stays enabled on its last frame, so it counts as
// playing and holds back the queue until it is stopped or faded out.
bool Animation::isPlaying() const {
    for (const Ref<AnimationState>& state : _states)
        if (state->_enabled) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* state = State(name);
    return state && state->_enabled;
}

// The state's own mode wins, then the clip's, then the component's. If all are Default, stepping
// and sampling treat the clip as one that plays once.
WrapMode Animation::ModeOf(const AnimationState& state) const {
    if (state.wrapMode != WrapMode::Default) return state.wrapMode;
    if (state.clip && state.clip->wrapMode != WrapMode::Default) return state.clip->wrapMode;
    return wrapMode;
}

// Cuts the others off at once, without a fade; either everything else, or just what shares the
// layer.
void Animation::StopOthers(const AnimationState& keep, PlayMode mode) {
    for (const Ref<AnimationState>& state : _states) {
        if (state.get() == &keep) continue;
        if (mode == PlayMode::StopAll || state->layer == keep.layer) {
            state->_enabled = false;
            state->_time = 0;
            state->weight = 0;
            state->_fadeSpeed = 0;
        }
    }
}

bool Animation::Play(PlayMode mode) {
    if (!clip) return false;
    // The clip may have been assigned after the states were built.
    if (!State(clip->name)) AddClip(clip.get());
    return Play(clip->name, mode);
}

// Does not rewind: a running state goes on from its current time, at full weight.
bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* state = State(name);
    if (!state) return false;
    StopOthers(*state, mode);
    state->SetEnabled(true);
    state->weight = 1;
    state->_fadeSpeed = 0;
    state->_stopAtZero = false;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    // Comes first, so that an unknown name throws even when there is no fade.
    AnimationState& target = Require(name);
    if (fadeLength <= 0) {
        Play(name, mode);
        return;
    }
    for (const Ref<AnimationState>& state : _states) {
        if (state.get() == &target) continue;
        if (!(mode == PlayMode::StopAll || state->layer == target.layer) || !state->_enabled) continue;
        state->_fadeTarget = 0;
        // Scaled by the current weight, so that each state reaches 0 after fadeLength: 0.5 over 2
        // seconds falls by 0.25 a second. The minimum keeps the speed above 0, which would mean no
        // fade, so that a state of weight 0 is also stopped.
        state->_fadeSpeed = std::max(state->weight, 1e-3f) / fadeLength;
        state->_stopAtZero = true;
    }
    target.SetEnabled(true);
    target._fadeTarget = 1;
    // The rate of a full 0 to 1 rise, from whatever weight the state has: starting at 0.5 takes
    // half of fadeLength.
    target._fadeSpeed = 1 / fadeLength;
    // Cancels the stop that an earlier fade-out had planned.
    target._stopAtZero = false;
}

// Leaves other states alone, and a state blended to 0 stays enabled. From 0.2 to 0.8 over 3
// seconds the weight moves by 0.2 a second.
void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState& target = Require(name);
    target.SetEnabled(true);
    target._stopAtZero = false;
    if (fadeLength <= 0) {
        target.weight = targetWeight;
        target._fadeSpeed = 0;
        return;
    }
    target._fadeTarget = targetWeight;
    target._fadeSpeed = std::max(std::abs(targetWeight - target.weight), 1e-3f) / fadeLength;
}

void Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    CrossFadeQueued(name, 0, queue, mode);
}

// Starts at once when nothing is playing; otherwise it waits its turn, first in, first out.
void Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode) {
    AnimationState& state = Require(name);
    if (queue == QueueMode::PlayNow || !isPlaying()) {
        CrossFade(name, fadeLength, mode);
        return;
    }
    _queue.push_back({Ref<AnimationState>(&state), fadeLength, mode});
}

void Animation::StartQueued() {
    if (_queue.empty() || isPlaying()) return;
    // Copied before the erase, which would leave a reference dangling. RemoveClip purges its
    // state's entries, so CrossFade can still find the name.
    const Queued next = _queue.front();
    _queue.erase(_queue.begin());
    next.state->_time = 0;
    CrossFade(next.state->name, next.fade, next.mode);
}

// Also drops the queue, which stopping by name does not. Weights and the current pose stay as they
// are.
void Animation::Stop() {
    _queue.clear();
    for (const Ref<AnimationState>& state : _states) {
        state->_enabled = false;
        state->_time = 0;
        state->_fadeSpeed = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = State(name)) {
        state->_enabled = false;
        state->_time = 0;
        state->_fadeSpeed = 0;
    }
}

// SetTime marks each state fresh, so events at time 0 are raised again.
void Animation::Rewind() {
    for (const Ref<AnimationState>& state : _states) state->SetTime(0);
}

void Animation::Rewind(std::string_view name) { Require(name).SetTime(0); }

float Animation::SampleTime(const AnimationState& state) const {
    const float length = state.length();
    if (length <= 0) return 0;
    switch (ModeOf(state)) {
        case WrapMode::Loop: {
            const float t = std::fmod(state._time, length);
            // fmod keeps the sign: with length 2, time -0.5 becomes 1.5.
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong:
            return PingPong(std::abs(state._time), length);
        default:
            return std::clamp(state._time, 0.0f, length);
    }
}

// Raises the events between two unwrapped times. Returns false as soon as SendAnimationEvent does,
// and the caller must then stop. States without weight raise nothing.
bool Animation::RaiseEvents(AnimationState& state, float from, float to, bool inclusiveStart) {
    const AnimationClip* clip = state.clip.get();
    if (!clip || clip->events().empty() || state.weight <= 0) return true;
    // A handler may remove or replace the clip during the loop.
    const Ref<AnimationClip> hold(state.clip);
    const float length = clip->length();
    const bool wraps = ModeOf(state) == WrapMode::Loop && length > 0;
    const bool forward = to >= from;
    // Walk each pass through the clip between the two times; looping clips may pass several in a long step.
    float begin = from, end = to;
    double offset = 0;
    if (wraps) {
        // Takes off the whole passes already played, in double to keep precision. With length 2,
        // going from 3.5 to 4.5 becomes 1.5 to 2.5, which spans two passes, and an event at 0.25
        // is met at 2.25 in the second.
        offset = std::floor(double(std::min(from, to)) / length) * length;
        begin = float(from - offset), end = float(to - offset);
    }
    // Limited before the cast, since a float too large for an int has no defined conversion.
    const int passes = wraps ? int(std::min(std::floor(std::max(begin, end) / length), float(maxPasses))) + 1 : 1;
    const std::vector<AnimationEvent> events = clip->events();  // A handler may give the clip new events.
    const std::size_t count = events.size();
    for (int pass = 0; pass < passes; ++pass) {
        const float base = float(pass) * length;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = forward ? k : count - 1 - k;
            const AnimationEvent event = events[i];
            const float at = event.time + base;
            // The start is left out and the end counted, so an event at 0.5 belongs to the step
            // that reaches 0.5, not to the one that leaves it. A fresh state counts its start too.
            const bool crossed = forward ? (inclusiveStart ? at >= begin : at > begin) && at <= end
                                         : (inclusiveStart ? at <= begin : at < begin) && at >= end;
            if (!crossed) continue;
            if (!SendAnimationEvent(*this, event)) return false;
        }
        inclusiveStart = false;
    }
    return true;
}

void Animation::Step(float deltaTime) {
    // A handler may release this component during the step.
    const Ref<Animation> hold(this);
    // By index, with a reference to the state, because a handler may add or remove states.
    for (std::size_t i = 0; i < _states.size(); ++i) {
        const Ref<AnimationState> state = _states[i];
        if (!state->_enabled) continue;
        if (state->_fadeSpeed != 0) {
            const float step = state->_fadeSpeed * deltaTime;
            // Within one step of the target the weight snaps to it, so it cannot overshoot: at
            // speed 2 and 0.1 seconds a step is 0.2, and 0.9 lands on 1.
            if (std::abs(state->_fadeTarget - state->weight) <= step) {
                state->weight = state->_fadeTarget;
                state->_fadeSpeed = 0;
                if (state->_stopAtZero && state->weight <= 0) {
                    state->_enabled = false;
                    state->_time = 0;
                    continue;
                }
            } else {
                state->weight += state->weight < state->_fadeTarget ? step : -step;
            }
        }
        const float length = state->length();
        const float before = state->_time;
        float after = before + deltaTime * state->speed;
        if (!std::isfinite(after)) after = before;  // A speed that is no number, or an overflow, holds the state.
        const WrapMode mode = ModeOf(*state);
        // Default falls in here too; ClampForever is clamped below but never ends.
        const bool once = mode != WrapMode::Loop && mode != WrapMode::PingPong && mode != WrapMode::ClampForever;
        bool ended = false;
        if (mode == WrapMode::ClampForever || once) {
            // A clip that plays once stops on its last frame (or its first, backwards), never wrapping back.
            if (after >= length && state->speed > 0) after = length, ended = once;
            if (after <= 0 && state->speed < 0) after = 0, ended = once;
            // A clip without length would otherwise end in its first step; it stays enabled
            // instead.
            if (state->speed == 0 || length <= 0) ended = false;
        }
        const bool fresh = state->_fresh;
        // Cleared, and the new time stored, before the events go out, so that a SetTime made by a
        // handler is not overwritten by these lines.
        state->_fresh = false;
        state->_time = after;
        if (!RaiseEvents(*state, before, after, fresh)) return;
        if (ended) {
            // Posed while still enabled: once disabled, the state no longer adds to a pose, and
            // its last frame would be missed.
            ApplyPose();
            state->_enabled = false;
            state->_time = 0;
        }
    }
    ApplyPose();
    // Comes last, so that a clip ending in this step lets the next one start; that one first
    // advances in the following step.
    StartQueued();
}

// Shows the states as they are, without moving time or raising events.
void Animation::Sample() { ApplyPose(); }

void Animation::ApplyPose() {
    if (!object()) return;
    // Sample may come before the first OnEnable.
    if (!_rigBound) {
        _rig.Reset(transform());
        _rigBound = true;
    }
    float total = 0;
    for (const Ref<AnimationState>& state : _states)
        if (state->_enabled && state->clip) total += std::max(state->weight, 0.0f);
    // With no weight at all, the transforms keep their last pose.
    if (total <= 0) return;
    // Weights are scaled down but not up: 1 and 1 become 0.5 each, while a lone 0.3 stays 0.3.
    const float scale = total > 1 ? 1 / total : 1;
    // Disabled states are bound as well, and all before the sums are sized by the rig's bone
    // count.
    for (const Ref<AnimationState>& state : _states)
        if (state->clip) _rig.Bind(*state->clip);
    _sums.Reset(_rig.boneCount());
    for (const Ref<AnimationState>& state : _states) {
        if (!state->_enabled || !state->clip || state->weight <= 0) continue;
        _rig.Accumulate(*state->clip, SampleTime(*state), state->weight * scale, _sums);
    }
    _rig.Resolve(_sums, _pose);
    _rig.Apply(_pose, _sums);
}

void Animation::StepAll(float deltaTime) {
    Live().Each([deltaTime](Animation& animation) { animation.Step(deltaTime); });
}

}  // namespace Engine
