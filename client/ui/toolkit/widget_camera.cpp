/*
 * Turns the mouse, wheel and keyboard into events on scene objects. Each frame the camera at the
 * front of the enabled list reads the input, finds the object under the pointer with Raycast, and
 * drives the press, drag, click and hover state from it. Events leave through Notify, which calls
 * the target's receivers, then sends it a message, then calls the shared delegates. Handlers run
 * in the middle of this processing and may change the scene, so state is mostly stored before they
 * are called.
 */
#include "client/ui/toolkit/widget_camera.h"

#include "client/ui/toolkit/widget_box_collider.h"
#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_panel.h"
#include "client/ui/toolkit/widget_root.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/reflect/convert.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <limits>

using namespace Engine;

std::vector<WidgetCamera*> WidgetCamera::_list;

namespace {

/// The keys that reach the selected object as key events.
constexpr KeyCode forwardedKeys[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                                     KeyCode::Return,  KeyCode::Tab,       KeyCode::Escape,    KeyCode::Backspace,
                                     KeyCode::Delete,  KeyCode::Home,      KeyCode::End};

// A new event needs an entry here, a row in eventNames and a case in both Deliver and Broadcast.
enum class Kind {
    Press,
    Click,
    DoubleClick,
    Hover,
    Select,
    Scroll,
    DragStart,
    Drag,
    DragOver,
    DragOut,
    DragEnd,
    Drop,
    Key,
    Tooltip
};

struct EventName {
    std::string_view name;
    Kind kind;
};
// Links the name that callers and SendMessage use to the kind that the switches use. Notify drops
// a name without a row here, with no error.
constexpr EventName eventNames[] = {{"OnPress", Kind::Press},
                                    {"OnClick", Kind::Click},
                                    {"OnDoubleClick", Kind::DoubleClick},
                                    {"OnHover", Kind::Hover},
                                    {"OnSelect", Kind::Select},
                                    {"OnScroll", Kind::Scroll},
                                    {"OnDragStart", Kind::DragStart},
                                    {"OnDrag", Kind::Drag},
                                    {"OnDragOver", Kind::DragOver},
                                    {"OnDragOut", Kind::DragOut},
                                    {"OnDragEnd", Kind::DragEnd},
                                    {"OnDrop", Kind::Drop},
                                    {"OnKey", Kind::Key},
                                    {"OnTooltip", Kind::Tooltip}};

// Gives null for a value that holds no scene object, so the drag and drop handlers must expect
// null.
SceneObject* ObjectOf(const Value& value) {
    return value.kind() == ValueKind::Object ? dynamic_cast<SceneObject*>(value.AsObject()) : nullptr;
}

// Unpacks the value into the type its handler takes. The sender has to pack a matching one: a bool
// for press, hover, select and tooltip, a number for scroll, a Vector2 for drag, an int for a key.
void Deliver(WidgetEventReceiver& receiver, Kind kind, const Value& value) {
    switch (kind) {
        case Kind::Press:
            receiver.OnPress(FromValue<bool>(value));
            break;
        case Kind::Click:
            receiver.OnClick();
            break;
        case Kind::DoubleClick:
            receiver.OnDoubleClick();
            break;
        case Kind::Hover:
            receiver.OnHover(FromValue<bool>(value));
            break;
        case Kind::Select:
            receiver.OnSelect(FromValue<bool>(value));
            break;
        case Kind::Scroll:
            receiver.OnScroll(FromValue<float>(value));
            break;
        case Kind::DragStart:
            receiver.OnDragStart();
            break;
        case Kind::Drag:
            receiver.OnDrag(FromValue<Vector2>(value));
            break;
        case Kind::DragOver:
            receiver.OnDragOver(ObjectOf(value));
            break;
        case Kind::DragOut:
            receiver.OnDragOut(ObjectOf(value));
            break;
        case Kind::DragEnd:
            receiver.OnDragEnd();
            break;
        case Kind::Drop:
            receiver.OnDrop(ObjectOf(value));
            break;
        case Kind::Key:
            receiver.OnKey(KeyCode(FromValue<int>(value)));
            break;
        case Kind::Tooltip:
            receiver.OnTooltip(FromValue<bool>(value));
            break;
    }
}

// The counterpart of Deliver for listeners that are tied to no object: the same unpacking, with
// the target passed as the first argument.
void Broadcast(SceneObject* target, Kind kind, const Value& value) {
    WidgetCamera::Delegates& lists = WidgetCamera::delegates();
    switch (kind) {
        case Kind::Press:
            lists.onPress(target, FromValue<bool>(value));
            break;
        case Kind::Click:
            lists.onClick(target);
            break;
        case Kind::DoubleClick:
            lists.onDoubleClick(target);
            break;
        case Kind::Hover:
            lists.onHover(target, FromValue<bool>(value));
            break;
        case Kind::Select:
            lists.onSelect(target, FromValue<bool>(value));
            break;
        case Kind::Scroll:
            lists.onScroll(target, FromValue<float>(value));
            break;
        case Kind::DragStart:
            lists.onDragStart(target);
            break;
        case Kind::Drag:
            lists.onDrag(target, FromValue<Vector2>(value));
            break;
        case Kind::DragOver:
            lists.onDragOver(target, ObjectOf(value));
            break;
        case Kind::DragOut:
            lists.onDragOut(target, ObjectOf(value));
            break;
        case Kind::DragEnd:
            lists.onDragEnd(target);
            break;
        case Kind::Drop:
            lists.onDrop(target, ObjectOf(value));
            break;
        case Kind::Key:
            lists.onKey(target, KeyCode(FromValue<int>(value)));
            break;
        case Kind::Tooltip:
            lists.onTooltip(target, FromValue<bool>(value));
            break;
    }
}

}  // namespace

