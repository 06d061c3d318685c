/*
 * Turns the frame's touches into canvas-UI events, run from the player's input phase. `Process`
 * lays the canvases out, finds what is under each touch and passes that finger's
 * `PointerEventData` to `Press`, `Hover`, `Move` or `Release`, which send events through
 * `Execute`. Delivery climbs from the object hit to the nearest one with a live taker. Pointer
 * records last from press to release, while the selection outlives them and gets its own update
 * after the touches. Handlers may destroy objects or change the selection, so targets are kept in
 * handles and read again between events.
 */
#include "engine/canvas/event_system.h"

#include "engine/base/error.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

#include <map>

namespace Engine {
namespace {

struct State {
    std::map<int, Ref<PointerEventData>> pointers;  // By finger, while down.
    Handle<SceneObject> selected;
    Handle<SceneObject> hovered;  // What the last pointer was over.
};

State& state() {
    static State held;
    return held;
}

Ref<BaseEventData> SelectionData() { return MakeRef<BaseEventData>(); }

void Exit(PointerEventData& data) {
    if (SceneObject* entered = data.pointerEnter.get()) {
        // Cleared before the event goes out, so the exit is sent once even if the handler leads
        // back here.
        data.pointerEnter = nullptr;
        EventSystem::Execute(entered, EventTriggerType::PointerExit, data);
    }
}

// Sends exit and enter as the pointer moves from one object to another.
void Hover(PointerEventData& data) {
    SceneObject* now = data.pointerCurrentRaycast.gameObject.get();
    // This compares the objects hit, not their handlers: moving from a button's label to its
    // background sends the button an exit and then an enter.
    if (now == data.pointerEnter.get()) return;
    Exit(data);
    data.pointerEnter = now;
    if (now) EventSystem::Execute(now, EventTriggerType::PointerEnter, data);
}

void Press(PointerEventData& data, const Touch& touch) {
    SceneObject* hit = data.pointerCurrentRaycast.gameObject.get();
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.eligibleForClick = true;
    data.dragging = false;
    data.clickCount = touch.tapCount;
    Hover(data);
    // Selection changes before the press is delivered, so an input field being left ends its edit
    // first. A press on nothing that takes `Select` finds null here and clears the selection.
    SceneObject* selectable = EventSystem::FindHandler(hit, EventTriggerType::Select);
    if (selectable != EventSystem::currentSelected()) EventSystem::SetSelected(selectable);
    SceneObject* pressed = EventSystem::Execute(hit, EventTriggerType::PointerDown, data);
    // If nothing takes the press itself, the nearest click handler counts as pressed, so a
    // component listing only `PointerClick` can still be clicked.
    if (!pressed) pressed = EventSystem::FindHandler(hit, EventTriggerType::PointerClick);
    data.pointerPress = pressed;
    // Chosen at the press and kept until release, so a drag goes on reaching the same object after
    // the pointer has left it. A taker of `Drag` is preferred to one of `BeginDrag` alone.
    data.pointerDrag = EventSystem::FindHandler(hit, EventTriggerType::Drag);
    if (!data.pointerDrag) data.pointerDrag = EventSystem::FindHandler(hit, EventTriggerType::BeginDrag);
    if (SceneObject* drag = data.pointerDrag.get())
        EventSystem::Execute(drag, EventTriggerType::InitializePotentialDrag, data);
}

void Move(PointerEventData& data) {
    SceneObject* drag = data.pointerDrag.get();
    if (!drag) return;
    // Measured from the press, not from the last event: a press at (100, 100) now at (103, 104)
    // has moved 5. Once set, `dragging` stays on even if the pointer comes back.
    if (!data.dragging && (data.position - data.pressPosition).magnitude() >= EventSystem::dragThreshold) {
        data.dragging = true;
        EventSystem::Execute(drag, EventTriggerType::BeginDrag, data);
    }
    // The first `Drag` can follow `BeginDrag` in the same call. The handle is read again because
    // that handler may have destroyed the object.
    if (data.dragging && (data.delta.x != 0 || data.delta.y != 0))
        if (SceneObject* still = data.pointerDrag.get()) EventSystem::Execute(still, EventTriggerType::Drag, data);
}

void Release(PointerEventData& data) {
    SceneObject* hit = data.pointerCurrentRaycast.gameObject.get();
    // The order is up, click, drop, end of drag and lastly exit; the fields are cleared only after
    // the first four, so those handlers can still read them.
    if (SceneObject* pressed = data.pointerPress.get()) {
        EventSystem::Execute(pressed, EventTriggerType::PointerUp, data);
        // A click needs the release over what took the press, and no drag in between.
        if (data.eligibleForClick && !data.dragging &&
            EventSystem::FindHandler(hit, EventTriggerType::PointerClick) == data.pointerPress.get()) {
            data.clickTime = Time::unscaledTime();
            // The `PointerUp` handler may have destroyed the object. The handle then reads null,
            // which can equal a null result of `FindHandler` above, so it is tested once more.
            if (SceneObject* target = data.pointerPress.get())
                EventSystem::Execute(target, EventTriggerType::PointerClick, data);
        }
    }
    if (data.dragging) {
        // The drop goes first, while `pointerDrag` still names what was dragged, so the receiver
        // can tell what it was given.
        if (hit) EventSystem::Execute(hit, EventTriggerType::Drop, data);
        if (SceneObject* drag = data.pointerDrag.get()) EventSystem::Execute(drag, EventTriggerType::EndDrag, data);
    }
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    Exit(data);
}

}  // namespace

bool EventSystem::enabled = true;

// Walks the canvases and their graphics backwards from drawing order, so the hits come topmost
// first and `front()` is what the user sees on top. It reads the lists of the last `Rebuild`,
// which must therefore have run.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> hits;
    std::vector<Canvas*> canvases = Canvas::allCanvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Ref<Graphic>>& graphics = (*canvas)->graphics();
        const Camera* camera = (*canvas)->eventCamera();
        // The index is signed so that the loop can end below 0; with three graphics it visits 2,
        // 1, 0.
        for (int depth = int(graphics.size()) - 1; depth >= 0; --depth) {
            Graphic* graphic = graphics[std::size_t(depth)].get();
            // The list may hold graphics destroyed since the rebuild, so that is tested before
            // anything else about them.
            if (graphic->destroyed() || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
            const RectTransform* rect = RectOf(*graphic);
            if (!rect) continue;
            // A graphic whose groups let hits through is skipped, and the search goes on to what
            // lies under it.
            if (!CanvasGroup::Of(*graphic->object()).blocksRaycasts) continue;
            Vector2 local;
            Vector3 world;
            if (!rect->ScreenPointToLocal(screen, camera, local, world)) continue;
            const Rect r = rect->rect();
            if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) continue;
            RaycastResult hit;
            hit.gameObject = graphic->object();
            hit.screenPosition = screen;
            hit.worldPosition = world;
            hit.sortingOrder = (*canvas)->sortingOrder;
            hit.depth = depth;
            hits.push_back(hit);
        }
    }
    return hits;
}

