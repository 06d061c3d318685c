#pragma once

#include "engine/math/vector2.h"

namespace Engine {

/// An axis-aligned 2D rectangle by corner and size; y grows upward. Width and height may be negative.
struct Rect {
    static void Reflect(TypeBuilder<Rect>& type);

    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;
    static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    float xMin() const { return Mathf::Min(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMax() const { return Mathf::Max(y, y + height); }

    void SetPosition(Vector2 position) { x = position.x, y = position.y; }
    void SetSize(Vector2 size) { width = size.x, height = size.y; }
    void SetCenter(Vector2 center) { x = center.x - width / 2, y = center.y - height / 2; }
    // Moving one edge keeps the opposite edge in place.
    void SetXMin(float value) {
        const float right = x + width;
        x = value;
        width = right - x;
    }
    void SetYMin(float value) {
        const float top = y + height;
        y = value;
        height = top - y;
    }
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }

    /// Including the min edges, excluding the max edges. With `allowInverse` a negative size counts as positive.
    bool Contains(Vector2 point, bool allowInverse = false) const;
    /// Whether the interiors meet. With `allowInverse` negative sizes count as positive.
    bool Overlaps(const Rect& other, bool allowInverse = false) const;
    /// `point` in [0, 1] coordinates of the rectangle, clamped.
    static Vector2 PointToNormalized(const Rect& rect, Vector2 point);
    static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized);

    friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr Rect Rect::zero{};

}  // namespace Engine
