#pragma once

namespace Engine {
class Registry;
}

/// Registers the conversions, comparers and collection helpers that scripts reach. Extends the engine's lists and
/// maps, and, when the scene module's types are registered, its scene objects and components.
void RegisterLuaApiTypes(Engine::Registry& registry);
