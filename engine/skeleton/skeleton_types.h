#pragma once

namespace Engine {

class Registry;

/// Registers the skeleton module's types. The reflect, maths, scene and graphics types must be registered first.
void RegisterSkeletonTypes(Registry& registry);

/// Installs the ".skeleton" importer. Once per process.
void RegisterSkeleton();

}  // namespace Engine
