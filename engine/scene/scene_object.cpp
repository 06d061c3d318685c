/*
 * Builds scene objects, links each to its transform and scene, and walks, finds and destroys them.
 * The constructor makes an object a root of the active scene, and Create may then move it to
 * another. Searches by plain name or tag run on VisitAll, which calls VisitTree for the roots of
 * each scene until the visitor returns false. Activation and teardown are passed on to Lifecycle.
 */
#include "engine/scene/scene_object.h"

#include <new>
#include <typeinfo>

#include "engine/base/error.h"
#include "engine/base/object_memory.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object_block.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/timer.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {
constexpr int layerCount = 32;
}

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {
    Retain();  // A living object owns itself; destruction hands that count to the frame's destruction step.
    Ref<Transform> transform;
    if (onHeap()) {
        // Into the room that `operator new` left for it, so that walks over objects find their transforms beside
        // them and making one costs one allocation.
        void* room = Detail::ObjectBlock::Spare(this, sizeof(SceneObject));
        Detail::NoteHeapAllocation(room, sizeof(Transform));
        transform = ::new (room) Transform;
        Detail::ObjectBlock::SpareTaken(this);
    } else {
        // An object outside the heap has no spare room behind it, so its transform gets an
        // allocation of its own.
        transform = MakeRef<Transform>();
    }
    // Taken before the move below empties the reference. This pointer does not own the transform;
    // the entry in _components does.
    _transform = transform.get();
    transform->_object = this;
    // Attach refuses a Transform and is not used here, so these flags mark it by hand as past its
    // creation, enabling and start.
    transform->_created = true;
    transform->_enableCalled = true;
    transform->_started = true;
    _components.push_back(std::move(transform));
    _scene = &SceneManager::GetActiveScene();
    _scene->_roots.Append(*_transform);
}

// The class is final, so size equals the sizeof(SceneObject) at which the constructor looks for
// the spare room.
void* SceneObject::operator new(std::size_t size) {
    void* memory = Detail::ObjectBlock::Allocate(size, sizeof(Transform));
    Detail::NoteHeapAllocation(memory, size);
    return memory;
}

void SceneObject::operator delete(void* memory) noexcept {
    Detail::ForgetHeapAllocation(memory);  // Only when a constructor threw before its object claimed the memory.
    Detail::ObjectBlock::Free(memory);
}

SceneObject::~SceneObject() {
    // Only a template can be freed undestroyed (an object in a scene owns itself); its children own themselves and
    // go with it. So do they when the template was only marked destroyed (as unloading its bundle does).
    if (!_template) return;
    _destroying = true;  // Nothing may reach this object while it is being freed.
    // A snapshot, so that the loop does not depend on the child list staying unchanged while
    // children are destroyed.
    for (Transform* child : _transform->_children.Snapshot()) {
        if (child && child->object() && !child->object()->destroyed()) Lifecycle::DestroyObject(*child->object());
    }
}

Ref<SceneObject> SceneObject::Create(std::string name, Scene* scene) {
    Ref<SceneObject> made = MakeRef<SceneObject>(std::move(name));
    if (scene && scene != made->_scene) {
        if (!scene->isLoaded()) throw Error("the scene {} is not loaded", scene->name());
        // The old scene is read from _scene, so the removal has to come before that field changes.
        made->_scene->_roots.Remove(*made->_transform);
        made->_scene = scene;
        scene->_roots.Append(*made->_transform);
    }
    return made;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= layerCount) throw Error("layer {} is out of range 0 to {}", layer, layerCount - 1);
    _layer = layer;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    if (_destroying || destroyed()) {
        _activeSelf = active;
        return;
    }
    // Hooks may drop the last other reference to this object, so it is held until the refresh
    // returns.
    const Ref<SceneObject> keep(this);
    _activeSelf = active;
    Lifecycle::RefreshActive(*this);
}

SceneObject* SceneObject::parent() const {
    Transform* parent = _transform->parent();
    return parent ? parent->object() : nullptr;
}

Component* SceneObject::Attach(Ref<Component> component) {
    if (!component) throw Error("no component to add to {}", _name);
    if (destroyed() || _destroying) throw Error("cannot add a component to the destroyed object {}", _name);
    if (component->_object || component->destroyed()) throw Error("the component is already attached to an object");
    if (typeid(*component) == typeid(Transform)) throw Error("{} already has a transform", _name);  // It is final.
    // Set before any hook can run, so that a hook finds its object and, after the push below,
    // itself among the components.
    component->_object = this;
    component->FindHooks();
    _components.push_back(component);
    if (_activeInHierarchy) Lifecycle::Awaken(*component);
    return component.get();
}

