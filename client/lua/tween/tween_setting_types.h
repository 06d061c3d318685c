#pragma once

namespace Engine {
class Registry;
}

/// Registers the scripts' tween settings front, when the engine's tween types are registered.
void RegisterTweenSettingTypes(Engine::Registry& registry);
