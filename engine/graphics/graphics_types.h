#pragma once

namespace Engine {

class Registry;

/// Registers the graphics module's types: textures, meshes, sprites, shaders, materials, renderers, cameras and
/// command buffers. The reflect, maths and scene types must be registered first.
void RegisterGraphicsTypes(Registry& registry);

}  // namespace Engine
