/*
 * Runs a factor between 0 and 1 over time, eases it and hands it to OnTween, where each subclass
 * writes one property of its object. OnUpdate advances the factor by a signed rate, whose sign is
 * the direction, and the style decides whether passing an end wraps, turns back or finishes. The
 * Begin functions find or add the tween on an object, set its range and play it.
 */
#include "client/ui/toolkit/widget_tweener.h"

#include "client/ui/toolkit/widget_element.h"
#include "engine/base/console.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <cmath>

using namespace Engine;

namespace {

// Four parabolas of equal steepness, each shifted to its own centre and lifted so that it reaches
// 1 where the next begins. At t = 0.5 the second gives 7.5625 * 0.0455 * 0.0455 + 0.75, about
// 0.766.
float Bounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    auto arc = [](float at, float top) { return 7.5625f * at * at + top; };
    if (t < 2 / 2.75f) return arc(t - 1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(t - 2.25f / 2.75f, 0.9375f);
    return arc(t - 2.625f / 2.75f, 0.984375f);
}

// Each curve maps 0 to 0 and 1 to 1, so the end values do not depend on the method. EaseInOut
// joins two parabolas at the middle: 0.25 gives 0.125 and 0.75 gives 0.875.
float Ease(WidgetTweener::Method method, float t) {
    switch (method) {
        case WidgetTweener::Method::Linear:
            return t;
        case WidgetTweener::Method::EaseIn:
            return t * t;
        case WidgetTweener::Method::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case WidgetTweener::Method::EaseInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case WidgetTweener::Method::BounceIn:
            return 1 - Bounce(1 - t);
        case WidgetTweener::Method::BounceOut:
            return Bounce(t);
    }
    return t;
}

// Reuses a tween of the same type already on the object, so repeated Begin calls do not stack; its
// method, delay and onFinished stay as they were.
template <class T>
T* Prepare(SceneObject* object, float duration) {
    if (!object) return nullptr;
    T* tween = object->GetComponent<T>();
    if (!tween) tween = object->AddComponent<T>();
    tween->duration = duration;
    tween->style = WidgetTweener::Style::Once;
    return tween;
}

}  // namespace

void WidgetTweener::SetTweenFactor(float value) { _factor = Mathf::Clamp01(value); }

// Changes the direction and enables the tween but leaves the factor, so one turned around midway
// continues from where it is.
void WidgetTweener::Play(bool forward) {
    _amountPerDelta = std::abs(_amountPerDelta);
    if (!forward) _amountPerDelta = -_amountPerDelta;
    SetEnabled(true);
}

void WidgetTweener::Toggle() { Play(direction() < 0); }

// In reverse the beginning is factor 1. Clearing _started makes the next update count the delay
// again, and the sample writes the value to the object at once.
void WidgetTweener::ResetToBeginning() {
    _started = false;
    _factor = _amountPerDelta < 0 ? 1 : 0;
    Sample(_factor, false);
}

void WidgetTweener::Sample(float factor, bool finished) {
    const float t = Mathf::Clamp01(factor);
    OnTween(Ease(method, t), finished);
}

