/*
 * Feeds finger and gesture events from the gesture layer's static event table to registered
 * handlers, native delegates first and Lua functions after them. Subscribe connects the component
 * to those events, each forwarding method adds its type, and DoEvent or DoGesture picks the lists
 * to run. In both, the first handler that returns true ends the event, so the order of
 * registration is also the order of priority. The static calls reach the component through
 * Instance, which OnCreate sets and OnDestroy clears.
 */
#include "client/scene/input/touch_manager.h"

#include <algorithm>

#include "client/assets/storage/md5_util.h"
#include "client/core/log/log_manager.h"
#include "client/ui/toolkit/widget_camera.h"
#include "engine/base/console.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/scene_object.h"

using Engine::Finger;
using Engine::TouchGestures;
using GameFrameWork::LogManager;
using ScriptRef = Engine::Ref<Engine::ScriptReference>;

namespace {

// False means that no handler took the event, which is also the answer for an empty list; the
// callers then go on to the Lua functions. An empty delegate is skipped.
template <class Handler, class... Args>
bool RunDelegates(const std::vector<Handler>& handlers, const Args&... args) {
    const std::vector<Handler> snapshot = handlers;  // Handlers may change the list they are on.
    for (const Handler& handler : snapshot) {
        if (handler && handler(args...)) return true;
    }
    return false;
}

// The type serves only the log message; gestures, which have none, pass -1.
template <class Argument>
bool RunLua(const std::vector<ScriptRef>& functions, const Argument& argument, int type) {
    // The copied references also keep a function alive when an earlier one removes it, and it
    // still runs for this event.
    const std::vector<ScriptRef> snapshot = functions;
    const Engine::Value args[] = {Engine::ToValue(argument)};
    for (const ScriptRef& function : snapshot) {
        if (!function) {
            if (!PredefineUtil::IS_RELEASE)
                LogManager::instance().LogError(fmt::format("DoEvent evt is null:type:{}", type));
            continue;
        }
        const std::vector<Engine::Value> results = function->Call(args);
        // Only a boolean true in first place stops the walk: a function that returns nothing, nil
        // or the number 1 lets the next one run.
        if (!results.empty() && results.front().kind() == Engine::ValueKind::Bool && results.front().AsBool())
            return true;
    }
    return false;
}

// Compares with Equals, not by pointer. Null matches nothing, so removing a null function changes
// nothing.
bool SameFunction(const ScriptRef& a, const ScriptRef& b) { return a && b && a->Equals(*b); }

}  // namespace

void TouchManager::Init() {
    Engine::Ref<Engine::SceneObject> root = Engine::SceneObject::Create("TouchRoot");
    Engine::SceneObject::DontDestroyOnLoad(root.get());
    auto* gestures = root->AddComponent<TouchGestures>();
    auto* manager = root->AddComponent<TouchManager>();
    manager->ComPluginTouch = gestures;
}

void TouchManager::Destroy() {
    if (TouchManager* manager = Instance.get()) Engine::SceneObject::Destroy(manager->object());
    // Cleared here as well as in OnDestroy, so the static calls do nothing from now on, whenever
    // the engine runs OnDestroy.
    Instance = nullptr;
}

void TouchManager::Enable() {
    if (TouchManager* manager = Instance.get()) {
        if (TouchGestures* gestures = manager->ComPluginTouch.get()) gestures->SetEnabled(true);
    }
}

// Only the gesture component is switched: the manager stays subscribed and keeps its handlers for
// the next Enable.
void TouchManager::Disable() {
    if (TouchManager* manager = Instance.get()) {
        if (TouchGestures* gestures = manager->ComPluginTouch.get()) gestures->SetEnabled(false);
    }
}

void TouchManager::OnCreate() {
    // What counts as the user interface is the widget toolkit's to say.
    TouchGestures::overInterface = [](Engine::Vector2 screen) { return WidgetCamera::IsOverUI(screen); };
    // The query wants a bit mask, not a layer index: index 3, for example, becomes 8.
    ComQuery.layerMask = 1 << Engine::LayerMask::NameToLayer("Default");
    Instance = this;
}

