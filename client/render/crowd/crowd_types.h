#pragma once

namespace Engine {
class Registry;
}

/// Registers the crowd classes and their shader. The graphics and asset types must be registered first.
void RegisterCrowdTypes(Engine::Registry& registry);
