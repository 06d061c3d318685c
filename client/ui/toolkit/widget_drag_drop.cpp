/*
 * Moves a dragged item with the pointer and settles it on release, either under a container's
 * target or back at its old parent and local position. StartDragging saves that old place, OnDrag
 * shifts the item, and OnDragEnd looks up what lies under the pointer for StopDragging to act on.
 * A static counter shared by the items tells whether a drag is running.
 */
#include "client/ui/toolkit/widget_drag_drop.h"

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_camera.h"
#include "client/ui/toolkit/widget_grid.h"
#include "client/ui/toolkit/widget_table.h"
#include "engine/scene/scene_object.h"

using namespace Engine;

void WidgetDragDropContainer::OnCreate() {
    if (!reparentTarget) reparentTarget = transform();
    _collider = object()->GetComponent<WidgetBoxCollider>();
    if (!_collider) _collider2D = object()->GetComponent<Collider2D>();
}

void WidgetDragDropContainer::SetColliderEnable(bool enabled) {
    if (WidgetBoxCollider* box = _collider.get())
        box->SetEnabled(enabled);
    else if (Collider2D* flat = _collider2D.get())
        flat->SetEnabled(enabled);
}

void WidgetDragDropItem::SwitchContainers(bool enabled) {
    if (!IsAutoSetContainerEnabledOnDrag) return;
    for (const Handle<WidgetDragDropContainer>& container : TargetContainer)
        if (WidgetDragDropContainer* target = container.get()) target->SetColliderEnable(enabled);
}

void WidgetDragDropItem::StartDragging() {
    // A second start during a drag would count the item twice and overwrite the saved parent and
    // position.
    if (_isDragging) return;
    _isDragging = true;
    ++_dragging;
    _parent = transform()->parent();
    _position = transform()->localPosition();
    // The item's own box steps aside so that what lies under it can be found.
    if (WidgetBoxCollider* box = object()->GetComponent<WidgetBoxCollider>()) box->SetEnabled(false);
    SwitchContainers(true);
    if (OnDragStartLua) OnDragStartLua(this);
}

void WidgetDragDropItem::OnDrag(Vector2 delta) {
    if (!_isDragging) return;
    if (WidgetCamera* camera = WidgetCamera::current()) {
        // Steps back to where the pointer was before this move: at (110, 50) with a delta of (10,
        // 0), `from` is (100, 50).
        const Vector2 from{WidgetCamera::lastEventPosition.x - delta.x, WidgetCamera::lastEventPosition.y - delta.y};
        transform()->SetPosition(transform()->position() +
                                 camera->ScreenDeltaToWorld(from, delta, transform()->position()));
    }
    if (OnDragLua) OnDragLua(delta);
}

void WidgetDragDropItem::OnDragEnd() {
    SceneObject* surface = nullptr;
    // Must run before StopDragging, while the item's own box is still off and the switched
    // containers are still on.
    if (WidgetCamera* camera = WidgetCamera::current()) surface = camera->Raycast(WidgetCamera::lastEventPosition);
    StopDragging(surface);
}

void WidgetDragDropItem::StopDragging(SceneObject* surface) {
    if (!_isDragging) return;
    _isDragging = false;
    --_dragging;
    if (WidgetBoxCollider* box = object()->GetComponent<WidgetBoxCollider>()) box->SetEnabled(true);
    if (IsAutoSetParentOnRelease) {
        // The search climbs from the surface, so a release over a child of a container also lands
        // in that container.
        WidgetDragDropContainer* container =
            surface ? surface->GetComponentInParent<WidgetDragDropContainer>() : nullptr;
        if (container) {
            Transform* target = container->reparentTarget ? container->reparentTarget.get() : container->transform();
            transform()->SetParent(target, true);
            Vector3 at = transform()->localPosition();
            at.z = 0;
            transform()->SetLocalPosition(at);
            // The layout runs after the re-parenting, so the new child is already in place to be
            // arranged.
            if (WidgetGrid* grid = target->object()->GetComponent<WidgetGrid>()) grid->Reposition();
            if (WidgetTable* table = target->object()->GetComponent<WidgetTable>()) table->Reposition();
        } else {
            transform()->SetParent(_parent.get(), false);
            transform()->SetLocalPosition(_position);
        }
    }
    if (OnDropLua) OnDropLua(surface);
    SwitchContainers(false);
}

void WidgetDragDropItem::OnDisable() {
    // Keeps the shared count balanced when an item is disabled in mid-drag; otherwise IsDragged
    // would stay true.
    if (_isDragging) --_dragging, _isDragging = false;
}
