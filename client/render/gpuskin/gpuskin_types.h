#pragma once

namespace Engine {
class Registry;
}

/// Registers the GPU-skin classes and the ".gpuskin" importer. The graphics module's types must be registered first.
void RegisterGpuSkinTypes(Engine::Registry& registry);
