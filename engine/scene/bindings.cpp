// How the scene module's classes appear to scripts, templates and clones.
#include "engine/reflect/list.h"
#include "engine/reflect/registry.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/time.h"
#include "engine/scene/timer.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

using ComponentList = List<Ref<Component>>;

// Turns a C++ result vector into the list object handed to scripts. Order, length and duplicates
// carry over unchanged, and an empty vector gives an empty list rather than null, so a script can
// loop over the result without testing it first.
Ref<ComponentList> ListOf(const std::vector<Component*>& components) {
    Ref<ComponentList> list = MakeRef<ComponentList>();
    // Each raw pointer becomes a `Ref` as it is stored, because the list's element type is
    // `Ref<Component>` while the scene calls deal in plain pointers.
    for (Component* component : components) list->items.emplace_back(component);
    return list;
}

// The same conversion for scene objects. The element type of the vector picks the overload, so a
// binding can write `ListOf(...)` around either kind of result; a vector of some other pointer
// type needs its own overload.
Ref<List<Ref<SceneObject>>> ListOf(const std::vector<SceneObject*>& objects) {
    auto list = MakeRef<List<Ref<SceneObject>>>();
    for (SceneObject* object : objects) list->items.emplace_back(object);
    return list;
}

// Lets bindings that take a pointer from a script call C++ functions that take a reference. It is
// a template so that the `SceneObject` and `Component` forms of Instantiate share one null test.
// The result refers to the caller's object, with no copy made here.
template <class T>
const T& Checked(const T* object) {
    // The test has to come before the dereference below: binding a reference through a null
    // pointer is undefined behaviour, whereas the throw stops the call before Instantiate is
    // entered.
    if (!object) throw Error("nothing to copy");
    return *object;
}

// Gives sizes the signed 32-bit type that the bindings also use for indices. The value is kept
// exactly up to 2147483647, the largest count that `std::int32_t` can hold.
std::int32_t Count(std::size_t count) { return static_cast<std::int32_t>(count); }

// The opposite conversion to `Count`, for indices that arrive from scripts. Only the lower end is
// tested here, as the size of the container isn't known: with three children, 7 passes through as
// 7.
std::size_t Index(std::int32_t index) {
    // Has to run before the cast. Converted to an unsigned 64-bit size, -1 would become
    // 18446744073709551615 and no longer be recognisable as negative.
    if (index < 0) throw Error("the index {} is negative", index);
    return static_cast<std::size_t>(index);
}

}  // namespace

// A property given one accessor has no setter, so `name` and `tag` are read-only on a component;
// the scene object's own properties of those names can be written. Where a C++ method returns a
// vector, a lambda wraps it with `ListOf`.
void Component::Reflect(TypeBuilder<Component>& type) {
    // The base is named only as a C++ type. The registrar receives it as a `type_info`, and
    // inheritance is resolved when the registry is sealed.
    type.Base<Object>()
        .Property("sceneObject", &Component::object)
        .Property("transform", &Component::transform)
        .Property("name", &Component::name)
        .Property("tag", &Component::tag)
        .Method("CompareTag", &Component::CompareTag)
        .Method("GetComponent", [](Component& self, const Type& type) { return self.GetComponent(type); })
        .Method("GetComponents", [](Component& self, const Type& type) { return ListOf(self.GetComponents(type)); })
        .Method(
            "GetComponentInChildren",
            [](Component& self, const Type& type, bool includeInactive) {
                // `Defaults(false)` below supplies the last parameter, so a script call with only
                // a type arrives here with `includeInactive` false.
                return self.GetComponentInChildren(type, includeInactive);
            },
            Defaults(false))
        .Method(
            "GetComponentInParent",
            [](Component& self, const Type& type, bool includeInactive) {
                // Follows the same pattern as the search in children: one registered method with a
                // trailing default, rather than two overloads.
                return self.GetComponentInParent(type, includeInactive);
            },
            Defaults(false))
        .Method("SendMessage", [](Component& self, std::string_view method) { self.SendMessage(method); })
        .Method("SendMessage",
                [](Component& self, std::string_view method, const Value& value) { self.SendMessage(method, value); })
        .Method("SendMessage", [](Component& self, std::string_view method, const Value& value,
                                  SendMessageOptions options) { self.SendMessage(method, value, options); })
        .Method("BroadcastMessage", [](Component& self, std::string_view method) { self.BroadcastMessage(method); })
        .Method("BroadcastMessage", [](Component& self, std::string_view method,
                                       const Value& value) { self.BroadcastMessage(method, value); })
        .Method("BroadcastMessage", [](Component& self, std::string_view method, const Value& value,
                                       SendMessageOptions options) { self.BroadcastMessage(method, value, options); })
        .Method("SendMessageUpwards", [](Component& self, std::string_view method) { self.SendMessageUpwards(method); })
        .Method("SendMessageUpwards", [](Component& self, std::string_view method,
                                         const Value& value) { self.SendMessageUpwards(method, value); })
        .Method("SendMessageUpwards",
                [](Component& self, std::string_view method, const Value& value, SendMessageOptions options) {
                    // The message methods are registered once for each argument count instead of
                    // using `Defaults`. The shorter forms call C++ with fewer arguments, so what
                    // stands in for a missing value or option is settled by the C++ declaration
                    // and can't drift from a second copy kept here.
                    self.SendMessageUpwards(method, value, options);
                });
}

