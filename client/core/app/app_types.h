#pragma once

namespace Engine {
class Registry;
}

/// Registers the root component and the rest of what knows everybody.
void RegisterAppTypes(Engine::Registry& registry);

namespace GameFrameWork {
/// Registers every client type over the engine's, in the order the folders build on each other.
void RegisterClientTypes(Engine::Registry& registry);
}  // namespace GameFrameWork
