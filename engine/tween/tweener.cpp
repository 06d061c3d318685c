/*
 * Turns a tween's place in time into a value written to its target. Startup reads the start
 * through TakeStart and, for speed-based tweens, works out the duration from Distance; Render then
 * hands the eased fraction and the loop number to Write, which computes and sets the value.
 * Refresh makes the same Write outside the normal run after a start or end has changed. Value
 * types blend two stored ends, text is pieced together from characters, progress passes on the
 * bare fraction, and punches and shakes follow a list of offsets around the start.
 */
#include "engine/tween/tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/math/mathf.h"

namespace Engine {

// Tweener.

Tweener::Tweener() {
    // Every kind of tweener shows itself to scripts as a tweener.
    if (const Type* type = TypeOf<Tweener>()) Detail::SetCreatedType(*this, type);
}

// Works only before the start values are taken, because TakeStart reads both flags to decide which
// end is which. The render at zero shows the starting value at once, without callbacks; if
// initializing fails, nothing is written.
Tweener* Tweener::From(bool isRelative) {
    if (!IsActive() || IsInitialized()) return this;
    _from = true;
    _fromRelative = isRelative;
    if (Initialize()) Render(0, 0, 0, false, false);
    return this;
}

Tweener* Tweener::ChangeEndValue(const Value& end, float duration, bool snapStartValue) {
    if (!IsActive()) return this;
    SetEnd(end);
    if (snapStartValue && IsInitialized() && TargetAlive()) Snapshot();
    // Zero or a negative duration keeps the present one. The new length must be in place before
    // Refresh, which works out loop and position from it.
    if (duration > 0) SetDuration(duration);
    Refresh();
    return this;
}

Tweener* Tweener::ChangeStartValue(const Value& start, float duration) {
    if (!IsActive()) return this;
    SetStart(start);
    if (duration > 0) SetDuration(duration);
    Refresh();
    return this;
}

Tweener* Tweener::ChangeValues(const Value& start, const Value& end, float duration) {
    if (!IsActive()) return this;
    SetStart(start);
    SetEnd(end);
    if (duration > 0) SetDuration(duration);
    Refresh();
    return this;
}

Tweener* Tweener::SetSnapping(bool on) {
    if (IsActive()) _snapping = on;
    return this;
}

void Tweener::Refresh() {
    if (!IsInitialized() || !TargetAlive()) return;
    // A changed start or end is shown at once where the tween stands.
    const float d = duration();
    // A zero length would divide by zero below.
    if (d <= 0) return;
    const double elapsed = elapsedSeconds();
    const double full = FullDuration();
    std::int32_t loop;
    double position;
    // At the very end the division would land on a loop that does not exist: with duration 2 and 3
    // loops, elapsed 6 gives loop 3 at position 0. This keeps loop 2 at position 2, the end of the
    // last loop.
    if (elapsed >= full) {
        loop = _options.loops - 1;
        position = d;
    } else {
        // Elapsed 5 with duration 2 is loop 2 at position 1. The cap keeps the cast within 32 bits
        // for a tween that has looped for very long.
        loop = static_cast<std::int32_t>(std::min(std::floor(elapsed / d), 2147483646.0));
        position = elapsed - static_cast<double>(loop) * d;
    }
    // Odd yoyo loops run backwards: elapsed 2.5 with duration 2 is loop 1 at 0.5, read as 1.5.
    const bool mirrored = _options.loopType == LoopType::Yoyo && (loop & 1);
    Write(EaseAt(static_cast<float>(mirrored ? d - position : position)), loop);
}

// TakeStart comes first because Distance may depend on the ends it settles. Until here a
// speed-based duration holds units per second: a distance of 10 at speed 4 becomes 2.5 seconds,
// and a speed of zero or less gives a zero length.
bool Tweener::Startup() {
    if (!TargetAlive() || !TakeStart()) return false;
    if (_options.speedBased) {
        const float speed = duration();
        SetDuration(speed > 0 ? Distance() / speed : 0);
    }
    return true;
}

// Only the position and loop matter, as a tweener's value does not depend on what lies between two
// frames.
void Tweener::Render(float, float to, std::int32_t loop, bool, bool) {
    if (!TargetAlive()) return;  // Its kill follows in the manager's pass.
    Write(EaseAt(to), loop);
}

// Value types.

template <class T>
bool ValueTweener<T>::TakeStart() {
    // With a current value of 5 and a given end of 3, a relative tween runs from 5 to 8, a From
    // tween from 3 to 5, and a relative From tween from 8 to 5.
    const T current = _getter();
    if (_from) {
        // The given end is where it starts from; it goes back to where it is.
        _start = _fromRelative ? TweenValue<T>::Add(current, _end) : _end;
        _end = current;
    } else {
        _start = current;
        if (_options.relative) _end = TweenValue<T>::Add(current, _end);
    }
    return true;
}

template <class T>
void ValueTweener<T>::Write(float eased, std::int32_t loop) {
    T value = TweenValue<T>::Lerp(_start, _end, eased);
    if (_options.loopType == LoopType::Incremental && loop > 0) {
        // Each finished loop adds its change once more.
        const T change = TweenValue<T>::Sub(_end, _start);
        // From 0 to 10, loop 2 at half way gives 5 + 10 + 10 = 25. The additions stop at 64 to
        // bound the cost of a frame; for floats and vectors, loop 100 then adds the change times
        // 36 in one step.
        for (std::int32_t i = 0; i < std::min(loop, 64); ++i) value = TweenValue<T>::Add(value, change);
        if constexpr (!std::is_same_v<T, Quaternion> && !std::is_same_v<T, std::int32_t>) {
            if (loop > 64) value = TweenValue<T>::Add(value, change * static_cast<float>(loop - 64));
        }
    }
    // Snapping comes last and leaves the stored ends alone, so rounding never builds up over
    // frames or loops.
    if (_snapping) value = TweenValue<T>::Snap(value);
    _setter(value);
}

// The template bodies live in this source file, so a further value type needs its own line here as
// well as the TweenValue operations used above.
template class ValueTweener<float>;
template class ValueTweener<std::int32_t>;
template class ValueTweener<Vector2>;
template class ValueTweener<Vector3>;
template class ValueTweener<Vector4>;
template class ValueTweener<Color>;
template class ValueTweener<Quaternion>;

// Text.

namespace {

/// Splits UTF-8 text into characters, keeping each rich-text tag whole when asked, and says which are tags.
struct Pieces {
    // Views into the text that was split, which must outlive them. Each part has its entry in the
    // tags list at the same index.
    std::vector<std::string_view> parts;
    std::vector<bool> tags;
    std::size_t characters = 0;
};

Pieces Split(std::string_view text, bool richText) {
    Pieces pieces;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 1;
        bool tag = false;
        if (richText && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            // A '<' that is never closed counts as an ordinary character.
            if (close != std::string_view::npos) {
                length = close - i + 1;
                tag = true;
            }
        }
        if (!tag) {
            const auto lead = static_cast<unsigned char>(text[i]);
            // The lead byte gives the length of a UTF-8 character, and the next line cuts a
            // truncated last one to what is there. A stray continuation byte counts as one, so the
            // loop always moves on.
            length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            length = std::min(length, text.size() - i);
        }
        pieces.parts.push_back(text.substr(i, length));
        pieces.tags.push_back(tag);
        if (!tag) ++pieces.characters;
        i += length;
    }
    return pieces;
}

// For Custom the result points into the given string, which must stay alive while it is used. An
// empty result means no scrambling.
std::string_view ScrambleSet(ScrambleMode mode, const std::string& custom) {
    switch (mode) {
        case ScrambleMode::All:
            return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        case ScrambleMode::Uppercase:
            return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        case ScrambleMode::Lowercase:
            return "abcdefghijklmnopqrstuvwxyz";
        case ScrambleMode::Numerals:
            return "0123456789";
        case ScrambleMode::Custom:
            return custom;
        case ScrambleMode::None:
            break;
    }
    return {};
}

}  // namespace