WidgetCamera::Delegates& WidgetCamera::delegates() {
    // Made on the first call, so code that runs during static initialisation can already use it.
    static Ref<Delegates> lists = MakeRef<Delegates>();
    return *lists;
}

void WidgetCamera::ClearDelegates() {
    Delegates& lists = delegates();
    // The lists are grouped by signature, because one braced list can hold pointers of one type
    // only.
    for (auto* list : {&lists.onPress, &lists.onHover, &lists.onSelect, &lists.onTooltip}) list->Clear();
    for (auto* list : {&lists.onClick, &lists.onDoubleClick, &lists.onDragStart, &lists.onDragEnd}) list->Clear();
    for (auto* list : {&lists.onDragOver, &lists.onDragOut, &lists.onDrop}) list->Clear();
    lists.onScroll.Clear(), lists.onDrag.Clear(), lists.onKey.Clear();
}

// The camera enabled longest leads; when it is disabled, the next in the list takes over.
WidgetCamera* WidgetCamera::current() { return _list.empty() ? nullptr : _list.front(); }
SceneObject* WidgetCamera::hoveredObject() { return _hovered.get(); }
SceneObject* WidgetCamera::selectedObject() { return _selected.get(); }
SceneObject* WidgetCamera::pressedObject() { return _pressed.get(); }

void WidgetCamera::SetSelectedObject(SceneObject* object) {
    SceneObject* old = _selected.get();
    if (old == object) return;
    // Stored before the events, so a handler that asks for the selection sees the new object, and
    // one that selects the same object again returns at the check above.
    _selected = object;
    if (old) Notify(old, "OnSelect", Value(false));
    if (object) Notify(object, "OnSelect", Value(true));
}

Camera* WidgetCamera::cachedCamera() const { return object()->GetComponent<Camera>(); }

void WidgetCamera::OnEnable() { _list.push_back(this); }
void WidgetCamera::OnDisable() { std::erase(_list, this); }

// Returns the topmost box under a screen point, or null. The world position is written only when
// something was hit.
SceneObject* WidgetCamera::Raycast(Vector2 screen, Vector3* world) const {
    Camera* camera = cachedCamera();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    SceneObject* best = nullptr;
    int bestDepth = std::numeric_limits<int>::min();
    float bestDistance = std::numeric_limits<float>::max();
    Vector3 bestHit;
    // Read in place: nothing below runs a receiver, and a copy would cost an allocation every frame of hovering.
    const std::vector<WidgetBoxCollider*>& boxes = WidgetBoxCollider::all();
    for (WidgetBoxCollider* box : boxes) {
        SceneObject* owner = box->object();
        const int layerBit = 1 << owner->layer();
        // The layer has to be in both masks: the camera must draw it and events must be allowed on
        // it.
        if (!(camera->cullingMask & layerBit) || !(eventReceiverMask & layerBit)) continue;
        Vector3 hit;
        if (!box->Intersect(ray.origin, ray.direction, hit) || !box->Contains(hit)) continue;
        // Content clipped away by its panels cannot be hit.
        WidgetPanel* panel = WidgetPanel::Find(box->transform());
        if (panel && !panel->IsVisible(hit)) continue;
        WidgetElement* widget = owner->GetComponent<WidgetElement>();
        // A box without a widget ranks by its panel alone: under a panel of depth 2 it counts as
        // 2000, and with no panel as 0.
        const int depth = widget ? widget->raycastDepth() : (panel ? panel->depth() * 1000 : 0);
        const float distance = (hit - ray.origin).magnitude();
        // Depth decides before distance, so a widget of depth 2001 wins over a nearer one of 2000.
        // Distance settles equal depths, and on a full tie the box enabled first stays.
        if (depth > bestDepth || (depth == bestDepth && distance < bestDistance)) {
            best = owner, bestDepth = depth, bestDistance = distance, bestHit = hit;
        }
    }
    if (best && world) *world = bestHit;
    return best;
}

