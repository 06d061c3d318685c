#pragma once

namespace Engine {

class Registry;

/// Registers the scene module's types: objects, components, transforms, scenes, the scene manager, time and
/// timers. The reflect and maths types must be registered first.
void RegisterSceneTypes(Registry& registry);

}  // namespace Engine