void TextTweener::Setup(Getter getter, Setter setter, std::string end, float duration, Object* watch) {
    _getter = std::move(getter);
    _setter = std::move(setter);
    _end = std::move(end);
    SetDuration(duration);
    Watch(watch);
}

void TextTweener::SetOptions(bool richText, ScrambleMode scramble, std::string scrambleChars) {
    _richText = richText;
    _scramble = scramble;
    _scrambleChars = std::move(scrambleChars);
}

bool TextTweener::TakeStart() {
    const std::string current = _getter();
    if (_from) {
        _start = _fromRelative ? current + _end : _end;
        _end = current;
    } else {
        _start = current;
        if (_options.relative) _end = current + _end;
    }
    return true;
}

// Speed-based text counts characters per second, tags left out: 30 characters at speed 10 take 3
// seconds.
float TextTweener::Distance() const { return static_cast<float>(Split(_end, _richText).characters); }

std::string TextTweener::Type(const std::string& start, const std::string& end, float eased, bool richText,
                              ScrambleMode scramble, const std::string& scrambleChars) {
    const Pieces target = Split(end, richText);
    // Clamped because an overshooting ease may leave 0 to 1, while the count must stay within the
    // text.
    const std::size_t shown = static_cast<std::size_t>(
        std::clamp(std::nearbyint(Mathf::Clamp01(eased) * float(target.characters)), 0.0f, float(target.characters)));
    std::string text;
    std::size_t typed = 0, index = 0;
    for (; index < target.parts.size(); ++index) {
        if (!target.tags[index]) {
            // Stops only at a character, so tags right after the last typed one are still added,
            // closing tags at the end of the text included.
            if (typed == shown) break;
            ++typed;
        }
        text += target.parts[index];
    }
    const std::string_view set = ScrambleSet(scramble, scrambleChars);
    if (!set.empty()) {
        // Scrambled characters stand in for what is still to come; tags would only add noise.
        for (std::size_t i = shown; i < target.characters; ++i)
            text += set[static_cast<std::size_t>(Random::Range(0, static_cast<std::int32_t>(set.size())))];
        return text;
    }
    // Behind what was typed in, the rest of the start text shows, shrinking to nothing at the end.
    const Pieces old = Split(start, richText);
    // Going from "abcdef" to "XY" at 0.5 shows 1 new character and keeps the old ones below
    // position 3, giving "Xbc". Tags of the old text are dropped.
    const auto kept = static_cast<std::size_t>(std::nearbyint((1 - Mathf::Clamp01(eased)) * float(old.characters)));
    std::size_t position = 0;
    for (std::size_t i = 0; i < old.parts.size(); ++i) {
        if (old.tags[i]) continue;
        if (position >= shown && position < kept) text += old.parts[i];
        ++position;
    }
    return text;
}

