#pragma once

#include <span>

#include "engine/graphics/material.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

/// Flat outline-and-fill shapes drawn with immediate drawing in the horizontal plane y = `Height`: a 2D point (x, y)
/// lands on (x, Height, y). Call while a camera renders (`OnRenderObject`); angles are in degrees and turn +x
/// towards +y of the plane.
class GLUtil final {
public:
    static inline float Height = 0;    ///< World height of the drawing plane.
    static inline float Alpha = 0.3f;  ///< Fill opacity of rectangles, circles and sectors.

    /// A fan fill at `fillAlpha` (none at 0 or for fewer than three points), then the outline in `color`.
    static void DrawPolygon(std::span<const Engine::Vector3> points, const Engine::Color& color, bool isClosed,
                            float fillAlpha);
    static void DrawRectangle(Engine::Vector2 center, Engine::Vector2 size, const Engine::Color& color,
                              float rotateAngle, Engine::Vector2 rotationCenter);
    /// Nothing for fewer than one segment.
    static void DrawCircle(Engine::Vector2 center, float radius, const Engine::Color& color, int segments,
                           float rotateAngle, Engine::Vector2 rotationCenter);
    /// A pie of `angle` degrees centred on +x, from at least two segments.
    static void DrawSector(Engine::Vector2 center, float radius, float angle, const Engine::Color& color, int segments,
                           float rotateAngle, Engine::Vector2 rotationCenter);

    /// `p` turned about `c` by `degrees`.
    static Engine::Vector2 Rotate(Engine::Vector2 p, Engine::Vector2 c, float degrees);
    /// The one material every shape is drawn with, made on first use.
    static Engine::Material* lineMaterial();
};
