#pragma once

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

#include <vector>

/// A widget's quads: positions in the widget's own space as filled, and the same placed in its panel's space.
/// Every four vertices are one quad, bottom left, top left, top right, bottom right.
class WidgetGeometry {
public:
    std::vector<Engine::Vector3> verts;
    std::vector<Engine::Vector2> uvs;
    std::vector<Engine::Color> cols;

    bool hasVertices() const { return !verts.empty(); }
    bool hasTransformed() const { return !_panelVerts.empty(); }
    /// Empties the lists, claiming pooled ones of `capacity` (a vertex pre-count, or -1) when there are none yet.
    void Prepare(int capacity);
    /// Gives the lists back to the geometry pool.
    void Release();
    /// Places the vertices in the panel's space.
    void ApplyTransform(const Engine::Matrix4x4& widgetToPanel);
    /// Appends the placed geometry.
    void WriteToBuffers(std::vector<Engine::Vector3>& v, std::vector<Engine::Vector2>& u,
                        std::vector<Engine::Color>& c) const;

private:
    std::vector<Engine::Vector3> _panelVerts;
    bool _claimed = false;
};
