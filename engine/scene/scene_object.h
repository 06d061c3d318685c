#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/inline_vector.h"
#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/scene/send_message_options.h"

namespace Engine {

class Component;
class Scene;
struct Quaternion;
struct Vector3;
class Transform;
class Type;
template <class T>
class TypeBuilder;

/// An object in a scene: a name, a tag, a layer, an active flag, a `Transform` that places it in the hierarchy, and
/// components. Its scene (or its parent) owns it.
///
/// Destroying takes effect at the end of the frame (`Destroy`) or at once (`DestroyImmediate`); either way the object,
/// its children and their components stay in memory until the frame's destruction step, so a hook that destroys its
/// own object may go on reading its fields.
class SceneObject final : public Object {
public:
    static void Reflect(TypeBuilder<SceneObject>& type);

    /// A new active root of the active scene, with only a transform.
    explicit SceneObject(std::string name = "New Object");
    ~SceneObject() override;
    /// A heap object shares one allocation with its transform.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory) noexcept;
    /// A new root of `scene` (the active one when null).
    static Ref<SceneObject> Create(std::string name, Scene* scene = nullptr);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// 0 to 31; any other number is an Error.
    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    /// Active itself and all its parents.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Runs the enable or disable hooks of every component whose state that changes, children included.
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    /// The object of its parent transform; null for a root.
    SceneObject* parent() const;
    /// Null once it is destroyed and the frame has ended.
    Scene* scene() const { return _scene; }

    // Components. The transform is always the first.
    template <class T>
    T* AddComponent();
    /// Creates an instance of `type` through the registry; it must be a component type that can be created.
    Component* AddComponent(const Type& type);
    /// Attaches `component`, made but not yet attached anywhere; runs its hooks as `AddComponent` does.
    Component* Attach(Ref<Component> component);
    std::size_t componentCount() const { return _components.size(); }
    Component& componentAt(std::size_t index) const { return *_components[index]; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // The same by registered type, for scripts. A type that is no component finds nothing.
    Component* GetComponent(const Type& type) const;
    std::vector<Component*> GetComponents(const Type& type) const;
    /// This object first, then its descendants depth first; inactive ones only when asked.
    Component* GetComponentInChildren(const Type& type, bool includeInactive = false) const;
    std::vector<Component*> GetComponentsInChildren(const Type& type, bool includeInactive = false) const;
    /// This object first, then its parents.
    Component* GetComponentInParent(const Type& type, bool includeInactive = false) const;
    std::vector<Component*> GetComponentsInParent(const Type& type, bool includeInactive = false) const;

    // Messages: each component of the object whose registered type has a method `method` gets it called, with
    // `value` as its argument unless `value` is none; a component may also take unknown names itself
    // (`Component::ReceiveMessage`). With `RequireReceiver`, an object where nobody took it is an Error.
    void SendMessage(std::string_view method, const Value& value = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    /// To this object and every active descendant.
    void BroadcastMessage(std::string_view method, const Value& value = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    /// To this object and every parent.
    void SendMessageUpwards(std::string_view method, const Value& value = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // Searches over the loaded scenes.
    /// An active object by name, or by a path "a/b/c" from a root ("/a/b" also starts at a root).
    static SceneObject* Find(std::string_view nameOrPath);
    /// The first active object with `tag`; null when there is none.
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    static Component* FindObjectOfType(const Type& type, bool includeInactive = false);
    static std::vector<Component*> FindObjectsOfType(const Type& type, bool includeInactive = false);

    // Copies. The copy has every component of the original and of its children, their fields copied through the
    // registry; a field that referred to an object or component inside the original refers to its copy.
    static Ref<SceneObject> Instantiate(const SceneObject& original, Transform* parent = nullptr,
                                        bool worldPositionStays = false);
    /// At a world position and rotation, under `parent` if given.
    static Ref<SceneObject> Instantiate(const SceneObject& original, const Vector3& position,
                                        const Quaternion& rotation, Transform* parent = nullptr);
    /// The copy of the object `original` is attached to; the result is the copy of `original`.
    static Component* Instantiate(const Component& original, Transform* parent = nullptr,
                                  bool worldPositionStays = false);

    /// A root that belongs to no scene and never becomes active in the hierarchy: the content of a template file,
    /// which `Instantiate` copies into the active scene. It lives as long as references to it do.
    static Ref<SceneObject> CreateTemplate(std::string name);
    /// Part of a template: never active in the hierarchy, its hooks never run.
    bool isTemplate() const;

    // Destruction of objects and components; other objects are just marked destroyed.
    /// At the end of the frame (or after `delay` seconds of scaled time).
    static void Destroy(Object* target, float delay = 0);
    static void DestroyImmediate(Object* target);
    /// Keeps a root object (the root of `target`'s hierarchy) alive across single scene loads.
    static void DontDestroyOnLoad(Object* target);

private:
    friend class Transform;
    friend class Scene;
    friend class SceneFile;
    friend class SceneFileReader;
    friend class SceneFileWriter;
    friend struct Lifecycle;

    bool Matches(const Component& component, const Type& type) const;
    /// Calls `visit` on this object and its descendants, depth first, until it returns false. Inactive objects and
    /// what is below them only when `includeInactive`.
    void VisitTree(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const;
    static void VisitAll(bool includeInactive, const std::function<bool(SceneObject&)>& visit);
    // The flags first: they fill the space the base leaves at its end, which keeps the object a size class smaller.
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;  // Its teardown has begun.
    bool _destroyQueued = false;
    bool _template = false;  // A template root; see `CreateTemplate`.
    int _layer = 0;
    std::string _name;
    std::string _tag = "Untagged";
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    // The transform and, on most objects, one more sit inside the object.
    InlineVector<Ref<Component>, 2> _components;
};

}  // namespace Engine

#include "engine/scene/scene_object_impl.h"
