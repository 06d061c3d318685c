#pragma once

#include "client/ui/toolkit/widget_event_receiver.h"
#include "engine/base/value.h"
#include "engine/math/bounds.h"
#include "engine/reflect/event.h"
#include "engine/scene/component.h"

class WidgetPanel;
class WidgetScrollBar;
class WidgetWidget;

/// Scrolls the clipped panel on its object: dragging moves the content, releasing keeps its momentum, the wheel
/// scrolls, and content dragged past its bounds springs back. Scrolling by d moves the panel by +d and its clip
/// offset by -d; the content's bounds stay in the panel's space and do not change.
class WidgetScrollView final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<WidgetScrollView>& type);

    enum class Movement : std::int32_t { Horizontal, Vertical, Unrestricted };
    enum class DragEffect : std::int32_t { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    float momentumAmount = 35;
    float scrollWheelFactor = 0.25f;
    Engine::Handle<WidgetScrollBar> horizontalScrollBar, verticalScrollBar;
    Engine::Event<void()> onDragStarted, onDragFinished, onMomentumMove, onStoppedMoving;
    /// Set by the virtualised lists; the scroll view itself does not read it.
    bool isSimpleCheck = false;
    Engine::Value parmSelf;
    /// Fills the empty clip area with a draggable widget ("FillRect").
    bool isAutoFillScrollRect = false;

    WidgetPanel* panel() const;
    /// The content's box in the panel's space.
    Engine::Bounds bounds();
    bool isDragging() const { return _pressed && _dragStarted; }
    bool shouldMove();
    Engine::Vector3 GetmMomentum() const { return _momentum; }
    void SetmMomentum(const Engine::Vector3& value) { _momentum = value; }
    float GetmScroll() const { return _scroll; }
    void SetmScroll(float value) { _scroll = value; }

    /// Moves the content by `offset` in the panel's parent space.
    void MoveRelative(const Engine::Vector3& offset);
    /// The same for a world offset.
    void MoveAbsolute(const Engine::Vector3& offset);
    /// Brings the content back inside the clip region: at once, or by a spring.
    bool RestrictWithinBounds(bool instant);
    /// Puts the content at its start.
    void ResetPosition();
    /// Places the content from 0 (start) to 1 (end) on each axis.
    void SetDragAmount(float x, float y);
    void UpdateScrollbars();
    void DisableSpring();

    // Driven by the drag areas below the view.
    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void FillScrollRect();
    Engine::Vector3 PointerOnPlane() const;

    bool _pressed = false;
    bool _dragStarted = false;
    Engine::Vector3 _lastPointer;
    Engine::Vector3 _momentum{0, 0, 0};
    float _scroll = 0;
    Engine::Vector2 _filledClip{0, 0};
    Engine::Handle<WidgetWidget> _fill;
    bool _ignoreScrollbars = false;
};

/// Makes its object's presses, drags and wheel scroll the nearest scroll view above it.
class WidgetDragScrollView final : public Engine::Behaviour, public WidgetEventReceiver {
public:
    static void Reflect(Engine::TypeBuilder<WidgetDragScrollView>& type);

    Engine::Handle<WidgetScrollView> scrollView;

    void OnPress(bool pressed) override;
    void OnDrag(Engine::Vector2 delta) override;
    void OnScroll(float delta) override;

private:
    WidgetScrollView* View();
};
