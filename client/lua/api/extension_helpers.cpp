/*
 * Gives scripts typed access to engine objects and collections. The component look-ups take a Lua
 * class table, resolve it to an engine type through RequireType and forward to the engine's own
 * method, so a table without a type fails before the object is touched. BuildItem keeps a
 * container's children in step with a wanted count by cloning, hiding and reusing them. The
 * collection getters check the kind of the stored value instead of converting it.
 */
#include "client/lua/api/extension_helpers.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

// Gives null when the value is no Lua table, when the entry is no object, or when that object is
// no TypeObject.
const Engine::Type* LuaTableExtension::GetUnderlyingSystemType(const Engine::Value& table) {
    if (table.kind() != Engine::ValueKind::LuaTable) return nullptr;
    const Engine::Value type = table.Script().Get(Engine::Value("UnderlyingSystemType"));
    if (type.kind() != Engine::ValueKind::Object) return nullptr;
    const auto* object = dynamic_cast<const Engine::TypeObject*>(type.AsObject());
    return object ? &object->type() : nullptr;
}

// Turns the null into an error, so the look-ups can pass the reference straight on.
const Engine::Type& LuaTableExtension::RequireType(const Engine::Value& table) {
    const Engine::Type* type = GetUnderlyingSystemType(table);
    if (!type) throw Engine::Error("Can't find type!");
    return *type;
}

Engine::Component* SceneObjectExtension::AddComponent(Engine::SceneObject& object, const Engine::Value& classTable) {
    return object.AddComponent(LuaTableExtension::RequireType(classTable));
}

Engine::Component* SceneObjectExtension::GetComponent(const Engine::SceneObject& object,
                                                      const Engine::Value& classTable) {
    return object.GetComponent(LuaTableExtension::RequireType(classTable));
}

Engine::Component* SceneObjectExtension::GetComponentInParent(const Engine::SceneObject& object,
                                                              const Engine::Value& classTable) {
    return object.GetComponentInParent(LuaTableExtension::RequireType(classTable));
}

Engine::Component* SceneObjectExtension::GetComponentInChildren(const Engine::SceneObject& object,
                                                                const Engine::Value& classTable, bool includeInactive) {
    return object.GetComponentInChildren(LuaTableExtension::RequireType(classTable), includeInactive);
}

namespace {
// compare cuts the range at the end of the name, so a name shorter than base yields false and no
// error.
bool StartsWith(const std::string& name, const std::string& base) { return name.compare(0, base.size(), base) == 0; }
}  // namespace

// Works in three passes: clone what is missing, hide the surplus, then name, show and report the
// wanted items. With one child "Item" and a count of 3, clones go to positions 1 and 2 and become
// "Item_2" and "Item_3". A later count of 1 hides those two and leaves them for reuse; a count of
// 0 hides the template as well.
void SceneObjectExtension::BuildItem(Engine::Transform& container, std::int32_t count, const BuildCallback& callback) {
    if (count < 0) throw Engine::Error("cannot build {} items", count);
    if (container.childCount() == 0) throw Engine::Error("the container has no template child to build items from");
    Engine::Ref<Engine::SceneObject> templateObject(container.GetChild(0).object());
    const std::string base = templateObject->name();
    // The template matches its own name, so this ends at 1 or more and the clone loop never starts
    // at position 0.
    std::int32_t existing = 0;
    for (std::size_t i = 0; i < container.childCount(); ++i)
        if (StartsWith(container.GetChild(i).object()->name(), base)) ++existing;

    for (std::int32_t i = existing; i < count; ++i) {
        Engine::Ref<Engine::SceneObject> clone = Engine::SceneObject::Instantiate(*templateObject, &container, true);
        Engine::Transform& placed = clone->transform();
        placed.SetLocalScale(templateObject->transform().localScale());
        placed.SetLocalRotation(templateObject->transform().localRotation());
        placed.SetLocalPosition(Engine::Vector3::zero);
        placed.SetSiblingIndex(static_cast<std::size_t>(i));
    }
    for (std::int32_t i = count; i < existing; ++i) {
        if (static_cast<std::size_t>(i) >= container.childCount()) break;
        Engine::SceneObject* child = container.GetChild(static_cast<std::size_t>(i)).object();
        if (StartsWith(child->name(), base)) child->SetActive(false);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // The child count is read anew in each round, because the callback can change the
        // children.
        if (static_cast<std::size_t>(i) >= container.childCount()) break;
        Engine::Ref<Engine::SceneObject> child(container.GetChild(static_cast<std::size_t>(i)).object());
        // A child with a foreign name keeps its position but is not renamed, shown or reported, so
        // the callback gets no call for that index.
        if (!StartsWith(child->name(), base)) continue;
        // Position 0 keeps its name, since that is the base which later calls match against.
        if (i > 0) child->SetName(fmt::format("{}_{}", base, i + 1));
        child->SetActive(true);
        if (callback) callback(i, child.get());
    }
}

Engine::Component* EngineComponentExtension::GetComponent(const Engine::Component& component,
                                                          const Engine::Value& classTable) {
    return component.GetComponent(LuaTableExtension::RequireType(classTable));
}

Engine::Component* EngineComponentExtension::GetComponentInParent(const Engine::Component& component,
                                                                  const Engine::Value& classTable) {
    return component.GetComponentInParent(LuaTableExtension::RequireType(classTable));
}

std::vector<Engine::Component*> EngineComponentExtension::GetComponents(const Engine::Component& component,
                                                                        const Engine::Value& classTable) {
    return component.GetComponents(LuaTableExtension::RequireType(classTable));
}

Engine::Value ArrayListExtension::getItem(const Engine::ArrayList& list, std::int32_t index) { return list.Get(index); }

// A value of another kind gives none and is not turned into text: a stored 5 does not come back as
// "5".
Engine::Value ArrayListExtension::getStringItem(const Engine::ArrayList& list, std::int32_t index) {
    Engine::Value item = list.Get(index);
    return item.kind() == Engine::ValueKind::Text ? item : Engine::Value();
}

Engine::Value HashtableExtension::getStringItemByString(const Engine::Hashtable& table, const std::string& key) {
    Engine::Value item = table.Get(Engine::Value(key));
    return item.kind() == Engine::ValueKind::Text ? item : Engine::Value();
}

std::int32_t HashtableExtension::getIntItemByString(const Engine::Hashtable& table, const std::string& key) {
    Engine::Value item;
    // An entry that holds none is treated like an absent key.
    if (!table.TryGetValue(Engine::Value(key), item) || item.IsNone())
        throw Engine::Error("the Hashtable has no value under \"{}\"", key);
    if (item.kind() != Engine::ValueKind::Int32)
        throw Engine::Error("the value under \"{}\" is a {}, not a 32-bit integer", key,
                            Engine::Value::KindName(item.kind()));
    return item.AsInt32();
}

// The pointer is tested before destroyed() is called on it. Values of other kinds, such as 0 or an
// empty text, are not null.
bool ObjectExtension::IsNull(const Engine::Value& value) {
    if (value.IsNone()) return true;
    if (value.kind() == Engine::ValueKind::Object) return value.AsObject() == nullptr || value.AsObject()->destroyed();
    return false;
}

}  // namespace GameFrameWork
