#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

#include <vector>

/// Animates one value of its object from `from` to `to` over `duration` seconds after `delay`, once, in a loop or
/// back and forth. Playing forward or in reverse; `onFinished` runs when a one-shot tween ends.
class WidgetTweener : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTweener>& type);

    enum class Method : std::int32_t { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style : std::int32_t { Once, Loop, PingPong };

    Method method = Method::EaseOut;  ///< Quadratic out unless set.
    Style style = Style::Once;
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = true;
    int tweenGroup = 0;
    /// Delegates run once a one-shot tween ends; kept in a list so that they can be taken off one at a time.
    std::vector<Engine::Delegate<void()>> onFinished;

    float tweenFactor() const { return _factor; }
    void SetTweenFactor(float value);
    /// 1 forward, -1 in reverse.
    int direction() const { return _amountPerDelta < 0 ? -1 : 1; }
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void Toggle();
    void ResetToBeginning();
    /// Applies the value at `factor` (0 to 1, before easing).
    void Sample(float factor, bool finished);
    /// The tween running its finish delegates.
    static WidgetTweener* current() { return _current; }

protected:
    WidgetTweener() = default;
    /// Applies the eased `factor`.
    virtual void OnTween(float factor, bool finished) = 0;
    void OnUpdate() override;
    void OnDestroy() override;

    float _factor = 0;
    float _amountPerDelta = 1000;
    float _startTime = -1;
    bool _started = false;
    static inline WidgetTweener* _current = nullptr;
};

/// Moves its transform (local by default).
class WidgetTweenPosition final : public WidgetTweener {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTweenPosition>& type);
    Engine::Vector3 from{0, 0, 0}, to{0, 0, 0};
    bool worldSpace = false;
    static WidgetTweenPosition* Begin(Engine::SceneObject* object, float duration, const Engine::Vector3& position);

protected:
    void OnTween(float factor, bool finished) override;
};

class WidgetTweenScale final : public WidgetTweener {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTweenScale>& type);
    Engine::Vector3 from{1, 1, 1}, to{1, 1, 1};
    static WidgetTweenScale* Begin(Engine::SceneObject* object, float duration, const Engine::Vector3& scale);

protected:
    void OnTween(float factor, bool finished) override;
};

/// Turns its transform between two sets of Euler angles.
class WidgetTweenRotation final : public WidgetTweener {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTweenRotation>& type);
    Engine::Vector3 from{0, 0, 0}, to{0, 0, 0};

protected:
    void OnTween(float factor, bool finished) override;
};

/// Fades the rectangle on its object.
class WidgetTweenAlpha final : public WidgetTweener {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTweenAlpha>& type);
    float from = 1, to = 1;
    static WidgetTweenAlpha* Begin(Engine::SceneObject* object, float duration, float alpha);

protected:
    void OnTween(float factor, bool finished) override;
};

/// Tints the widget on its object.
class WidgetTweenColor final : public WidgetTweener {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTweenColor>& type);
    Engine::Color from{1, 1, 1, 1}, to{1, 1, 1, 1};
    static WidgetTweenColor* Begin(Engine::SceneObject* object, float duration, const Engine::Color& color);

protected:
    void OnTween(float factor, bool finished) override;
};

/// Sizes the widget on its object.
class WidgetTweenWidth final : public WidgetTweener {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTweenWidth>& type);
    int from = 100, to = 100;

protected:
    void OnTween(float factor, bool finished) override;
};

class WidgetTweenHeight final : public WidgetTweener {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTweenHeight>& type);
    int from = 100, to = 100;

protected:
    void OnTween(float factor, bool finished) override;
};
