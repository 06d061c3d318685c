#pragma once

#include "client/ui/toolkit/widget_event_receiver.h"
#include "engine/graphics/camera.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"

#include <string_view>
#include <vector>

/// The event camera: turns touches, the mouse, the wheel and keys into widget events for the topmost hit object.
/// Hits are the enabled `WidgetBoxCollider`s seen by its camera; a hit outside the clip region of its panel (or of
/// any clipping panel above it) is rejected, so clipped-away content cannot be touched. The topmost hit is the one
/// with the highest widget depth across panels.
///
/// Events: press, click, double click, hover, select, scroll, drag start, drag, drag over, drag out, drag end, drop,
/// key. Each goes to the hit object's receivers (`WidgetEventReceiver`), its script components as a message of the
/// same name ("OnClick"), and the camera's static delegate lists.
class WidgetCamera final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetCamera>& type);

    /// The delegate lists scripts bind once each: `Client.WidgetCamera.onClick:Add(f)`.
    struct Delegates final : Engine::Object {
        Engine::Event<void(Engine::SceneObject*, bool)> onPress, onHover, onSelect, onTooltip;
        Engine::Event<void(Engine::SceneObject*)> onClick, onDoubleClick, onDragStart, onDragEnd;
        Engine::Event<void(Engine::SceneObject*, float)> onScroll;
        Engine::Event<void(Engine::SceneObject*, Engine::Vector2)> onDrag;
        Engine::Event<void(Engine::SceneObject*, Engine::SceneObject*)> onDragOver, onDragOut, onDrop;
        Engine::Event<void(Engine::SceneObject*, Engine::KeyCode)> onKey;
    };
    static Delegates& delegates();
    /// Empties every delegate list (a soft restart drops the old VM's handlers).
    static void ClearDelegates();

    /// Layers whose boxes take events.
    int eventReceiverMask = -1;
    /// Screen pixels a press must move before it drags.
    float dragThreshold = 8;
    /// Seconds between two clicks of a double click.
    static constexpr float doubleClickTime = 0.25f;

    // The state of the current event, for the receivers.
    static inline Engine::Vector2 lastEventPosition{0, 0};  ///< Screen pixels.
    static inline Engine::Vector3 lastWorldPosition{0, 0, 0};
    static inline Engine::Vector2 lastDelta{0, 0};  ///< Screen pixels moved since the last drag event.
    static inline bool isDragging = false;
    static WidgetCamera* current();
    static Engine::SceneObject* hoveredObject();
    static Engine::SceneObject* selectedObject();
    /// Selects an object (deselecting the old one), as a press does.
    static void SetSelectedObject(Engine::SceneObject* object);
    /// The object the current press began on.
    static Engine::SceneObject* pressedObject();

    /// Whether a widget under a UI root (rather than a world object with a box) lies under a screen point, as any
    /// event camera sees it; `isOverUI` asks for the pointer's position.
    static bool IsOverUI(Engine::Vector2 screen);
    static bool isOverUI();

    /// The topmost object under a screen point, or null; `world` gets the hit.
    Engine::SceneObject* Raycast(Engine::Vector2 screen, Engine::Vector3* world = nullptr) const;
    /// Sends an event to an object's receivers, script components and the delegate lists.
    static void Notify(Engine::SceneObject* target, std::string_view event, const Engine::Value& value = {});
    /// The camera it sits with.
    Engine::Camera* cachedCamera() const;
    /// Turns a screen movement into world units at the depth of `at`.
    Engine::Vector3 ScreenDeltaToWorld(Engine::Vector2 from, Engine::Vector2 delta, const Engine::Vector3& at) const;

    static const std::vector<WidgetCamera*>& list() { return _list; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Press {
        Engine::Handle<Engine::SceneObject> pressed, dragged, over;
        Engine::Vector2 start{0, 0}, last{0, 0};
        bool dragStarted = false;
        bool active = false;
    };
    void ProcessPress(Engine::Vector2 position, bool down, bool up);
    void ProcessHover(Engine::Vector2 position);

    Press _press;
    Engine::Handle<Engine::SceneObject> _lastClicked;
    float _lastClickTime = -10;
    static inline Engine::Handle<Engine::SceneObject> _hovered, _selected, _pressed;
    static std::vector<WidgetCamera*> _list;
};
