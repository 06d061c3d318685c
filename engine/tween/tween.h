#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/math/animation_curve.h"
#include "engine/reflect/delegate.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace Engine {

template <class T>
class TypeBuilder;
class Tween;

using TweenCallback = Delegate<void()>;
/// A waypoint's index, from 0 for the path's start.
using WaypointCallback = Delegate<void(std::int32_t)>;
/// (time, duration, overshoot or amplitude, period) to the eased fraction.
using EaseFunction = Delegate<float(float, float, float, float)>;

/// The callbacks of a tween, apart from its settings: most tweens have none, and a frame reads them rarely.
struct TweenCallbacks {
    TweenCallback onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill, onRewind, onPause;
    WaypointCallback onWaypointChange;
};

/// Everything a tween's setters set: kept together so that `SetAs` copies it from a `TweenParams` or another tween.
/// What a frame reads comes first.
struct TweenOptions {
    UpdateType updateType = UpdateType::Normal;
    bool independentUpdate = false;  ///< Counts unscaled time.
    bool autoKill = true;
    bool recyclable = false;
    bool relative = false;
    bool speedBased = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;  ///< Unset takes `Tweens::defaultEase` when the tween is made.
    std::int32_t loops = 1;   ///< -1 for ever.
    float timeScale = 1;
    float delay = 0;
    float overshoot = Easing::defaultOvershoot;
    float period = 0;
    Ref<AnimationCurve> easeCurve;  ///< Read over 0 to 1.
    /// Shared by copies until one of them changes a callback.
    std::shared_ptr<TweenCallbacks> callbacks;
    EaseFunction easeFunction;
    Value id;
    Value target;

    /// The callbacks, made or unshared first: for changing one.
    TweenCallbacks& EditCallbacks() {
        if (!callbacks) {
            callbacks = std::make_shared<TweenCallbacks>();
        } else if (callbacks.use_count() > 1) {
            callbacks = std::make_shared<TweenCallbacks>(*callbacks);
        }
        return *callbacks;
    }
};

/// Settings to give many tweens at once with `Tween::SetAs`. Its setters chain like a tween's.
class TweenParams final : public Object {
public:
    static void Reflect(TypeBuilder<TweenParams>& type);

    TweenParams* Clear();
    TweenParams* SetAutoKill(bool on) { return Set(&TweenOptions::autoKill, on); }
    TweenParams* SetDelay(float seconds) { return Set(&TweenOptions::delay, seconds); }
    TweenParams* SetEase(Ease ease, float overshoot, float period);
    TweenParams* SetEase(Ref<AnimationCurve> curve);
    TweenParams* SetEase(EaseFunction function);
    TweenParams* SetId(Value id) { return Set(&TweenOptions::id, std::move(id)); }
    TweenParams* SetTarget(Value target) { return Set(&TweenOptions::target, std::move(target)); }
    TweenParams* SetLoops(std::int32_t loops, LoopType type);
    TweenParams* SetRecyclable(bool on) { return Set(&TweenOptions::recyclable, on); }
    TweenParams* SetRelative(bool on) { return Set(&TweenOptions::relative, on); }
    TweenParams* SetSpeedBased(bool on) { return Set(&TweenOptions::speedBased, on); }
    TweenParams* SetUpdate(UpdateType type, bool independent);
    TweenParams* OnStart(TweenCallback f) { return SetCallback(&TweenCallbacks::onStart, std::move(f)); }
    TweenParams* OnPlay(TweenCallback f) { return SetCallback(&TweenCallbacks::onPlay, std::move(f)); }
    TweenParams* OnUpdate(TweenCallback f) { return SetCallback(&TweenCallbacks::onUpdate, std::move(f)); }
    TweenParams* OnStepComplete(TweenCallback f) { return SetCallback(&TweenCallbacks::onStepComplete, std::move(f)); }
    TweenParams* OnComplete(TweenCallback f) { return SetCallback(&TweenCallbacks::onComplete, std::move(f)); }
    TweenParams* OnKill(TweenCallback f) { return SetCallback(&TweenCallbacks::onKill, std::move(f)); }
    TweenParams* OnRewind(TweenCallback f) { return SetCallback(&TweenCallbacks::onRewind, std::move(f)); }
    TweenParams* OnPause(TweenCallback f) { return SetCallback(&TweenCallbacks::onPause, std::move(f)); }
    TweenParams* OnWaypointChange(WaypointCallback f) {
        return SetCallback(&TweenCallbacks::onWaypointChange, std::move(f));
    }

