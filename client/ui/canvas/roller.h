#pragma once

#include "engine/canvas/event_data.h"
#include "engine/reflect/delegate.h"

class UIPointEventTrigger;

namespace Roller {

/// Drags its object over what physics hits under the pointer (layer "Default", up to 99 units from the main camera)
/// and reports drag rates as fractions of the screen. Off until `SetEnable(true, ...)`.
class DragHandler final : public Engine::UIBehaviour {
public:
    static void Reflect(Engine::TypeBuilder<DragHandler>& type);

    static constexpr float rayLength = 99;

    bool enable = false;
    bool dragFollow = false;
    Engine::Vector3 worldOffset;
    std::int32_t layer = -1;
    bool dragging = false;
    Engine::Delegate<void(float, float)> OnScreenDragRate;
    Engine::Delegate<void()> OnBeginDragAction, OnDragAction, OnEndDragAction, OnClick;

    void SetEnable(bool enable, bool dragFollow);
    /// Lets a trigger on another object drive it (true), or stops that (false; only while the trigger's click list
    /// is not empty).
    void RegisterToUI(UIPointEventTrigger* trigger, bool addOrRemove);

    void BeginDrag(Engine::PointerEventData* data);
    void Drag(Engine::PointerEventData* data);
    void EndDrag(Engine::PointerEventData* data);
    void PointerClick(Engine::PointerEventData* data);

    /// Where the ray through a screen point meets the layer, or (0, 0, 0) for no hit.
    Engine::Vector3 RayPoint(Engine::Vector2 screen) const;

    unsigned handledEvents() const override;

protected:
    void OnCreate() override;
    void OnBeginDrag(Engine::PointerEventData& data) override { BeginDrag(&data); }
    void OnDrag(Engine::PointerEventData& data) override { Drag(&data); }
    void OnEndDrag(Engine::PointerEventData& data) override { EndDrag(&data); }
    void OnPointerClick(Engine::PointerEventData& data) override { PointerClick(&data); }
};

/// Keeps its object at a target's position plus an offset, after every frame update.
class Follower final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<Follower>& type);

    Engine::Handle<Engine::SceneObject> target;
    Engine::Vector3 offset;
    bool isUI = false;  ///< Not supported: raises an error every late update while there is a target.

    /// Follows `target` at (x, y, z) from it, starting now.
    void SetFollow(Engine::SceneObject* target, float x, float y, float z);

protected:
    void OnLateUpdate() override;

private:
    void Follow();
};

}  // namespace Roller