// Used when no canvas graphic was hit. Cameras are tried from last to first, and the first whose
// ray meets a collider decides.
RaycastResult EventSystem::RaycastWorld(Vector2 screen) {
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        // A camera that draws into a texture does not show its view at this screen point.
        if ((*camera)->targetTexture() || !(*camera)->pixelRect().Contains(screen)) continue;
        RaycastHit hit;
        const Ray ray = (*camera)->ScreenPointToRay({screen.x, screen.y, 0});
        // The ray ends at the far plane and keeps to layers the camera draws, so what that camera
        // leaves out is not hit.
        if (!Physics::Raycast(ray, hit, (*camera)->farClipPlane,
                              (*camera)->cullingMask & LayerMask::defaultRaycastLayers))
            continue;
        RaycastResult result;
        result.gameObject = hit.collider->object();
        result.screenPosition = screen;
        result.worldPosition = hit.point;
        result.world = true;
        return result;
    }
    return {};
}

// Climbs from `start` through its parents; a null `start` gives null. Disabled components do not
// count, so the event passes on to an object above.
SceneObject* EventSystem::FindHandler(SceneObject* start, EventTriggerType type) {
    for (Transform* at = start ? &start->transform() : nullptr; at; at = at->parent()) {
        for (UIBehaviour* behaviour : at->object()->GetComponents<UIBehaviour>())
            if (behaviour->isActiveAndEnabled() && behaviour->Handles(type)) return at->object();
    }
    return nullptr;
}

SceneObject* EventSystem::Execute(SceneObject* start, EventTriggerType type, BaseEventData& data) {
    SceneObject* target = FindHandler(start, type);
    if (!target) return nullptr;
    // A handler may destroy the target or its own component; these references keep both alive
    // while their code runs.
    Ref<SceneObject> keep(target);
    for (UIBehaviour* behaviour : target->GetComponents<UIBehaviour>()) {
        Ref<UIBehaviour> hold(behaviour);
        // Checked for each component in turn, since a handler called earlier in this loop may have
        // disabled or destroyed this one.
        if (!behaviour->destroyed() && behaviour->isActiveAndEnabled() && behaviour->Handles(type)) {
            try {
                behaviour->Dispatch(type, data);
            } catch (const std::exception& error) {
                Console::LogException(error);
            }
        }
    }
    // A target destroyed by its own handler is reported as null, so `Press` falls back to looking
    // for a click handler.
    return target->destroyed() ? nullptr : target;
}

SceneObject* EventSystem::currentSelected() { return state().selected.get(); }

void EventSystem::SetSelected(SceneObject* object) {
    State& held = state();
    if (held.selected.get() == object) return;
    Ref<BaseEventData> data = SelectionData();
    if (SceneObject* old = held.selected.get()) {
        // Emptied first, so during `Deselect` the current selection reads as null. The new object
        // is likewise stored before its `Select`, and its handler finds itself selected.
        held.selected = nullptr;
        Execute(old, EventTriggerType::Deselect, *data);
    }
    held.selected = object;
    if (object) Execute(object, EventTriggerType::Select, *data);
}

