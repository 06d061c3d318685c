#pragma once

namespace Engine {
class Registry;
}

/// Registers the asset classes that scripts see: the loading facade, bundles, naming rules, shared assets, files,
/// preferences, digests and build flags; also the importer of the bundle manifest.
void RegisterAssetTypes(Engine::Registry& registry);
