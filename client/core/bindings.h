#pragma once

namespace Engine {
class Registry;
}

/// Registers the application core's classes that scripts see. The reflect, maths and scene types come first.
void RegisterCoreTypes(Engine::Registry& registry);
