#pragma once

#include <vector>

#include "engine/graphics/texture.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace Engine {

enum class ReflectionProbeMode { Baked, Realtime, Custom };

/// A box of reflections. A renderer whose bounds' centre lies in the box of a live baked or custom probe hands the
/// probe's cube texture to its materials as `_ReflectionCube`, with `_ReflectionOn` 1; the first such probe wins.
/// Real-time probes are not rendered.
class ReflectionProbe final : public Behaviour {
public:
    static void Reflect(TypeBuilder<ReflectionProbe>& type);

    ReflectionProbeMode mode = ReflectionProbeMode::Baked;
    Ref<Texture> bakedTexture;  ///< A cube texture.
    Vector3 size{10, 10, 10};   ///< World size of the box about its object.

    /// The live probe with a texture whose box holds `point`, or null.
    static ReflectionProbe* Containing(const Vector3& point);
    /// Whether any probe is live.
    static bool anyLive();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
