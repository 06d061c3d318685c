#pragma once

namespace Engine {
class Registry;
}

/// Registers the utilities that scripts see. The scene module's types must be registered first.
void RegisterUtilTypes(Engine::Registry& registry);
