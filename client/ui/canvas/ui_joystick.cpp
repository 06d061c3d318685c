/*
 * Turns presses and drags from a toolkit event listener into a stick position. OnStart records the
 * handle's rest position and installs the listener; each press then fixes the centre in world
 * space, and UpdatePosition measures the pointer against that centre until release. Strength comes
 * from the distance and direction from the offset, and both feed the handle and the move callback.
 */
#include "client/ui/canvas/ui_joystick.h"

#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_event_listener.h"
#include "client/ui/toolkit/widget_sprite.h"
#include "engine/base/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <fmt/format.h>
#include <cmath>

using namespace Engine;

namespace {
// Offsets no longer than this get a zero direction instead of a division by almost nothing.
constexpr float tinyLength = 1e-5f;
}  // namespace

void UIJoystick::OnStart() {
    if (!background) background = GetComponent<WidgetElement>();
    if (!handle) {
        Console::LogError(fmt::format("UIJoystick on {}: no handle object is set", name()));
        // Leaving here keeps `_working` false and adds no listener, so the stick stays inert.
        return;
    }
    _working = true;
    _startPosition = handle->transform()->localPosition();
    _handleSprite = handle->object()->GetComponent<WidgetSprite>();
    if (background) _backgroundSprite = background->object()->GetComponent<WidgetSprite>();
    if (autoHide) Show(false);
    WidgetEventListener* listener = object()->AddComponent<WidgetEventListener>();
    // The listener's delegates hold a handle rather than `this`, so an event that arrives after
    // the joystick is gone does nothing.
    Handle<UIJoystick> self(this);
    listener->onPress = [self](SceneObject*, bool pressed) {
        if (UIJoystick* joystick = self.get()) joystick->Press(pressed);
    };
    // A drag goes on moving the stick.
    listener->onDrag = [self](SceneObject*, Vector2) {
        if (UIJoystick* joystick = self.get(); joystick && joystick->_dragging) joystick->UpdatePosition();
    };
}

void UIJoystick::Show(bool visible) {
    if (WidgetSprite* sprite = _handleSprite.get()) sprite->SetAlpha(visible ? 1 : 0);
    if (WidgetSprite* sprite = _backgroundSprite.get()) sprite->SetAlpha(visible ? 1 : 0);
}

void UIJoystick::Press(bool pressed) {
    if (!_working || !handle) return;
    // The callbacks below may destroy this joystick; the reference keeps it alive until the method
    // returns.
    Ref<UIJoystick> keep(this);
    if (pressed) {
        _dragging = true;
        // Must be set before UpdatePosition, which measures from it. It is read once per press, so
        // a background that moves during a drag does not shift the centre.
        _backgroundWorldPosition = background ? background->transform()->position() : transform()->position();
        if (autoHide) Show(true);
        UpdatePosition();
        if (onJoystickPress) onJoystickPress();
    } else {
        handle->transform()->SetLocalPosition(_startPosition);
        if (autoHide) Show(false);
        // Cleared before the callback, so isDragging() is already false inside onJoystickRelease.
        _dragging = false;
        if (onJoystickRelease) onJoystickRelease();
    }
}

void UIJoystick::UpdatePosition() {
    WidgetCamera* events = WidgetCamera::current();
    Camera* camera = events ? events->cachedCamera() : nullptr;
    if (!camera || !handle) return;
    const Vector2 screen = WidgetCamera::lastEventPosition;
    const Vector3 viewport = camera->ScreenToViewportPoint({screen.x, screen.y, 0});
    const Vector3 world = camera->ViewportToWorldPoint({viewport.x, viewport.y, camera->nearClipPlane});
    const Vector3 d = world - _backgroundWorldPosition;
    const float planar = std::sqrt(d.x * d.x + d.y * d.y);
    // A radius of 0 or less gives full strength for any distance, never a division by zero.
    const float strength = radius > 0 ? std::min(1.0f, planar / radius) : (planar > 0 ? 1.0f : 0.0f);
    const float length = d.magnitude();
    const Vector3 direction = length > tinyLength ? d / length : Vector3{};
    // With an offset of (30, 40, 0), radius 100 and sensitivity 5, strength is 50 / 100 = 0.5 and
    // direction (0.6, 0.8), which reports x = 1.5 and y = 2.
    const float x = strength * direction.x * moveSensitivity;
    const float y = strength * direction.y * moveSensitivity;
    handle->transform()->SetLocalPosition(_startPosition + Vector3{x * radius, y * radius, 0});
    Console::Log(fmt::format("mouseX:{},y:{}", x, y));
    // A pointer exactly on the centre reports nothing, and neither does a release: listeners learn
    // of the return to rest from onJoystickRelease.
    if (strength > 0 && OnJoystickMoved) OnJoystickMoved(x, y);
}