void TextTweener::Write(float eased, std::int32_t) {
    std::string text = Type(_start, _end, eased, _richText, _scramble, _scrambleChars);
    // Many frames fall between two characters and would set the same text again. Scrambled text is
    // passed on regardless.
    if (text == _written && _scramble == ScrambleMode::None) return;
    _written = std::move(text);
    _setter(_written);
}

// Progress.

void ProgressTweener::Setup(std::function<bool()> start, std::function<void(float)> write, float duration,
                            Object* watch) {
    _start = std::move(start);
    _write = std::move(write);
    SetDuration(duration);
    Watch(watch);
}

void ProgressTweener::Write(float eased, std::int32_t loop) {
    // Incremental loops carry on by whole fractions; restart and yoyo stay between the ends.
    if (_options.loopType == LoopType::Incremental) eased += static_cast<float>(loop);
    // Mirrored after the loop is added, so From runs the other way throughout: loop 2 at 0.25 is
    // 2.25, then -1.25.
    if (_from) eased = 1 - eased;
    _write(eased);
}

// Offsets: punches and shakes.

void OffsetTweener::Setup(Getter getter, Setter setter, std::vector<Vector3> offsets, float duration, Object* watch) {
    _getter = std::move(getter);
    _setter = std::move(setter);
    _offsets = std::move(offsets);
    // The zeros at both ends make the value leave from its start and return to it. They also
    // guarantee at least one segment for Write, even when the list is empty.
    _offsets.insert(_offsets.begin(), Vector3{0, 0, 0});
    _offsets.push_back(Vector3{0, 0, 0});
    SetDuration(duration);
    Watch(watch);
    _options.ease = Ease::OutQuad;
}

