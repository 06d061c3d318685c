/*
 * Declares to the registry the members that scripts reach on events, lists, dictionaries and type
 * objects, and registers the built-in types under their `Engine.` names. The Reflect functions say
 * what a class offers, and RegisterReflectTypes adds the classes in an order that puts bases
 * first. The rest is the run-time side: calling a Lua function, reaching an event through its
 * owner, and comparing delegates.
 */
#include "engine/reflect/memory_stream.h"
#include "engine/reflect/registry.h"

namespace Engine {

namespace Detail {

Value CallScript(const ScriptReference& function, std::span<const Value> args) {
    // Only the first result counts; a function that returns nothing gives an empty Value.
    std::vector<Value> results = function.Call(args);
    return results.empty() ? Value() : std::move(results.front());
}

}  // namespace Detail

void EventObject::Reflect(TypeBuilder<EventObject>& type) {
    type.Base<Object>().Method("Add", &EventObject::Add).Method("Remove", &EventObject::Remove);
}

// Add and Remove go through here, so the test runs at every use and not just when the script got
// the object. The reference keeps the owner's memory, yet the owner can be destroyed meanwhile. An
// event without an owner skips the test.
EventBase& EventObject::event() const {
    if (_owner && _owner->destroyed()) throw Error("the event's object has been destroyed");
    return *_event;
}

void EventObject::Add(const Value& handler) { event().AddValue(handler); }
void EventObject::Remove(const Value& handler) { event().RemoveValue(handler); }

void TypeObject::Reflect(TypeBuilder<TypeObject>& type) {
    type.Base<Object>().Property("Name", &TypeObject::Name).Property("FullName", &TypeObject::FullName);
}

void IList::Reflect(TypeBuilder<IList>& type) {
    type.Base<Object>()
        .Factory(
            [](const Type* element) -> Ref<Object> {
                // No element type means the untyped list; otherwise the type itself makes the
                // list.
                if (!element) return MakeRef<ArrayList>();
                return element->CreateList();
            },
            Defaults(Value()))
        .Property("Count", &IList::Count)
        .Method("Add", &IList::Add)
        .Method("Insert", &IList::Insert)
        .Method("RemoveAt", &IList::RemoveAt)
        .Method("Remove", &IList::Remove)
        .Method("Clear", &IList::Clear)
        .Method("Contains", &IList::Contains)
        .Method("IndexOf", &IList::IndexOf)
        .Indexer(&IList::Get, &IList::Set)
        .Operator("__len", &IList::Count);
}

void ArrayList::Reflect(TypeBuilder<ArrayList>& type) { type.Base<IList>().Constructor<>(); }

void IDictionary::Reflect(TypeBuilder<IDictionary>& type) {
    type.Base<Object>()
        .Factory(
            [](const Type* key, const Type* value) -> Ref<Object> {
                if (!key && !value) return MakeRef<Hashtable>();
                // One missing type still gives a typed dictionary: with only a key type given,
                // Value stands in for the value type.
                const Type& any = *TypeOf<Value>();
                return MakeRef<TypedDictionary>(key ? *key : any, value ? *value : any);
            },
            Defaults(Value(), Value()))
        .Property("Count", &IDictionary::Count)
        .Property("Keys", &IDictionary::Keys)
        .Property("Values", &IDictionary::Values)
        .Method("Add", &IDictionary::Add)
        .Method("Remove", &IDictionary::Remove)
        .Method("ContainsKey", &IDictionary::ContainsKey)
        .Method("TryGetValue", &IDictionary::TryGetValue)
        .Method("Clear", &IDictionary::Clear)
        .Indexer(&IDictionary::Get, &IDictionary::Set)
        .Operator("__len", &IDictionary::Count);
}

void Hashtable::Reflect(TypeBuilder<Hashtable>& type) { type.Base<IDictionary>().Constructor<>(); }

void RegisterReflectTypes(Registry& registry) {
    // These types declare no members here, but they must be known: Seal throws when a parameter,
    // result or field uses an unregistered type.
    auto none = [](auto&) {};
    registry.Add<Value>("Engine.Value", none);
    registry.Add<bool>("Engine.Boolean", none);
    registry.Add<std::int32_t>("Engine.Int32", none);
    registry.Add<std::int64_t>("Engine.Int64", none);
    registry.Add<float>("Engine.Single", none);
    registry.Add<double>("Engine.Double", none);
    registry.Add<std::string>("Engine.String", none);
    registry.Add<Bytes>("Engine.Bytes", none);
    registry.Add<ScriptReference>("Engine.LuaReference", none);
    registry.Add<DelegateBase>("Engine.Delegate", none);
    registry.Add<Object>("Engine.Object", [](TypeBuilder<Object>& type) {
        type.Method("GetInstanceID", &Object::GetInstanceID)
            .Method("GetType", &Object::GetType)
            .Property("hideFlags", &Object::hideFlags, &Object::SetHideFlags);
    });
    registry.Enum<HideFlags>("Engine.HideFlags")
        .Item("None", HideFlags::None)
        .Item("HideInHierarchy", HideFlags::HideInHierarchy)
        .Item("HideInInspector", HideFlags::HideInInspector)
        .Item("DontSaveInEditor", HideFlags::DontSaveInEditor)
        .Item("NotEditable", HideFlags::NotEditable)
        .Item("DontSaveInBuild", HideFlags::DontSaveInBuild)
        .Item("DontUnloadUnusedAsset", HideFlags::DontUnloadUnusedAsset, "kept by the sweep of unused assets")
        .Item("DontSave", HideFlags::DontSave)
        .Item("HideAndDontSave", HideFlags::HideAndDontSave);
    // Object comes before these, IList before ArrayList and IDictionary before Hashtable, because
    // SetBase throws for a base that is not registered yet.
    registry.Add<TypeObject>("Engine.Type");
    registry.Add<EventObject>("Engine.Event");
    registry.Add<IList>("Engine.List");
    registry.Add<ArrayList>("Engine.ArrayList");
    registry.Add<IDictionary>("Engine.Dictionary");
    registry.Add<Hashtable>("Engine.Hashtable");
    registry.Add<MemoryStream>("Engine.MemoryStream");
}

}  // namespace Engine

namespace Engine {

// A Lua function equals only another Lua function that Equals accepts; against a C++ delegate the
// answer is false. C++ delegates are compared by identity, and two empty ones are equal.
bool operator==(const DelegateBase& a, const DelegateBase& b) noexcept {
    if (a._script || b._script) return a._script && b._script && a._script->Equals(*b._script);
    const auto& x = a._identity;
    const auto& y = b._identity;
    if (x.kind != y.kind) return false;
    switch (x.kind) {
        case DelegateBase::Identity::None:
            return true;
        case DelegateBase::Identity::Callable:
            return x.callable == y.callable;
        default:
            // The function is compared as raw bytes over the whole buffer, so bytes that a shorter
            // function pointer leaves unused must match too.
            return x.target == y.target && std::memcmp(x.function, y.function, sizeof x.function) == 0;
    }
}

}  // namespace Engine
