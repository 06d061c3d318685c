/*
 * Drags an object through the world by pointer and makes objects follow others. DragHandler casts
 * a physics ray from the pointer to find a world point, notes the object's offset from it when the
 * drag begins, and keeps that offset while dragging. RegisterToUI hooks the same handlers to a
 * UIPointEventTrigger. Follower sets its position from its target's on each late update.
 */
#include "client/ui/canvas/roller.h"

#include "client/ui/canvas/point_event_triggers.h"
#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/physics/contacts.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

using namespace Engine;

namespace Roller {
namespace {
// A hit this close to the world origin counts as none.
constexpr float noHit = 1e-8f;
}  // namespace

void DragHandler::OnCreate() {
    const int index = LayerMask::NameToLayer("Default");
    // Turns the layer index into a ray mask: index 5 gives 32. An unknown name gives 0, which
    // selects no layer.
    layer = index < 0 ? 0 : std::int32_t(1u << unsigned(index));
}

unsigned DragHandler::handledEvents() const {
    return Bit(EventTriggerType::BeginDrag) | Bit(EventTriggerType::Drag) | Bit(EventTriggerType::EndDrag) |
           Bit(EventTriggerType::PointerClick);
}

// Returns the zero vector when there is no camera or no hit, which is why callers test the result
// against noHit.
Vector3 DragHandler::RayPoint(Vector2 screen) const {
    Camera* camera = Camera::main();
    if (!camera) return {};
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0}), hit, rayLength, layer)) return {};
    return hit.point;
}

void DragHandler::BeginDrag(PointerEventData* data) {
    // Set ahead of the enable check, so a handler enabled in mid-drag still holds back its click.
    dragging = true;
    if (!enable || !data || !data->pointerCurrentRaycast.isValid()) return;
    const Vector3 point = RayPoint(data->pointerCurrentRaycast.screenPosition);
    // An object at x 5 grabbed at 4.8 keeps an offset of 0.2, so it does not jump to the pointer.
    if (point.sqrMagnitude() >= noHit) worldOffset = transform()->position() - point;
    if (OnBeginDragAction) OnBeginDragAction();
}

void DragHandler::Drag(PointerEventData* data) {
    if (!enable || !data || !data->pointerCurrentRaycast.isValid()) return;
    const Vector3 point = RayPoint(data->pointerCurrentRaycast.screenPosition);
    if (point.sqrMagnitude() >= noHit) {
        const float width = float(std::max(Camera::screenWidth(), 1));
        const float height = float(std::max(Camera::screenHeight(), 1));
        // Movement is reported as a share of the screen: 96 pixels on a width of 1920 give 0.05.
        // The callback may destroy this object, hence the check before moving it.
        if (OnScreenDragRate) OnScreenDragRate(data->delta.x / width, data->delta.y / height);
        if (dragFollow && !destroyed()) transform()->SetPosition(point + worldOffset);
    }
    if (OnDragAction) OnDragAction();
}

void DragHandler::EndDrag(PointerEventData*) {
    dragging = false;
    if (enable && OnEndDragAction) OnEndDragAction();
}

void DragHandler::PointerClick(PointerEventData*) {
    if (enable && !dragging && OnClick) OnClick();
}

void DragHandler::SetEnable(bool on, bool follow) {
    // Taken over even when the enabled state stays the same.
    dragFollow = follow;
    if (on == enable) return;
    enable = on;
    // Disabling reports the end at once, because EndDrag stays silent while disabled.
    if (!on && OnEndDragAction) OnEndDragAction();
}

void DragHandler::RegisterToUI(UIPointEventTrigger* trigger, bool addOrRemove) {
    if (!trigger) throw Error("RegisterToUI needs a trigger");
    using Handler = Delegate<void(PointerEventData*)>;
    if (addOrRemove) {
        trigger->onPointerClick.Add(Handler(this, &DragHandler::PointerClick));
        trigger->onBeginDrag.Add(Handler(this, &DragHandler::BeginDrag));
        trigger->onDrag.Add(Handler(this, &DragHandler::Drag));
        trigger->onEndDrag.Add(Handler(this, &DragHandler::EndDrag));
    } else if (!trigger->onPointerClick.empty()) {
        // Removal works with newly built delegates, so it relies on their comparing equal by
        // object and method.
        trigger->onPointerClick.Remove(Handler(this, &DragHandler::PointerClick));
        trigger->onBeginDrag.Remove(Handler(this, &DragHandler::BeginDrag));
        trigger->onDrag.Remove(Handler(this, &DragHandler::Drag));
        trigger->onEndDrag.Remove(Handler(this, &DragHandler::EndDrag));
    }
}

void Follower::SetFollow(SceneObject* followed, float x, float y, float z) {
    target = followed;
    offset = {x, y, z};
    // Moves at once, without waiting for the next late update.
    Follow();
}

void Follower::OnLateUpdate() { Follow(); }

void Follower::Follow() {
    SceneObject* followed = target.get();
    if (!followed) return;
    // Reached only with a live target, so clearing the target does not throw even when isUI is
    // set.
    if (isUI) throw Error("Roller.Follower does not follow canvas objects (isUI is set on {})", name());
    transform()->SetPosition(followed->transform().position() + offset);
}

}  // namespace Roller