bool WidgetCamera::IsOverUI(Vector2 screen) {
    const std::vector<WidgetCamera*> cameras = _list;
    // Asks all enabled cameras, not just the leading one. Only the winning box of each counts, and
    // only if it sits under a WidgetRoot, so a hit on another scene object is not UI.
    return std::any_of(cameras.begin(), cameras.end(), [&](const WidgetCamera* camera) {
        const SceneObject* hit = camera->Raycast(screen);
        return hit && hit->GetComponentInParent<WidgetRoot>(true);
    });
}

bool WidgetCamera::isOverUI() { return IsOverUI(Vector2(Input::mousePosition())); }

Vector3 WidgetCamera::ScreenDeltaToWorld(Vector2 from, Vector2 delta, const Vector3& at) const {
    Camera* camera = cachedCamera();
    if (!camera) return {};
    // Both screen points are unprojected at the depth of the given position, because under
    // perspective the same number of pixels spans more world the farther away it is.
    const float depth = camera->WorldToScreenPoint(at).z;
    return camera->ScreenToWorldPoint({from.x + delta.x, from.y + delta.y, depth}) -
           camera->ScreenToWorldPoint({from.x, from.y, depth});
}

void WidgetCamera::Notify(SceneObject* target, std::string_view event, const Value& value) {
    if (!target) return;
    const auto found = std::find_if(std::begin(eventNames), std::end(eventNames),
                                    [event](const EventName& entry) { return entry.name == event; });
    if (found == std::end(eventNames)) return;
    Ref<SceneObject> hold(target);  // A receiver may destroy the target.
    // The count is read again on each pass, since a receiver may add or remove components while
    // the loop runs.
    for (std::size_t index = 0; index < target->componentCount(); ++index) {
        Component& component = target->componentAt(index);
        auto* behaviour = dynamic_cast<Behaviour*>(&component);
        // Disabled behaviours are passed over; a component that is no Behaviour has no such switch
        // and goes on to the receiver test.
        if (behaviour && !behaviour->isActiveAndEnabled()) continue;
        if (auto* receiver = dynamic_cast<WidgetEventReceiver*>(&component)) {
            // Caught for each receiver, so one that throws is logged and the others still get the
            // event.
            try {
                Deliver(*receiver, found->kind, value);
            } catch (const std::exception& error) {
                Console::LogException(error);
            }
        }
        if (index >= target->componentCount()) break;
    }
    // Tested after the receivers, because one of them may have switched the target off. The
    // delegates below are called either way.
    if (target->activeInHierarchy()) {
        try {
            target->SendMessage(event, value, SendMessageOptions::DontRequireReceiver);
        } catch (const std::exception& error) {
            Console::LogException(error);
        }
    }
    Broadcast(target, found->kind, value);
}

void WidgetCamera::ProcessHover(Vector2 position) {
    SceneObject* over = Raycast(position);
    SceneObject* old = _hovered.get();
    if (over == old) return;
    // Stored first, so both handlers already see the new hovered object; the old one hears of it
    // before the new one.
    _hovered = over;
    if (old) Notify(old, "OnHover", Value(false));
    if (over) Notify(over, "OnHover", Value(true));
}