    TweenOptions options;

private:
    template <class M, class V>
    TweenParams* Set(M TweenOptions::*member, V value) {
        options.*member = std::move(value);
        return this;
    }
    template <class F>
    TweenParams* SetCallback(F TweenCallbacks::*member, F callback) {
        options.EditCallbacks().*member = std::move(callback);
        return this;
    }
};

/// A timed change: a `Tweener` changes one value, a `Sequence` runs tweens and calls in an order. `Tweens` makes and
/// runs them; a new tween plays from the next frame on.
///
/// Setters and controls return the tween so that calls chain. A killed tween stays a valid object but is inert:
/// setters and controls do nothing, `IsActive` is false. A tween whose target object is destroyed is killed (its
/// kill callback runs, nothing else). Callbacks are error boundaries: what they throw is logged and the tween goes on;
/// they may kill the tween or destroy its target. Controls on a tween inside a sequence do nothing: control the
/// sequence.
class Tween : public Object {
public:
    static void Reflect(TypeBuilder<Tween>& type);

    // Settings.
    Tween* SetAs(const TweenParams& params);
    /// Copies the other tween's settings and callbacks.
    Tween* SetAs(const Tween& other);
    Tween* SetAutoKill(bool on = true);
    /// Seconds before the tween starts, counted once (not per loop). Ignored once the tween has started.
    Tween* SetDelay(float seconds);
    Tween* SetEase(Ease ease);
    Tween* SetEase(Ease ease, float overshoot);
    Tween* SetEase(Ease ease, float amplitude, float period);
    /// The curve read over time 0 to 1 gives the fraction.
    Tween* SetEase(Ref<AnimationCurve> curve);
    Tween* SetEase(EaseFunction function);
    Tween* SetId(Value id);
    /// Kills and controls by target find the tween; an object target also ends the tween when destroyed.
    Tween* SetTarget(Value target);
    /// -1 loops for ever. Ignored once the tween has started.
    Tween* SetLoops(std::int32_t loops);
    Tween* SetLoops(std::int32_t loops, LoopType type);
    /// A recyclable tween may be reused for a new tween once killed and held by nobody else.
    Tween* SetRecyclable(bool on = true);
    /// The end value is added to the start value.
    Tween* SetRelative(bool on = true);
    /// The duration is read as units per second.
    Tween* SetSpeedBased(bool on = true);
    Tween* SetUpdate(bool independent);
    Tween* SetUpdate(UpdateType type, bool independent = false);
    float timeScale() const { return _options.timeScale; }
    /// Refuses NaN and infinities.
    void SetTimeScale(float scale);
    const TweenOptions& options() const { return _options; }

    // Callbacks, each replacing the one before.
    Tween* OnStart(TweenCallback callback);              ///< Once, when it first starts after its delay.
    Tween* OnPlay(TweenCallback callback);               ///< When it starts and each time it resumes.
    Tween* OnUpdate(TweenCallback callback);             ///< Every frame it advances.
    Tween* OnStepComplete(TweenCallback callback);       ///< At the end of each loop.
    Tween* OnComplete(TweenCallback callback);           ///< At the end of the last loop.
    Tween* OnKill(TweenCallback callback);               ///< When killed, by a call, by auto-kill or by its target.
    Tween* OnRewind(TweenCallback callback);             ///< When rewound, or when it plays backwards to its start.
    Tween* OnPause(TweenCallback callback);              ///< When paused, and on completion when not auto-killed.
    Tween* OnWaypointChange(WaypointCallback callback);  ///< Path tweens: when a point is passed.