void TouchManager::OnDestroy() {
    // A manager made after this one may already hold Instance and must keep it.
    if (Instance.get() == this) Instance = nullptr;
}

void TouchManager::OnEnable() {
    Subscribe(false);
    Subscribe(true);
}

void TouchManager::OnDisable() { Subscribe(false); }

void TouchManager::Subscribe(bool add) {
    TouchGestures::Events& events = TouchGestures::events();
    // Generic because onGesture carries a list and the others one finger. Remove gets a newly
    // built delegate, so it relies on delegates comparing equal by object and method.
    const auto bind = [&](auto& event, auto handler) {
        if (add) {
            event.Add({this, handler});
        } else {
            event.Remove({this, handler});
        }
    };
    bind(events.onFingerDown, &TouchManager::OnFingerDown);
    bind(events.onFingerUp, &TouchManager::OnFingerUp);
    bind(events.onFingerTap, &TouchManager::OnFingerTap);
    bind(events.onFingerSwipe, &TouchManager::OnFingerSwipe);
    bind(events.onFingerOld, &TouchManager::OnFingerOld);
    bind(events.onFingerExpired, &TouchManager::OnFingerExpired);
    bind(events.onFingerInactive, &TouchManager::OnFingerInactive);
    bind(events.onGesture, &TouchManager::DoGesture);
    bind(events.onFingerUpdate, &TouchManager::OnFingerUpdate);
}

void TouchManager::DoEvent(eTouchEventType type, const Finger& finger) {
    if (finger.isOverGui && !IgnoreUI) return;
    const Engine::Ref<TouchManager> hold(this);  // A handler may destroy the root.
    if (const auto found = _dictEvent.find(type); found != _dictEvent.end()) {
        if (RunDelegates(found->second, finger)) return;
    }
    // Looked up only now, so a Lua function that a native handler has just added runs for this
    // event too.
    if (const auto found = _dictEventLua.find(type); found != _dictEventLua.end()) {
        RunLua(found->second, finger, static_cast<int>(type));
    }
}

void TouchManager::DoGesture(const std::vector<Finger>& fingers) {
    const Engine::Ref<TouchManager> hold(this);
    if (RunDelegates(_listGestureEvent, fingers)) return;
    RunLua(_listGestureEventLua, fingers, -1);
}

void TouchManager::AddEvent(eTouchEventType type, const FingerHandler& handler) { _dictEvent[type].push_back(handler); }

void TouchManager::RemoveEvent(eTouchEventType type, const FingerHandler& handler) {
    const auto found = _dictEvent.find(type);
    if (found == _dictEvent.end()) return;
    auto& list = found->second;
    // Takes one entry only: from A, B, A it leaves B, A, so A now runs after B.
    if (const auto entry = std::find(list.begin(), list.end(), handler); entry != list.end()) list.erase(entry);
}

void TouchManager::AddGestureEvent(const FingerListHandler& handler) { _listGestureEvent.push_back(handler); }

void TouchManager::RemoveGestureEvent(const FingerListHandler& handler) {
    auto& list = _listGestureEvent;
    if (const auto entry = std::find(list.begin(), list.end(), handler); entry != list.end()) list.erase(entry);
}

void TouchManager::AddEventLua(eTouchEventType type, ScriptRef function) {
    _dictEventLua[type].push_back(std::move(function));
}

void TouchManager::RemoveEventLua(eTouchEventType type, const ScriptRef& function) {
    const auto found = _dictEventLua.find(type);
    if (found == _dictEventLua.end()) return;
    auto& list = found->second;
    const auto entry =
        std::find_if(list.begin(), list.end(), [&](const ScriptRef& other) { return SameFunction(other, function); });
    if (entry != list.end()) list.erase(entry);
}

void TouchManager::AddGestureEventLua(ScriptRef function) { _listGestureEventLua.push_back(std::move(function)); }

void TouchManager::RemoveGestureEventLua(const ScriptRef& function) {
    auto& list = _listGestureEventLua;
    const auto entry =
        std::find_if(list.begin(), list.end(), [&](const ScriptRef& other) { return SameFunction(other, function); });
    if (entry != list.end()) list.erase(entry);
}
