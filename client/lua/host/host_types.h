#pragma once

namespace Engine {
class Registry;
}

/// Registers the Lua host, the global-data bridge and the formula holder. The reflect, maths, scene and script types
/// come first.
void RegisterLuaHostTypes(Engine::Registry& registry);
