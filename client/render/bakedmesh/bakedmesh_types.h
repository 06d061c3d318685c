#pragma once

namespace Engine {
class Registry;
}

/// Registers the baked-mesh player. The threaded-update service's type must be registered first.
void RegisterBakedMeshTypes(Engine::Registry& registry);
