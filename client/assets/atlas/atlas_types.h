#pragma once

namespace Engine {
class Registry;
}

/// Registers the late atlas materials (the manager, its request records and the loading indicator) and makes the
/// toolkit's atlases and sprites use the manager. After the toolkit's types.
void RegisterAtlasTypes(Engine::Registry& registry);
