#pragma once

namespace Engine {

class Registry;

/// Registers the physics module's types: colliders, bodies, the character controller, the 2D bodies and colliders,
/// hits, contacts, layer masks and the `Physics` queries. The reflect, maths, scene and graphics types come first.
void RegisterPhysicsTypes(Registry& registry);

}  // namespace Engine
