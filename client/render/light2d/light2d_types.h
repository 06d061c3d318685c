#pragma once

namespace Engine {
class Registry;
}

/// Registers the 2D lights and their renderer, and makes their shaders known by name. The graphics and physics types
/// must be registered first.
void RegisterLight2DTypes(Engine::Registry& registry);
