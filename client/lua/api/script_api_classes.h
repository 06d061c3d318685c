#pragma once

#include "engine/base/value.h"
#include "engine/reflect/type_builder.h"

namespace GameFrameWork {

class LuaManager;

/// The second home of the script helpers: scene-object positions, distances, physics, pointer and animator calls
/// under their own class name. Its members live in the topic files beside it.
struct UtilLua {
    static void Reflect(Engine::TypeBuilder<UtilLua>& type);
};

/// The null test that knows destroyed engine objects.
struct LuaShim {
    static void Reflect(Engine::TypeBuilder<LuaShim>& type);
    /// True for a destroyed engine object and for none; false for anything else.
    static bool IsNull(const Engine::Value& value);
};

/// Adds the script helper members to `LuaManager`'s description; called from its `Reflect`.
void ReflectScriptHelpers(Engine::TypeBuilder<LuaManager>& type);

}  // namespace GameFrameWork

namespace Engine {
class Registry;
}
/// Registers the helper classes and attaches the extension helpers to the types they extend.
void RegisterScriptHelperTypes(Engine::Registry& registry);