    // Controls.
    Tween* Play();
    Tween* Pause();
    Tween* TogglePause();
    Tween* PlayForward();
    Tween* PlayBackwards();
    /// Back to the start and playing.
    Tween* Restart(bool includeDelay = true);
    /// Back to the start and paused.
    Tween* Rewind(bool includeDelay = true);
    /// To the end, with the callbacks on the way. Does nothing to a tween that loops for ever.
    Tween* Complete();
    /// Ends it, completing it first when asked.
    void Kill(bool complete = false);
    /// To `seconds` (loops included) without callbacks; plays from there when asked.
    Tween* Goto(float seconds, bool andPlay = false);

    // State.
    bool IsActive() const { return _active; }
    bool IsPlaying() const { return _active && _playing; }
    bool IsComplete() const { return _complete; }
    bool IsBackwards() const { return _backwards; }
    /// It has taken its start values.
    bool IsInitialized() const { return _initialized; }
    bool IsInSequence() const { return _inSequence; }
    /// Seconds of one loop, or of all loops (infinity when it loops for ever).
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    float ElapsedDelay() const { return _elapsedDelay; }
    float Delay() const { return _options.delay; }
    std::int32_t Loops() const { return _options.loops; }
    std::int32_t CompletedLoops() const;

    /// Advances by `deltaTime` seconds (already scaled); the manager calls it.
    void Advance(float deltaTime);
    /// Kills it because its target is gone: only the kill callback runs.
    void KillQuietly();
    /// False once the object it writes to, or its target object, is destroyed, or the VM of its Lua setter closed.
    bool TargetAlive() const {
        return (!_watching || _life.get() != nullptr) && (!_watchingTarget || _targetLife.get() != nullptr) &&
               (!_script || _script->alive());
    }
    /// Ends the tween quietly once the VM of `setter`, a Lua function, closes.
    void WatchScript(const DelegateBase& setter) { _script = setter.script(); }
    /// Matches a kill or control by target or id.
    bool Matches(const Value& targetOrId) const;

protected:
    Tween();

    /// Takes the start values; false when the target is gone. Speed-based tweens set their duration here.
    virtual bool Startup() = 0;
    /// Shows the state at `to` seconds into loop `loop` (positions already mirrored for yoyo). A sequence runs what
    /// lies between `from` and `to`; `fromStart` says `from` is a loop's start that has not been shown yet.
    virtual void Render(float from, float to, std::int32_t loop, bool fire, bool fromStart) = 0;
    virtual void OnKilled() {}
    /// Sequences restart each loop silently; others need nothing.
    virtual bool restartsEachLoop() const { return false; }

    /// Calls a callback, when set, inside an error boundary.
    void Fire(TweenCallback TweenCallbacks::*which);
    void FireWaypoint(std::int32_t index);
    /// The eased fraction at `position` seconds of a loop.
    float EaseAt(float position) const;
    /// Starts watching `object`: its destruction ends the tween.
    void Watch(Object* object);
    void SetDuration(float seconds) { _duration = seconds; }
    float duration() const { return _duration; }
    /// Inside a zero-length render: shows the end rather than the start.
    bool atEnd() const { return _atEnd; }
    double elapsedSeconds() const { return _elapsed; }
    void CheckAlive() const;

    /// Moves to `to` seconds over all loops, firing callbacks when asked; handles loops and completion.
    void MoveTo(double to, bool fire);
    /// For a sequence: moves a child to `seconds` of its own time (delay included).
    void MoveChild(double seconds, bool fire);
    bool Initialize();
    double FullDuration() const;

private:
    friend class Sequence;
    friend class Tweens;

    Handle<Object> _life;          // What it writes to.
    Handle<Object> _targetLife;    // Its target, when that is an object.
    Ref<ScriptReference> _script;  // The Lua setter it writes through.
    float _duration = 0;
    double _elapsed = 0;    // Over all loops, without the delay.
    double _loopStart = 0;  // Of the loop the last move ended in.
    std::int32_t _loop = 0;
    float _elapsedDelay = 0;
    bool _watching = false;
    bool _watchingTarget = false;
    bool _active = true;
    bool _playing = true;
    bool _backwards = false;
    bool _initialized = false;
    bool _started = false;
    bool _delayComplete = false;
    bool _complete = false;
    bool _inSequence = false;
    bool _atEnd = false;

protected:
    TweenOptions _options;  // After the state a frame reads, which then shares its cache lines.
};

}  // namespace Engine
