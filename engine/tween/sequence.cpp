/*
 * Plays child tweens and callbacks from one timeline. The building methods place items with a
 * start time, stretch the duration and remember where the latest tween began for Join; once the
 * sequence is initialized, CheckOpen refuses more. Startup sorts the items, and Render then turns
 * the sequence's time into each child's local time, walking forwards or backwards and firing the
 * callbacks it crosses. Children do not play by themselves while held here, and they are killed
 * along with the sequence.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/tween/tweens.h"

namespace Engine {

// Linear lets children keep their own pace; another ease bends the time of the whole timeline, as
// EasedTime shows.
Sequence::Sequence() { _options.ease = Ease::Linear; }

float Sequence::Item::length() const {
    if (!tween) return 0;
    return tween->Delay() + tween->Duration(true);
}

void Sequence::CheckOpen() const {
    if (!IsActive()) throw Error("the sequence was killed");
    if (IsInitialized()) throw Error("a sequence cannot take new items once it has started");
}

void Sequence::Place(float start, Tween* tween) {
    // All the checks in this method come before its first change, so a refused tween keeps its own
    // flags and loops.
    CheckOpen();
    if (!tween) throw Error("a sequence cannot take a nil tween");
    if (tween == this) throw Error("a sequence cannot hold itself");
    if (!tween->IsActive()) throw Error("a killed tween cannot join a sequence");
    if (tween->IsInSequence()) throw Error("the tween is in a sequence already");
    if (tween->_started) throw Error("a tween that has started cannot join a sequence");
    tween->_inSequence = true;
    // Render drives the child from now on, so it must not also advance by itself.
    tween->_playing = false;
    Tweens::NoteEnded();
    // An endless child would have no usable length, so it is cut to one loop before length() is
    // read below.
    if (tween->_options.loops < 0) tween->_options.loops = 1;
    _items.push_back({std::max(0.0f, start), Ref<Tween>(tween), {}});
    _lastStart = std::max(0.0f, start);
    // The duration never shrinks here: at duration 5, a tween of length 2 placed at 1 leaves 5,
    // placed at 4 it makes 6.
    SetDuration(std::max(duration(), _lastStart + _items.back().length()));
}

// Leaves _lastStart alone, so a Join after a callback still pairs with the latest tween.
void Sequence::PlaceCallback(float start, TweenCallback callback) {
    CheckOpen();
    if (!callback) throw Error("a sequence cannot take a nil callback");
    _items.push_back({std::max(0.0f, start), nullptr, std::move(callback)});
    SetDuration(std::max(duration(), std::max(0.0f, start)));
}

Sequence* Sequence::Append(Tween* tween) {
    Place(duration(), tween);
    return this;
}

Sequence* Sequence::Join(Tween* tween) {
    Place(_lastStart, tween);
    return this;
}

Sequence* Sequence::Insert(float seconds, Tween* tween) {
    Place(seconds, tween);
    return this;
}

Sequence* Sequence::Prepend(Tween* tween) {
    CheckOpen();
    if (!tween) throw Error("a sequence cannot take a nil tween");
    // Place has not yet cut endless loops to one, so that case is measured here as a single loop.
    // With items at 0 and 2, duration 5 and a new length of 1, the items move to 1 and 3 and the
    // duration becomes 6.
    const float shift = tween->Delay() + (tween->Loops() < 0 ? tween->Duration(false) : tween->Duration(true));
    for (Item& item : _items) item.start += shift;
    SetDuration(duration() + shift);
    Place(0, tween);
    _lastStart = 0;
    return this;
}

Sequence* Sequence::AppendInterval(float seconds) {
    CheckOpen();
    // The gap is not an item: it exists only as added duration, after which the next Append lands.
    SetDuration(duration() + std::max(0.0f, seconds));
    return this;
}

Sequence* Sequence::PrependInterval(float seconds) {
    CheckOpen();
    seconds = std::max(0.0f, seconds);
    for (Item& item : _items) item.start += seconds;
    SetDuration(duration() + seconds);
    return this;
}

Sequence* Sequence::AppendCallback(TweenCallback callback) {
    PlaceCallback(duration(), std::move(callback));
    return this;
}

Sequence* Sequence::InsertCallback(float seconds, TweenCallback callback) {
    PlaceCallback(seconds, std::move(callback));
    return this;
}

Sequence* Sequence::PrependCallback(TweenCallback callback) {
    // A callback takes no time, so the other items are not shifted.
    PlaceCallback(0, std::move(callback));
    return this;
}

Sequence* Sequence::JoinCallback(TweenCallback callback) {
    PlaceCallback(_lastStart, std::move(callback));
    return this;
}

bool Sequence::Startup() {
    // Items run in the order of their places; those at one place in the order they were placed.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    if (_options.speedBased) SetDuration(duration());  // A sequence has no distance: speed means nothing to it.
    return true;
}

void Sequence::FireItem(const TweenCallback& callback) {
    // The copy keeps the callable alive for the whole call, whatever the callback does to the
    // sequence.
    const TweenCallback copy = callback;
    if (copy) Guarded([&] { copy(); });
}

float Sequence::EasedTime(float seconds) const {
    const float d = duration();
    if (_options.ease == Ease::Linear || d <= 0) return seconds;
    // Eases that overshoot are held to the timeline: with duration 4, an eased 1.1 would be 4.4
    // and becomes 4.
    return std::clamp(EaseAt(seconds) * d, 0.0f, d);
}

void Sequence::Render(float from, float to, std::int32_t, bool fire, bool fromStart) {
    from = EasedTime(from);
    to = EasedTime(to);
    // Holds a reference to itself so that a callback dropping the last outside one cannot destroy
    // it mid-walk.
    const Ref<Tween> keep(this);
    // Walk by index: a callback may kill the sequence, which empties nothing but stops the walk.
    if (to >= from) {
        for (std::size_t i = 0; i < _items.size() && IsActive(); ++i) {
            const Item& item = _items[i];
            if (!item.tween) {
                // The start of a step is left out and its end included, so a callback at 1 fires
                // in the step 0 to 1 and not again in 1 to 2. `fromStart` includes the start too,
                // or a callback at 0 would be missed.
                const bool passed = (fromStart ? item.start >= from : item.start > from) && item.start <= to;
                if (fire && passed) FireItem(item.callback);
                continue;
            }
            // A child not reached yet is left uninitialized. One already initialized is moved even
            // outside its span, which settles it at its beginning or end.
            if (to < item.start && !item.tween->IsInitialized()) continue;
            const Ref<Tween> child = item.tween;
            child->MoveChild(std::clamp(static_cast<double>(to) - item.start, 0.0, double(item.length())), fire);
        }
    } else {
        // Walks from late to early, so where children share a target the earliest one writes last.
        // The index is tested before it is decremented, which keeps the unsigned loop from
        // wrapping.
        for (std::size_t i = _items.size(); i-- > 0 && IsActive();) {
            const Item& item = _items[i];
            if (!item.tween) {
                // The mirror of the forward rule: going from 2 to 1 fires a callback at 1, going
                // on from 1 to 0 does not.
                if (fire && item.start < from && item.start >= to) FireItem(item.callback);
                continue;
            }
            // A child that never began has nothing to rewind.
            if (!item.tween->IsInitialized()) continue;
            const Ref<Tween> child = item.tween;
            child->MoveChild(std::clamp(static_cast<double>(to) - item.start, 0.0, double(item.length())), fire);
        }
    }
}

void Sequence::OnKilled() {
    // Children go with the sequence, each with its kill callback.
    const std::vector<Item> items = _items;
    for (const Item& item : items) {
        if (!item.tween || !item.tween->IsActive()) continue;
        // The mark is lifted only for the kill and then put back, so the dead child still counts
        // as belonging to a sequence.
        item.tween->_inSequence = false;
        item.tween->KillQuietly();
        item.tween->_inSequence = true;
    }
}

}  // namespace Engine
