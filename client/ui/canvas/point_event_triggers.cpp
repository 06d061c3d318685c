/*
 * Passes canvas events on to scripts in two styles: UIPointEventTrigger has events that take
 * several callbacks and carry the event data, while UEventTriggerListener has one delegate per
 * event and passes its object. Both are fetched by a static find-or-add call. Each adds the events
 * it overrides to the base's handledEvents mask, so handlers and mask need to stay in step.
 */
#include "client/ui/canvas/point_event_triggers.h"

#include "engine/base/error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

using namespace Engine;

namespace {
constexpr unsigned Bit(EventTriggerType type) { return UIBehaviour::Bit(type); }
}  // namespace

UIPointEventTrigger* UIPointEventTrigger::Add(Transform* transform, bool isBlockEvent, bool isBuildIcon) {
    if (!transform) throw Error("UIPointEventTrigger.Add needs a transform");
    SceneObject* owner = transform->object();
    UIPointEventTrigger* trigger = owner->GetComponent<UIPointEventTrigger>();
    if (!trigger) trigger = owner->AddComponent<UIPointEventTrigger>();
    // An existing trigger has its flags overwritten too, so the last caller decides.
    trigger->isBlockEvent = isBlockEvent;
    trigger->isBuildIcon = isBuildIcon;
    return trigger;
}

void UIPointEventTrigger::AddPointerClickEvent(Delegate<void(PointerEventData*)> callback) {
    onPointerClick.Add(std::move(callback));
}

void UIPointEventTrigger::RemovePointerClickEvent(Delegate<void(PointerEventData*)> callback) {
    onPointerClick.Remove(callback);
}

unsigned UIPointEventTrigger::handledEvents() const {
    // PointerClick is not added here, because OnPointerUp raises this class's click itself.
    return EventTrigger::handledEvents() | Bit(EventTriggerType::PointerDown) | Bit(EventTriggerType::PointerUp) |
           Bit(EventTriggerType::PointerEnter) | Bit(EventTriggerType::PointerExit) | Bit(EventTriggerType::Select) |
           Bit(EventTriggerType::UpdateSelected) | Bit(EventTriggerType::BeginDrag) | Bit(EventTriggerType::Drag) |
           Bit(EventTriggerType::EndDrag);
}

void UIPointEventTrigger::Handle(EventTriggerType type, BaseEventData* data) {
    if (!data) throw Error("event data is none");
    Dispatch(type, *data);
}

void UIPointEventTrigger::OnPointerUp(PointerEventData& data) {
    // Keeps the trigger alive should an onPointerUp callback destroy it, since the click check
    // still reads its fields.
    Ref<UIPointEventTrigger> keep(this);
    onPointerUp.Invoke(&data);
    const float now = Time::unscaledTime();
    // The last frame's length is taken off the wait. After a click at 10 s with 0.02 s frames, a
    // release at 10.51 gives 0.49 and is dropped, while 10.53 gives 0.51 and clicks.
    if (!data.dragging && now - clickTime - Time::unscaledDeltaTime() >= clickInvertal) {
        clickTime = now;
        onPointerClick.Invoke(&data);
    }
}

UEventTriggerListener* UEventTriggerListener::Get(SceneObject* object) {
    if (!object) throw Error("UEventTriggerListener.Get needs an object");
    UEventTriggerListener* listener = object->GetComponent<UEventTriggerListener>();
    return listener ? listener : object->AddComponent<UEventTriggerListener>();
}

unsigned UEventTriggerListener::handledEvents() const {
    return EventTrigger::handledEvents() | Bit(EventTriggerType::PointerClick) | Bit(EventTriggerType::PointerDown) |
           Bit(EventTriggerType::PointerEnter) | Bit(EventTriggerType::PointerExit) | Bit(EventTriggerType::PointerUp) |
           Bit(EventTriggerType::Select) | Bit(EventTriggerType::UpdateSelected);
}

void UEventTriggerListener::Call(const Callback& callback) {
    if (callback) callback(object());
}
