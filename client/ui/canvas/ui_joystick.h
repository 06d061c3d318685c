#pragma once

#include "engine/math/vector3.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

class WidgetElement;
class WidgetSprite;

/// An on-screen stick on toolkit widgets: a press (and every drag after it) moves `handle` towards the pointer, at
/// most `radius` from where it started, and reports the stick's x and y (each up to `moveSensitivity`); a release
/// returns it. With `autoHide` both sprites show only while pressed.
class UIJoystick final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<UIJoystick>& type);

    Engine::Handle<WidgetElement> background;
    Engine::Handle<WidgetElement> handle;
    float radius = 50;  ///< World units of the widgets' camera.
    float deadZone = 0;
    bool autoHide = false;
    float moveSensitivity = 5;
    Engine::Delegate<void(float, float)> OnJoystickMoved;
    Engine::Delegate<void()> onJoystickRelease, onJoystickPress;

    bool isDragging() const { return _dragging; }

protected:
    void OnStart() override;

private:
    void Press(bool pressed);
    void UpdatePosition();
    void Show(bool visible);

    Engine::Vector3 _startPosition;
    bool _dragging = false;
    bool _working = false;
    Engine::Handle<WidgetSprite> _handleSprite, _backgroundSprite;
    Engine::Vector3 _backgroundWorldPosition;
};
