#pragma once

namespace Engine {
class Registry;
}

/// Registers the application core's classes that scripts see.
void RegisterCoreTypes(Engine::Registry& registry);