// Only what differs from a plain component is listed; the rest comes through the base. `enabled`
// can be written, while `isActiveAndEnabled` has no setter and can only be read.
void Behaviour::Reflect(TypeBuilder<Behaviour>& type) {
    type.Base<Component>()
        .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
        .Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled)
        .Method("StopAllRoutines", &Behaviour::StopAllRoutines);
}

// `activeSelf` and `activeInHierarchy` are read-only, so scripts change the active state through
// `SetActive`. `transform` needs a lambda because the C++ accessor gives a reference and the
// binding wants a pointer; taken from a reference, that pointer is never null.
void SceneObject::Reflect(TypeBuilder<SceneObject>& type) {
    type.Base<Object>()
        .Constructor<>()
        .Constructor<std::string>()
        .Property("name", &SceneObject::name, &SceneObject::SetName)
        .Property("tag", &SceneObject::tag, &SceneObject::SetTag)
        .Property("layer", &SceneObject::layer, &SceneObject::SetLayer)
        .Property("activeSelf", &SceneObject::activeSelf)
        .Property("activeInHierarchy", &SceneObject::activeInHierarchy)
        .Property("transform", [](const SceneObject& self) { return &self.transform(); })
        .Property("scene", &SceneObject::scene)
        .Method("SetActive", &SceneObject::SetActive)
        .Method("CompareTag", &SceneObject::CompareTag)
        .Method("AddComponent", [](SceneObject& self, const Type& type) { return self.AddComponent(type); })
        .Method("GetComponent", [](SceneObject& self, const Type& type) { return self.GetComponent(type); })
        .Method("GetComponents", [](SceneObject& self, const Type& type) { return ListOf(self.GetComponents(type)); })
        .Method(
            "GetComponentInChildren",
            [](SceneObject& self, const Type& type, bool includeInactive) {
                // `includeInactive` is passed explicitly, so the default that scripts see is the
                // one registered just below, whatever the C++ declaration says.
                return self.GetComponentInChildren(type, includeInactive);
            },
            Defaults(false))
        .Method(
            "GetComponentsInChildren",
            [](SceneObject& self, const Type& type, bool includeInactive) {
                // The plural searches build a new list at each call. A script may add to or remove
                // from it without altering the hierarchy, and it doesn't follow later changes to
                // the hierarchy.
                return ListOf(self.GetComponentsInChildren(type, includeInactive));
            },
            Defaults(false))
        .Method(
            "GetComponentInParent",
            [](SceneObject& self, const Type& type, bool includeInactive) {
                return self.GetComponentInParent(type, includeInactive);
            },
            Defaults(false))
        .Method(
            "GetComponentsInParent",
            [](SceneObject& self, const Type& type, bool includeInactive) {
                return ListOf(self.GetComponentsInParent(type, includeInactive));
            },
            Defaults(false))
        .Method("SendMessage", [](SceneObject& self, std::string_view method) { self.SendMessage(method); })
        .Method("SendMessage",
                [](SceneObject& self, std::string_view method, const Value& value) { self.SendMessage(method, value); })
        .Method("SendMessage", [](SceneObject& self, std::string_view method, const Value& value,
                                  SendMessageOptions options) { self.SendMessage(method, value, options); })
        .Method("BroadcastMessage", [](SceneObject& self, std::string_view method) { self.BroadcastMessage(method); })
        .Method("BroadcastMessage", [](SceneObject& self, std::string_view method,
                                       const Value& value) { self.BroadcastMessage(method, value); })
        .Method("BroadcastMessage", [](SceneObject& self, std::string_view method, const Value& value,
                                       SendMessageOptions options) { self.BroadcastMessage(method, value, options); })
        .Method("SendMessageUpwards",
                [](SceneObject& self, std::string_view method) { self.SendMessageUpwards(method); })
        .Method("SendMessageUpwards", [](SceneObject& self, std::string_view method,
                                         const Value& value) { self.SendMessageUpwards(method, value); })
        .Method("SendMessageUpwards",
                [](SceneObject& self, std::string_view method, const Value& value, SendMessageOptions options) {
                    self.SendMessageUpwards(method, value, options);
                })
        .Static("Find", [](std::string_view nameOrPath) { return SceneObject::Find(nameOrPath); })
        .Static("FindWithTag", [](std::string_view tag) { return SceneObject::FindWithTag(tag); })
        .Static("FindObjectsWithTag", [](std::string_view tag) { return ListOf(SceneObject::FindObjectsWithTag(tag)); })
        .Static(
            "FindObjectOfType",
            [](const Type& type, bool includeInactive) { return SceneObject::FindObjectOfType(type, includeInactive); },
            Defaults(false))
        .Static(
            "FindObjectsOfType",
            [](const Type& type, bool includeInactive) {
                // Static searches have no `self` parameter; apart from that the result is wrapped
                // and the default filled in as for the instance methods.
                return ListOf(SceneObject::FindObjectsOfType(type, includeInactive));
            },
            Defaults(false))
        .Static("Instantiate", [](SceneObject* original) { return SceneObject::Instantiate(Checked(original)); })
        .Static(
            "Instantiate",
            [](SceneObject* original, Transform* parent, bool worldPositionStays) {
                // Only the original is tested for null; `parent` is handed on as it came. With the
                // default, `Instantiate(original, parent)` runs with `worldPositionStays` false,
                // the reverse of the default given to `SetParent` on a transform, so the two
                // should not be assumed to match.
                return SceneObject::Instantiate(Checked(original), parent, worldPositionStays);
            },
            Defaults(false))
        .Static("Instantiate",
                [](SceneObject* original, const Vector3& position, const Quaternion& rotation) {
                    // Shares its name and argument count with the parent form above; the parameter
                    // types tell them apart, a `Vector3` and a `Quaternion` here against a
                    // `Transform` and a bool there.
                    return SceneObject::Instantiate(Checked(original), position, rotation);
                })
        .Static("Instantiate",
                [](SceneObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
                    // A separate overload rather than a defaulted `parent`, so the three-argument
                    // form reaches the C++ function that takes no parent at all.
                    return SceneObject::Instantiate(Checked(original), position, rotation, parent);
                })
        .Static("Instantiate", [](Component* original) { return SceneObject::Instantiate(Checked(original)); })
        .Static(
            "Destroy", [](Object* target, float delay) { SceneObject::Destroy(target, delay); }, Defaults(0.0f))
        .Static("DestroyImmediate", [](Object* target) { SceneObject::DestroyImmediate(target); })
        .Static("DontDestroyOnLoad", [](Object* target) { SceneObject::DontDestroyOnLoad(target); });
}

