#pragma once

namespace Engine {
class Registry;
}

/// Registers the HUD and scenery props and the world map's territory colours for templates and scripts. The scene,
/// graphics, animation and widget toolkit types must be registered first.
void RegisterPropsTypes(Engine::Registry& registry);
