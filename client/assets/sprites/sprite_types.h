#pragma once

namespace Engine {
class Registry;
}

/// Registers the sprite-atlas binding and the sprite lists, and the importers of their files.
void RegisterSpriteTypes(Engine::Registry& registry);
