#pragma once

namespace Engine {
class Registry;
}

/// Registers the gradient lighting and the character light colours, and makes the character shader known by name.
void RegisterLightingTypes(Engine::Registry& registry);
