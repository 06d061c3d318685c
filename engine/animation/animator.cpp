/*
 * Runs a controller's state machine on one hierarchy. Bind first builds the live parameter values
 * and one run per layer; Update then moves the runs, raises clip events, ends fades or starts
 * transitions, and Evaluate blends the layers and poses the bones. State times are normalized, 1
 * being one pass, while fades count seconds. Play and the cross-fades change the same runs from
 * outside. `_weights` is scratch shared by the blend tree code: TreeWeights overwrites it, so it
 * must be called for a tree just before its weights are read.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/animation/animation_event_sender.h"
#include "engine/animation/live_list.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

using Kind = AnimatorControllerParameterType;

// Holds the animators between OnEnable and OnDisable, the ones StepAll advances. As a local static
// it is built on first use, whatever the order of start-up.
LiveList<Animator>& Live() {
    static LiveList<Animator> list;
    return list;
}

const std::vector<bool> everyBone;  // The empty mask.

// Length returns at least this many seconds, because Update and CrossFadeInFixedTime divide by its
// result.
constexpr float minimumLength = 1e-3f;
constexpr float maxPasses = 1000;  // Of a looping state in one step whose events are raised.
constexpr float maxTime = 1e6f;    // Normalized: beyond it a float no longer tells frames apart, so time holds.  //
                                   // Seconds: what a state without a clip lasts, so that time still passes.

float Wrapped(float normalized, bool loop) {
    // A state that plays once holds its first or last pose outside 0 to 1. A looping one keeps the
    // fraction: 2.25 gives 0.25, and -0.25 gives 0.75, so backward play wraps too.
    if (!loop) return std::clamp(normalized, 0.0f, 1.0f);
    const float f = normalized - std::floor(normalized);
    return f;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const std::int32_t hash = AnimatorStringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return AnimatorStringToHash(tag) == tagHash; }

// While the component is not live, binding waits for OnEnable or for the first Play, cross-fade or
// Update.
void Animator::SetRuntimeAnimatorController(AnimatorController* controller) {
    _controller = controller;
    _bound = false;
    if (live()) Bind();
}

void Animator::Rebind() {
    _bound = false;
    Bind();
}

// Binds only when needed, so disabling and enabling again keeps the current states, times and
// parameter values. Rebind is the way to put these back to their defaults.
void Animator::OnEnable() {
    Live().Add(this);
    if (!_bound) Bind();
}

void Animator::OnDisable() { Live().Remove(this); }

// Rebuilds everything that depends on the controller or the hierarchy. Without a controller or an
// object it leaves the animator unbound, with no layers and no parameters. The clips are bound to
// the rig before the layers are made, because masks and pose buffers are sized by the rig's bone
// count.
void Animator::Bind() {
    _layers.clear();
    _parameters.clear();
    if (!_controller || !object()) return;
    _rig.Reset(transform());
    for (const Ref<AnimationClip>& clip : _controller->animationClips()) _rig.Bind(*clip);
    for (const AnimatorControllerParameter& p : _controller->parameters) {
        Parameter value;
        value.number = p.defaultFloat;
        // Floats live in `number`, the other types in `whole`, where a bool is 0 or 1. A trigger
        // starts unset whatever its defaults say.
        value.whole = p.type == Kind::Int ? p.defaultInt : p.type == Kind::Trigger ? 0 : p.defaultBool;
        _parameters.push_back(value);
    }
    for (const AnimatorController::Layer& layer : _controller->layers) {
        Run run;
        // -1 stands for no state: StateOf then returns null, and Update and Evaluate pass the
        // layer over.
        run.current = layer.states.empty() ? -1 : layer.defaultState;
        run.weight = layer.defaultWeight;
        if (!layer.mask.empty()) {
            std::vector<int> allowed;
            for (const std::string& path : layer.mask) allowed.push_back(_rig.BoneOf(path));
            // Paths without a bone are skipped below. If none of them match, the mask is still as
            // long as the rig and all false, so it lets no bone through, unlike an empty mask,
            // which sets no limit.
            run.mask.assign(_rig.boneCount(), false);
            for (int bone : allowed)
                if (bone >= 0) run.mask[std::size_t(bone)] = true;
        }
        run.sums.Reset(_rig.boneCount());
        run.pose.resize(_rig.boneCount());
        _layers.push_back(std::move(run));
    }
    _drove.Reset(_rig.boneCount());
    _pose.resize(_rig.boneCount());
    _weights.reserve(16);
    _bound = true;
}

// Answers -1 until Bind has filled `_parameters`, so before that a set is dropped and a get gives
// 0 or false.
int Animator::ParameterOf(std::int32_t hash) const {
    return _controller && _bound ? _controller->ParameterIndex(hash) : -1;
}

// Here and in the setters below, a hash that is unknown or belongs to a parameter of another type
// is ignored without a message. A trigger is therefore not reached through SetBool.
void Animator::SetFloat(std::int32_t hash, float value) {
    const int i = ParameterOf(hash);
    if (i >= 0 && _controller->parameters[i].type == Kind::Float) _parameters[i].number = value;
}

void Animator::SetInteger(std::int32_t hash, std::int32_t value) {
    const int i = ParameterOf(hash);
    if (i >= 0 && _controller->parameters[i].type == Kind::Int) _parameters[i].whole = value;
}

void Animator::SetBool(std::int32_t hash, bool value) {
    const int i = ParameterOf(hash);
    if (i >= 0 && _controller->parameters[i].type == Kind::Bool) _parameters[i].whole = value;
}

void Animator::SetTrigger(std::int32_t hash) {
    const int i = ParameterOf(hash);
    if (i >= 0 && _controller->parameters[i].type == Kind::Trigger) _parameters[i].whole = 1;
}

void Animator::ResetTrigger(std::int32_t hash) {
    const int i = ParameterOf(hash);
    if (i >= 0 && _controller->parameters[i].type == Kind::Trigger) _parameters[i].whole = 0;
}

float Animator::GetFloat(std::int32_t hash) const {
    const int i = ParameterOf(hash);
    if (i < 0) return 0;
    return _controller->parameters[i].type == Kind::Float ? _parameters[i].number : float(_parameters[i].whole);
}

// The getters convert where the setters refuse: a float of 2.9 reads as the integer 2, and GetBool
// is true for anything but 0.
std::int32_t Animator::GetInteger(std::int32_t hash) const {
    const int i = ParameterOf(hash);
    if (i < 0) return 0;
    return _controller->parameters[i].type == Kind::Float ? std::int32_t(_parameters[i].number) : _parameters[i].whole;
}

bool Animator::GetBool(std::int32_t hash) const {
    const int i = ParameterOf(hash);
    return i >= 0 &&
           (_controller->parameters[i].type == Kind::Float ? _parameters[i].number != 0 : _parameters[i].whole != 0);
}

// These are the controller's definitions with their default values, not the values now in
// `_parameters`.
std::vector<AnimatorControllerParameter> Animator::parameters() const {
    return _controller ? _controller->parameters : std::vector<AnimatorControllerParameter>();
}

std::string Animator::GetLayerName(int layer) const {
    if (!_controller || layer < 0 || layer >= int(_controller->layers.size()))
        throw Error("the animator has no layer {}", layer);
    return _controller->layers[std::size_t(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!_controller) return -1;
    for (std::size_t i = 0; i < _controller->layers.size(); ++i)
        if (_controller->layers[i].name == name) return int(i);
    return -1;
}

// The base layer reports 1 whatever weight is stored for it, in keeping with Update and Evaluate,
// which do not read that weight. SetLayerWeight on layer 0 therefore changes nothing visible.
float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= int(_layers.size())) return 0;
    return layer == 0 ? 1 : _layers[std::size_t(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= int(_layers.size())) {
        Console::LogWarning(
            fmt::format("the animator of {} has no layer {}", object() ? object()->name() : "?", layer));
        return;
    }
    _layers[std::size_t(layer)].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

// Null for any index out of range, including the -1 that marks no current or no next state, so
// callers can pass those through untested. The pointer goes into the controller's own list and
// lasts no longer than that.
const Animator::State* Animator::StateOf(int layer, int index) const {
    if (!_controller || layer < 0 || layer >= int(_controller->layers.size())) return nullptr;
    const auto& states = _controller->layers[std::size_t(layer)].states;
    return index >= 0 && index < int(states.size()) ? &states[std::size_t(index)] : nullptr;
}

// Fills `_weights` with one share per child. The one-dimensional kind needs its children sorted by
// rising threshold, since it tests the two ends and then looks for the pair around the parameter.
void Animator::TreeWeights(const AnimatorController::BlendTree& tree) const {
    const std::size_t n = tree.children.size();
    _weights.assign(n, 0);
    if (n == 0) return;
    const float x = tree.parameter >= 0 ? _parameters[std::size_t(tree.parameter)].number : 0;
    if (tree.type == AnimatorController::BlendType::Simple1D) {
        if (x <= tree.children.front().threshold) {
            _weights.front() = 1;
            return;
        }
        if (x >= tree.children.back().threshold) {
            _weights.back() = 1;
            return;
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const float a = tree.children[i].threshold, b = tree.children[i + 1].threshold;
            if (x >= a && x <= b) {
                // With thresholds 0, 2 and 6 and a parameter of 3, the second pair matches and the
                // weights are 0, 0.75 and 0.25. Equal thresholds give the whole weight to the
                // first of the pair instead of dividing by 0.
                const float f = b > a ? (x - a) / (b - a) : 0;
                _weights[i] = 1 - f;
                _weights[i + 1] = f;
                return;
            }
        }
        return;
    }
    // Gradient bands: each child's weight falls off towards every other child's position.
    const float y = tree.parameterY >= 0 ? _parameters[std::size_t(tree.parameterY)].number : 0;
    const Vector2 p(x, y);
    float total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 pi = tree.children[i].position;
        float w = 1;
        for (std::size_t j = 0; j < n && w > 0; ++j) {
            if (j == i) continue;
            const Vector2 d = tree.children[j].position - pi;
            const float length2 = d.x * d.x + d.y * d.y;
            // Children at the same position do not limit each other, and the division below needs
            // a distance.
            if (length2 <= 0) continue;
            const Vector2 q = p - pi;
            // The weight is 1 at the child's own position and 0 at the other's, and the smallest
            // over the others counts. With children at (0, 0), (1, 0) and (0, 1) and the
            // parameters at (0.25, 0), the weights are 0.75, 0.25 and 0.
            w = std::min(w, std::clamp(1 - (q.x * d.x + q.y * d.y) / length2, 0.0f, 1.0f));
        }
        _weights[i] = w;
        total += w;
    }
    // Shares are scaled to add up to 1; if no child has any weight, the first takes it all, so the
    // pose does not vanish.
    if (total > 0)
        for (float& w : _weights) w /= total;
    else
        _weights[0] = 1;
}

// Seconds that one pass takes at pace 1. A blend tree lasts the weighted mean of its children, so
// its length changes with its parameters: clips of 1 and 0.5 seconds at equal weight and a time
// scale of 1 give 0.75. The sign of a time scale is ignored, and one near 0 is raised to 0.001 to
// keep the quotient finite.
float Animator::Length(const State& state) const {
    if (state.clip) return std::max(state.clip->length(), minimumLength);
    if (state.tree < 0) return minimumLength;
    const auto& tree = _controller->trees[std::size_t(state.tree)];
    TreeWeights(tree);
    float length = 0;
    for (std::size_t i = 0; i < tree.children.size(); ++i) {
        const auto& child = tree.children[i];
        if (child.clip) length += _weights[i] * child.clip->length() / std::max(std::abs(child.timeScale), 1e-3f);
    }
    return std::max(length, minimumLength);
}

float Animator::Pace(const State& state) const {
    float pace = state.speed;
    if (state.speedParameter >= 0) pace *= _parameters[std::size_t(state.speedParameter)].number;
    return pace;
}

// Tells whether a transition may start in the step that took the run from `before` to its present
// time. It changes nothing, so testing a transition uses up no trigger; Start does that for the
// chosen one. `run` must be an element of `_layers`, as the layer index comes from its address.
// With neither exit time nor conditions the answer is true.
bool Animator::Holds(const Transition& transition, const Run& run, float before) const {
    if (transition.hasExitTime) {
        const float exit = transition.exitTime;
        const State* state = StateOf(int(&run - _layers.data()), run.current);
        bool passed;
        if (exit < 1 && state && state->loop) {
            // Every pass of a looping state offers its exit time once.
            const float last = std::floor(run.time - exit) + exit;
            passed = last >= 0 && last > before && last <= run.time;
        } else {
            // An exit time of 1 or more counts from the state's start, even when it loops: 2.5
            // passes once, halfway through the third pass. The conditions below must hold in that
            // same step.
            passed = before < exit && run.time >= exit;
        }
        if (!passed) return false;
    }
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const Parameter& p = _parameters[std::size_t(condition.parameter)];
        const bool isFloat = _controller->parameters[std::size_t(condition.parameter)].type == Kind::Float;
        const float value = isFloat ? p.number : float(p.whole);
        bool met = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                met = value != 0;
                break;
            case AnimatorConditionMode::IfNot:
                met = value == 0;
                break;
            case AnimatorConditionMode::Greater:
                met = value > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                met = value < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                met = value == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                met = value != condition.threshold;
                break;
        }
        if (!met) return false;
    }
    return true;
}

// Resets the triggers named in the conditions, so that one SetTrigger does not start a second
// transition later. A duration that is not fixed is a share of the source state: 0.25 of a
// 2-second state fades for 0.5 seconds.
void Animator::Start(Run& run, const Transition& transition) {
    for (const AnimatorController::Condition& condition : transition.conditions)
        if (_controller->parameters[std::size_t(condition.parameter)].type == Kind::Trigger)
            _parameters[std::size_t(condition.parameter)].whole = 0;
    const int layer = int(&run - _layers.data());
    const State* source = StateOf(layer, run.current);
    const float seconds =
        transition.fixedDuration ? transition.duration : transition.duration * (source ? Length(*source) : 0);
    StartFade(layer, transition.to, seconds, transition.offset);
}

void Animator::StartFade(int layer, int state, float seconds, float offset) {
    Run& run = _layers[std::size_t(layer)];
    if (!std::isfinite(seconds)) seconds = 0;
    if (!std::isfinite(offset)) offset = 0;
    // A fade 0.3 seconds into 0.5 is at 0.6, so the incoming state and its time take over; at 0.2
    // seconds, or 0.4, the outgoing state stays. The run has room for two states, so the other one
    // drops out of the pose.
    if (run.next >= 0) {
        // A fade cut short: whichever state leads it becomes the one faded from.
        if (run.fadeLength <= 0 || run.fade / run.fadeLength >= 0.5f) run.current = run.next, run.time = run.nextTime;
        run.next = -1;
    }
    // Without a duration, or without a state to fade from, the switch is immediate. Past this
    // point `fadeLength` is above 0, which the divisions by it need.
    if (seconds <= 0 || run.current < 0) {
        run.current = state;
        run.time = offset;
        run.next = -1;
        return;
    }
    run.next = state;
    run.nextTime = offset;
    run.fade = 0;
    run.fadeLength = seconds;
}

// A negative `layer` searches the layers in order and the first match wins. The layer found is
// written back through the reference, which is why callers pass a copy of their argument.
int Animator::FindState(std::int32_t hash, int& layer) const {
    if (!_controller) return -1;
    for (int l = 0; l < int(_controller->layers.size()); ++l) {
        if (layer >= 0 && l != layer) continue;
        const auto& states = _controller->layers[std::size_t(l)].states;
        for (std::size_t s = 0; s < states.size(); ++s) {
            if (states[s].shortNameHash == hash || states[s].fullPathHash == hash) {
                layer = l;
                return int(s);
            }
        }
    }
    return -1;
}

bool Animator::HasState(int layer, std::int32_t hash) const {
    int l = layer;
    return FindState(hash, l) >= 0;
}

void Animator::Play(std::int32_t hash, int layer, float normalizedTime) {
    if (!_bound) Bind();
    int l = layer;
    const int state = FindState(hash, l);
    if (state < 0) {
        Console::LogWarning(fmt::format("Animator.Play: the animator of {} has no state {} on layer {}",
                                        object() ? object()->name() : "?", hash, layer));
        return;
    }
    Run& run = _layers[std::size_t(l)];
    // Playing the state that already runs, with no fade under way, goes on from its time unless a
    // finite time is given. In the other cases the state starts at 0, and a running fade is
    // dropped.
    const bool same = run.current == state && run.next < 0;
    run.next = -1;
    run.current = state;
    if (std::isfinite(normalizedTime))
        run.time = normalizedTime;
    else if (!same)
        run.time = 0;
}

void Animator::CrossFade(std::int32_t hash, float normalizedDuration, int layer, float normalizedOffset) {
    if (!_bound) Bind();
    int l = layer;
    const int state = FindState(hash, l);
    if (state < 0) {
        Console::LogWarning(fmt::format("Animator.CrossFade: the animator of {} has no state {} on layer {}",
                                        object() ? object()->name() : "?", hash, layer));
        return;
    }
    const State* source = StateOf(l, _layers[std::size_t(l)].current);
    // The duration is a share of the current state's length, while StartFade wants seconds. The
    // offset is already normalized for the target state.
    const float seconds = std::max(normalizedDuration, 0.0f) * (source ? Length(*source) : 0);
    StartFade(l, state, seconds, std::isfinite(normalizedOffset) ? normalizedOffset : 0);
}

void Animator::CrossFadeInFixedTime(std::int32_t hash, float seconds, int layer, float offsetSeconds) {
    if (!_bound) Bind();
    int l = layer;
    const int state = FindState(hash, l);
    if (state < 0) {
        Console::LogWarning(fmt::format("Animator.CrossFadeInFixedTime: the animator of {} has no state {}",
                                        object() ? object()->name() : "?", hash));
        return;
    }
    const State* target = StateOf(l, state);
    // Here the duration is in seconds already and the offset is what needs converting: 0.5 seconds
    // into a 2-second state is 0.25.
    StartFade(l, state, std::max(seconds, 0.0f), target ? offsetSeconds / Length(*target) : 0);
}

// Returns a default info for a layer or state that does not exist. The time is not wrapped, so
// 2.25 means a quarter into the third pass.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= int(_layers.size())) return info;
    const Run& run = _layers[std::size_t(layer)];
    if (const State* state = StateOf(layer, run.current)) {
        info = {state->fullPathHash, state->shortNameHash, state->tagHash, run.time,
                Length(*state),      Pace(*state),         speed,          state->loop};
    }
    return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= int(_layers.size())) return info;
    const Run& run = _layers[std::size_t(layer)];
    if (const State* state = StateOf(layer, run.next)) {
        info = {state->fullPathHash, state->shortNameHash, state->tagHash, run.nextTime,
                Length(*state),      Pace(*state),         speed,          state->loop};
    }
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < int(_layers.size()) && _layers[std::size_t(layer)].next >= 0;
}

std::vector<AnimatorClipInfo> Animator::ClipInfo(int layer, int index) const {
    std::vector<AnimatorClipInfo> infos;
    const State* state = StateOf(layer, index);
    if (!state) return infos;
    const Run& run = _layers[std::size_t(layer)];
    float share = 1;
    if (run.next >= 0 && run.fadeLength > 0) {
        // During a fade the two states split the weight, and tree children share their state's
        // part: a child of weight 0.75 in an incoming state at 0.4 is reported with 0.3.
        const float f = std::clamp(run.fade / run.fadeLength, 0.0f, 1.0f);
        share = index == run.next ? f : 1 - f;
    }
    if (state->clip) infos.push_back({state->clip, share});
    if (state->tree >= 0) {
        const auto& tree = _controller->trees[std::size_t(state->tree)];
        TreeWeights(tree);
        for (std::size_t i = 0; i < tree.children.size(); ++i)
            if (_weights[i] > 0) infos.push_back({tree.children[i].clip, _weights[i] * share});
    }
    return infos;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (layer < 0 || layer >= int(_layers.size())) return {};
    return ClipInfo(layer, _layers[std::size_t(layer)].current);
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    if (layer < 0 || layer >= int(_layers.size())) return {};
    return ClipInfo(layer, _layers[std::size_t(layer)].next);
}

int Animator::GetCurrentAnimatorClipInfoCount(int layer) const { return int(GetCurrentAnimatorClipInfo(layer).size()); }

void Animator::Accumulate(const State& state, float normalizedTime, float weight, Run& run,
                          const std::vector<bool>& mask) {
    if (weight <= 0) return;
    // Tree children are sampled at the same share of their own lengths, which keeps them in step:
    // at 0.5, a 1-second clip is read at 0.5 seconds and a 0.6-second clip at 0.3.
    const float t = Wrapped(normalizedTime, state.loop);
    if (state.clip) {
        _rig.Accumulate(*state.clip, t * state.clip->length(), weight, run.sums, mask);
        return;
    }
    if (state.tree < 0) return;
    const auto& tree = _controller->trees[std::size_t(state.tree)];
    TreeWeights(tree);
    for (std::size_t i = 0; i < tree.children.size(); ++i) {
        const float w = _weights[i] * weight;
        if (w > 0 && tree.children[i].clip)
            _rig.Accumulate(*tree.children[i].clip, t * tree.children[i].clip->length(), w, run.sums, mask);
    }
}

// Raises the events after `from` and up to `to`, both normalized, so an event on the border of two
// steps is raised once. Backward play and states without weight raise none. False tells the caller
// to stop at once, because a handler destroyed or disabled this animator.
bool Animator::RaiseEvents(const State& state, float from, float to, float weight) {
    if (weight <= 0 || to <= from) return true;
    auto raise = [&](const AnimationClip& clip) {
        if (clip.events().empty()) return true;
        const float length = clip.length();
        const Ref<const AnimationClip> hold(&clip);
        const float first = state.loop ? std::floor(from) : 0, last = state.loop ? std::floor(to) : 0;
        if (last - first > maxPasses) return true;  // A huge step raises nothing rather than everything.
        const int firstPass = int(first), lastPass = int(last);
        for (int pass = firstPass; pass <= lastPass; ++pass) {
            for (std::size_t i = 0; i < clip.events().size(); ++i) {
                // Copied, because a handler may change the clip's event list while the message is
                // being sent; the size is read again on each turn for the same reason.
                const AnimationEvent event = clip.events()[i];
                // In a looping 2-second clip with an event at 0.5 seconds, a step from 0.9 to 1.3
                // covers passes 0 and 1. The event falls at 0.25 and 1.25, and only the second
                // lies in the step.
                const float at = length > 0 ? float(pass) + event.time / length : float(pass);
                // A state that plays once raises its last events on arrival at its end, and never again.
                const bool crossed = from == 0 ? at >= from && at <= to : at > from && at <= to;
                if (crossed && !SendAnimationEvent(*this, event)) return false;
            }
        }
        return true;
    };
    if (state.clip) return raise(*state.clip);
    if (state.tree >= 0) {
        const auto& tree = _controller->trees[std::size_t(state.tree)];
        // The children of most weight raise their events, so that a blend does not raise each event twice.
        TreeWeights(tree);
        std::size_t best = 0;
        for (std::size_t i = 1; i < _weights.size(); ++i)
            if (_weights[i] > _weights[best]) best = i;
        if (best < tree.children.size() && tree.children[best].clip) return raise(*tree.children[best].clip);
    }
    return true;
}

void Animator::Update(float deltaTime) {
    if (!_bound) Bind();
    if (!_bound || !std::isfinite(deltaTime)) return;
    // Event handlers may release this animator or swap its controller. The two references keep
    // both alive, since the state pointers below lead into the controller.
    const Ref<Animator> hold(this);
    const Ref<AnimatorController> controller(_controller);
    const float dt = deltaTime * speed;
    if (!std::isfinite(dt)) return;
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        Run& run = _layers[l];
        const State* current = StateOf(int(l), run.current);
        if (!current) continue;
        const float before = run.time;
        // With a `dt` of 0.1, a pace of 1.5 and a length of 2 seconds, the time grows by 0.075. A
        // step that would leave the usable range is undone below and the time stays where it was.
        run.time += dt * Pace(*current) / Length(*current);
        if (!std::isfinite(run.time) || std::abs(run.time) > maxTime) run.time = before;
        const State* next = StateOf(int(l), run.next);
        float nextBefore = run.nextTime;
        if (next) {
            run.nextTime += dt * Pace(*next) / Length(*next);
            if (!std::isfinite(run.nextTime) || std::abs(run.nextTime) > maxTime) run.nextTime = nextBefore;
            run.fade += dt;
        }
        const float fadeShare = next && run.fadeLength > 0 ? std::clamp(run.fade / run.fadeLength, 0.0f, 1.0f) : 0;
        const float layerWeight = l == 0 ? 1 : run.weight;
        // A layer without weight still moves on in time but raises no events. Times below 0 are
        // lifted to 0 so that an event at the very start is raised when play gets there.
        if (layerWeight > 0) {
            if (!RaiseEvents(*current, std::max(before, 0.0f), run.time, 1 - fadeShare)) return;
            if (next && !RaiseEvents(*next, std::max(nextBefore, 0.0f), run.nextTime, fadeShare)) return;
        }
        // Transitions are looked at only while no fade runs, so a fade started by one can be cut
        // short only by Play or a cross-fade. The step that ends a fade starts no new transition.
        if (next && run.fade >= run.fadeLength) {
            run.current = run.next, run.time = run.nextTime, run.next = -1;
        } else if (!next) {
            // Transitions from any state come first, then those of the current state, and the
            // first in list order that holds wins. One from any state that leads to the current
            // state is skipped, or a lasting condition would restart it again and again.
            const AnimatorController::Layer& layer = _controller->layers[l];
            const Transition* chosen = nullptr;
            for (const Transition& transition : layer.anyState)
                if (transition.to != run.current && Holds(transition, run, before)) {
                    chosen = &transition;
                    break;
                }
            if (!chosen)
                for (const Transition& transition : current->transitions)
                    if (Holds(transition, run, before)) {
                        chosen = &transition;
                        break;
                    }
            if (chosen) Start(run, *chosen);
        }
    }
    Evaluate();
}

// Builds the pose from the runs without moving them. The sums are cleared per layer first, since
// Accumulate adds to them, and Resolve follows once both states of a fade are in.
void Animator::Evaluate() {
    if (!object()) return;
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        Run& run = _layers[l];
        run.sums.Reset(_rig.boneCount());
        const State* current = StateOf(int(l), run.current);
        if (!current) continue;
        const State* next = StateOf(int(l), run.next);
        const float f = next && run.fadeLength > 0 ? std::clamp(run.fade / run.fadeLength, 0.0f, 1.0f) : 0;
        // An upper layer counts only on the bones of its mask, so the others are neither sampled nor resolved; the
        // base layer's mask has no effect.
        const std::vector<bool>& mask = l == 0 ? everyBone : run.mask;
        Accumulate(*current, run.time, 1 - f, run, mask);
        if (next) Accumulate(*next, run.nextTime, f, run, mask);
        _rig.Resolve(run.sums, run.pose, mask);
    }
    if (_layers.empty()) return;
    // The base layer is the starting point, and the upper layers are laid over it in index order,
    // so the order of the layers decides which one prevails on a shared bone.
    _drove = _layers[0].sums;
    _pose = _layers[0].pose;
    for (std::size_t l = 1; l < _layers.size(); ++l)
        PoseRig::Override(_layers[l].sums, _layers[l].pose, _layers[l].weight, _layers[l].mask, _drove, _pose);
    _rig.Apply(_pose, _drove);
}

// Each animator picks its own clock, so one on unscaled time keeps moving while the scaled step is
// 0.
void Animator::StepAll(float deltaTime, float unscaledDeltaTime) {
    Live().Each([&](Animator& animator) {
        animator.Update(animator.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    });
}

}  // namespace Engine
