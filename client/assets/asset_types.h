#pragma once

namespace Engine {
class Registry;
}

/// Registers the storage classes that scripts see: files, preferences, digests and build flags.
void RegisterAssetTypes(Engine::Registry& registry);
