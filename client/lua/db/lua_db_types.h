#pragma once

namespace Engine {
class Registry;
}

/// Registers the scripts' database: its facade and the provider's connection, command, parameter, reader and
/// transaction. The reflect and script types come first.
void RegisterLuaDbTypes(Engine::Registry& registry);
