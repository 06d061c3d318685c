#pragma once

#include "client/ui/toolkit/widget_event_receiver.h"
#include "engine/math/vector2.h"
#include "engine/physics/physics_2d.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <vector>

class WidgetBoxCollider;

/// Where dragged items may land: they are re-parented under `reparentTarget` (its own transform by default).
class WidgetDragDropContainer final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetDragDropContainer>& type);

    Engine::Handle<Engine::Transform> reparentTarget;
    Engine::Handle<WidgetBoxCollider> _collider;     ///< The hit box on the object, taken when created.
    Engine::Handle<Engine::Collider2D> _collider2D;  ///< Taken when created only when there is no hit box.
    /// Switches its hit box, else its 2D collider; nothing without either.
    void SetColliderEnable(bool enabled);

protected:
    void OnCreate() override;
};

/// An item the player drags: it follows the finger, and when released over a container it moves under the
/// container (with `IsAutoSetParentOnRelease`); otherwise it returns where it was. Script hooks hear the start,
/// each move and the drop.
class WidgetDragDropItem : public Engine::Behaviour, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<WidgetDragDropItem>& type);

    bool IsAutoSetParentOnRelease = true;
    bool IsAutoSetContainerEnabledOnDrag = false;
    std::vector<Engine::Handle<WidgetDragDropContainer>> TargetContainer;
    Engine::Delegate<void(WidgetDragDropItem*)> OnDragStartLua;
    Engine::Delegate<void(Engine::Vector2)> OnDragLua;
    Engine::Delegate<void(Engine::SceneObject*)> OnDropLua;

    void StartDragging();
    /// Ends a drag over `surface` (null: over nothing); a subclass may add to what a release does.
    virtual void StopDragging(Engine::SceneObject* surface);
    bool isDragging() const { return _isDragging; }
    /// Whether any item is being dragged.
    static bool IsDragged() { return _dragging > 0; }

    void OnDragStart() override { StartDragging(); }
    void OnDrag(Engine::Vector2 delta) override;
    void OnDragEnd() override;

protected:
    void OnDisable() override;

private:
    void SwitchContainers(bool enabled);

    bool _isDragging = false;
    Engine::Handle<Engine::Transform> _parent;
    Engine::Vector3 _position;
    static inline int _dragging = 0;
};
