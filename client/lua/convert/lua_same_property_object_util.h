#pragma once

#include "client/lua/json/json_node.h"
#include "engine/base/value.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {

/// Moves data between JSON nodes, Hashtables, ArrayLists, registered objects and Lua tables. Tables and arrays come
/// from `LuaTableFactory`; without one every conversion into Lua gives none. Main thread only.
///
/// JSON scalars reach Lua as 32-bit integers when their text is one and otherwise as that text, so no number is ever
/// rounded on the way. 64-bit integers in tables and lists reach Lua as decimal text. Arrays become the scripts' array
/// object. A value that holds itself, or nesting deeper than 1000 levels, is an error.
class LuaSamePropertyObjectUtil {
public:
    static void Reflect(Engine::TypeBuilder<LuaSamePropertyObjectUtil>& type);

    static Engine::Value CopyJsonToLuaTable(const JSONNode* origin);
    static Engine::Value CopyObjToLuaTable(const Engine::Value& origin);
    static Engine::Value CopyHashtableToLuaTable(const Engine::IDictionary* origin);
    static Engine::Value CopyArrayListToLuaTable(const Engine::IList* origin);
    /// A table of the object's public fields that hold something.
    static Engine::Value CopyClassToLuaTable(const Engine::Value& origin);
    /// A Hashtable of the table's pairs, keys as the binding hands them. Whole numbers that arrive as doubles become
    /// 64-bit integers; nested tables become Hashtables.
    static Engine::Value CopyLuaTableToObj(const Engine::Value& origin);
};

}  // namespace GameFrameWork
