#pragma once

namespace Engine {
class Registry;
}

/// Registers the lightmap and light-probe switching components and makes their shaders known by name. The graphics
/// types must be registered first.
void RegisterLightmapTypes(Engine::Registry& registry);
