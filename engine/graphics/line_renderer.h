#pragma once

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/math/gradient.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// A strip through points that faces the camera drawing it, its width and colour interpolated from start to end
/// (or along `colorGradient` when one is set). Points are in world space, or in the object's space when
/// `useWorldSpace` is off. Uses "Hidden/Internal-Colored" unless given another material.
class LineRenderer final : public Renderer {
public:
    static void Reflect(TypeBuilder<LineRenderer>& type);

    LineRenderer();

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    /// Used in place of the start and end colours when set.
    Ref<Gradient> colorGradient;

    int positionCount() const { return int(_positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& positions() const { return _positions; }

    Bounds bounds() const override;
    int partCount() const override { return _positions.size() >= 2 ? materialCount() : 0; }
    void Draw(int index, Material& material, const Camera& camera) override;

private:
    std::vector<Vector3> _positions;
    Ref<Mesh> _mesh;
};

}  // namespace Engine
