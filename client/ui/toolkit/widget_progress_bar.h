#pragma once

#include "client/ui/toolkit/widget_event_receiver.h"
#include "engine/base/value.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"

class WidgetElement;

/// A bar that shows `value` (0 to 1) by the size of its foreground widget, or by the fill of a filled sprite, and
/// can place a thumb at the value. `numberOfSteps` above 1 snaps the value to that many steps.
class WidgetProgressBar : public Engine::Behaviour, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<WidgetProgressBar>& type);

    enum class FillDirection : std::int32_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Engine::Handle<WidgetElement> foregroundWidget, backgroundWidget;
    Engine::Handle<Engine::Transform> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;
    Engine::Event<void()> onChange;
    /// A free slot for scripts.
    Engine::Value parmSelf;

    float value() const { return _value; }
    void SetValue(float value);
    /// Shows the value now.
    virtual void ForceUpdate();
    static WidgetProgressBar* current() { return _current; }

protected:
    void OnStart() override { ForceUpdate(); }
    bool isHorizontal() const {
        return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    }
    bool isInverted() const {
        return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    }
    /// The value at a world point on the bar's background (or foreground).
    float ValueAt(const Engine::Vector3& world) const;

    float _value = 1;
    int _fullSize = -1;  // The foreground's size at full value, taken at the first update.
    static inline WidgetProgressBar* _current = nullptr;
};

/// A progress bar the player drags: pressing or dragging on it sets the value under the finger.
class WidgetSlider final : public WidgetProgressBar {
public:
    static void Reflect(Engine::TypeBuilder<WidgetSlider>& type);

    void OnPress(bool pressed) override;
    void OnDrag(Engine::Vector2 delta) override;
    void OnKey(Engine::KeyCode key) override;
};

/// A scroll bar: the foreground is a handle of `barSize` (0 to 1 of the bar) placed at `value`.
class WidgetScrollBar final : public WidgetProgressBar {
public:
    static void Reflect(Engine::TypeBuilder<WidgetScrollBar>& type);

    float barSize() const { return _barSize; }
    void SetBarSize(float size);
    void ForceUpdate() override;
    void OnPress(bool pressed) override;
    void OnDrag(Engine::Vector2 delta) override;

private:
    float _barSize = 1;
};
