#pragma once

namespace Engine {
class Registry;
}

/// Registers the city fog and makes its shader known by name. The graphics types must be registered first.
void RegisterFogTypes(Engine::Registry& registry);