// Null and negative arguments are treated by method. `GetChild(-1)` throws in `Index`, but
// `SetSiblingIndex(-3)` is first clamped to 0 and so means the first place. `IsChildOf(null)`
// answers false without calling C++. The `Space` defaults dereference `TypeOf<Space>()` while this
// runs, so that enum must already be registered.
void Transform::Reflect(TypeBuilder<Transform>& type) {
    type.Base<Component>()
        .Property("parent", &Transform::parent, [](Transform& self, Transform* parent) { self.SetParent(parent); })
        .Property("root", [](Transform& self) { return &self.root(); })
        .Property("childCount", [](const Transform& self) { return Count(self.childCount()); })
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("position", &Transform::position, &Transform::SetPosition)
        .Property("rotation", &Transform::rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
        .Property("lossyScale", &Transform::lossyScale)
        .Property("localToWorldMatrix", &Transform::localToWorldMatrix)
        .Property("worldToLocalMatrix", &Transform::worldToLocalMatrix)
        .Property("right", &Transform::right)
        .Property("up", &Transform::up)
        .Property("forward", &Transform::forward)
        .Method("SetParent", &Transform::SetParent, Defaults(true))
        .Method("GetChild", [](const Transform& self, std::int32_t index) { return &self.GetChild(Index(index)); })
        .Method("Find", &Transform::Find)
        .Method("DetachChildren", &Transform::DetachChildren)
        .Method("IsChildOf", [](const Transform& self, Transform* other) { return other && self.IsChildOf(*other); })
        .Method("GetSiblingIndex", [](const Transform& self) { return Count(self.siblingIndex()); })
        .Method("SetSiblingIndex",
                [](Transform& self, std::int32_t index) { self.SetSiblingIndex(Index(std::max(index, 0))); })
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method("SetPositionAndRotation", &Transform::SetPositionAndRotation)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("TransformDirection", &Transform::TransformDirection)
        .Method("TransformVector", &Transform::TransformVector)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
        .Method("InverseTransformVector", &Transform::InverseTransformVector)
        .Method(
            "Translate", [](Transform& self, const Vector3& offset, Space space) { self.Translate(offset, space); },
            Defaults(Value::Enum(*TypeOf<Space>(), static_cast<std::int64_t>(Space::Self))))
        .Method(
            "Rotate", [](Transform& self, const Vector3& degrees, Space space) { self.Rotate(degrees, space); },
            Defaults(Value::Enum(*TypeOf<Space>(), static_cast<std::int64_t>(Space::Self))))
        .Method(
            "Rotate",
            [](Transform& self, const Vector3& axis, float degrees, Space space) { self.Rotate(axis, degrees, space); },
            Defaults(Value::Enum(*TypeOf<Space>(), static_cast<std::int64_t>(Space::Self))))
        .Method("RotateAround", &Transform::RotateAround)
        .Method(
            "LookAt", [](Transform& self, const Vector3& target, const Vector3& up) { self.LookAt(target, up); },
            Defaults(ToValue(Vector3::up)))
        .Method(
            "LookAt",
            [](Transform& self, Transform* target, const Vector3& up) {
                // A null target can't be turned into a direction, so it throws here, before the
                // dereference on the next line. `up` is optional in both overloads and falls back
                // to `Vector3::up`, converted to a `Value` when the method is registered.
                if (!target) throw Error("LookAt needs a target");
                self.LookAt(*target, up);
            },
            Defaults(ToValue(Vector3::up)));
}

// Gives scripts a view of a scene without setters. `GetRootObjects` returns a fresh list, so
// editing that list does not add roots to the scene or remove them.
void Scene::Reflect(TypeBuilder<Scene>& type) {
    type.Base<Object>()
        .Property("name", &Scene::name)
        .Property("isLoaded", &Scene::isLoaded)
        .Property("rootCount", [](const Scene& self) { return Count(self.rootCount()); })
        .Method("GetRootObjects", [](const Scene& self) { return ListOf(self.GetRootObjects()); });
}

// `allowSceneActivation` is the one property here with a setter. `completed` is registered with
// `Field` from a pointer to the member, not through accessor functions.
void SceneOperation::Reflect(TypeBuilder<SceneOperation>& type) {
    type.Base<Object>()
        .Property("isDone", &SceneOperation::isDone)
        .Property("progress", &SceneOperation::progress)
        .Property("allowSceneActivation", &SceneOperation::allowSceneActivation,
                  &SceneOperation::SetAllowSceneActivation)
        .Field("completed", &SceneOperation::completed);
}

// Everything is static, and neither a base nor a constructor is registered. The load mode defaults
// to the enumerator numbered 0, so renumbering `LoadSceneMode` would change calls that leave it
// out. `SetActiveScene(null)` returns false without reaching C++. Each read of an event property
// makes a new `EventObject`, so two reads yield distinct wrappers.
void SceneManager::Reflect(TypeBuilder<SceneManager>& type) {
    type.Static(
            "LoadScene", [](std::string_view name, LoadSceneMode mode) { SceneManager::LoadScene(name, mode); },
            Defaults(Value::Enum(*TypeOf<LoadSceneMode>(), 0)))
        .Static(
            "LoadSceneAsync",
            [](std::string_view name, LoadSceneMode mode) { return SceneManager::LoadSceneAsync(name, mode); },
            Defaults(Value::Enum(*TypeOf<LoadSceneMode>(), 0)))
        .Static("UnloadScene", [](std::string_view name) { return SceneManager::UnloadScene(name); })
        .Static("UnloadSceneAsync", [](std::string_view name) { return SceneManager::UnloadSceneAsync(name); })
        .Static("UnloadSceneAsync",
                [](Scene* scene) {
                    // The overload that takes a name has no pointer to test; this one dereferences
                    // its argument, so null has to be refused first.
                    if (!scene) throw Error("no scene to unload");
                    return SceneManager::UnloadSceneAsync(*scene);
                })
        .Static("GetActiveScene", [] { return &SceneManager::GetActiveScene(); })
        .Static("SetActiveScene", [](Scene* scene) { return scene && SceneManager::SetActiveScene(*scene); })
        .Static("GetSceneAt", [](std::int32_t index) { return &SceneManager::GetSceneAt(Index(index)); })
        .Static("GetSceneByName", [](std::string_view name) { return SceneManager::GetSceneByName(name); })
        .StaticProperty("sceneCount", [] { return Count(SceneManager::sceneCount()); })
        .StaticProperty("sceneLoaded", [] { return MakeRef<EventObject>(nullptr, SceneManager::sceneLoaded()); })
        .StaticProperty("sceneUnloaded", [] { return MakeRef<EventObject>(nullptr, SceneManager::sceneUnloaded()); })
        .StaticProperty("activeSceneChanged",
                        [] { return MakeRef<EventObject>(nullptr, SceneManager::activeSceneChanged()); });
}

// Only `timeScale`, `fixedDeltaTime` and `maximumDeltaTime` are given setters. The other values
// are read-only to scripts.
void Time::Reflect(TypeBuilder<Time>& type) {
    type.StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("time", &Time::time)
        .StaticProperty("timeSinceLevelLoad", &Time::timeSinceLevelLoad)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("fixedTime", &Time::fixedTime)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime, &Time::SetFixedDeltaTime)
        .StaticProperty("maximumDeltaTime", &Time::maximumDeltaTime, &Time::SetMaximumDeltaTime)
        .StaticProperty("frameCount", &Time::frameCount)
        .StaticProperty("inFixedTimeStep", &Time::inFixedTimeStep);
}

