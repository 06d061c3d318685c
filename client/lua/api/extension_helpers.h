#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/value.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {

/// The type a Lua class table stands for.
struct LuaTableExtension {
    /// The type under the table's "UnderlyingSystemType", or null.
    static const Engine::Type* GetUnderlyingSystemType(const Engine::Value& table);
    /// As above; a table without one is the error "Can't find type!".
    static const Engine::Type& RequireType(const Engine::Value& table);
};

/// Component look-ups on scene objects by a Lua class table, and the list-item builder.
struct SceneObjectExtension {
    static Engine::Component* AddComponent(Engine::SceneObject& object, const Engine::Value& classTable);
    static Engine::Component* GetComponent(const Engine::SceneObject& object, const Engine::Value& classTable);
    static Engine::Component* GetComponentInParent(const Engine::SceneObject& object, const Engine::Value& classTable);
    static Engine::Component* GetComponentInChildren(const Engine::SceneObject& object, const Engine::Value& classTable,
                                                     bool includeInactive = false);

    using BuildCallback = Engine::Delegate<void(std::int32_t, Engine::SceneObject*)>;
    /// Shows `count` items in `container`: its first child is the template, items are the children whose names
    /// begin with the template's. Missing items are cloned from the template, extra ones hidden; item i > 0 is
    /// named "<base>_<i+1>"; `callback` gets (i, item) for each shown item.
    static void BuildItem(Engine::Transform& container, std::int32_t count, const BuildCallback& callback);
    static void BuildItem(Engine::SceneObject& container, std::int32_t count, const BuildCallback& callback) {
        BuildItem(container.transform(), count, callback);
    }
};

/// Component look-ups on components by a Lua class table, on the component's object.
struct EngineComponentExtension {
    static Engine::Component* GetComponent(const Engine::Component& component, const Engine::Value& classTable);
    static Engine::Component* GetComponentInParent(const Engine::Component& component, const Engine::Value& classTable);
    static std::vector<Engine::Component*> GetComponents(const Engine::Component& component,
                                                         const Engine::Value& classTable);
};

struct ArrayListExtension {
    /// An index outside the list is an error.
    static Engine::Value getItem(const Engine::ArrayList& list, std::int32_t index);
    /// The item when it is a text, else none.
    static Engine::Value getStringItem(const Engine::ArrayList& list, std::int32_t index);
};

struct HashtableExtension {
    static Engine::Value getItem(const Engine::Hashtable& table, const Engine::Value& key) { return table.Get(key); }
    static void setItem(Engine::Hashtable& table, const Engine::Value& key, const Engine::Value& value) {
        table.Set(key, value);
    }
    static Engine::Value getStringItemByString(const Engine::Hashtable& table, const std::string& key);
    static void setStringItemByString(Engine::Hashtable& table, const std::string& key, const std::string& value) {
        table.Set(Engine::Value(key), Engine::Value(value));
    }
    /// The value, which must be a 32-bit integer; an absent key is an error too.
    static std::int32_t getIntItemByString(const Engine::Hashtable& table, const std::string& key);
    static void setIntItemByString(Engine::Hashtable& table, const std::string& key, std::int32_t value) {
        table.Set(Engine::Value(key), Engine::Value(value));
    }
};

struct ObjectExtension {
    /// True for none and for a destroyed engine object.
    static bool IsNull(const Engine::Value& value);
};

}  // namespace GameFrameWork