std::vector<Vector3> OffsetTweener::Punch(Vector3 punch, std::int32_t vibrato, float elasticity) {
    const std::int32_t swings = std::clamp(vibrato, 1, 100);
    elasticity = Mathf::Clamp01(elasticity);
    std::vector<Vector3> offsets;
    offsets.push_back(punch);
    float scale = 1;
    for (std::int32_t i = 1; i < swings; ++i) {
        // Swings shrink faster the lower the elasticity. With 4 swings and elasticity 0.5 the
        // factor is 0.625, so the scales run 1, -0.3125, 0.390625; the odd ones are also
        // multiplied by elasticity, and at 0 they only return to the start.
        scale *= 1 - (1 - elasticity) * 0.5f - 0.5f / swings;
        scale = std::max(scale, 0.0f);
        offsets.push_back(punch * ((i & 1) ? -scale * elasticity : scale));
    }
    return offsets;
}

std::vector<Vector3> OffsetTweener::Shake(Vector3 strength, float duration, std::int32_t vibrato, float randomness,
                                          bool fadeOut) {
    // Vibrato counts offsets per second: 10 over half a second gives 5.
    const std::int32_t count =
        std::clamp(static_cast<std::int32_t>(std::ceil(vibrato * std::max(duration, 0.05f))), 2, 400);
    std::vector<Vector3> offsets;
    float angle = Random::Range(0.0f, 360.0f);
    for (std::int32_t i = 0; i < count; ++i) {
        const float fade = fadeOut ? 1 - float(i) / float(count) : 1;
        // Half a turn each time throws the next offset to roughly the opposite side, and
        // randomness is the most degrees it may stray from that. The offsets are drawn once here,
        // so later loops repeat the same shake.
        angle += 180 + Random::Range(-randomness, randomness);
        const float radians = angle * Mathf::Deg2Rad;
        const float tilt = Random::Range(-1.0f, 1.0f);
        const Vector3 direction{std::cos(radians), std::sin(radians), tilt};
        offsets.push_back(Vector3::Scale(direction, strength) * fade);
    }
    return offsets;
}

bool OffsetTweener::TakeStart() {
    // Offsets are added to this one reading, so changes made to the value elsewhere while the
    // tween runs are overwritten.
    _start = _getter();
    return true;
}

// The length of the whole path, out and back: a single offset of length 1 counts as 2.
float OffsetTweener::Distance() const {
    float total = 0;
    for (std::size_t i = 1; i < _offsets.size(); ++i) total += (_offsets[i] - _offsets[i - 1]).magnitude();
    return total;
}

void OffsetTweener::Write(float eased, std::int32_t) {
    const std::size_t segments = _offsets.size() - 1;
    const float place = Mathf::Clamp01(eased) * float(segments);
    // With 5 segments, 0.5 gives place 2.5, half way between offsets 2 and 3. At 1 the place is 5,
    // and the limit keeps index 4 at its full fraction instead of reading past the list.
    const std::size_t index = std::min(static_cast<std::size_t>(place), segments - 1);
    const Vector3 offset = Vector3::LerpUnclamped(_offsets[index], _offsets[index + 1], place - float(index));
    Vector3 value = _start + offset;
    if (_snapping) value = TweenValue<Vector3>::Snap(value);
    _setter(value);
}

}  // namespace Engine
