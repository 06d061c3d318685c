#pragma once

namespace Engine {
class Registry;
}

/// Registers the Lua-driven components. After the scene types and the Lua host's.
void RegisterLuaComponentTypes(Engine::Registry& registry);
