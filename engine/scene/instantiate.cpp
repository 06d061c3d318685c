// Deep copies of objects, through the registry.
#include <algorithm>
#include <optional>

#include "engine/base/error.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/reflect/type.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace Engine {

// Makes an ordinary object, then takes it out of its scene's roots and marks it inactive. With the
// template flag set and no parent, ParentActive gives false for it, so RefreshActive does not
// bring it to life.
Ref<SceneObject> SceneObject::CreateTemplate(std::string name) {
    Ref<SceneObject> made = MakeRef<SceneObject>(std::move(name));
    if (made->_scene) made->_scene->_roots.Remove(*made->_transform);
    made->_scene = nullptr;
    // DestroyObject reads this flag to leave out its own Release. The count a living object holds
    // on itself is given up here already and must not be dropped twice.
    made->_template = true;
    made->_activeInHierarchy = false;
    made->Release();  // Unlike objects in scenes, a template belongs to whoever holds it.
    return made;
}

// Only the topmost object's flag counts, so a child of a template is one too until it is moved
// elsewhere. Instantiate does not copy the flag, which makes copies of templates ordinary objects.
bool SceneObject::isTemplate() const {
    const SceneObject* top = this;
    while (const SceneObject* up = top->parent()) top = up;
    return top->_template;
}

Ref<SceneObject> SceneObject::Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    if (original.destroyed()) throw Error("cannot copy the destroyed object {}", original._name);

    // Copies hierarchy and components with no hook running, then fields with references into the copy remapped,
    // and activates last so that every hook sees a complete copy.
    struct Copier {
        // Original to copy, sorted by original once the hierarchy is copied, lookups in log n. Both are borrowed
        // from a pool, so that copying allocates nothing of its own once warm.
        Pooled<std::pair<const Object*, Object*>> copiesBuffer;
        Pooled<std::pair<const Component*, Component*>> componentsBuffer;
        // These refer to the vectors inside the two buffers, so they must be declared after them.
        // A copied Copier would still point into the first one's buffers.
        std::vector<std::pair<const Object*, Object*>>& copies = copiesBuffer.items;
        std::vector<std::pair<const Component*, Component*>>& components = componentsBuffer.items;

        // Binary search by the original's address, valid only once CopyFields has sorted the list.
        // Null means that the object is not part of what is being copied.
        Object* CopyOf(const Object* original) const {
            auto found = std::lower_bound(copies.begin(), copies.end(), original,
                                          [](const auto& entry, const Object* key) { return entry.first < key; });
            return found != copies.end() && found->first == original ? found->second : nullptr;
        }

        void CopyInto(const SceneObject& from, SceneObject& to) {
            copies.emplace_back(&from, &to);
            // The new object already has a transform, so the pair is recorded here and the
            // component loop skips it. References to the original's transform can then be remapped
            // like any other.
            copies.emplace_back(from._transform, to._transform);
            to._tag = from._tag;
            to._layer = from._layer;
            to._transform->_localPosition = from._transform->_localPosition;
            to._transform->_localRotation = from._transform->_localRotation;
            to._transform->_localScale = from._transform->_localScale;
            // The local values above were written straight into the fields, so the transform has
            // to be told of the change.
            to._transform->Changed();
            to._components.reserve(from._components.size());
            to._transform->_children.entries.reserve(from._transform->_children.size());
            for (const Ref<Component>& component : from._components) {
                if (component.get() == from._transform || component->destroyed()) continue;
                const Type& type = component->GetType();
                if (!type.canCreate())
                    throw Error("cannot copy {}: its class {} cannot be created", from._name, type.fullName());
                // The new reference is taken before the temporary from CreateInstance lets go of
                // its own. An instance of some other class makes the cast null and ends in the
                // error below.
                Ref<Component> made(dynamic_cast<Component*>(type.CreateInstance().get()));
                if (!made) throw Error("{} made no component", type.fullName());
                made->_enabled = component->_enabled;
                to.Attach(made);
                copies.emplace_back(component.get(), made.get());
                components.emplace_back(component.get(), made.get());
            }
            for (Transform* child : from._transform->_children.entries) {
                // The child list can hold empty slots, and a child may be destroyed but not yet
                // unlinked; neither is copied.
                if (!child || !child->object() || child->object()->destroyed()) continue;
                const SceneObject& original = *child->object();
                Ref<SceneObject> copy = MakeRef<SceneObject>(original._name);
                copy->_activeSelf = original._activeSelf;
                copy->_transform->SetParent(to._transform, false);
                CopyInto(original, *copy);
            }
        }

        // Gives the value a copied field should hold. References into the original become
        // references to the copy, and lists are rebuilt element by element: [a child, an outside
        // object] becomes [the child's copy, the same outside object]. A null object matches no
        // case and comes back as it is.
        Value Remap(const Value& value) {
            if (value.kind() == ValueKind::Struct) return RemapStruct(value).value_or(value);
            if (value.kind() != ValueKind::Object) return value;
            Object* object = value.AsObject();
            if (Object* copy = CopyOf(object)) return Value(copy);
            if (auto* list = dynamic_cast<IList*>(object)) {
                // A list is rebuilt even if no element changes, so that the copy can edit its own
                // without touching the original's.
                Ref<IList> copy = list->MakeEmpty();
                for (std::int32_t i = 0; i < list->Count(); ++i) copy->Add(Remap(list->Get(i)));
                return Value(copy);
            }
            if (auto* map = dynamic_cast<IDictionary*>(object)) return Value(map->CloneDeep());
            return value;  // Outside the copy: shared.
        }

        // A record held by value may refer into the copy too (a list of records naming parts of the object). Null
        // when nothing in it changes, so that records without references are left as they are.
        std::optional<Value> RemapStruct(const Value& value) {
            const Type* type = value.type();
            if (!type) return std::nullopt;
            std::optional<Value> copy;
            for (const Field* field : type->fields()) {
                if (field->isStatic() || !field->hasSetter()) continue;
                const Value inner = field->Get(value.StructData());
                std::optional<Value> mapped;
                if (inner.kind() == ValueKind::Struct) {
                    mapped = RemapStruct(inner);
                } else if (inner.kind() == ValueKind::Object) {
                    Value remapped = Remap(inner);
                    // Compares identity, not contents. A rebuilt list is a new object, so a record
                    // that holds a list always counts as changed.
                    if (remapped.kind() != ValueKind::Object || remapped.AsObject() != inner.AsObject())
                        mapped = std::move(remapped);
                }
                if (!mapped) continue;
                // The record is duplicated at its first changed field. Later fields are still read
                // from the original value and written to the duplicate.
                if (!copy) copy = value;
                type->Set(*copy, field->name(), *mapped);
            }
            return copy;
        }

        void CopyFields() {
            // Must come before the first Remap, since CopyOf searches by order. It also has to
            // wait for the whole hierarchy, because a field may refer to an object copied later
            // than its own component.
            std::sort(copies.begin(), copies.end());
            for (auto [from, to] : components) {
                for (const Field* field : from->GetType().fields()) {
                    if (field->isStatic() || !field->hasSetter()) continue;
                    field->Assign(static_cast<Object*>(to), Remap(field->Get(static_cast<const Object*>(from))));
                }
            }
        }
    };

    Ref<SceneObject> root = MakeRef<SceneObject>(original._name);
    // While the root is inactive, ParentActive is false for everything below it, whatever the
    // children's own flags say. That holds back the hooks until RefreshActive at the end.
    root->_activeSelf = false;
    root->_activeInHierarchy = false;
    Copier copier;
    try {
        copier.CopyInto(original, *root);
        copier.CopyFields();
    } catch (...) {
        // Nothing in the half-made copy was awakened, so this runs none of its components' disable
        // or destroy hooks; it unlinks the objects and queues their memory to be freed.
        Lifecycle::DestroyObject(*root);
        throw;
    }

    // Parenting waits until the copy is complete, so a parent inside the original does not become
    // part of what is copied. Without worldPositionStays the copied local values now apply
    // relative to the new parent.
    if (parent) {
        root->_transform->SetParent(parent, false);
        if (worldPositionStays) {
            root->_transform->SetPosition(original._transform->position());
            root->_transform->SetRotation(original._transform->rotation());
        }
    } else {
        // With no parent, local and world values are the same, so the original's world place is
        // used. An original at local x 1 under a plain parent at x 5 gives a copy at x 6.
        root->_transform->SetLocalPosition(original._transform->position());
        root->_transform->SetLocalRotation(original._transform->rotation());
    }
    // Hooks run from the next line on, so the place and parent must be settled by now.
    root->_activeSelf = original._activeSelf;
    Lifecycle::RefreshActive(*root);
    return root;
}

