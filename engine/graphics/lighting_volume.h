#pragma once

#include "engine/graphics/texture.h"
#include "engine/math/bounds.h"
#include "engine/scene/component.h"

namespace Engine {

/// A box of baked light over part of a scene: a texture laid over the box's x and z whose texels tint what lies
/// inside, scaled by `strength`. Once published as the global volume, shaders read "_GVolumeMin", "_GVolumeSize"
/// (world units; w is the strength), "_GVolumeTexture" and the float "_GVolumeEnabled".
class LightingVolume final : public Behaviour {
public:
    static void Reflect(TypeBuilder<LightingVolume>& type);

    Vector3 size{10, 10, 10};  ///< Of the box in its object's local space, centred on its position.
    Ref<Texture> texture;
    float strength = 1;

    /// The box in world space, from the last `RefreshBounds`.
    const Bounds& bounds() const { return _bounds; }
    /// Takes the box from the transform now.
    void RefreshBounds();
    /// Makes this the volume that shaders see.
    void PublishGlobal();
    /// Stops shaders seeing any volume.
    static void ClearGlobal();

protected:
    void OnDisable() override;

private:
    Bounds _bounds;
    bool _published = false;
};

}  // namespace Engine
