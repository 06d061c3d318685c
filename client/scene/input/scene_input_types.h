#pragma once

namespace Engine {
class Registry;
}

/// Registers the touch dispatch, the city camera's pan and zoom and the follow rigs. The scene, input, gesture,
/// graphics and tween types must be registered first.
void RegisterSceneInputTypes(Engine::Registry& registry);
