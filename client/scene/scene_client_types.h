#pragma once

namespace Engine {
class Registry;
}

/// Registers the level manager, the scene objects and the camera manager for scripts. The scene, graphics and
/// widget toolkit types must be registered first.
void RegisterClientSceneTypes(Engine::Registry& registry);