// A negative id asks about all the pointers held. Hits on world colliders do not count, and a
// released finger has no record and so gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    for (const auto& [id, data] : state().pointers)
        if ((pointerId < 0 || id == pointerId) && data->pointerCurrentRaycast.isValid() &&
            !data->pointerCurrentRaycast.world)
            return true;
    return false;
}

// The result is borrowed from the table, which drops its record on release; take a `Ref` to keep
// it longer.
PointerEventData* EventSystem::pointer(int pointerId) {
    auto found = state().pointers.find(pointerId);
    return found == state().pointers.end() ? nullptr : found->second.get();
}

void EventSystem::Process() {
    if (!enabled) return;
    // Must come before the hit tests, which read the rectangles and graphics lists made here.
    for (Canvas* canvas : Canvas::allCanvases()) canvas->Rebuild();
    State& held = state();
    for (int index = 0; index < Input::touchCount(); ++index) {
        const Touch touch = Input::GetTouch(index);
        Ref<PointerEventData>& slot = held.pointers[touch.fingerId];
        // A touch first met in mid-movement also gets a record, starting at its present position
        // so that its first delta is zero.
        if (!slot || touch.phase == TouchPhase::Began) {
            // A finger that begins again while its old record remains has that press finished
            // first, so what took it still gets its `PointerUp`.
            if (slot) Release(*slot);
            slot = MakeRef<PointerEventData>();
            slot->pointerId = touch.fingerId;
            slot->position = touch.position;
        }
        // This own reference matters because a handler may call `Reset`, which empties the table
        // that `slot` points into.
        Ref<PointerEventData> data = slot;
        // Taken before the position is overwritten: from (10, 10) to (14, 13) gives (4, 3).
        data->delta = touch.position - data->position;
        data->position = touch.position;
        const std::vector<RaycastResult> hits = RaycastAll(touch.position);
        // Canvas graphics take precedence: the world is searched only when none was hit.
        data->pointerCurrentRaycast = hits.empty() ? RaycastWorld(touch.position) : hits.front();
        // A miss returns an empty result, so the position is filled in here for that case too.
        data->pointerCurrentRaycast.screenPosition = touch.position;
        data->used = false;
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(*data, touch);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Hover(*data);
                Move(*data);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // Brings enter and exit up to date with where the finger lifted, before `Release`
                // sends the last exit.
                Hover(*data);
                Release(*data);
                held.pointers.erase(touch.fingerId);
                break;
        }
    }
    // Runs after the touches, so an input field clicked in this call can already take this frame's
    // typing.
    if (SceneObject* selected = held.selected.get()) {
        Ref<BaseEventData> data = SelectionData();
        Execute(selected, EventTriggerType::UpdateSelected, *data);
    }
}

void EventSystem::InstallPhase() {
    // A second registration would run `Process` twice in each input phase.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Player::AddPhase(Player::Phase::Input, [] { Process(); });
}

// Forgets pointers and selection without sending events: no `PointerUp`, `EndDrag` or `Deselect`
// reaches the objects involved.
void EventSystem::Reset() {
    state().pointers.clear();
    state().selected = nullptr;
    state().hovered = nullptr;
}

SceneObject* BaseEventData::selectedObject() const { return EventSystem::currentSelected(); }

void UIBehaviour::Dispatch(EventTriggerType type, BaseEventData& data) {
    auto* pointer = dynamic_cast<PointerEventData*>(&data);
    // Fails only when a pointer event comes without pointer data, so selection events can carry a
    // plain `BaseEventData`. Under `Execute` the error is logged and goes no further.
    auto needPointer = [&]() -> PointerEventData& {
        if (!pointer) throw Error("a pointer event needs pointer data");
        return *pointer;
    };
    switch (type) {
        case EventTriggerType::PointerEnter:
            return OnPointerEnter(needPointer());
        case EventTriggerType::PointerExit:
            return OnPointerExit(needPointer());
        case EventTriggerType::PointerDown:
            return OnPointerDown(needPointer());
        case EventTriggerType::PointerUp:
            return OnPointerUp(needPointer());
        case EventTriggerType::PointerClick:
            return OnPointerClick(needPointer());
        case EventTriggerType::Drag:
            return OnDrag(needPointer());
        case EventTriggerType::Drop:
            return OnDrop(needPointer());
        case EventTriggerType::Scroll:
            return OnScroll(needPointer());
        case EventTriggerType::UpdateSelected:
            return OnUpdateSelected(data);
        case EventTriggerType::Select:
            return OnSelect(data);
        case EventTriggerType::Deselect:
            return OnDeselect(data);
        // There is no handler for this type, so dispatching it does nothing.
        case EventTriggerType::Move:
            return;
        case EventTriggerType::InitializePotentialDrag:
            return OnInitializePotentialDrag(needPointer());
        case EventTriggerType::BeginDrag:
            return OnBeginDrag(needPointer());
        case EventTriggerType::EndDrag:
            return OnEndDrag(needPointer());
        case EventTriggerType::Submit:
            return OnSubmit(data);
        case EventTriggerType::Cancel:
            return OnCancel(data);
    }
}

}  // namespace Engine
