#pragma once

namespace Engine {

class Registry;

/// Registers the maths types for scripts, templates and JSON: Engine.Vector2 to Engine.Gradient, Engine.Mathf and
/// Engine.Random. Runs after the reflect module's own types.
void RegisterMathTypes(Registry& registry);

}  // namespace Engine