void WidgetTweener::OnUpdate() {
    const float delta = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float now = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    if (!_started) {
        _started = true;
        _startTime = now + delay;
    }
    if (now < _startTime) return;
    // Worked out again on each update, so a changed duration takes effect while playing. A
    // duration of 0.5 gives 2 per second; zero or less gives 1000, which crosses the whole range
    // in a millisecond.
    _amountPerDelta = (duration > 0 ? 1 / duration : 1000) * (_amountPerDelta < 0 ? -1 : 1);
    _factor += _amountPerDelta * delta;
    if (style == Style::Loop) {
        if (_factor > 1) _factor -= std::floor(_factor);
    } else if (style == Style::PingPong) {
        // The overshoot is folded back and the direction flipped: 1.25 becomes 0.75.
        if (_factor > 1)
            _factor = 1 - (_factor - std::floor(_factor)), _amountPerDelta = -_amountPerDelta;
        else if (_factor < 0)
            _factor = -_factor - std::floor(-_factor), _amountPerDelta = -_amountPerDelta;
    }
    const bool done = style == Style::Once && (_factor > 1 || _factor < 0);
    if (!done) {
        Sample(_factor, false);
        return;
    }
    _factor = Mathf::Clamp01(_factor);
    Sample(_factor, true);
    // Disabled before the delegates run, so that one of them may call Play and the tween stays
    // enabled.
    SetEnabled(false);
    WidgetTweener* before = _current;
    _current = this;
    // Copied: a delegate may add or remove others, or destroy this tween.
    const std::vector<Delegate<void()>> finished = onFinished;
    for (const Delegate<void()>& callback : finished) {
        try {
            if (callback) callback();
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
    _current = before;
}

void WidgetTweener::OnDestroy() {
    // Taken off one at a time from the front, so that no script reference outlives the tween.
    while (!onFinished.empty()) {
        Delegate<void()> first = std::move(onFinished.front());
        onFinished.erase(onFinished.begin());
        first = {};
    }
}

void WidgetTweenPosition::OnTween(float factor, bool) {
    const Vector3 at = Vector3::LerpUnclamped(from, to, factor);
    if (worldSpace)
        transform()->SetPosition(at);
    else
        transform()->SetLocalPosition(at);
}

WidgetTweenPosition* WidgetTweenPosition::Begin(SceneObject* object, float duration, const Vector3& position) {
    auto* tween = Prepare<WidgetTweenPosition>(object, duration);
    if (!tween) return nullptr;
    // Read before ResetToBeginning, which samples at once and overwrites the transform.
    tween->from = tween->transform()->localPosition();
    tween->to = position;
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

void WidgetTweenScale::OnTween(float factor, bool) {
    transform()->SetLocalScale(Vector3::LerpUnclamped(from, to, factor));
}

WidgetTweenScale* WidgetTweenScale::Begin(SceneObject* object, float duration, const Vector3& scale) {
    auto* tween = Prepare<WidgetTweenScale>(object, duration);
    if (!tween) return nullptr;
    tween->from = tween->transform()->localScale();
    tween->to = scale;
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

void WidgetTweenRotation::OnTween(float factor, bool) {
    // Angles are blended axis by axis, so going from 0 to 360 makes a full turn.
    transform()->SetLocalRotation(Quaternion::Euler(Vector3::LerpUnclamped(from, to, factor)));
}

void WidgetTweenAlpha::OnTween(float factor, bool) {
    if (WidgetRect* rect = object()->GetComponent<WidgetRect>()) rect->SetAlpha(Mathf::LerpUnclamped(from, to, factor));
}

WidgetTweenAlpha* WidgetTweenAlpha::Begin(SceneObject* object, float duration, float alpha) {
    auto* tween = Prepare<WidgetTweenAlpha>(object, duration);
    if (!tween) return nullptr;
    WidgetRect* rect = object->GetComponent<WidgetRect>();
    tween->from = rect ? rect->alpha() : 1;
    tween->to = alpha;
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

void WidgetTweenColor::OnTween(float factor, bool) {
    if (WidgetElement* widget = object()->GetComponent<WidgetElement>())
        widget->SetColor(Color::LerpUnclamped(from, to, factor));
}

WidgetTweenColor* WidgetTweenColor::Begin(SceneObject* object, float duration, const Color& color) {
    auto* tween = Prepare<WidgetTweenColor>(object, duration);
    if (!tween) return nullptr;
    WidgetElement* widget = object->GetComponent<WidgetElement>();
    tween->from = widget ? widget->color() : Color{1, 1, 1, 1};
    tween->to = color;
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

// Rounded to a whole size, halves away from zero: halfway from 100 to 105 is 102.5 and gives 103.
void WidgetTweenWidth::OnTween(float factor, bool) {
    if (WidgetElement* widget = object()->GetComponent<WidgetElement>())
        widget->SetWidth(int(std::round(Mathf::LerpUnclamped(float(from), float(to), factor))));
}

void WidgetTweenHeight::OnTween(float factor, bool) {
    if (WidgetElement* widget = object()->GetComponent<WidgetElement>())
        widget->SetHeight(int(std::round(Mathf::LerpUnclamped(float(from), float(to), factor))));
}
