#pragma once

namespace Engine {
class Registry;
}

/// Registers the Lua-driven items. After the toolkit's types and the Lua host's.
void RegisterLuaUiTypes(Engine::Registry& registry);
