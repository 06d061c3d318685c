// Messages by method name: the registered methods of that name, or the component's own handler.
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/reflect/type.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

/// Delivers to every component of `object`; true when one took it.
bool Deliver(const SceneObject& object, std::string_view method, const Value& value) {
    bool taken = false;
    std::vector<Ref<Component>> components;
    // Holds references to the components present now. A handler may add, remove or destroy
    // components; those added meanwhile do not get this message.
    for (std::size_t i = 0; i < object.componentCount(); ++i) components.emplace_back(&object.componentAt(i));
    for (Ref<Component>& component : components) {
        if (component->destroyed()) continue;
        const Type* type = nullptr;
        try {
            type = &component->GetType();
        } catch (const Error&) {
            // An unregistered class has no methods to find; it may still take the message itself.
        }
        const MethodGroup* group = type ? type->FindMethod(method) : nullptr;
        if (group) {
            // Finding a method of that name is enough to count as received, even if the call then
            // fails. ReceiveMessage is not tried in that case.
            taken = true;
            // Every receiver is an error boundary, as any engine callback.
            Guarded([&] {
                Object* self = component.get();
                if (value.IsNone()) {
                    // An empty value means a call with no arguments, not a call with one empty
                    // argument.
                    group->Call(self, {});
                } else {
                    group->Call(self, std::span<const Value>(&value, 1));
                }
            });
            continue;
        }
        bool handled = false;
        Guarded([&] { handled = component->ReceiveMessage(method, value); });
        taken = taken || handled;
    }
    return taken;
}

void Require(bool taken, const SceneObject& object, std::string_view method, SendMessageOptions options) {
    // With any other option, a message that nobody takes is dropped silently.
    if (!taken && options == SendMessageOptions::RequireReceiver) {
        throw Error("the message {} has no receiver on {}", method, object.name());
    }
}

SceneObject& ObjectOf(const Component& component) {
    if (!component.object()) throw Error("the component is no longer attached to an object");
    return *component.object();
}

}  // namespace

void SceneObject::SendMessage(std::string_view method, const Value& value, SendMessageOptions options) const {
    // Unlike a broadcast, this does not ask whether the object is active.
    Require(Deliver(*this, method, value), *this, method, options);
}

void SceneObject::BroadcastMessage(std::string_view method, const Value& value, SendMessageOptions options) const {
    bool taken = false;
    std::vector<Ref<SceneObject>> objects;
    // The objects are gathered before anything is delivered, so handlers can change the hierarchy
    // without disturbing the walk.
    VisitTree(false, [&](SceneObject& object) {
        objects.emplace_back(&object);
        return true;
    });
    for (Ref<SceneObject>& object : objects) {
        // Checked at delivery time, because an earlier receiver may have destroyed or switched off
        // this object. Deliver stands on the left of the or, so it still runs once something has
        // taken the message.
        if (!object->destroyed() && object->activeInHierarchy()) taken = Deliver(*object, method, value) || taken;
    }
    Require(taken, *this, method, options);
}

void SceneObject::SendMessageUpwards(std::string_view method, const Value& value, SendMessageOptions options) const {
    bool taken = false;
    std::vector<Ref<SceneObject>> objects;
    // The chain of parents is fixed before the first delivery: a handler that moves its object to
    // another parent does not change who is asked next. The cast is needed because the list holds
    // references that are not const.
    for (SceneObject* object = const_cast<SceneObject*>(this); object; object = object->parent()) {
        objects.emplace_back(object);
    }
    for (Ref<SceneObject>& object : objects) {
        // Starts with the object itself and goes on to the top even after a receiver is found.
        // Inactive objects get the message too.
        if (!object->destroyed()) taken = Deliver(*object, method, value) || taken;
    }
    Require(taken, *this, method, options);
}

void Component::SendMessage(std::string_view method, const Value& value, SendMessageOptions options) const {
    // The component versions reach every component on the object, not just this one, and throw
    // when the component is detached, whatever the options say.
    ObjectOf(*this).SendMessage(method, value, options);
}
void Component::BroadcastMessage(std::string_view method, const Value& value, SendMessageOptions options) const {
    ObjectOf(*this).BroadcastMessage(method, value, options);
}
void Component::SendMessageUpwards(std::string_view method, const Value& value, SendMessageOptions options) const {
    ObjectOf(*this).SendMessageUpwards(method, value, options);
}

}  // namespace Engine
