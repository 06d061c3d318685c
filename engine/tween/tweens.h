#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/path_tweener.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweener.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// Makes and runs every tween, and finds them by target or id. Tweens advance in the frame's tween phase (normal),
/// before the cameras (late), in each fixed step (fixed) or only when `ManualUpdate` is called. Main thread only.
///
/// Controls by target or id act on each tween whose target or id equals the value and return how many they
/// changed. A tween made during a frame's pass first moves in the next pass.
class Tweens {
public:
    static void Reflect(TypeBuilder<Tweens>& type);

    static inline Ease defaultEase = Ease::OutQuad;
    static inline bool defaultAutoKill = true;
    static inline bool defaultRecyclable = false;
    /// Scales the time of every tween, on top of its own scale and of the game's time scale.
    static inline float timeScale = 1;
    /// Sets `timeScale`; refuses NaN and infinities.
    static void SetTimeScale(float scale);

    /// A new tween of type `T`, running: one killed, recyclable and held by nobody else is reused when there is one.
    template <class T>
    static Ref<T> Make() {
        Ref<Tween> reused = Reuse(typeid(T));
        Ref<T> made(static_cast<T*>(reused.get()));
        if (made) {
            *made = T();  // Settings and state as new; the object keeps its identity.
        } else {
            made = MakeRef<T>();
        }
        Add(made.get());
        return made;
    }

    /// A tween of any value through a getter and a setter; `watch`, when given, ends it once destroyed.
    template <class T>
    static Ref<ValueTweener<T>> To(std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
                                   float duration, Object* watch = nullptr) {
        Ref<ValueTweener<T>> tween = Make<ValueTweener<T>>();
        tween->Setup(std::move(getter), std::move(setter), end, duration, watch);
        return tween;
    }
    /// For scripts: the end value's kind picks the tween (number, vector, colour, rotation or text).
    static Ref<Tweener> To(Delegate<Value()> getter, Delegate<void(Value)> setter, const Value& end, float duration);
    /// A number from `from` to `to`, handed to `onValue` at every step.
    static Ref<Tweener> Float(float from, float to, float duration, Delegate<void(float)> onValue);
    /// Calls `callback` once after `delay` seconds, in unscaled time unless told otherwise.
    static Ref<Sequence> DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
    static Ref<Sequence> MakeSequence();

    static std::int32_t Kill(const Value& targetOrId, bool complete = false);
    static std::int32_t KillAll(bool complete = false);
    static std::int32_t Play(const Value& targetOrId);
    static std::int32_t Pause(const Value& targetOrId);
    static std::int32_t TogglePause(const Value& targetOrId);
    static std::int32_t Restart(const Value& targetOrId, bool includeDelay = true);
    static std::int32_t Rewind(const Value& targetOrId, bool includeDelay = true);
    static std::int32_t Complete(const Value& targetOrId);
    static std::int32_t Goto(const Value& targetOrId, float seconds, bool andPlay = false);
    static std::int32_t PlayForward(const Value& targetOrId);
    static std::int32_t PlayBackwards(const Value& targetOrId);
    static std::int32_t PlayAll();
    static std::int32_t PauseAll();
    /// Whether an active tween (a playing one, when asked) has this target or id.
    static bool IsTweening(const Value& targetOrId, bool alsoCheckIfIsPlaying = false);
    static std::int32_t TotalActiveTweens();
    static std::int32_t TotalPlayingTweens();

    /// Advances the tweens of `type` by a frame of these seconds; the frame loop calls it for all but manual ones.
    static void Update(UpdateType type, float deltaTime, float unscaledDeltaTime);
    static void ManualUpdate(float deltaTime, float unscaledDeltaTime) {
        Update(UpdateType::Manual, deltaTime, unscaledDeltaTime);
    }
    /// Forgets every tween without a callback, as a restart does.
    static void Clear();

    /// Plugs the updates into the frame loop, once.
    static void InstallPhases();
    /// Tells the manager that a tween was killed or placed in a sequence, to be dropped from its list.
    static void NoteEnded();

private:
    static Ref<Tween> Reuse(const std::type_info& type);
    static void Add(Tween* tween);
};

}  // namespace Engine
