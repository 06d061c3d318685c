#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/scene/hook_list.h"
#include "engine/scene/routine.h"
#include "engine/scene/send_message_options.h"

namespace Engine {

class SceneObject;
class Transform;
class Type;
template <class T>
class TypeBuilder;

/// Something attached to a scene object. Its object owns it; it lives as long as the object unless destroyed alone.
///
/// The hooks below are called by the engine; override the ones a class needs. A component is put on the per-frame
/// list of a hook only when its class overrides that hook, so an override that does nothing still costs a call.
/// Order: `OnCreate` and then `OnEnable` when the component is added to an active object (or when its object first
/// becomes active), `OnStart` before the first per-frame hook, `OnDisable` when it stops being active and enabled,
/// `OnDestroy` when it or its object is destroyed (only if `OnCreate` ran). Every hook call is an error boundary.
class Component : public Object {
public:
    static void Reflect(TypeBuilder<Component>& type);

    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    /// The object it is attached to; null once it is destroyed and the frame has ended.
    SceneObject* object() const { return _object; }
    Transform* transform() const;
    /// The name and tag of its object.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The searches of its object; see `SceneObject`.
    template <class T>
    T* GetComponent() const;
    Component* GetComponent(const Type& type) const;
    std::vector<Component*> GetComponents(const Type& type) const;
    Component* GetComponentInChildren(const Type& type, bool includeInactive = false) const;
    Component* GetComponentInParent(const Type& type, bool includeInactive = false) const;
    void SendMessage(std::string_view method, const Value& value = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view method, const Value& value = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(std::string_view method, const Value& value = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    /// Takes a message that no registered method of the class answers (script-driven components route it to their
    /// script). True when it was taken. `value` is none when the sender gave no argument.
    virtual bool ReceiveMessage(std::string_view method, const Value& value);

    /// Enabled itself; only a `Behaviour` can be disabled.
    bool enabledSelf() const { return _enabled; }
    /// Its `OnEnable` ran and its `OnDisable` has not yet.
    bool live() const { return _enableCalled; }

    // The built-in hook lists. Each holds the live, started components whose class overrides that hook.
    static HookList& fixedUpdateHooks();
    static HookList& updateHooks();
    static HookList& lateUpdateHooks();
    static HookList& guiHooks();
    static HookList& renderObjectHooks();
    static HookList& applicationPauseHooks();
    static HookList& applicationFocusHooks();
    static HookList& applicationQuitHooks();

    // What the frame loop calls through the lists.
    void CallFixedUpdate() { OnFixedUpdate(); }
    void CallUpdate() { OnUpdate(); }
    void CallLateUpdate() { OnLateUpdate(); }
    void CallGui() { OnGui(); }
    void CallRenderObject() { OnRenderObject(); }
    void CallApplicationPause(bool paused) { OnApplicationPause(paused); }
    void CallApplicationFocus(bool focused) { OnApplicationFocus(focused); }
    void CallApplicationQuit() { OnApplicationQuit(); }
    void CallTransformParentChanged() { OnTransformParentChanged(); }
    void CallTransformChildrenChanged() { OnTransformChildrenChanged(); }

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnGui() {}
    virtual void OnRenderObject() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

    /// Before its fields are written to a scene or template file, and after they were read from one.
    virtual void OnBeforeSave() {}
    virtual void OnAfterLoad() {}

    /// For a class that defines its own hooks: true when the dynamic type of `object` overrides `hook` of `Base`.
    /// `Base` must have an accessible constructor taking no arguments and no pure virtual function.
    template <class Base, class... Args>
    static bool Overrides(const Base& object, void (Base::*hook)(Args...));
    /// The function that the dynamic type of `object` runs for `hook` of `Base`, to be called with `&object`.
    template <class Base, class... Args>
    static auto Resolve(const Base& object, void (Base::*hook)(Args...)) -> void (*)(Base*, Args...);

    /// Whether `Behaviour` allows it to run; set by `Behaviour::SetEnabled`.
    bool _enabled = true;

private:
    friend class SceneObject;
    friend class HookList;
    friend class Behaviour;
    friend struct Lifecycle;
    friend class SceneFile;
    friend class SceneFileReader;
    friend class SceneFileWriter;
    friend class Routines;

    struct HookSlot {
        HookList* list;
        std::size_t index;  // Into the list's entries while joined, else `notJoined`.
    };
    static constexpr std::size_t notJoined = static_cast<std::size_t>(-1);

    void FindHooks();
    void JoinHooks();
    void LeaveHooks();
    /// A slot for each list its class overrides.
    std::span<HookSlot> hooks() { return {_hookCount > 1 ? _hookSlots.many : &_hookSlots.one, _hookCount}; }

    // Most classes override one hook or none: its slot sits inside the component, and only more go to the heap.
    // The count fills the byte the base and `_enabled` leave before the next pointer.
    std::uint8_t _hookCount = 0;
    SceneObject* _object = nullptr;
    union {
        HookSlot one;
        HookSlot* many;
    } _hookSlots{};
    bool _created = false;  // `OnCreate` ran.
    bool _enableCalled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _wantsStart = false;  // Its class overrides `OnStart`.
    int _routines = 0;         // Routines it hosts.
};

/// A component that can be enabled and disabled, and that runs routines.
class Behaviour : public Component {
public:
    static void Reflect(TypeBuilder<Behaviour>& type);

    bool enabled() const { return _enabled; }
    /// Calls `OnEnable` or `OnDisable` when that changes whether it is live.
    void SetEnabled(bool enabled);
    /// Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs `routine` up to its first wait, then from the frame loop until it ends, it is stopped, this behaviour is
    /// destroyed or its object deactivated (disabling the behaviour alone does not stop it). An Error on an inactive
    /// object.
    RoutineHandle StartRoutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
    void StopRoutine(const RoutineHandle& routine) { Routines::Stop(routine); }
    void StopAllRoutines() { Routines::StopAll(*this); }

protected:
    Behaviour() = default;
};

template <class Base, class... Args>
auto Component::Resolve(const Base& object, void (Base::*hook)(Args...)) -> void (*)(Base*, Args...) {
    using Function = void (*)(Base*, Args...);
#ifdef __clang__
    // Clang, which builds only the fuzzing harnesses, lacks GCC's extension: the same look-up by the Itanium ABI,
    // where a virtual member pointer holds one plus its vtable offset.
    struct Raw {
        std::uintptr_t function;
        std::ptrdiff_t adjust;
    } raw;
    static_assert(sizeof(raw) == sizeof(hook));
    std::memcpy(&raw, &hook, sizeof(raw));
    if ((raw.function & 1) == 0) return reinterpret_cast<Function>(raw.function);
    const char* self = reinterpret_cast<const char*>(&object) + raw.adjust;
    const char* vtable = *reinterpret_cast<const char* const*>(self);
    return *reinterpret_cast<const Function*>(vtable + raw.function - 1);
#else
    // GCC gives the function a bound member pointer resolves to.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    return (Function)(const_cast<Base&>(object).*hook);
#pragma GCC diagnostic pop
#endif
}

template <class Base, class... Args>
bool Component::Overrides(const Base& object, void (Base::*hook)(Args...)) {
    // A class that does not override the hook resolves it to the same function as a plain instance of the base.
    struct Plain final : Base {};
    static Plain* const reference = new Plain;
    return Resolve(object, hook) != Resolve<Base>(*reference, hook);
}

}  // namespace Engine

// The templates of `Component` and `SceneObject` need both classes.
#include "engine/scene/scene_object.h"