// Runs one step of a press; down and up may both be set, and then the whole press passes in this
// one call. On release the order is OnPress(false), then either OnDrop and OnDragEnd, or OnClick
// and perhaps OnDoubleClick.
void WidgetCamera::ProcessPress(Vector2 position, bool down, bool up) {
    if (down) {
        Vector3 world;
        SceneObject* hit = Raycast(position, &world);
        lastWorldPosition = world;
        // A fresh press forgets the drag state of the last one. It is active even over empty
        // space, where pressed is null: no drag can start then, and the selection is cleared
        // below.
        _press = {};
        _press.active = true;
        _press.pressed = hit;
        _press.start = _press.last = position;
        _pressed = hit;
        isDragging = false;
        if (hit) Notify(hit, "OnPress", Value(true));
        SetSelectedObject(hit);
    }
    if (!_press.active) return;
    SceneObject* pressed = _press.pressed.get();
    const Vector2 delta{position.x - _press.last.x, position.y - _press.last.y};
    // The distance counts from where the press began, so slow movement adds up. With a threshold
    // of 10, three steps of 4 along a line start the drag at 12.
    if (pressed && !_press.dragStarted && (position - _press.start).magnitude() >= dragThreshold) {
        _press.dragStarted = true;
        isDragging = true;
        _press.dragged = pressed;
        Notify(pressed, "OnDragStart");
    }
    // The first OnDrag can come in the same frame as OnDragStart. It carries the movement since
    // the last frame only, 4 in the example above, not the 12 covered so far.
    if (_press.dragStarted && (delta.x != 0 || delta.y != 0)) {
        lastDelta = delta;
        if (SceneObject* dragged = _press.dragged.get()) Notify(dragged, "OnDrag", ToValue(delta));
        Vector3 world;
        SceneObject* over = Raycast(position, &world);
        SceneObject* oldOver = _press.over.get();
        // The object left hears OnDragOut before the one entered hears OnDragOver; both receive
        // the dragged object as their argument.
        if (over != oldOver) {
            if (oldOver) Notify(oldOver, "OnDragOut", Value(Ref<Object>(_press.dragged.get())));
            if (over) Notify(over, "OnDragOver", Value(Ref<Object>(_press.dragged.get())));
            _press.over = over;
        }
    }
    _press.last = position;
    if (!up) return;
    _press.active = false;
    // Fetched again, since drag handlers may have run since the first read.
    pressed = _press.pressed.get();
    Vector3 world;
    SceneObject* under = Raycast(position, &world);
    lastWorldPosition = world;
    if (pressed) Notify(pressed, "OnPress", Value(false));
    if (_press.dragStarted) {
        SceneObject* dragged = _press.dragged.get();
        if (under && dragged) Notify(under, "OnDrop", Value(Ref<Object>(dragged)));
        if (dragged) Notify(dragged, "OnDragEnd");
    } else if (pressed && under == pressed) {
        const float now = Time::unscaledTime();
        // Decided before OnClick goes out, so that handler cannot affect it. Unscaled time keeps
        // the double click window the same when game time is slowed or paused.
        const bool twice = _lastClicked == pressed && now - _lastClickTime < doubleClickTime;
        Notify(pressed, "OnClick");
        if (twice) {
            Notify(pressed, "OnDoubleClick");
            // Forgetting the object makes a third quick click start a new pair: with a window of
            // 0.3, clicks at 0, 0.2 and 0.4 give one double click, not two.
            _lastClicked = nullptr;
        } else {
            _lastClicked = pressed;
            _lastClickTime = now;
        }
    }
    // Cleared only after the release events, so their handlers can still ask what was pressed and
    // whether it was dragged.
    isDragging = false;
    _pressed = nullptr;
}

void WidgetCamera::OnUpdate() {
    if (current() != this) return;  // One camera handles the device; the others only raycast.
    // Keeps this camera alive until the end of the update, even if a handler destroys it.
    Ref<WidgetCamera> hold(this);
    const Vector3 mouse = Input::mousePosition();
    const Vector2 position{mouse.x, mouse.y};
    lastEventPosition = position;
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    if (down || up || Input::GetMouseButton(0)) ProcessPress(position, down, up);
    // Hover stands still while the button is held and in the frame of its release, so dragging
    // across other objects sends them no OnHover.
    if (!Input::GetMouseButton(0) && !up) ProcessHover(position);
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.y != 0) {
        // The wheel goes to whatever lies under the pointer, found anew because hover is not
        // updated during a press.
        SceneObject* target = Raycast(position);
        if (target) Notify(target, "OnScroll", Value(wheel.y));
    }
    // Read after the press is handled, so a click that moves the selection also directs this
    // frame's keys to the new object.
    if (SceneObject* selected = _selected.get()) {
        for (KeyCode key : forwardedKeys)
            if (Input::GetKeyDown(key)) Notify(selected, "OnKey", Value(int(key)));
    }
}
