/*
 * Holds a tween's settings and state and moves it along a time line, `_elapsed`, that spans all
 * its loops. Advance takes a time step, serves the delay, initialises on first use, fires the
 * start callbacks and passes the new time to MoveTo; a child of a sequence gets its time through
 * MoveChild instead. MoveTo cuts the move at loop borders, has the virtual Render show each piece,
 * then fires callbacks. Render and callbacks may kill the tween, so callers hold a Ref to it and
 * `_active` is checked again after them.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/tween/tweens.h"

namespace Engine {

namespace {

// A move that crosses more loops than this plays them one by one only this far, then jumps to the loop it ends in:
// a huge loop count or a tiny length costs no more than this per move, however far the move goes.
constexpr std::int32_t kSteppedLoops = 16;
// The highest loop index kept: one below the most loops there can be.
constexpr double kLastLoop = 2147483646.0;

}  // namespace

// TweenParams.

TweenParams* TweenParams::Clear() {
    options = TweenOptions();
    return this;
}

// The curve and function are cleared so that a custom ease set earlier leaves nothing behind.
TweenParams* TweenParams::SetEase(Ease ease, float overshoot, float period) {
    options.ease = ease;
    options.overshoot = overshoot;
    options.period = period;
    options.easeCurve = nullptr;
    options.easeFunction = {};
    return this;
}

TweenParams* TweenParams::SetEase(Ref<AnimationCurve> curve) {
    options.ease = Ease::Custom;
    options.easeCurve = std::move(curve);
    options.easeFunction = {};
    return this;
}

TweenParams* TweenParams::SetEase(EaseFunction function) {
    options.ease = Ease::Custom;
    options.easeCurve = nullptr;
    options.easeFunction = std::move(function);
    return this;
}

TweenParams* TweenParams::SetLoops(std::int32_t loops, LoopType type) {
    options.loops = loops;
    options.loopType = type;
    return this;
}

TweenParams* TweenParams::SetUpdate(UpdateType type, bool independent) {
    options.updateType = type;
    options.independentUpdate = independent;
    return this;
}

// Tween: settings.

Tween::Tween() {
    // The global defaults are copied at construction, so changing them later leaves existing
    // tweens alone.
    _options.ease = Tweens::defaultEase;
    _options.autoKill = Tweens::defaultAutoKill;
    _options.recyclable = Tweens::defaultRecyclable;
}

// Replaces the whole set of options instead of merging: what was set on the tween before is lost.
Tween* Tween::SetAs(const TweenParams& params) {
    if (!_active) return this;
    TweenOptions options = params.options;
    // Parameters that never chose an ease take the global default of this moment, not that of when
    // they were made.
    if (options.ease == Ease::Unset) options.ease = Tweens::defaultEase;
    _options = std::move(options);
    // Assigning the options copies the target value but not the life handle kept beside it;
    // SetTarget brings the two in line.
    SetTarget(_options.target);
    return this;
}

Tween* Tween::SetAs(const Tween& other) {
    if (!_active) return this;
    _options = other._options;
    SetTarget(_options.target);
    return this;
}

Tween* Tween::SetAutoKill(bool on) {
    if (_active) _options.autoKill = on;
    return this;
}

Tween* Tween::SetDelay(float seconds) {
    if (std::isnan(seconds)) throw Error("a tween's delay must be a number");
    // The delay is closed once the tween has started. Negative delays become 0.
    if (_active && !_started) _options.delay = std::max(0.0f, seconds);
    return this;
}

Tween* Tween::SetEase(Ease ease) { return SetEase(ease, Easing::defaultOvershoot, 0); }
Tween* Tween::SetEase(Ease ease, float overshoot) { return SetEase(ease, overshoot, 0); }

// The amplitude shares the slot of the overshoot, since an ease function reads one or the other.
Tween* Tween::SetEase(Ease ease, float amplitude, float period) {
    if (!_active) return this;
    _options.ease = ease == Ease::Unset ? Tweens::defaultEase : ease;
    _options.overshoot = amplitude;
    _options.period = period;
    _options.easeCurve = nullptr;
    _options.easeFunction = {};
    return this;
}

Tween* Tween::SetEase(Ref<AnimationCurve> curve) {
    if (!curve) throw Error("an ease curve cannot be nil");
    if (!_active) return this;
    _options.ease = Ease::Custom;
    // At most one custom source is kept. EaseAt asks the curve first, so a curve left in place
    // would hide a function set later.
    _options.easeCurve = std::move(curve);
    _options.easeFunction = {};
    return this;
}

Tween* Tween::SetEase(EaseFunction function) {
    if (!function) throw Error("an ease function cannot be nil");
    if (!_active) return this;
    _options.ease = Ease::Custom;
    _options.easeCurve = nullptr;
    _options.easeFunction = std::move(function);
    return this;
}

Tween* Tween::SetId(Value id) {
    if (_active) _options.id = std::move(id);
    return this;
}

// Objects get a life handle and a flag in addition to the stored value. Other targets, such as a
// text used as a label, serve Matches only; the flag keeps their empty handle from looking like a
// destroyed object.
Tween* Tween::SetTarget(Value target) {
    if (!_active) return this;
    Object* object = target.kind() == ValueKind::Object ? target.AsObject() : nullptr;
    _targetLife = Handle<Object>(object);
    _watchingTarget = object != nullptr;
    _options.target = std::move(target);
    return this;
}

Tween* Tween::SetLoops(std::int32_t loops) { return SetLoops(loops, _options.loopType); }

Tween* Tween::SetLoops(std::int32_t loops, LoopType type) {
    if (!_active || _started) return this;
    // Any negative count becomes -1, which means endless, and 0 becomes 1, so a tween set here
    // plays at least once. The count is closed after the start because positions already reached
    // depend on it.
    _options.loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
    _options.loopType = type;
    return this;
}

Tween* Tween::SetRecyclable(bool on) {
    if (_active) _options.recyclable = on;
    return this;
}

Tween* Tween::SetRelative(bool on) {
    // Closed at initialisation, earlier than delay and loops, which stay open until the start.
    if (_active && !_initialized) _options.relative = on;
    return this;
}

Tween* Tween::SetSpeedBased(bool on) {
    if (_active && !_initialized) _options.speedBased = on;
    return this;
}

Tween* Tween::SetUpdate(bool independent) { return SetUpdate(_options.updateType, independent); }

Tween* Tween::SetUpdate(UpdateType type, bool independent) {
    if (!_active) return this;
    _options.updateType = type;
    _options.independentUpdate = independent;
    return this;
}

// Callbacks sit in a separate block that may be absent, which Fire tests for. The setters reach it
// through EditCallbacks and pass over a killed tween.
#define ENGINE_TWEEN_CALLBACK(Name, member)                                 \
    Tween* Tween::Name(TweenCallback callback) {                            \
        if (_active) _options.EditCallbacks().member = std::move(callback); \
        return this;                                                        \
    }
ENGINE_TWEEN_CALLBACK(OnStart, onStart)
ENGINE_TWEEN_CALLBACK(OnPlay, onPlay)
ENGINE_TWEEN_CALLBACK(OnUpdate, onUpdate)
ENGINE_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
ENGINE_TWEEN_CALLBACK(OnComplete, onComplete)
ENGINE_TWEEN_CALLBACK(OnKill, onKill)
ENGINE_TWEEN_CALLBACK(OnRewind, onRewind)
ENGINE_TWEEN_CALLBACK(OnPause, onPause)
#undef ENGINE_TWEEN_CALLBACK

Tween* Tween::OnWaypointChange(WaypointCallback callback) {
    if (_active) _options.EditCallbacks().onWaypointChange = std::move(callback);
    return this;
}

// Controls.

Tween* Tween::Play() {
    // A child is moved by its sequence, so the public controls ignore it.
    if (!_active || _inSequence || _playing) return this;
    // A tween already at the end it is heading for has nowhere to go. The backward test asks for
    // initialisation, since an untouched tween also stands at 0.
    if (_complete && !_backwards) return this;
    if (_backwards && _initialized && _elapsed <= 0) return this;
    _playing = true;
    // Before the start nothing is fired here: Advance fires onPlay itself, right after onStart,
    // and it would otherwise come twice.
    if (_started) Fire(&TweenCallbacks::onPlay);
    return this;
}

Tween* Tween::Pause() {
    if (!_active || _inSequence || !_playing) return this;
    _playing = false;
    Fire(&TweenCallbacks::onPause);
    return this;
}

Tween* Tween::TogglePause() { return _playing ? Pause() : Play(); }

Tween* Tween::PlayForward() {
    if (!_active || _inSequence) return this;
    if (_backwards) {
        _backwards = false;
        // Turning round may leave the tween short of its end. With a length of 2 and `_elapsed` at
        // 1.5 it is not complete, so Play will run it; at 2 it is complete and stays put.
        _complete = _initialized && _elapsed >= FullDuration();
    }
    return Play();
}

Tween* Tween::PlayBackwards() {
    if (!_active || _inSequence) return this;
    // Set before Play, whose completion test lets a finished tween run again only when it goes
    // backwards.
    _backwards = true;
    return Play();
}

Tween* Tween::Restart(bool includeDelay) {
    if (!_active || _inSequence) return this;
    // Rendering or a callback may drop the last outside reference; this one keeps the object alive
    // until the method returns.
    const Ref<Tween> keep(this);
    // A silent move, so going back fires neither updates nor loop callbacks.
    if (_initialized) MoveTo(0, false);
    _complete = false;
    _backwards = false;
    if (includeDelay) {
        // Without a delay the waiting is over at once; otherwise Advance counts it again from 0.
        _delayComplete = _options.delay <= 0;
        _elapsedDelay = 0;
    }
    if (!_active) return this;
    const bool wasPlaying = _playing;
    _playing = true;
    // `_started` is left set, so a restart fires onPlay at most and not onStart a second time. A
    // tween that was already playing fires nothing.
    if (!wasPlaying && _started) Fire(&TweenCallbacks::onPlay);
    return this;
}

Tween* Tween::Rewind(bool includeDelay) {
    if (!_active || _inSequence) return this;
    const Ref<Tween> keep(this);
    if (_initialized) MoveTo(0, false);
    _complete = false;
    // Stops without onPause; onRewind below is what tells of it.
    _playing = false;
    if (includeDelay) {
        _delayComplete = _options.delay <= 0;
        _elapsedDelay = 0;
    }
    if (_active) Fire(&TweenCallbacks::onRewind);
    return this;
}

Tween* Tween::Complete() {
    // An endless tween has no end to go to.
    if (!_active || _inSequence || _options.loops < 0 || _complete) return this;
    const Ref<Tween> keep(this);
    if (!_initialized && !Initialize()) return this;
    _delayComplete = true;
    _backwards = false;
    // A tween completed before its first step still fires onStart, so onComplete does not come
    // without it. onPlay is left out.
    if (!_started) {
        _started = true;
        Fire(&TweenCallbacks::onStart);
        if (!_active) return this;
    }
    // With `fire` set, this also runs the end of MoveTo: update, step and completion callbacks,
    // then the automatic kill if it is on.
    MoveTo(FullDuration(), true);
    return this;
}

void Tween::Kill(bool complete) {
    if (!_active || _inSequence) return;
    const Ref<Tween> keep(this);
    if (complete) Complete();
    // Complete may already have killed the tween through auto-kill; without this test it would be
    // counted as ended twice and fire onKill twice.
    if (!_active) return;
    // The flags change before OnKilled and the callback, so a Kill called from inside them does
    // nothing.
    _active = false;
    _playing = false;
    Tweens::NoteEnded();
    OnKilled();
    Fire(&TweenCallbacks::onKill);
}

// The way to end a child of a sequence, which Kill leaves alone, and a tween whose startup failed.
// It completes nothing first, but onKill still fires.
void Tween::KillQuietly() {
    if (!_active) return;
    const Ref<Tween> keep(this);
    _active = false;
    _playing = false;
    Tweens::NoteEnded();
    OnKilled();
    Fire(&TweenCallbacks::onKill);
}

Tween* Tween::Goto(float seconds, bool andPlay) {
    if (std::isnan(seconds)) throw Error("a tween cannot go to a time that is not a number");
    if (!_active || _inSequence) return this;
    const Ref<Tween> keep(this);
    if (!_initialized && !Initialize()) return this;
    _delayComplete = true;
    // Marked as started without onStart, so a later Advance does not fire it either.
    _started = true;
    const double full = FullDuration();
    const double to = std::clamp(static_cast<double>(seconds), 0.0, full);
    MoveTo(to, false);
    if (!_active) return this;
    // Decided here because a silent move that stands still leaves the flag alone. With a length of
    // 2 and 3 loops, going to 7 is held at 6 and completes, so it stays stopped whatever `andPlay`
    // says; going to 5 may play on.
    _complete = to >= full;
    _playing = andPlay && !_complete;
    return this;
}

// State.

double Tween::FullDuration() const {
    // Infinity lets the comparisons with the full length work unchanged: no finite time reaches
    // it, so an endless tween does not complete by time.
    if (_options.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(_duration) * _options.loops;
}

float Tween::Duration(bool includeLoops) const { return includeLoops ? static_cast<float>(FullDuration()) : _duration; }

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops || _duration <= 0) return static_cast<float>(_elapsed);
    // At the end the remainder would be 0: 6 seconds into 3 loops of 2 leaves nothing over,
    // although the last loop is full.
    if (_complete) return _duration;
    return static_cast<float>(std::fmod(_elapsed, static_cast<double>(_duration)));
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    if (_duration <= 0) return _complete ? 1.0f : 0.0f;
    if (includeLoops) {
        const double full = FullDuration();
        // A share of an endless length has no meaning and is given as 0.
        return std::isinf(full) ? 0.0f : static_cast<float>(_elapsed / full);
    }
    return Elapsed(false) / _duration;
}

std::int32_t Tween::CompletedLoops() const {
    if (_duration <= 0) return _complete ? std::max(1, _options.loops) : 0;
    const double loops = std::floor(_elapsed / _duration);
    // Capped by the loop count, and for endless tweens by the largest integer, since casting a
    // larger double is undefined.
    if (_options.loops >= 0) return static_cast<std::int32_t>(std::min<double>(loops, _options.loops));
    return static_cast<std::int32_t>(std::min<double>(loops, std::numeric_limits<std::int32_t>::max()));
}

bool Tween::Matches(const Value& targetOrId) const {
    // Refused up front, so an empty query cannot match a tween whose target or id is empty.
    if (targetOrId.IsNone()) return false;
    return _options.target == targetOrId || _options.id == targetOrId;
}

// Running.

void Tween::Fire(TweenCallback TweenCallbacks::*which) {
    if (!_options.callbacks) return;
    // A copy: the callback may replace itself while it runs.
    const TweenCallback callback = (*_options.callbacks).*which;
    if (callback) Guarded([&] { callback(); });
}

void Tween::FireWaypoint(std::int32_t index) {
    if (!_options.callbacks) return;
    const WaypointCallback callback = _options.callbacks->onWaypointChange;
    if (callback) Guarded([&] { callback(index); });
}

// Turns seconds within a loop into eased progress. The result may leave the range 0 to 1, as
// overshooting eases do.
float Tween::EaseAt(float position) const {
    // Without a length there is nothing to divide by, so the state set in MoveTo decides between
    // start and end.
    if (_duration <= 0) return _atEnd ? 1.0f : 0.0f;
    if (_options.ease != Ease::Custom)
        return Easing::Evaluate(_options.ease, position, _duration, _options.overshoot, _options.period);
    if (_options.easeCurve) return _options.easeCurve->Evaluate(position / _duration);
    if (_options.easeFunction) {
        // Linear progress is the fallback if the function does not get as far as returning a
        // value.
        float result = position / _duration;
        Guarded([&] { result = _options.easeFunction(position, _duration, _options.overshoot, _options.period); });
        // An infinite or undefined result would spread into the tweened value, so it counts as 0.
        return std::isfinite(result) ? result : 0.0f;
    }
    return Easing::Evaluate(_options.ease, position, _duration, _options.overshoot, _options.period);
}

void Tween::Watch(Object* object) {
    // A null object leaves an earlier watch in place.
    if (!object) return;
    _life = Handle<Object>(object);
    _watching = true;
}

void Tween::CheckAlive() const {
    if (!_active) throw Error("the tween was killed");
}

bool Tween::Initialize() {
    // Set before Startup runs, so a startup that fails or leads back here is not tried again.
    _initialized = true;
    bool ok = false;
    Guarded([&] { ok = Startup(); });
    // Startup may set the length. An endless or undefined length of one loop would break the loop
    // arithmetic, so it ends the tween like a failed startup.
    if (!ok || !std::isfinite(_duration)) {
        KillQuietly();
        return false;
    }
    if (_duration < 0) _duration = 0;
    return true;
}

void Tween::Advance(float deltaTime) {
    if (!_active || !_playing) return;
    const Ref<Tween> keep(this);
    if (!_delayComplete) {
        _elapsedDelay += deltaTime;
        if (_elapsedDelay < _options.delay) return;
        // The time beyond the delay is not lost. With a delay of 1, 0.9 waited and a step of 0.3,
        // the tween moves by 0.2 at once.
        deltaTime = _elapsedDelay - _options.delay;
        _elapsedDelay = _options.delay;
        _delayComplete = true;
    }
    // Comes after the delay, so starting values are read when the motion begins.
    if (!_initialized && !Initialize()) return;
    if (!_started) {
        _started = true;
        Fire(&TweenCallbacks::onStart);
        if (!_active) return;
        Fire(&TweenCallbacks::onPlay);
        // Either callback may have paused or killed the tween, and then this step must not move
        // it.
        if (!_active || !_playing) return;
    }
    MoveTo(_backwards ? _elapsed - deltaTime : _elapsed + deltaTime, true);
}

void Tween::MoveChild(double seconds, bool fire) {
    if (!_active) return;
    // `seconds` counts from the child's place in the sequence. With a delay of 0.5, second 2 is
    // 1.5 into the child.
    const double local = seconds - _options.delay;
    // An initialised child goes on instead and is held at 0, so a sequence running back over its
    // start puts it back to its first state.
    if (local < 0 && !_initialized) return;  // Not reached yet.
    const Ref<Tween> keep(this);
    _delayComplete = true;
    if (!_initialized && !Initialize()) return;
    if (!_started) {
        _started = true;
        if (fire) Fire(&TweenCallbacks::onStart);
        if (!_active) return;
    }
    MoveTo(std::max(0.0, local), fire);
}

void Tween::SetTimeScale(float scale) {
    if (!std::isfinite(scale)) throw Error("a tween's time scale must be a finite number");
    // Stored only: Advance uses the time step it is given and does not apply the scale.
    _options.timeScale = scale;
}

// Moves from `_elapsed` to `to`, both counted over all loops. With a length of 2 and 3 loops,
// going from 1 to 5 renders 1 to 2, 0 to 2 and 0 to 1, and fires onStepComplete twice. With `fire`
// off the same pieces are rendered, but this method fires no callbacks.
void Tween::MoveTo(double to, bool fire) {
    if (!_active) return;        // Callers hold the tween while it moves.
    if (std::isnan(to)) return;  // Only a fault upstream gives one: the tween stays where it is.
    const double full = FullDuration();
    const double from = _elapsed;
    to = std::clamp(to, 0.0, full);
    const float d = _duration;
    const bool yoyo = _options.loopType == LoopType::Yoyo;
    // Odd loops of a yoyo run mirrored: with a length of 2, position 0.5 in loop 1 is shown as
    // 1.5.
    const auto map = [&](double position, std::int32_t loop) {
        const float p = static_cast<float>(position);
        return yoyo && (loop & 1) ? d - p : p;
    };
    std::int32_t steps = 0;
    const bool wasComplete = _complete;

    // The bounds are strict on purpose. A move from a loop's exact start must report `fromStart`,
    // and one that reaches the end must count a step, so both take the long way.
    if (to > from && from > _loopStart && to < _loopStart + d) {
        // Most moves stay inside the loop they are in.
        _elapsed = to;
        Render(map(from - _loopStart, _loop), map(to - _loopStart, _loop), _loop, fire, false);
        if (!_active) return;
        if (fire) Fire(&TweenCallbacks::onUpdate);
        return;
    }
    if (d <= 0) {
        // A tween of no length is at its end as soon as it moves forward, and back at its start when rewound.
        _atEnd = fire || to > 0;
        // `Render` is told the last loop, since a tween of no length passes all its loops at once;
        // an endless one reports loop 0.
        const std::int32_t last = _options.loops < 0 ? 0 : std::max(0, _options.loops - 1);
        _elapsed = 0;
        Render(0, 0, _atEnd ? last : 0, fire, true);
        if (!_active) return;
        if (_atEnd && !wasComplete) {
            steps = 1;
            _complete = true;
        }
    } else if (to > from) {
        _elapsed = to;
        // Capped before the cast, which is undefined for doubles beyond the integer range.
        std::int32_t loop = static_cast<std::int32_t>(std::min(std::floor(from / d), kLastLoop));
        if (_options.loops >= 0) loop = std::min(loop, _options.loops - 1);
        const std::int32_t firstLoop = loop;
        double position = from - static_cast<double>(loop) * d;
        bool fromStart = position <= 0;
        if (fromStart && loop > 0 && restartsEachLoop() && !yoyo) {
            // The last move ended exactly on this loop's start: go back to the start before running it.
            Render(d, 0, loop, false, false);
            if (!_active) return;
        }
        for (;;) {
            const double loopStart = static_cast<double>(loop) * d;
            const double loopEnd = loopStart + d;
            const bool last = (_options.loops >= 0 && loop >= _options.loops - 1) || loop >= kLastLoop;
            if (to <= loopEnd || last) {
                const double end = std::min(to, loopEnd) - loopStart;
                Render(map(position, loop), map(end, loop), loop, fire, fromStart);
                if (!_active) return;
                // A step is counted only if the loop's end was reached, not when the move stops
                // inside it.
                if (end >= d) ++steps;
                break;
            }
            Render(map(position, loop), map(d, loop), loop, fire, fromStart);
            if (!_active) return;
            ++steps;
            ++loop;
            position = 0;
            fromStart = true;
            // With a length of 1, moving from 0.5 to 100.5 plays loops 0 to 15, jumps to loop 100
            // and renders 0 to 0.5 there. onStepComplete then fires 16 times, not 100.
            if (loop - firstLoop >= kSteppedLoops) {
                // The whole loops between here and the one the move ends in are jumped: neither played nor told.
                std::int32_t end = static_cast<std::int32_t>(std::clamp(std::ceil(to / d) - 1, 0.0, kLastLoop));
                if (_options.loops >= 0) end = std::min(end, _options.loops - 1);
                loop = std::max(loop, end);
            }
            // Content made of items must be put back to its start, unseen by callbacks, before the
            // next loop plays. A yoyo needs none of this, as its next loop begins where the last
            // one ended.
            if (restartsEachLoop() && !yoyo) {
                Render(d, 0, loop, false, false);
                if (!_active) return;
            }
        }
        if (to >= full) _complete = true;
    } else if (to < from) {
        _elapsed = to;
        _complete = false;
        // Going back, a border belongs to the loop before it. With a length of 2, time 4 is the
        // end of loop 1 here, while the forward branch takes it as the start of loop 2.
        std::int32_t loop = static_cast<std::int32_t>(std::clamp(std::ceil(from / d) - 1, 0.0, kLastLoop));
        if (_options.loops >= 0) loop = std::min(loop, _options.loops - 1);
        const std::int32_t firstLoop = loop;
        double position = from - static_cast<double>(loop) * d;
        for (;;) {
            const double loopStart = static_cast<double>(loop) * d;
            if (to >= loopStart || loop == 0) {
                Render(map(position, loop), map(std::max(0.0, to - loopStart), loop), loop, fire, false);
                if (!_active) return;
                break;
            }
            Render(map(position, loop), map(0, loop), loop, fire, false);
            if (!_active) return;
            --loop;
            position = d;
            if (firstLoop - loop >= kSteppedLoops) {
                // As forward: the whole loops down to the one the move ends in are jumped.
                loop = std::min(loop, static_cast<std::int32_t>(std::clamp(std::floor(to / d), 0.0, kLastLoop)));
            }
            // The mirror of the forward case: the earlier loop is entered from its end, so its
            // content is first brought there.
            if (restartsEachLoop() && !yoyo) {
                Render(0, d, loop, false, false);
                if (!_active) return;
            }
        }
    } else {
        // Standing still: show the state once, as a first start or a child reached exactly at its start needs.
        std::int32_t loop;
        double position;
        // The full time is the end of the last loop, not the start of one beyond it. For a yoyo of
        // 2 loops that end shows position 0.
        if (to >= full) {
            loop = _options.loops - 1;
            position = d;
        } else {
            loop = static_cast<std::int32_t>(std::min(std::floor(to / d), kLastLoop));
            position = to - static_cast<double>(loop) * d;
        }
        Render(map(position, loop), map(position, loop), loop, fire, false);
        if (!_active) return;
    }

    if (d > 0) {
        // Where the next move starts from, so that it can skip the loop arithmetic.
        _loop = static_cast<std::int32_t>(std::min(std::floor(_elapsed / d), kLastLoop));
        // At the full time the division gives one loop too many, so it is held to the last.
        if (_options.loops >= 0) _loop = std::min(_loop, std::max(0, _options.loops - 1));
        _loopStart = static_cast<double>(_loop) * d;
    }
    if (!fire) return;
    Fire(&TweenCallbacks::onUpdate);
    // Stops as soon as one of the callbacks kills the tween.
    for (std::int32_t i = 0; i < steps && _active; ++i) Fire(&TweenCallbacks::onStepComplete);
    if (!_active) return;
    if (_complete && !wasComplete) {
        Fire(&TweenCallbacks::onComplete);
        // A finished child stays alive, because its sequence may play it again in another loop or
        // backwards.
        if (!_active || _inSequence) return;
        if (_options.autoKill) {
            Kill();
        } else if (_playing) {
            _playing = false;
            Fire(&TweenCallbacks::onPause);
        }
    } else if (_backwards && _elapsed <= 0 && !_inSequence && _playing) {
        _playing = false;
        Fire(&TweenCallbacks::onRewind);
    }
}

}  // namespace Engine
