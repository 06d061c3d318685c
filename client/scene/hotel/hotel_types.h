#pragma once

namespace Engine {
class Registry;
}

/// Registers the hotel scene's components. The scene, graphics, physics, navigation, tween and Lua component types
/// come first.
void RegisterHotelTypes(Engine::Registry& registry);
