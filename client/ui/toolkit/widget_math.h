#pragma once

#include "engine/math/bounds.h"
#include "engine/scene/transform.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

/// Bounds of widget hierarchies, as scroll views and tables measure their content.
class WidgetMath {
public:
    static void Reflect(Engine::TypeBuilder<WidgetMath>& type);

    /// Names of the markers a virtualised list puts around its content: a transform with such direct children is
    /// measured by those markers (the first two found) instead of by all its children.
    static constexpr const char* topMarker = "CustomGridTop";
    static constexpr const char* bottomMarker = "CustomGridBottom";

    /// The box around every active widget at or below `content`, in the space of `relativeTo`; a zero box at the
    /// content's position when there is none.
    static Engine::Bounds CalculateRelativeWidgetBounds(Engine::Transform& relativeTo, Engine::Transform& content,
                                                        bool considerInactive = false);
    /// The offset that brings `min`..`max` inside the region `centre` +- `size` / 2 (2D); content larger than the
    /// region is kept covering it.
    static Engine::Vector2 ConstrainRect(Engine::Vector2 min, Engine::Vector2 max, Engine::Vector2 regionMin,
                                         Engine::Vector2 regionMax);
    /// The share of `strength` a spring covers in `deltaTime`, frame-rate independent.
    static float SpringLerp(float strength, float deltaTime);
    /// Slows `velocity` by `strength` over `deltaTime` and returns the distance covered meanwhile.
    static Engine::Vector3 SpringDampen(Engine::Vector3& velocity, float strength, float deltaTime);
};
