/*
 * Holds one shared list of live tweens and moves them along from the player's phases, with bulk
 * controls that pick tweens by target or id. `InstallPhases` registers one `Update` per update
 * type; each pass advances the tweens of that type, and ended ones are dropped from the list by
 * `Sweep` once no pass is running. The bulk methods go through `ForMatching`, which works on a
 * copy of the list, so callbacks may add or kill tweens meanwhile. Dropped recyclable tweens may
 * wait in a pool, from which `Reuse` takes them by type. All this state is plain and unlocked, so
 * calls belong on one thread.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/scene/player.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

constexpr std::size_t poolLimit = 256;  // Killed recyclable tweens kept for reuse.

struct State {
    std::vector<Ref<Tween>> active;
    std::vector<Ref<Tween>> pool;
    // Depth of nested `Update` calls. While it is above zero nothing may be erased from `active`,
    // because the passes walk it by index.
    int walking = 0;
    bool ended = false;  // A tween was killed or placed in a sequence since the last sweep.
    bool installed = false;
};

State& state() {
    static State& instance = *new State;  // Never destroyed: tweens may outlive static teardown order.
    return instance;
}

void Sweep() {
    State& s = state();
    if (!s.ended) return;
    s.ended = false;
    std::erase_if(s.active, [&](Ref<Tween>& tween) {
        if (tween->IsActive() && !tween->IsInSequence()) return false;
        // A count of one means this list holds the last reference. A tween still held elsewhere is
        // not pooled, or its holder would later see it come back as a different tween.
        if (!tween->IsActive() && tween->options().recyclable && tween->refCount() == 1 && s.pool.size() < poolLimit)
            s.pool.push_back(std::move(tween));
        return true;
    });
}

/// Runs `action` on a snapshot of the tweens that match, so that callbacks may make or kill others.
template <class Action>
std::int32_t ForMatching(const Value& targetOrId, Action&& action) {
    // An empty `targetOrId` matches every tween, so the public methods that take a target must
    // turn an empty one away before calling this.
    State& s = state();
    std::vector<Ref<Tween>> matching;
    for (const Ref<Tween>& tween : s.active)
        if (tween->IsActive() && !tween->IsInSequence() && (targetOrId.IsNone() || tween->Matches(targetOrId)))
            matching.push_back(tween);
    std::int32_t count = 0;
    for (const Ref<Tween>& tween : matching) {
        // An earlier action in this loop may have killed this tween. The snapshot's reference
        // keeps the object valid, but it must not be acted on.
        if (!tween->IsActive()) continue;
        // The result counts the actions that returned true, which can be fewer than the tweens
        // matched.
        if (action(*tween)) ++count;
    }
    return count;
}

Value ScalarOrStruct(float value) { return Value(value); }

}  // namespace

Ref<Tween> Tweens::Reuse(const std::type_info& type) {
    State& s = state();
    // Searches from the newest entry back; with three entries `i` takes 2, 1, 0, and the test
    // before the decrement keeps the unsigned index from wrapping. The dynamic type must match
    // exactly. Nothing is reset here.
    for (std::size_t i = s.pool.size(); i-- > 0;) {
        if (typeid(*s.pool[i]) != type) continue;
        Ref<Tween> found = std::move(s.pool[i]);
        s.pool.erase(s.pool.begin() + static_cast<std::ptrdiff_t>(i));
        return found;
    }
    return nullptr;
}

// Takes a reference and appends, so a pass already running, which fixed its count beforehand, does
// not reach the new tween. Duplicates are not checked: a tween added twice would advance twice per
// pass.
void Tweens::Add(Tween* tween) { state().active.emplace_back(tween); }

// Only marks the list as needing a sweep, since this may be called while the list is being walked.
void Tweens::NoteEnded() { state().ended = true; }

void Tweens::SetTimeScale(float scale) {
    // The scale multiplies the step of every tween, so one NaN or infinity would spread to all of
    // them.
    if (!std::isfinite(scale)) throw Error("the tweens' time scale must be a finite number");
    timeScale = scale;
}

Ref<Tweener> Tweens::To(Delegate<Value()> getter, Delegate<void(Value)> setter, const Value& end, float duration) {
    if (!getter || !setter) throw Error("a tween needs a getter and a setter");
    const Type* type = end.type();
    Ref<Tweener> tween;
    // Numbers of any kind are tweened as floats, so the setter receives a float value even when
    // the end was given as a whole number.
    if (end.IsNumber()) {
        tween = To<float>([getter] { return getter().AsFloat(); },
                          [setter](const float& value) { setter(ScalarOrStruct(value)); }, end.AsFloat(), duration);
    } else if (end.kind() == ValueKind::Text) {
        Ref<TextTweener> text = Make<TextTweener>();
        text->Setup([getter] { return getter().AsText(); },
                    [setter](const std::string& value) { setter(Value(value)); }, end.AsText(), duration);
        tween = text;
    }
    if (tween) {
        tween->WatchScript(setter);
        return tween;
    }
    // The pointer argument only carries the type `T` for deduction; it is null and never read.
    const auto typed = [&]<class T>(T*) -> Ref<Tweener> {
        Ref<Tweener> made = To<T>([getter] { return FromValue<T>(getter()); },
                                  [setter](const T& value) { setter(ToValue(value)); }, end.AsStruct<T>(), duration);
        made->WatchScript(setter);
        return made;
    };
    if (type == TypeOf<Vector2>()) return typed(static_cast<Vector2*>(nullptr));
    if (type == TypeOf<Vector3>()) return typed(static_cast<Vector3*>(nullptr));
    if (type == TypeOf<Vector4>()) return typed(static_cast<Vector4*>(nullptr));
    if (type == TypeOf<Color>()) return typed(static_cast<Color*>(nullptr));
    if (type == TypeOf<Quaternion>()) return typed(static_cast<Quaternion*>(nullptr));
    throw Error("cannot tween a value of kind {}; numbers, vectors, colours, rotations and texts can be tweened",
                type ? type->fullName() : std::string(Value::KindName(end.kind())));
}

Ref<Tweener> Tweens::Float(float from, float to, float duration, Delegate<void(float)> onValue) {
    if (!onValue) throw Error("a number tween needs a function to hand its value to");
    // The getter returns the fixed `from`, so reading the start again yields `from` and not the
    // value last handed out.
    Ref<Tweener> tween =
        To<float>([from] { return from; }, [onValue](const float& value) { onValue(value); }, to, duration);
    tween->WatchScript(onValue);
    return tween;
}

Ref<Sequence> Tweens::MakeSequence() { return Make<Sequence>(); }

Ref<Sequence> Tweens::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    if (!callback) throw Error("a delayed call needs a callback");
    Ref<Sequence> sequence = Make<Sequence>();
    // The interval has to come first: it is what puts the callback `delay` seconds into the
    // sequence.
    sequence->AppendInterval(delay)->AppendCallback(std::move(callback));
    sequence->SetUpdate(UpdateType::Normal, ignoreTimeScale);
    return sequence;
}

std::int32_t Tweens::Kill(const Value& targetOrId, bool complete) {
    // An empty value would match everything in `ForMatching`; ending all tweens is left to
    // `KillAll`. The other methods that take a target guard the same way.
    if (targetOrId.IsNone()) return 0;
    return ForMatching(targetOrId, [&](Tween& tween) {
        tween.Kill(complete);
        return true;
    });
}

std::int32_t Tweens::KillAll(bool complete) {
    return ForMatching(Value(), [&](Tween& tween) {
        tween.Kill(complete);
        return true;
    });
}

std::int32_t Tweens::Play(const Value& targetOrId) {
    if (targetOrId.IsNone()) return 0;
    return ForMatching(targetOrId, [](Tween& tween) {
        const bool was = tween.IsPlaying();
        tween.Play();
        // Counts only tweens this call set going. With three matches, one of them already playing,
        // the result is at most 2.
        return !was && tween.IsPlaying();
    });
}

std::int32_t Tweens::PlayAll() {
    return ForMatching(Value(), [](Tween& tween) {
        const bool was = tween.IsPlaying();
        tween.Play();
        return !was && tween.IsPlaying();
    });
}

std::int32_t Tweens::Pause(const Value& targetOrId) {
    if (targetOrId.IsNone()) return 0;
    return ForMatching(targetOrId, [](Tween& tween) {
        const bool was = tween.IsPlaying();
        tween.Pause();
        // The earlier state is returned, so tweens that were already paused are not counted.
        return was;
    });
}

std::int32_t Tweens::PauseAll() {
    return ForMatching(Value(), [](Tween& tween) {
        const bool was = tween.IsPlaying();
        tween.Pause();
        return was;
    });
}

std::int32_t Tweens::TogglePause(const Value& targetOrId) {
    if (targetOrId.IsNone()) return 0;
    return ForMatching(targetOrId, [](Tween& tween) {
        tween.TogglePause();
        return true;
    });
}

std::int32_t Tweens::Restart(const Value& targetOrId, bool includeDelay) {
    if (targetOrId.IsNone()) return 0;
    return ForMatching(targetOrId, [&](Tween& tween) {
        tween.Restart(includeDelay);
        return true;
    });
}

std::int32_t Tweens::Rewind(const Value& targetOrId, bool includeDelay) {
    if (targetOrId.IsNone()) return 0;
    return ForMatching(targetOrId, [&](Tween& tween) {
        tween.Rewind(includeDelay);
        return true;
    });
}

std::int32_t Tweens::Complete(const Value& targetOrId) {
    if (targetOrId.IsNone()) return 0;
    return ForMatching(targetOrId, [](Tween& tween) {
        const bool was = tween.IsComplete();
        tween.Complete();
        // A tween that was complete before, or is still not complete after the call, is left out
        // of the count.
        return !was && tween.IsComplete();
    });
}

std::int32_t Tweens::Goto(const Value& targetOrId, float seconds, bool andPlay) {
    if (targetOrId.IsNone()) return 0;
    return ForMatching(targetOrId, [&](Tween& tween) {
        tween.Goto(seconds, andPlay);
        return true;
    });
}

std::int32_t Tweens::PlayForward(const Value& targetOrId) {
    if (targetOrId.IsNone()) return 0;
    return ForMatching(targetOrId, [](Tween& tween) {
        tween.PlayForward();
        return true;
    });
}

std::int32_t Tweens::PlayBackwards(const Value& targetOrId) {
    if (targetOrId.IsNone()) return 0;
    return ForMatching(targetOrId, [](Tween& tween) {
        tween.PlayBackwards();
        return true;
    });
}

bool Tweens::IsTweening(const Value& targetOrId, bool alsoCheckIfIsPlaying) {
    if (targetOrId.IsNone()) return false;
    for (const Ref<Tween>& tween : state().active) {
        if (!tween->IsActive() || tween->IsInSequence() || !tween->Matches(targetOrId)) continue;
        // A paused match does not settle the answer when playing is asked for; the search goes on
        // to later matches.
        if (!alsoCheckIfIsPlaying || tween->IsPlaying()) return true;
    }
    return false;
}

std::int32_t Tweens::TotalActiveTweens() {
    std::int32_t count = 0;
    for (const Ref<Tween>& tween : state().active) count += tween->IsActive() && !tween->IsInSequence();
    return count;
}

std::int32_t Tweens::TotalPlayingTweens() {
    std::int32_t count = 0;
    for (const Ref<Tween>& tween : state().active) count += tween->IsPlaying() && !tween->IsInSequence();
    return count;
}

void Tweens::Update(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    State& s = state();
    ++s.walking;
    const std::size_t count = s.active.size();  // Tweens made by callbacks first move in the next pass.
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index each time, because a callback may add tweens and reallocate the list.
        Tween* tween = s.active[i].get();
        if (!tween->IsActive() || tween->IsInSequence() || tween->options().updateType != type) continue;
        // Tested before `IsPlaying`, so a paused tween whose target is gone is ended too.
        if (!tween->TargetAlive()) {
            tween->KillQuietly();
            continue;
        }
        if (!tween->IsPlaying()) continue;
        const TweenOptions& options = tween->options();
        // The tween's own scale applies here and the global one at `Advance`, also for tweens on
        // unscaled time. A step of 0.02 with an own scale of 2 and a global scale of 0.5 advances
        // by 0.02.
        const float seconds = (options.independentUpdate ? unscaledDeltaTime : deltaTime) * options.timeScale;
        // A setter or getter that fails ends its tween; the others go on.
        if (!Guarded([&] { tween->Advance(seconds * timeScale); })) tween->KillQuietly();
    }
    // Only the outermost pass sweeps; a nested one would shift the entries under the pass around
    // it.
    if (--s.walking == 0) Sweep();
}

void Tweens::Clear() {
    State& s = state();
    for (const Ref<Tween>& tween : s.active) {
        // The flags are set directly instead of through `Kill`, so no completion is requested of
        // any tween.
        tween->_options = TweenOptions();
        tween->_active = false;
        tween->_playing = false;
    }
    s.ended = true;
    // During a pass the entries stay in place, now inactive, so the pass skips them and sweeps
    // them out when it ends.
    if (s.walking == 0) {
        s.active.clear();
        s.pool.clear();
    }
}

void Tweens::InstallPhases() {
    State& s = state();
    // A second registration would run each phase's `Update` twice and move tweens at double speed.
    if (s.installed) return;
    s.installed = true;
    Player::AddPhase(Player::Phase::Tweens,
                     [] { Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime()); });
    Player::AddPhase(Player::Phase::Cameras,
                     [] { Update(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime()); });
    // Inside a fixed step both clocks read the fixed step; the unscaled one is the step as real time.
    Player::AddPhase(Player::Phase::Physics, [] {
        const float scale = Time::timeScale();
        const float step = Time::fixedDeltaTime();
        // With a step of 0.02 and a time scale of 0.5 the unscaled step is 0.04. A scale of zero
        // falls back to the plain step, avoiding a division by zero.
        Update(UpdateType::Fixed, step, scale > 0 ? step / scale : step);
    });
}

}  // namespace Engine
