#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/value.h"
#include "engine/input/finger.h"
#include "engine/input/touch_gestures.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

/// Hands the gesture layer's finger events to handlers that scripts register per event type. It lives on the
/// persistent object "TouchRoot" that `Init` makes, beside the `TouchGestures` it listens to.
///
/// A finger event over the user interface is dropped unless `IgnoreUI`. Otherwise the typed handlers of its type run
/// in the order they were added until one returns true; when none did, the Lua functions of the type run likewise.
/// Gesture events (the list of fingers down) go the same way to the gesture handlers, with no UI filter. Each
/// dispatch walks the lists as they were when it began, so handlers may add and remove handlers. A handler that
/// raises ends the dispatch of that event; the error is logged by the event that called it.
class TouchManager final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<TouchManager>& type);

    enum class eTouchEventType : std::int32_t { Down, Up, Tap, Swipe, Old, Expired, Inactive, Update };
    /// True when it handled the finger.
    using FingerHandler = Engine::Delegate<bool(const Engine::Finger&)>;
    using FingerListHandler = Engine::Delegate<bool(const std::vector<Engine::Finger>&)>;

    static inline Engine::Handle<TouchManager> Instance;

    /// Makes "TouchRoot", kept across scene loads, with its `TouchGestures` and this manager.
    static void Init();
    /// Destroys "TouchRoot" when it is alive.
    static void Destroy();
    /// Starts or stops the gesture layer's events; nothing before `Init`.
    static void Enable();
    static void Disable();

    /// A handler may be added twice; it then runs twice. Removing takes the first equal one. Scripts may give the
    /// type as its number.
    void AddEvent(eTouchEventType type, const FingerHandler& handler);
    void RemoveEvent(eTouchEventType type, const FingerHandler& handler);
    void AddGestureEvent(const FingerListHandler& handler);
    void RemoveGestureEvent(const FingerListHandler& handler);
    void AddEventLua(eTouchEventType type, Engine::Ref<Engine::ScriptReference> function);
    void RemoveEventLua(eTouchEventType type, const Engine::Ref<Engine::ScriptReference>& function);
    void AddGestureEventLua(Engine::Ref<Engine::ScriptReference> function);
    void RemoveGestureEventLua(const Engine::Ref<Engine::ScriptReference>& function);

    /// Subscribes to the gesture layer's events (never twice) and unsubscribes; the engine runs them when the
    /// component is enabled and disabled.
    void OnEnable() override;
    void OnDisable() override;

    /// Lua reads and replaces it; the dispatch does not use it.
    Engine::ScreenQuery ComQuery;
    Engine::Handle<Engine::TouchGestures> ComPluginTouch;
    /// Also dispatch finger events over the user interface.
    bool IgnoreUI = false;

    /// The finger event of one type, as the gesture layer raises it.
    void DoEvent(eTouchEventType type, const Engine::Finger& finger);
    void DoGesture(const std::vector<Engine::Finger>& fingers);

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnFingerDown(const Engine::Finger& finger) { DoEvent(eTouchEventType::Down, finger); }
    void OnFingerUp(const Engine::Finger& finger) { DoEvent(eTouchEventType::Up, finger); }
    void OnFingerTap(const Engine::Finger& finger) { DoEvent(eTouchEventType::Tap, finger); }
    void OnFingerSwipe(const Engine::Finger& finger) { DoEvent(eTouchEventType::Swipe, finger); }
    void OnFingerOld(const Engine::Finger& finger) { DoEvent(eTouchEventType::Old, finger); }
    void OnFingerExpired(const Engine::Finger& finger) { DoEvent(eTouchEventType::Expired, finger); }
    void OnFingerInactive(const Engine::Finger& finger) { DoEvent(eTouchEventType::Inactive, finger); }
    void OnFingerUpdate(const Engine::Finger& finger) { DoEvent(eTouchEventType::Update, finger); }
    void Subscribe(bool add);

    std::map<eTouchEventType, std::vector<FingerHandler>> _dictEvent;
    std::vector<FingerListHandler> _listGestureEvent;
    std::map<eTouchEventType, std::vector<Engine::Ref<Engine::ScriptReference>>> _dictEventLua;
    std::vector<Engine::Ref<Engine::ScriptReference>> _listGestureEventLua;
};
