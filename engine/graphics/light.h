#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Engine {

enum class LightType { Spot, Directional, Point };

/// A scene light. The renderer draws no shadows and no per-pixel lights of its own: shaders read the lights they
/// need from globals. Cameras publish the first live directional light as `_MainLightDirection` (towards the
/// light, w 0) and `_MainLightColor` (colour × intensity); with none they keep the engine's defaults.
class Light final : public Behaviour {
public:
    static void Reflect(TypeBuilder<Light>& type);

    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;  ///< World units, for point and spot lights.

    /// Every live light, in the order they became live.
    static const std::vector<Light*>& all();
    /// Writes the main-light globals; cameras call it before drawing.
    static void PublishMain();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
