#pragma once

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace Engine {
class SceneObject;
}

/// What the event camera tells the components of the object it hits. A component that inherits this hears the
/// events of its own object; scripts hear them through listeners and the camera's delegate lists.
class WidgetEventReceiver {
public:
    virtual void OnPress(bool pressed) { (void)pressed; }
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void OnHover(bool over) { (void)over; }
    virtual void OnSelect(bool selected) { (void)selected; }
    virtual void OnScroll(float delta) { (void)delta; }
    virtual void OnDragStart() {}
    virtual void OnDrag(Engine::Vector2 delta) { (void)delta; }
    virtual void OnDragOver(Engine::SceneObject* dragged) { (void)dragged; }
    virtual void OnDragOut(Engine::SceneObject* dragged) { (void)dragged; }
    virtual void OnDragEnd() {}
    virtual void OnDrop(Engine::SceneObject* dropped) { (void)dropped; }
    virtual void OnKey(Engine::KeyCode key) { (void)key; }
    virtual void OnTooltip(bool show) { (void)show; }

protected:
    ~WidgetEventReceiver() = default;
};