// Both state properties lack setters, so a script alters a timer through `Cancel`, `Pause` and
// `Resume`.
void TimerHandle::Reflect(TypeBuilder<TimerHandle>& type) {
    type.Base<Object>()
        .Property("isDone", &TimerHandle::isDone)
        .Property("isPaused", &TimerHandle::isPaused)
        .Method("Cancel", &TimerHandle::Cancel)
        .Method("Pause", &TimerHandle::Pause)
        .Method("Resume", &TimerHandle::Resume);
}

void Timer::Reflect(TypeBuilder<Timer>& type) {
    type.Static(
            "Delay",
            [](float seconds, Delegate<void()> callback, bool unscaled) {
                // The delegate is captured by value. The parameter is gone once this binding
                // returns, while the callback is due after the delay, so a reference capture would
                // dangle.
                return Timer::Delay(
                    seconds, [callback] { callback(); }, unscaled);
            },
            Defaults(false))
        .Static(
            "Repeat",
            [](float interval, Delegate<void()> callback, std::int32_t count, bool unscaled) {
                // `Defaults(-1, false)` fills the last two parameters in order: a script's
                // `Repeat(0.5, f)` arrives as interval 0.5, `count` -1 and `unscaled` false. A
                // call giving a count of 3 replaces the -1 and still gets false.
                return Timer::Repeat(
                    interval, [callback] { callback(); }, count, unscaled);
            },
            Defaults(-1, false))
        .Static("CancelAll", &Timer::CancelAll);
}

