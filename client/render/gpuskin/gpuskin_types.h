#pragma once

namespace Engine {
class Registry;
}

/// Registers the GPU-skin classes and the ".gpuskin" importer. The graphics types and the asset types (for
/// `Engine.TextAsset`) must be registered first.
void RegisterGpuSkinTypes(Engine::Registry& registry);
