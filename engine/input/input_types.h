#pragma once

namespace Engine {

class Registry;

/// Registers Engine.Input, Engine.Touch, Engine.TouchPhase and Engine.KeyCode. Engine.Vector2 and Engine.Vector3
/// must be registered before the registry is sealed.
void RegisterInputTypes(Registry& registry);

}  // namespace Engine