void SceneObject::VisitTree(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const {
    if (destroyed() || (!includeInactive && !_activeInHierarchy)) return;
    // An explicit stack: a deep hierarchy must not exhaust the native one.
    std::vector<SceneObject*> stack{const_cast<SceneObject*>(this)};
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        if (!visit(*object)) return;
        const auto& children = object->_transform->_children.entries;
        // Pushed in reverse because the stack hands back the last entry first: children A, B, C go
        // on as C, B, A, so A and its whole subtree are visited before B.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (!*child) continue;
            SceneObject* next = (*child)->object();
            if (next && !next->destroyed() && (includeInactive || next->_activeInHierarchy)) stack.push_back(next);
        }
    }
}

void SceneObject::VisitAll(bool includeInactive, const std::function<bool(SceneObject&)>& visit) {
    // VisitTree returns nothing, so this carries the visitor's last answer out; without it a false
    // would end one root's tree and the walk would go on with the next root.
    bool going = true;
    auto visitOne = [&](SceneObject& object) { return going = visit(object); };
    for (Scene* scene : SceneManager::allScenes()) {
        for (SceneObject* root : scene->GetRootObjects()) {
            root->VisitTree(includeInactive, visitOne);
            if (!going) return;
        }
    }
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos) {
        SceneObject* found = nullptr;
        VisitAll(false, [&](SceneObject& object) {
            if (object._name == nameOrPath) found = &object;
            return found == nullptr;
        });
        return found;
    }
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    const std::size_t slash = nameOrPath.find('/');
    // For "/a/b/c" the leading slash is gone by now, so rootName is "a" and rest is "b/c". For
    // "/a" there is no further slash, rest is empty and the root itself is the match.
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (Scene* scene : SceneManager::allScenes()) {
        for (SceneObject* root : scene->GetRootObjects()) {
            if (root->_name != rootName || !root->_activeInHierarchy) continue;
            Transform* found = rest.empty() ? root->_transform : root->_transform->Find(rest);
            // A missing or inactive match does not end the search, since another root may have the
            // same name.
            if (found && found->object()->_activeInHierarchy) return found->object();
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    VisitAll(false, [&](SceneObject& object) {
        if (object._tag == tag) found = &object;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    VisitAll(false, [&](SceneObject& object) {
        if (object._tag == tag) found.push_back(&object);
        return true;
    });
    return found;
}

void SceneObject::Destroy(Object* target, float delay) {
    if (!target || target->destroyed()) return;
    if (delay > 0) {
        // The timer holds a handle and looks the target up when it fires, so a target that is gone
        // by then is skipped.
        Timer::Delay(delay, [handle = Handle<Object>(target)] {
            if (Object* alive = handle.get()) Lifecycle::QueueDestroy(*alive);
        });
        return;
    }
    Lifecycle::QueueDestroy(*target);
}

void SceneObject::DestroyImmediate(Object* target) {
    if (!target || target->destroyed()) return;
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        Lifecycle::DestroyObject(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        Lifecycle::DestroyComponent(*component);
    } else {
        target->MarkDestroyed();
    }
}

void SceneObject::DontDestroyOnLoad(Object* target) {
    // A null target, a detached component or another kind of object leaves this pointer null and
    // ends in the error below.
    SceneObject* object = dynamic_cast<SceneObject*>(target);
    if (auto* component = dynamic_cast<Component*>(target)) object = component->object();
    if (!object || object->destroyed()) throw Error("DontDestroyOnLoad needs a scene object or a component");
    Transform& root = object->_transform->root();
    SceneObject& top = *root.object();
    Scene& kept = SceneManager::dontDestroyOnLoadScene();
    if (top._scene == &kept) return;
    top._scene->_roots.Remove(root);
    kept._roots.Append(root);
    // Each object stores its own scene pointer, so moving the root alone would leave its
    // descendants naming the old scene.
    for (Ref<SceneObject>& each : Lifecycle::Subtree(top).items) each->_scene = &kept;
}

}  // namespace Engine