// Enums go first because the `Reflect` functions of `Transform` and `SceneManager` build default
// values from their enum types. The strings are the names under which the types are registered,
// independent of the C++ names.
void RegisterSceneTypes(Registry& registry) {
    registry.Enum<SendMessageOptions>("Engine.SendMessageOptions")
        .Item("RequireReceiver", SendMessageOptions::RequireReceiver)
        .Item("DontRequireReceiver", SendMessageOptions::DontRequireReceiver);
    registry.Enum<LoadSceneMode>("Engine.LoadSceneMode")
        .Item("Single", LoadSceneMode::Single)
        .Item("Additive", LoadSceneMode::Additive);
    // Nested in `Transform` in C++, but registered directly under `Engine`, so its registered name
    // has no `Transform` part.
    registry.Enum<Transform::Space>("Engine.Space")
        .Item("World", Transform::Space::World)
        .Item("Self", Transform::Space::Self);
    // `Component` mentions types added further down, such as `Transform`. That works because
    // member types are recorded by `type_info` and looked up only when the registry is sealed, by
    // which time all of them have to be present.
    registry.Add<Component>("Engine.Component");
    registry.Add<Behaviour>("Engine.Behaviour");
    registry.Add<Transform>("Engine.Transform");
    registry.Add<SceneObject>("Engine.SceneObject");
    registry.Add<Scene>("Engine.Scene");
    registry.Add<SceneOperation>("Engine.SceneOperation");
    registry.Add<SceneManager>("Engine.SceneManager");
    registry.Add<Time>("Engine.Time");
    registry.Add<TimerHandle>("Engine.TimerHandle");
    registry.Add<Timer>("Engine.Timer");
}

}  // namespace Engine
