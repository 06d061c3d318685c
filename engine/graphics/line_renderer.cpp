/*
 * Rebuilds a camera-facing ribbon mesh from a list of points at each draw. Draw moves the points
 * to world space, measures the length along them, places two vertices per point across the view
 * direction and submits the mesh with an identity matrix. Because the shape depends on the camera,
 * nothing but the mesh object is kept between draws.
 */
#include "engine/graphics/line_renderer.h"

#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/transform.h"

namespace Engine {

LineRenderer::LineRenderer() {
    // One fallback material is shared by all lines, so changing its values through one line shows
    // on every other that still uses it.
    static Ref<Material> fallback;
    if (!fallback) fallback = MakeRef<Material>(Shader::Find("Hidden/Internal-Colored"));
    SetSharedMaterial(fallback.get());
}

void LineRenderer::SetPositionCount(int count) {
    // The upper limit is 1 << 20, or 1048576 points.
    if (count < 0 || count > 1 << 20) throw Error("a line cannot have {} points", count);
    _positions.resize(size_t(count));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= int(_positions.size()))
        throw Error("the line has no point {}; it has {}", index, _positions.size());
    _positions[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(_positions.size()))
        throw Error("the line has no point {}; it has {}", index, _positions.size());
    return _positions[index];
}

Bounds LineRenderer::bounds() const {
    // Without points there is no first point to start the box from, so an empty box at the object
    // stands in.
    if (_positions.empty()) return Bounds(transform()->position(), Vector3());
    Bounds box(_positions[0], Vector3());
    for (const Vector3& point : _positions) box.Encapsulate(point);
    box.Expand(std::max(startWidth, endWidth));
    return useWorldSpace ? box : TransformBounds(box, transform()->localToWorldMatrix());
}

void LineRenderer::Draw(int index, Material& material, const Camera& camera) {
    if (_positions.size() < 2) return;
    if (!_mesh) {
        _mesh = MakeRef<Mesh>();
        _mesh->MarkDynamic();
        _mesh->name = "line";
    }
    const Matrix4x4 toWorld = useWorldSpace ? Matrix4x4::identity : transform()->localToWorldMatrix();
    std::vector<Vector3> points;
    for (const Vector3& point : _positions) points.push_back(toWorld.MultiplyPoint3x4(point));
    // Repeating the first point closes the strip: 4 points become 5, joined by 4 segments.
    if (loop) points.push_back(points.front());
    float length = 0;
    std::vector<float> along(points.size(), 0);
    // along[i] is the distance from the start to point i, and length ends as the total. Points at
    // x = 0, 1 and 4 give 0, 1 and 4, so the middle one gets t = 0.25 rather than 0.5.
    for (size_t i = 1; i < points.size(); ++i) along[i] = length += Vector3::Distance(points[i - 1], points[i]);
    const Vector3 eye = camera.transform()->position();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (size_t i = 0; i < points.size(); ++i) {
        const float t = length > 0 ? along[i] / length : 0;
        // The direction runs from the previous point to the next, clamped at both ends, so inner
        // corners use an average heading and both segments share their vertices there.
        const Vector3 direction = (points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]).normalized();
        // Under an orthographic camera the view direction is the same for all points, wherever the
        // camera stands.
        const Vector3 toEye = camera.orthographic ? -camera.transform()->forward() : (eye - points[i]).normalized();
        const Vector3 side = Vector3::Cross(direction, toEye).normalized() * (Mathf::Lerp(startWidth, endWidth, t) / 2);
        vertices.push_back(points[i] - side);
        vertices.push_back(points[i] + side);
        const Color color = colorGradient ? colorGradient->Evaluate(t) : Color::Lerp(startColor, endColor, t);
        colors.push_back(color);
        colors.push_back(color);
        if (i > 0) {
            const int b = int(i) * 2 - 2;
            // Point i owns vertices 2i and 2i + 1. For i = 1, b is 0 and the quad is 0, 1, 3 and
            // 0, 3, 2.
            triangles.insert(triangles.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    _mesh->Clear();
    // Vertices go in first, since the mesh checks colours and indices against their count.
    _mesh->SetVertices(std::move(vertices));
    _mesh->SetColors(std::move(colors));
    _mesh->SetTriangles(triangles);
    (void)index;
    Graphics::DrawMesh(*_mesh, Matrix4x4::identity, material, 0, values(), -1, lightmapScaleOffset);
}

}  // namespace Engine