// Position and rotation are world values, also when a parent is given.
Ref<SceneObject> SceneObject::Instantiate(const SceneObject& original, const Vector3& position,
                                          const Quaternion& rotation, Transform* parent) {
    Ref<SceneObject> copy = Instantiate(original, parent, false);
    copy->_transform->SetPosition(position);
    copy->_transform->SetRotation(rotation);
    return copy;
}

Component* SceneObject::Instantiate(const Component& original, Transform* parent, bool worldPositionStays) {
    const SceneObject* object = original.object();
    if (!object || original.destroyed()) throw Error("cannot copy a component that is not attached");
    // The returned pointer outlives this reference because a living object that is not a template
    // holds a count on itself.
    Ref<SceneObject> copy = Instantiate(*object, parent, worldPositionStays);
    // The copy has the same components in the same order.
    for (std::size_t i = 0; i < object->_components.size() && i < copy->_components.size(); ++i) {
        if (object->_components[i].get() == &original) return copy->_components[i].get();
    }
    return nullptr;
}

// Checks the type before making anything, so a class that is no component, or cannot be created,
// throws with the object unchanged.
Component* SceneObject::AddComponent(const Type& type) {
    const Type* component = TypeOf<Component>();
    if (!component || !type.IsA(*component)) throw Error("{} is not a component type", type.fullName());
    if (!type.canCreate()) throw Error("the component type {} cannot be created", type.fullName());
    Ref<Component> made(dynamic_cast<Component*>(type.CreateInstance().get()));
    if (!made) throw Error("{} made no component", type.fullName());
    return Attach(std::move(made));
}

}  // namespace Engine
