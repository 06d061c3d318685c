/*
 * Turns an object's transform into a world box of baked light and hands it to shaders as globals.
 * PublishGlobal sends the stored box without reading the transform, so RefreshBounds has to run
 * first and again after the object moves.
 */
#include "engine/graphics/lighting_volume.h"

#include <cmath>

#include "engine/graphics/shader.h"
#include "engine/scene/transform.h"

namespace Engine {

void LightingVolume::RefreshBounds() {
    const Vector3 scale = transform()->lossyScale();
    // A mirrored scale must not give a negative extent: size 10 at scale -2 spans 20. Rotation
    // plays no part, so the box stays axis-aligned.
    const Vector3 span{std::abs(size.x * scale.x), std::abs(size.y * scale.y), std::abs(size.z * scale.z)};
    _bounds = Bounds(transform()->position(), span);
}

void LightingVolume::PublishGlobal() {
    const Vector3 min = _bounds.min();
    Shader::SetGlobalVector("_GVolumeMin", Vector4(min.x, min.y, min.z, 0));
    const Vector3 span = _bounds.size();
    Shader::SetGlobalVector("_GVolumeSize", Vector4(span.x, span.y, span.z, strength));
    Shader::SetGlobalTexture("_GVolumeTexture", texture.get());
    Shader::SetGlobalFloat("_GVolumeEnabled", texture ? 1.0f : 0.0f);
    _published = true;
}

void LightingVolume::ClearGlobal() {
    Shader::SetGlobalTexture("_GVolumeTexture", nullptr);
    Shader::SetGlobalFloat("_GVolumeEnabled", 0);
}

void LightingVolume::OnDisable() {
    // A volume that was never published leaves the globals alone.
    if (!_published) return;
    _published = false;
    ClearGlobal();
}

}  // namespace Engine
