#pragma once

#include "engine/base/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace Engine {

class SceneObject;

/// Where a pointer ray met the canvas UI, or a collider in the world when no canvas graphic was under it.
struct RaycastResult {
    static void Reflect(TypeBuilder<RaycastResult>& type);

    Handle<SceneObject> gameObject;  ///< The graphic's object; null when nothing was hit.
    Vector2 screenPosition;          ///< Pixels from the bottom left.
    Vector3 worldPosition;
    int sortingOrder = 0;
    int depth = 0;       ///< Drawing position within its canvas; larger is on top.
    bool world = false;  ///< A collider's object, met by a physics ray from a camera.
    bool isValid() const { return bool(gameObject); }
};

/// What every canvas-UI event carries: whether a handler used it.
class BaseEventData : public Object {
public:
    static void Reflect(TypeBuilder<BaseEventData>& type);

    bool used = false;
    void Use() { used = true; }
    /// The object that has the selection, or null.
    SceneObject* selectedObject() const;
};

/// One pointer (a finger, or the mouse's left button) from press to release.
class PointerEventData final : public BaseEventData {
public:
    static void Reflect(TypeBuilder<PointerEventData>& type);

    int pointerId = 0;
    Vector2 position;       ///< Pixels from the bottom left.
    Vector2 delta;          ///< Moved since the last event.
    Vector2 pressPosition;  ///< Where the press began.
    double clickTime = 0;   ///< Unscaled seconds of the last click.
    int clickCount = 0;     ///< Clicks in a quick row, as the input counts taps.
    bool dragging = false;
    bool eligibleForClick = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<SceneObject> pointerEnter;  ///< What the pointer is over.
    Handle<SceneObject> pointerPress;  ///< What took the press.
    Handle<SceneObject> pointerDrag;   ///< What takes the drag.
};

/// The events a canvas-UI component may take. Each event goes to the nearest object at or above the hit that has a
/// live component taking it, and to every such component of that object.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

/// A behaviour that takes canvas-UI events: it overrides the handlers it wants and lists them in `handledEvents`.
class UIBehaviour : public Behaviour {
public:
    static void Reflect(TypeBuilder<UIBehaviour>& type);

    /// Bits of `EventTriggerType` that it takes.
    virtual unsigned handledEvents() const { return 0; }
    bool Handles(EventTriggerType type) const { return (handledEvents() >> unsigned(type)) & 1u; }
    /// Calls the handler of `type`; `data` is a `PointerEventData` for pointer and drag events.
    void Dispatch(EventTriggerType type, BaseEventData& data);

    static constexpr unsigned Bit(EventTriggerType type) { return 1u << unsigned(type); }

protected:
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnDrop(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
    virtual void OnSelect(BaseEventData&) {}
    virtual void OnDeselect(BaseEventData&) {}
    virtual void OnUpdateSelected(BaseEventData&) {}
    virtual void OnSubmit(BaseEventData&) {}
    virtual void OnCancel(BaseEventData&) {}
};

}  // namespace Engine
