/*
 * Gives a scene object its single access point for script handlers and decides whether the hit box
 * lets an event through. Fire asks ColliderAllows first for the events that need a collider, then
 * picks the added or the plain handler.
 */
#include "client/ui/toolkit/widget_event_listener.h"

#include "client/ui/toolkit/widget_box_collider.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

WidgetEventListener* WidgetEventListener::Get(SceneObject* object) {
    if (!object) return nullptr;
    WidgetEventListener* listener = object->GetComponent<WidgetEventListener>();
    return listener ? listener : object->AddComponent<WidgetEventListener>();
}

WidgetEventListener* WidgetEventListener::Add(SceneObject* object, const Value& value) {
    WidgetEventListener* listener = Get(object);
    // A null object yields a null listener, and the value is dropped.
    if (listener) listener->delegateObject = value;
    return listener;
}

// Each chain holds handlers of one signature, so a new handler belongs in the chain of its own
// type. `needsActiveCollider` keeps its setting.
void WidgetEventListener::Clear() {
    onChange = onSubmit = onClick = onDoubleClick = onDragStart = onDragOver = onDragOut = onDragEnd = {};
    onHover = onPress = onSelect = onTooltip = {};
    onScroll = {};
    onDrag = {};
    onDrop = {};
    onKey = {};
    addChange = addSubmit = addClick = addDoubleClick = addDragStart = addDragOver = addDragOut = addDragEnd = {};
    addHover = addPress = addSelect = addTooltip = {};
    addScroll = {};
    addDrag = {};
    addDrop = {};
    addKey = {};
    parameter = {};
    delegateObject = {};
}

void WidgetEventListener::OnDestroy() {
    parameter = {};
    delegateObject = {};
}

bool WidgetEventListener::ColliderAllows() const {
    // When the box is required, a missing one refuses the event just as a disabled one does.
    if (!needsActiveCollider) return true;
    WidgetBoxCollider* box = object()->GetComponent<WidgetBoxCollider>();
    return box && box->isActiveAndEnabled();
}
