#pragma once

#include "engine/base/object.h"
#include "engine/canvas/event_data.h"

#include <vector>

namespace Engine {

/// Turns the input's touches (or the mouse) into canvas-UI events, once a frame after the input is read: enter and
/// exit as the pointer moves over graphics, down and up, a click when the release is over what took the press, and
/// begin drag, drag and end drag once a pressed pointer has moved `dragThreshold` pixels. It keeps the selection: a
/// press selects what takes `Select` (or nothing), and the selected object hears `UpdateSelected` every frame.
/// A pointer over no canvas graphic is over the world: the same events go to the object of the collider that a
/// physics ray from a camera meets under it, so a tap on UI never reaches the world behind.
class EventSystem {
public:
    static void Reflect(TypeBuilder<EventSystem>& type);

    static constexpr float dragThreshold = 10;  ///< Pixels.

    /// What every enabled canvas has under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    /// The nearest collider under a screen point, cast from the enabled cameras that draw to the screen there, the
    /// one of greatest depth first, through the layers each draws (less "Ignore Raycast"); invalid when none.
    static RaycastResult RaycastWorld(Vector2 screen);
    /// The object at or above `start` that takes `type`, or null.
    static SceneObject* FindHandler(SceneObject* start, EventTriggerType type);
    /// Sends `type` to the handlers of the nearest object at or above `start` that takes it; that object, or null.
    static SceneObject* Execute(SceneObject* start, EventTriggerType type, BaseEventData& data);

    static SceneObject* currentSelected();
    static void SetSelected(SceneObject* object);
    /// Whether a pointer is over a canvas graphic now (a collider in the world does not count).
    static bool IsPointerOverGameObject(int pointerId = -1);
    /// The data of a pointer that is down, or null.
    static PointerEventData* pointer(int pointerId);
    /// Whether events are processed; on by default.
    static bool enabled;

    /// Processes this frame's input; the frame loop calls it after the input phase.
    static void Process();
    /// Plugs `Process` into the frame loop once.
    static void InstallPhase();
    /// Forgets pointers and the selection.
    static void Reset();
};

}  // namespace Engine
